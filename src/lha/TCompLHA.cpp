/*
 * Implements the TCompLHA component on the lha layer: CompressFiles, the Pack methods and
 * SingleMemberArchiveData build headers through SingleMemberHeader and give them, with a
 * MemberData source, to lha::WriteMember, then close the archive with lha::WriteArchiveEnd at the
 * offset the last write returned. Archives that replace a file are written to a separate file
 * beside it and renamed over it only when complete. On any exception that file is removed.
 * Extraction opens a file or memory input and lets lha::ForEachMember or lha::FindMember locate
 * headers before unpacking. The settings are read at call time, so changing one affects only later
 * calls.
 */
#include "lha/TCompLHA.h"

#include <algorithm>
#include <filesystem>

#include "lha/ArchiveInput.h"
#include "lha/BinaryFile.h"
#include "lha/LhaArchiveReader.h"
#include "lha/LhaArchiveWriter.h"
#include "lha/LhaErrors.h"
#include "lha/MemberNames.h"
#include "routines/SystemFiles.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;
using lha::MemberHeader;

// Extension of the file a replacing write goes to before it is renamed over the archive;
// CreateUnique mode picks a free name from it.
constexpr std::string_view kNewArchiveExtension = ".$$$";
// Cap on what ExtractTextFrom reserves up front, whatever size a header claims.
constexpr std::uint64_t kMemoryReserveLimit = 64 * 1024 * 1024;
constexpr std::uint64_t kLargestExpansion = 64;  // a generous ratio for text; more still fits, growing

// Only '*' and '?' are wildcards, and callers test just the file-name part, so a wildcard in a
// directory is taken literally.
bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// Used to refuse an input that is the very file about to be written.
bool SamePath(const fs::path& a, const fs::path& b) { return sys::SameFile(sys::PathText(a), sys::PathText(b)); }

// The files of the list that exist, with wildcard names expanded in name order.
std::vector<fs::path> ExistingFiles(const std::vector<std::string>& names) {
    std::vector<fs::path> files;
    for (const std::string& name : names) {
        const fs::path path = sys::NativePath(name);
        // A name without wildcards is kept only if it is a regular file; a missing file or a
        // directory is skipped without an error.
        if (!HasWildcard(sys::PathText(path.filename()))) {
            if (sys::FactsOf(name).regular) files.push_back(path);
            continue;
        }
        // A bare pattern such as "*.txt" searches the current folder and yields bare names.
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        std::vector<fs::path> matches;
        for (const std::string& entry : sys::FolderEntries(sys::PathText(folder))) {
            const fs::path found = path.has_parent_path() ? folder / sys::NativePath(entry) : sys::NativePath(entry);
            if (lha::WildcardMatch(sys::PathText(path.filename()), entry) && sys::FactsOf(sys::PathText(found)).regular)
                matches.push_back(found);
        }
        // Matches of one pattern are sorted, but patterns keep the list's order, so a file matched
        // by two entries appears twice; CompressFiles then skips the second unless AllowDuplicates
        // is on.
        std::sort(matches.begin(), matches.end());
        files.insert(files.end(), matches.begin(), matches.end());
    }
    return files;
}

bool ContainsName(const std::vector<std::string>& names, const std::string& name) {
    // Compares by upper-casing both sides; a linear scan, so the checks in CompressFiles grow with
    // the square of the member count.
    const std::string upper = UpperCase(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& other) { return UpperCase(other) == upper; });
}

void RemoveQuietly(const fs::path& path) {
    // An empty path means the output was never opened (the BinaryFile constructor threw before
    // target was set), so nothing is removed.
    if (!path.empty()) sys::RemoveFile(sys::PathText(path));
}

// Puts a finished archive in place, durably.
bool MoveIntoPlace(const fs::path& from, const fs::path& to) {
    // The folder is synced only after a successful rename, so that the new directory entry itself
    // is durable.
    if (!sys::RenameOver(sys::PathText(from), sys::PathText(to))) return false;
    sys::SyncFolderOf(sys::PathText(to));
    return true;
}

