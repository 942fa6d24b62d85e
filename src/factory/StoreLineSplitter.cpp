#include "factory/StoreLineSplitter.h"

#include <utility>

namespace vantaro {

StoreLineSplitter::StoreLineSplitter(std::size_t maxLength, LineHandler onLine, TooLongHandler tooLong)
    : maxLength_(maxLength), onLine_(std::move(onLine)), tooLong_(std::move(tooLong)) {}

void StoreLineSplitter::Write(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (ends_ != Ends::Unknown) {
        TakeChunk(bytes);
        return;
    }
    // Until the first line end is seen, the bytes wait: it decides how every line ends.
    Keep(bytes);
    const std::size_t first = pending_.find_first_of("\r\n");
    if (first == std::string::npos) return;
    if (pending_[first] == '\r') {
        if (first + 1 == pending_.size()) return;  // a CR LF may be split between two writes
        ends_ = pending_[first + 1] == '\n' ? Ends::LineFeed : Ends::CarriageReturn;
    } else {
        ends_ = Ends::LineFeed;
    }
    const std::string waiting = std::exchange(pending_, {});
    TakeChunk(waiting);
}

void StoreLineSplitter::Finish() {
    if (ends_ == Ends::Unknown) {
        ends_ = pending_.find('\r') != std::string::npos ? Ends::CarriageReturn : Ends::LineFeed;
        const std::string waiting = std::exchange(pending_, {});
        TakeChunk(waiting);
    }
    if (!pending_.empty()) Emit(std::exchange(pending_, {}));
}

void StoreLineSplitter::TakeChunk(std::string_view bytes) {
    const char end = ends_ == Ends::CarriageReturn ? '\r' : '\n';
    std::size_t at = 0;
    for (;;) {
        const std::size_t found = bytes.find(end, at);
        if (found == std::string_view::npos) {
            Keep(bytes.substr(at));
            return;
        }
        const std::string_view piece = bytes.substr(at, found - at);
        if (pending_.empty()) {
            Emit(piece);
        } else {
            Keep(piece);
            Emit(std::exchange(pending_, {}));
        }
        at = found + 1;
    }
}

void StoreLineSplitter::Emit(std::string_view line) {
    ++number_;
    if (ends_ == Ends::LineFeed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > maxLength_) tooLong_(number_);
    onLine_(line, number_);
}

void StoreLineSplitter::Keep(std::string_view partial) {
    // One more byte than a line may hold: the CR of a CR LF split from its LF.
    if (pending_.size() + partial.size() > maxLength_ + 1) tooLong_(number_ + 1);
    pending_.append(partial);
}

}  // namespace vantaro
