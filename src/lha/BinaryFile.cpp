#include "lha/BinaryFile.h"

#include <cstdio>

#include "routines/SystemFiles.h"

namespace vantaro::lha {
namespace {

std::FILE* CreateUnique(std::filesystem::path& path) {
    const std::string extension = sys::PathText(path.extension());
    std::string name = sys::PathText(std::filesystem::path(path).replace_extension()) + ".XXXXXX" + extension;
    const int fd = sys::CreateUniqueFile(name, extension.size());
    if (fd < 0) return nullptr;
    path = sys::NativePath(name);
    std::FILE* file = sys::StreamOf(fd, "w+b");
    if (!file) {
        sys::CloseFile(fd);
        sys::RemoveFile(name);
    }
    return file;
}

}  // namespace

BinaryFile::BinaryFile(const std::filesystem::path& path, Mode mode) : path_(path) {
    switch (mode) {
        case Mode::Read: file_ = sys::OpenStream(sys::PathText(path), "rb"); break;
        case Mode::Create: file_ = sys::OpenStream(sys::PathText(path), "w+b"); break;
        case Mode::CreateUnique: file_ = CreateUnique(path_); break;
    }
    if (!file_) {
        if (mode != Mode::Read) throw EFileWriteFailed("Cannot create file " + sys::PathText(path));
        throw EInOutError("Cannot open file " + sys::PathText(path));
    }
}

BinaryFile::~BinaryFile() {
    if (file_) std::fclose(file_);
}

std::size_t BinaryFile::Read(void* data, std::size_t size) {
    const std::size_t count = std::fread(data, 1, size, file_);
    if (count < size && std::ferror(file_)) throw EInOutError("Cannot read file " + sys::PathText(path_));
    return count;
}

void BinaryFile::Write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, file_) != size)
        throw EFileWriteFailed("Cannot write file " + sys::PathText(path_));
}

void BinaryFile::Seek(std::uint64_t offset) {
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
        throw EInOutError("Cannot seek in file " + sys::PathText(path_));
}

std::uint64_t BinaryFile::Size() {
    const long current = std::ftell(file_);
    if (current < 0 || std::fseek(file_, 0, SEEK_END) != 0)
        throw EInOutError("Cannot seek in file " + sys::PathText(path_));
    const long size = std::ftell(file_);
    std::fseek(file_, current, SEEK_SET);
    if (size < 0) throw EInOutError("Cannot seek in file " + sys::PathText(path_));
    return static_cast<std::uint64_t>(size);
}

void BinaryFile::Close() {
    if (!file_) return;
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) throw EFileWriteFailed("Cannot write file " + sys::PathText(path_));
}

}  // namespace vantaro::lha
