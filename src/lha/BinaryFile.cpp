#include "lha/BinaryFile.h"

#include <cstdio>

#include "routines/SystemFiles.h"

namespace vantaro::lha {
namespace {

std::FILE* CreateUnique(std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    std::string name = std::filesystem::path(path).replace_extension().string() + ".XXXXXX" + extension;
    const int fd = sys::CreateUniqueFile(name, extension.size());
    if (fd < 0) return nullptr;
    path = name;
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
        case Mode::Read: file_ = std::fopen(path.string().c_str(), "rb"); break;
        case Mode::Create: file_ = std::fopen(path.string().c_str(), "w+b"); break;
        case Mode::CreateUnique: file_ = CreateUnique(path_); break;
    }
    if (!file_) {
        if (mode != Mode::Read) throw EFileWriteFailed("Cannot create file " + path.string());
        throw EInOutError("Cannot open file " + path.string());
    }
}

BinaryFile::~BinaryFile() {
    if (file_) std::fclose(file_);
}

std::size_t BinaryFile::Read(void* data, std::size_t size) {
    const std::size_t count = std::fread(data, 1, size, file_);
    if (count < size && std::ferror(file_)) throw EInOutError("Cannot read file " + path_.string());
    return count;
}

void BinaryFile::Write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, file_) != size)
        throw EFileWriteFailed("Cannot write file " + path_.string());
}

void BinaryFile::Seek(std::uint64_t offset) {
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
        throw EInOutError("Cannot seek in file " + path_.string());
}

std::uint64_t BinaryFile::Size() {
    const long current = std::ftell(file_);
    if (current < 0 || std::fseek(file_, 0, SEEK_END) != 0)
        throw EInOutError("Cannot seek in file " + path_.string());
    const long size = std::ftell(file_);
    std::fseek(file_, current, SEEK_SET);
    if (size < 0) throw EInOutError("Cannot seek in file " + path_.string());
    return static_cast<std::uint64_t>(size);
}

void BinaryFile::Close() {
    if (!file_) return;
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) throw EFileWriteFailed("Cannot write file " + path_.string());
}

}  // namespace vantaro::lha