// Which part of CompressFiles was writing when a write failed.
enum class WritePhase { NewMembers, OldMembers };

// A write failure while copying old members becomes ECompLHACopyFailed; any other becomes
// ECompLHAWriteFailed.
[[noreturn]] void RaiseWriteFailure(WritePhase phase) {
    if (phase == WritePhase::OldMembers) throw ECompLHACopyFailed();
    throw ECompLHAWriteFailed();
}

}  // namespace

std::string TCompLHA::MemberNameFor(const std::string& path) const {
    const fs::path file = sys::NativePath(path);
    std::string name = sys::PathText(file.filename());
    if (storePath_) {
        std::string directory;
        // relative_path drops drive and root, and "." and ".." parts are skipped: "docs/../a.txt"
        // with StorePath on gives "docs\a.txt", always joined with '\'.
        for (const fs::path& part : file.relative_path().parent_path())
            if (part != "." && part != "..") directory += sys::PathText(part) + lha::kMemberSeparator;
        name = directory + name;
    }
    return name;
}

std::string TCompLHA::StoredMemberName(const std::string& name) const {
    // caLHARC upper-cases whatever ForceUpperCase says.
    return forceUpperCase_ || archiveType_ == caLHARC ? UpperCase(name) : name;
}

void TCompLHA::CompressFiles(const std::string& archive, std::vector<std::string>& files, TCompLHAMethod method) {
    const fs::path archivePath = sys::NativePath(archive);
    const bool replacing = sys::FactsOf(archive).exists;
    // A new archive is written straight; one that replaces an archive goes to a file of its own
    // beside it first (named as below, made unique), so the old one stays whole until the new one is.
    const fs::path named = replacing ? fs::path(archivePath).replace_extension(kNewArchiveExtension) : archivePath;
    // Inputs are resolved first, so a file that is the output's planned name is refused before
    // anything is created.
    const std::vector<fs::path> inputs = ExistingFiles(files);
    for (const fs::path& input : inputs)
        if (SamePath(input, named)) throw ECompLHAAddToItself(sys::PathText(named));

    // Stays empty until the output exists, so the cleanup below removes only a file this call
    // created.
    fs::path target;
    std::vector<std::string> written;
    WritePhase phase = WritePhase::NewMembers;
    try {
        lha::BinaryFile out(named, replacing ? lha::BinaryFile::Mode::CreateUnique : lha::BinaryFile::Mode::Create);
        target = out.Path();
        // Running end of the archive; WriteMember and CopyMember each return the offset after what
        // they wrote.
        std::uint64_t offset = 0;
        for (const fs::path& input : inputs) {
            const lha::FileStamp stamp = lha::StampOf(input);
            const MemberHeader header =
                SingleMemberHeader(MemberNameFor(sys::PathText(input)), stamp.dosTime, stamp.attributes);
            // Duplicates are judged by stored name, letter case aside; the first file with a name
            // wins.
            if (!allowDuplicates_ && ContainsName(written, header.name)) continue;
            lha::FileMemberData data(input);
            offset = lha::WriteMember(out, offset, header, data, method, onProgress_);
            // Holds stored names; it decides which old members are dropped and becomes the
            // caller's list.
            written.push_back(header.name);
        }
        if (replacing) {
            // From here a write failure reports the copying of old members.
            phase = WritePhase::OldMembers;
            lha::BinaryFile old(archivePath, lha::BinaryFile::Mode::Read);
            lha::FileArchiveInput oldInput(old);
            // Old members whose name, case aside, was just written are left out, so new files
            // replace them; returning true keeps the iteration going.
            lha::ForEachMember(oldInput, [&](const MemberHeader& member) {
                if (!ContainsName(written, member.name)) offset = lha::CopyMember(oldInput, member, out, offset);
                return true;
            });
        }
        // Close is inside the try, so an error it raises also removes the partial file.
        lha::WriteArchiveEnd(out, offset);
        out.Close();
    } catch (const lha::EFileWriteFailed&) {
        RemoveQuietly(target);
        RaiseWriteFailure(phase);
    } catch (...) {
        RemoveQuietly(target);
        throw;
    }

    // The rename is outside the try: on failure the complete new archive is not removed, and its
    // path goes into the error.
    if (replacing && !MoveIntoPlace(target, archivePath)) throw ECompLHAReplaceFailed(archive, sys::PathText(target));
    // The list changes only on success; on an exception the caller's list is left as it was.
    files = written;
}

