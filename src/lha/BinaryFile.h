#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "lha/ArchiveOutput.h"
#include "lha/ByteStream.h"
#include "routines/Errors.h"

namespace vantaro::lha {

// Writing a file failed (disk full, write protected, ...); the archive component turns it into
// its own messages.
class EFileWriteFailed : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// A file opened for binary reading or for writing from scratch, through the system layer, with a
// buffer of its own each way. Offsets are 64-bit on every system. Failures raise EInOutError
// ("Cannot open file ...", "Cannot read file ...") or EFileWriteFailed.
class BinaryFile final : public ArchiveOutput {
public:
    // CreateUnique makes a new file under a name no file had, the path's with six random
    // characters before its extension ("out.$$$" gives "out.k3Xw9Q.$$$"), exclusively: a file or
    // link planted under any name is never followed or truncated. Path() gives the name taken.
    enum class Mode { Read, Create, CreateUnique };

    BinaryFile(const std::filesystem::path& path, Mode mode);
    ~BinaryFile() override;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Reads up to size bytes; fewer only at the end of the file.
    std::size_t Read(void* data, std::size_t size);
    void Write(const void* data, std::size_t size) override;
    void Seek(std::uint64_t offset) override;
    std::uint64_t Size();
    // Writes what is buffered, syncs the file to the disk and closes it; a failure to write the
    // last bytes is raised here.
    void Close();

    const std::filesystem::path& Path() const { return path_; }

private:
    void FlushWrites();

    std::filesystem::path path_;
    int fd_ = -1;
    std::uint64_t position_ = 0;  // where the next read or write starts, as the caller sees it
    std::string writeBuffer_;     // bytes for position_ - size .. position_, not yet written
    std::string readBuffer_;      // bytes from readStart_, as read
    std::uint64_t readStart_ = 0;
    bool wrote_ = false;
};

class FileSource final : public ByteSource {
public:
    explicit FileSource(BinaryFile& file) : file_(file) {}
    std::size_t Read(std::uint8_t* data, std::size_t size) override { return file_.Read(data, size); }

private:
    BinaryFile& file_;
};

}  // namespace vantaro::lha
