/*
 * Implements BinaryFile on a system file descriptor, keeping a logical position_ apart from the
 * descriptor's own offset. A read cache holds bytes starting at readStart_, and a write buffer
 * holds bytes ending at position_. Read, Seek and Size flush pending writes first, and Write drops
 * the read cache, so cached bytes are never stale against buffered writes. Close flushes, syncs
 * when anything was written, and raises any failure.
 */
#include "lha/BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "routines/SystemFiles.h"

namespace vantaro::lha {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Puts ".XXXXXX" before the extension and passes the extension's length to CreateUniqueFile, so
// "out.$$$" becomes "out.XXXXXX.$$$". On success the path is replaced with the name actually
// created.
int CreateUnique(std::filesystem::path& path) {
    const std::string extension = sys::PathText(path.extension());
    std::string name = sys::PathText(std::filesystem::path(path).replace_extension()) + ".XXXXXX" + extension;
    const int fd = sys::CreateUniqueFile(name, extension.size());
    if (fd >= 0) path = sys::NativePath(name);
    return fd;
}

}  // namespace

BinaryFile::BinaryFile(const std::filesystem::path& path, Mode mode) : path_(path) {
    switch (mode) {
        case Mode::Read: fd_ = sys::OpenFile(sys::PathText(path), sys::OpenFor::Reading); break;
        case Mode::Create: fd_ = sys::OpenFile(sys::PathText(path), sys::OpenFor::Rewriting); break;
        case Mode::CreateUnique: fd_ = CreateUnique(path_); break;
    }
    // The Create modes fail with EFileWriteFailed, and Read fails with EInOutError.
    if (fd_ < 0) {
        if (mode != Mode::Read) throw EFileWriteFailed("Cannot create file " + sys::PathText(path));
        throw EInOutError("Cannot open file " + sys::PathText(path));
    }
    if (mode == Mode::Create) sys::SetFileMode(fd_, sys::NewFileMode());
}

BinaryFile::~BinaryFile() {
    if (fd_ >= 0) sys::CloseFile(fd_);
}

// Each pass either copies from the cache or seeks the descriptor to position_ and reads. With an
// empty cache, a 100 KiB request is read straight into the caller's memory, while a 10-byte
// request fills a 64 KiB cache and then copies 10 bytes from it. Reads interrupted by EINTR are
// retried; end of file clears the cache and returns a short count.
std::size_t BinaryFile::Read(void* data, std::size_t size) {
    FlushWrites();
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // A cache hit needs position_ to fall inside [readStart_, readStart_ + cached size).
        if (position_ >= readStart_ && position_ < readStart_ + readBuffer_.size()) {
            const std::size_t at = static_cast<std::size_t>(position_ - readStart_);
            const std::size_t take = std::min(size - done, readBuffer_.size() - at);
            std::memcpy(out + done, readBuffer_.data() + at, take);
            done += take;
            position_ += take;
            continue;
        }
        // A large read goes straight to the caller; a small one fills the buffer.
        const bool direct = size - done >= kBufferSize;
        if (!sys::SeekFile(fd_, position_)) throw EInOutError("Cannot seek in file " + sys::PathText(path_));
        char* target = direct ? out + done : nullptr;
        if (!direct) {
            readBuffer_.resize(kBufferSize);
            target = readBuffer_.data();
        }
        long long got = -1;
        do {
            got = sys::ReadSome(fd_, target, direct ? size - done : kBufferSize);
        } while (got < 0 && errno == EINTR);
        if (got < 0) throw EInOutError("Cannot read file " + sys::PathText(path_));
        if (got == 0) {
            readBuffer_.clear();
            break;
        }
        if (direct) {
            done += static_cast<std::size_t>(got);
            position_ += static_cast<std::uint64_t>(got);
        } else {
            // The cache shrinks to the bytes actually read, and the next pass of the loop copies
            // from it.
            readBuffer_.resize(static_cast<std::size_t>(got));
            readStart_ = position_;
        }
    }
    return done;
}

void BinaryFile::Write(const void* data, std::size_t size) {
    // Any cached bytes could be overwritten by this data, so the cache is dropped.
    readBuffer_.clear();
    wrote_ = true;
    writeBuffer_.append(static_cast<const char*>(data), size);
    position_ += size;
    if (writeBuffer_.size() >= kBufferSize) FlushWrites();
}

void BinaryFile::FlushWrites() {
    if (writeBuffer_.empty()) return;
    // Seek and Read flush before moving, so the buffered bytes always end at position_ and start
    // exactly this far before it.
    const std::uint64_t start = position_ - writeBuffer_.size();
    if (!sys::SeekFile(fd_, start) || !sys::WriteAll(fd_, writeBuffer_))
        throw EFileWriteFailed("Cannot write file " + sys::PathText(path_));
    writeBuffer_.clear();
}

void BinaryFile::Seek(std::uint64_t offset) {
    FlushWrites();
    position_ = offset;
}

// The size comes from the open descriptor after a flush, so it includes all buffered writes.
std::uint64_t BinaryFile::Size() {
    FlushWrites();
    const sys::FileFacts facts = sys::FactsOfOpen(fd_);
    if (!facts.exists) throw EInOutError("Cannot seek in file " + sys::PathText(path_));
    return facts.size;
}

void BinaryFile::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    bool written = true;
    try {
        FlushWrites();
    } catch (const EFileWriteFailed&) {
        written = false;
    }
    // Cleared before the checks, so the destructor does not close the descriptor again even when
    // this method throws.
    fd_ = -1;
    // An archive written is on the disk before it is renamed into place.
    const bool synced = !written || !wrote_ || sys::SyncFile(fd);
    if (!sys::CloseFile(fd) || !written || !synced) throw EFileWriteFailed("Cannot write file " + sys::PathText(path_));
}

}  // namespace vantaro::lha