void TCompLHA::ExpandFiles(const std::string& archive, std::vector<std::string>& names) {
    // The patterns are copied before the list is cleared, so an exception leaves names empty.
    const std::vector<std::string> entries = names;
    names.clear();
    std::vector<std::string> written;
    lha::BinaryFile file(sys::NativePath(archive), lha::BinaryFile::Mode::Read);
    lha::FileArchiveInput input(file);
    lha::ForEachMember(input, [&](const MemberHeader& header) {
        // Returning true moves on to the next member.
        if (lha::IsDirectoryEntry(header) || !lha::MemberSelected(header.name, entries)) return true;
        const std::string plainName = lha::PlainFileName(header.name);
        // A member whose plain name is empty is skipped instead of writing to the target folder
        // itself.
        if (plainName.empty()) return true;
        // An empty targetPath_ gives a relative path in the current folder.
        const fs::path output = sys::NativePath(targetPath_) / plainName;
        lha::UnpackMemberToFile(input, header, output, onProgress_);
        written.push_back(sys::PathText(output));
        return true;
    });
    // Set only after every selected member has been written.
    names = written;
}

MemberHeader TCompLHA::SingleMemberHeader(const std::string& memberName, std::uint32_t dosTime,
                                          std::uint8_t attributes) const {
    MemberHeader header;
    // Level, name case and stamp follow the current settings; method, sizes and CRC keep their
    // defaults here.
    header.level = HeaderLevel();
    header.name = StoredMemberName(memberName);
    header.timeStamp = dosTime;
    header.attributes = attributes;
    return header;
}

TCompLHAMethod TCompLHA::PackingMethod() const {
    // Every other setting, colh1 and coTCR included, packs with Lh5.
    return compressionMethod_ == colh0 ? TCompLHAMethod::Lh0 : TCompLHAMethod::Lh5;
}

void TCompLHA::WriteSingleMember(const std::string& archive, const MemberHeader& header, lha::MemberData& data) {
    fs::path target;
    try {
        // Unlike CompressFiles, even a new archive goes through a separate unique file first.
        lha::BinaryFile out(sys::NativePath(archive).replace_extension(kNewArchiveExtension),
                            lha::BinaryFile::Mode::CreateUnique);
        target = out.Path();
        lha::WriteArchiveEnd(out, lha::WriteMember(out, 0, header, data, PackingMethod(), onProgress_));
        out.Close();
    } catch (const lha::EFileWriteFailed&) {
        RemoveQuietly(target);
        throw ECompLHAWriteFailed();
    } catch (...) {
        RemoveQuietly(target);
        throw;
    }
    // Unlike CompressFiles, a failed move also removes the finished file before raising.
    if (!MoveIntoPlace(target, sys::NativePath(archive))) {
        RemoveQuietly(target);
        throw ECompLHAReplaceFailed(archive, sys::PathText(target));
    }
}

void TCompLHA::PackFile(const std::string& file, const std::string& archive, const std::string& memberName) {
    lha::FileMemberData data(sys::NativePath(file));
    const lha::FileStamp stamp = lha::StampOf(sys::NativePath(file));
    WriteSingleMember(archive, SingleMemberHeader(memberName, stamp.dosTime, stamp.attributes), data);
}

