#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "lha/ByteStream.h"

namespace vantaro {

// Cuts the text of a data store into lines as its bytes arrive, so an archive is read without
// first holding its whole text, and a line that never ends is refused as soon as it is too long
// rather than once it has filled the memory.
//
// Lines end with CR LF, LF, or (in a text whose first line end is a lone CR) CR; the line end
// is not part of the line. Each line goes to the handler with its number, counting from 1, as a
// view valid only during the call. A line longer than maxLength calls tooLong with its number,
// which must raise.
class StoreLineSplitter final : public lha::ByteSink {
public:
    using LineHandler = std::function<void(std::string_view line, int number)>;
    using TooLongHandler = std::function<void(int number)>;

    StoreLineSplitter(std::size_t maxLength, LineHandler onLine, TooLongHandler tooLong);

    void Write(const std::uint8_t* data, std::size_t size) override;
    void Write(std::string_view bytes) { Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()); }
    // Hands on the last line when the text does not end with a line end.
    void Finish();

private:
    enum class Ends { Unknown, LineFeed, CarriageReturn };

    void TakeChunk(std::string_view bytes);
    void Emit(std::string_view line);
    void Keep(std::string_view partial);

    std::size_t maxLength_;
    LineHandler onLine_;
    TooLongHandler tooLong_;
    Ends ends_ = Ends::Unknown;
    std::string pending_;  // the start of a line whose end has not come yet
    int number_ = 0;
};

}  // namespace vantaro