void TCompLHA::PackText(std::string_view text, const std::string& archive, const std::string& memberName) {
    lha::TextMemberData data(text);
    const lha::FileStamp stamp = lha::StampOfNow();
    WriteSingleMember(archive, SingleMemberHeader(memberName, stamp.dosTime, stamp.attributes), data);
}

std::string TCompLHA::PackTextToArchiveData(std::string_view text, const std::string& memberName) {
    lha::TextMemberData data(text);
    const lha::FileStamp stamp = lha::StampOfNow();
    return SingleMemberArchiveData(SingleMemberHeader(memberName, stamp.dosTime, stamp.attributes), data);
}

std::string TCompLHA::PackFileToArchiveData(const std::string& file, const std::string& memberName) {
    lha::FileMemberData data(sys::NativePath(file));
    const lha::FileStamp stamp = lha::StampOf(sys::NativePath(file));
    return SingleMemberArchiveData(SingleMemberHeader(memberName, stamp.dosTime, stamp.attributes), data);
}

std::string TCompLHA::SingleMemberArchiveData(const MemberHeader& header, lha::MemberData& data) {
    std::string archive;
    // A quarter of the input plus room for the header and end byte; for 4000 bytes of text that is
    // 1064, and the string grows if packing does worse.
    archive.reserve(data.Size() / 4 + 64);
    lha::StringArchiveOutput out(archive);
    lha::WriteArchiveEnd(out, lha::WriteMember(out, 0, header, data, PackingMethod(), onProgress_));
    return archive;
}

// Only the first matching member is extracted; false leaves outputPath untouched.
bool TCompLHA::ExtractFile(const std::string& archive, const std::string& memberName, const std::string& outputPath) {
    lha::BinaryFile file(sys::NativePath(archive), lha::BinaryFile::Mode::Read);
    lha::FileArchiveInput input(file);
    const std::optional<MemberHeader> header = lha::FindMember(input, memberName);
    if (!header) return false;
    lha::UnpackMemberToFile(input, *header, sys::NativePath(outputPath), onProgress_);
    return true;
}

std::optional<std::string> TCompLHA::ExtractTextFrom(lha::ArchiveInput& input, const std::string& memberName) {
    const std::optional<MemberHeader> header = lha::FindMember(input, memberName);
    if (!header) return std::nullopt;
    // A header claiming 4000000000 bytes unpacked with 1000 bytes packed reserves at most 64000
    // bytes; the sink still grows if the data unpacks to more.
    std::string text;
    // The header's size is untrusted: reserve no more than the packed data could give.
    text.reserve(std::min<std::uint64_t>({header->unpackedSize, header->packedSize * kLargestExpansion,
                                          kMemoryReserveLimit}));
    lha::StringSink sink(text);
    lha::UnpackMember(input, *header, sink, onProgress_);
    return text;
}

std::optional<std::string> TCompLHA::ExtractText(const std::string& archive, const std::string& memberName) {
    lha::BinaryFile file(sys::NativePath(archive), lha::BinaryFile::Mode::Read);
    lha::FileArchiveInput input(file);
    return ExtractTextFrom(input, memberName);
}

std::optional<std::string> TCompLHA::ExtractTextFromArchiveData(std::string_view archive, const std::string& memberName) {
    lha::MemoryArchiveInput input(archive);
    return ExtractTextFrom(input, memberName);
}

// Opening raises EInOutError when the file cannot be opened; otherwise only the first header
// decides.
bool TCompLHA::IsArchive(const std::string& path) {
    lha::BinaryFile file(sys::NativePath(path), lha::BinaryFile::Mode::Read);
    lha::FileArchiveInput input(file);
    return lha::StartsWithMemberHeader(input);
}

// The same test on bytes in memory, with no file involved.
bool TCompLHA::IsArchiveData(std::string_view bytes) {
    lha::MemoryArchiveInput input(bytes);
    return lha::StartsWithMemberHeader(input);
}

}  // namespace vantaro
