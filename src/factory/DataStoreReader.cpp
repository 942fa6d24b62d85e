// Reading a data store file. The file is read whole into memory; when it starts with an LHA
// member header it is an archive and the store's text is its member "Vantaro.xml", unpacked
// twice: first to prove its CRC (and count its objects) holding nothing, then straight into the
// line splitter. Otherwise the file is the text. Each line is trimmed of blanks; empty lines are
// skipped. Between the OBJECT_STORE line and </OBJECT_STORE> every line has one of these shapes:
//
//   <OBJECT_STORE ... ROOT_OBJECT_ID="1" ...>   the store; resets the hidden IDs
//   <HIDE_DATA>12,7,</HIDE_DATA>                  the hidden IDs
//   <OBJECT ID="12" CLASS="CNote">                a new current object
//   <ATTRIBUTE ...>, <ASSOCATION ...>,            merged into the current object's line of that
//   <RELATION ...>, <LINK ...>                    tag and NAME, which its class declares
//   </OBJECT>                                     ends the current object
//   </OBJECT_STORE>                               ends the store
//
// Any other line there is damage: it is left out and counted, and one met between objects (an
// OBJECT line whose tag was damaged) takes the property lines after it along, so they are never
// given to the object before. Before the OBJECT_STORE line (the header and its comment) other
// lines are ignored.

#include "factory/DataStoreReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "factory/CFactory.h"
#include "factory/DataStoreErrors.h"
#include "factory/DataStoreWriter.h"
#include "factory/IDText.h"
#include "factory/StoreArchive.h"
#include "factory/StoreLineSplitter.h"
#include "factory/StoreProgress.h"
#include "factory/StoredLines.h"
#include "lha/ArchiveInput.h"
#include "lha/ByteStream.h"
#include "lha/LhaHeader.h"
#include "lha/LhaArchiveReader.h"
#include "lha/LhaErrors.h"
#include "routines/SystemFiles.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

constexpr std::string_view kObjectStoreTag = "OBJECT_STORE";
constexpr std::string_view kHideDataTag = "HIDE_DATA";
constexpr std::string_view kObjectTag = "OBJECT";
constexpr std::string_view kObjectEnd = "</OBJECT>";
constexpr std::string_view kStoreEnd = "</OBJECT_STORE>";
constexpr std::string_view kObjectLineStart = "<OBJECT ";
constexpr std::string_view kObjectStoreLineStart = "<OBJECT_STORE";

// The tag name of a line that begins with '<': up to the first space or '>'.
std::string_view TagNameOf(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::size_t close = line.find('>');
    const std::size_t end = space == std::string_view::npos || close < space ? close : space;
    return end == std::string_view::npos || end <= 1 ? std::string_view() : line.substr(1, end - 1);
}

// The attribute text of a line: after the first space, up to the first '>'.
std::string_view AttributesOf(std::string_view line) {
    const std::size_t space = line.find(' ');
    const std::size_t close = line.find('>');
    if (space == std::string_view::npos || close == std::string_view::npos || space + 1 >= close) return {};
    return line.substr(space + 1, close - space - 1);
}

bool IsPropertyTag(std::string_view tag) { return tag == kAttribute || IsReferenceTag(tag); }

// A property line ends with its own closing tag; anything else was cut short or mangled.
bool EndsWithClosingTag(std::string_view line, std::string_view tag) {
    return line.size() >= tag.size() + 3 && line.substr(line.size() - tag.size() - 3, 2) == "</" &&
           line.substr(line.size() - tag.size() - 1, tag.size()) == tag;
}

// A property line's attributes are quoted values up to its first '>'. A damaged quote or bracket
// shows as an odd count of quotes, or as that '>' moved into the value or past it.
bool AttributesEndQuoted(std::string_view line) {
    const std::size_t close = line.find('>');
    if (close == std::string_view::npos) return false;
    std::string_view attributes = line.substr(0, close);
    while (!attributes.empty() && IsBlank(attributes.back())) attributes.remove_suffix(1);
    return !attributes.empty() && attributes.back() == '"' && std::count(attributes.begin(), attributes.end(), '"') % 2 == 0;
}

// The line's tag when it begins as a property or OBJECT line does, or empty.
std::string_view ObjectOrPropertyTag(std::string_view line) {
    if (line.size() < 2 || line.front() != '<') return {};
    const std::size_t end = line.find_first_of(" >");
    const std::string_view tag = line.substr(1, (end == std::string_view::npos ? line.size() : end) - 1);
    return tag == kObjectTag || IsPropertyTag(tag) ? tag : std::string_view();
}

// Takes a data store text apart line by line into a store.
class CStoreParser {
public:
    CStoreParser(const std::string& fileName, CFactory& factory, CObjectStore& store)
        : fileName_(fileName), factory_(factory), store_(store) {}

    void TakeLine(std::string_view raw, int number) {
        lineNumber_ = number;
        const std::string_view line = TrimView(raw);
        if (line.empty()) return;
        const std::string_view tag = ObjectOrPropertyTag(line);
        if (tag == kObjectTag) {
            if (line.back() == '>') return TakeObject(line);
            // Cut short: its object's lines go with it.
            Damaged();
            return SkipObject();
        }
        if (!tag.empty()) return TakeProperty(line, tag);
        if (line == kObjectEnd) return EndObject();
        if (line == kStoreEnd) {
            closed_ = true;
            return EndObject();
        }
        const std::string_view name = line.front() == '<' && line.back() == '>' ? TagNameOf(line) : std::string_view();
        if (name == kObjectStoreTag) {
            rootText_ = AttributeValue(FindAttribute(AttributesOf(line), "ROOT_OBJECT_ID"));
            hasRootID_ = HasAttribute(AttributesOf(line), "ROOT_OBJECT_ID");
            storeLine_ = lineNumber_;
            result_.hiddenIDs.clear();
        } else if (name == kHideDataTag) {
            result_.hiddenIDs = TagContent(line);
        } else if (InStore()) {
            // No store line has this shape. Between objects it was most likely an OBJECT line.
            Damaged();
            if (!current_) SkipObject();
        }
    }

    [[noreturn]] void LineTooLong(int number) {
        lineNumber_ = number;
        Fail("the line is longer than " + std::to_string(kMaxStoreLineLength) + " bytes");
    }

    CStoreReadResult Finish() {
        SetRoot();
        std::sort(result_.objectLines.begin(), result_.objectLines.end());
        return std::move(result_);
    }

    [[noreturn]] void Fail(const std::string& reason, int line = -1, StoreFault fault = StoreFault::Damaged) {
        store_.Clear();
        throw EDataStoreError(fileName_, line < 0 ? lineNumber_ : line, reason, fault);
    }

private:
    bool InStore() const { return storeLine_ > 0 && !closed_; }

    void Damaged() { result_.skipped.damagedLines.push_back(lineNumber_); }

    // The lines up to the next object belong to an object that is not read.
    void SkipObject() {
        current_ = nullptr;
        skipping_ = true;
    }

    void EndObject() {
        current_ = nullptr;
        skipping_ = false;
    }

    // A property line goes to the current object's line of its tag and NAME. One cut short, one
    // the object's class does not declare, and one with no object to take it inside the store are
    // damaged; lines of an object skipped with its OBJECT line are that object's, counted with it.
    void TakeProperty(std::string_view line, std::string_view tag) {
        if (skipping_) return;
        if (!current_) {
            if (InStore()) Damaged();
            return;
        }
        if (!EndsWithClosingTag(line, tag) || !AttributesEndQuoted(line) || !current_->MergeStoredProperty(line))
            Damaged();
    }

    void TakeObject(std::string_view line) {
        const std::string_view attributes = AttributesOf(line);
        std::unique_ptr<CStored> object;
        try {
            object = factory_.CreateObject(attributes);
        } catch (const EConvertError& error) {
            FailConvert(error.what());
        }
        dropped_.reset();
        EndObject();
        if (!object) {
            result_.skipped.AddUnknownClass(AttributeValue(FindAttribute(attributes, "CLASS")));
            return SkipObject();
        }
        const std::int32_t id = object->ID();
        CStored* raw = object.get();
        if (store_.Find(id)) {
            // The lines that follow belong to the object met second, which is then dropped.
            ++result_.skipped.duplicateIDs;
            dropped_ = std::move(object);
            current_ = raw;
            return;
        }
        store_.Add(object);
        current_ = raw;
        result_.objectLines.emplace_back(id, lineNumber_);
    }

    void SetRoot() {
        if (storeLine_ == 0 && store_.Count() > 0)
            Fail("the file has objects but no OBJECT_STORE line: that line is damaged", 0);
        if (storeLine_ == 0)
            Fail("this is not a data store (it has no OBJECT_STORE line)", 0, StoreFault::NotAStore);
        // Every store is written whole; without its last line the file was cut short and the
        // objects after the cut would be lost without a word.
        if (!closed_)
            Fail("the file is incomplete: it ends before its </OBJECT_STORE> line", -1, StoreFault::CutShort);
        if (!hasRootID_) FailConvert("ROOT_OBJECT_ID is missing", storeLine_);
        const std::optional<std::int32_t> id = TryIDFromText(rootText_);
        if (!id) FailConvert("ROOT_OBJECT_ID \"" + rootText_ + "\" is not a number", storeLine_);
        CStored* root = store_.Find(*id);
        if (!root && store_.Count() > 0) root = RecoveredRoot();
        store_.SetRoot(root);
    }

    // The one object of the root's class, taken as the root when ROOT_OBJECT_ID names none.
    // Reading on without a root would give an empty store that a save writes over the file.
    CStored* RecoveredRoot() {
        const std::string rootClass = factory_.RootClassName();
        CStored* found = nullptr;
        int count = 0;
        for (int i = 0; i < store_.Count() && !rootClass.empty(); ++i) {
            if (store_.Item(i)->ClassName() != rootClass) continue;
            found = store_.Item(i);
            ++count;
        }
        if (count != 1) {
            Fail("ROOT_OBJECT_ID " + rootText_ + " names no object, and the file holds " + std::to_string(count) +
                     " objects of the class " + (rootClass.empty() ? "(none)" : rootClass) + " to take in its place",
                 storeLine_);
        }
        result_.skipped.recoveredRoot = rootText_;
        return found;
    }

    [[noreturn]] void FailConvert(const std::string& reason, int line = -1) {
        store_.Clear();
        throw EDataStoreConvertError(fileName_, line < 0 ? lineNumber_ : line, reason);
    }

    const std::string& fileName_;
    CFactory& factory_;
    CObjectStore& store_;
    CStoreReadResult result_;
    CStored* current_ = nullptr;
    bool skipping_ = false;  // the lines belong to an object left out, and are counted with it
    std::unique_ptr<CStored> dropped_;  // a duplicate taking its lines until the next object
    int lineNumber_ = 0;
    int storeLine_ = 0;
    bool hasRootID_ = false;
    bool closed_ = false;
    std::string rootText_;
};

// The method identifier of an LHA header ("-lh5-", "-lz4-" and the like) at kMethodOffset.
constexpr std::size_t kMethodOffset = 2;
constexpr std::size_t kMethodLength = 5;

bool FitsMethodIdentifier(std::size_t at, char c) {
    switch (at) {
        case 0:
        case 4: return c == '-';
        case 1: return c == 'l';
        case 2: return c == 'h' || c == 'z';
        default: return true;
    }
}

// Whether the content begins as an LHA header does, as far as it has the bytes to tell: a file of
// kMethodOffset bytes or fewer could be one.
bool CouldBeArchiveStart(std::string_view content) {
    for (std::size_t i = 0; i < kMethodLength && kMethodOffset + i < content.size(); ++i)
        if (!FitsMethodIdentifier(i, content[kMethodOffset + i])) return false;
    return true;
}

// A file whose first bytes are shaped as an LHA header but whose header does not check out: a
// damaged archive, not a text.
bool LooksLikeArchiveHeader(std::string_view content) {
    return content.size() >= kMethodOffset + kMethodLength && CouldBeArchiveStart(content);
}

std::string Bytes(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// Why the content is a data store whose end is missing, or none: an empty file, the start of an
// archive header, an archive whose header or data runs past the file's end, or the start of a
// plain store's header without its OBJECT_STORE line. (A plain store cut later lacks its
// </OBJECT_STORE> line, which the parser tells.)
std::optional<std::string> CutShortReason(std::string_view content) {
    if (content.empty()) return "the file is empty";
    if (CouldBeArchiveStart(content)) {
        const std::optional<lha::ClaimedMemberExtent> claimed = lha::ClaimedFirstMemberExtent(content);
        if (!claimed) return "the file holds only " + Bytes(content.size()) + ", the start of an archive's header";
        if (content.size() < claimed->headerEnd)
            return "the file ends after " + Bytes(content.size()) + ", inside the archive's header of " +
                   Bytes(claimed->headerEnd);
        // Sizes read from a header that does not check out are damage, not a cut.
        if ((claimed->baseHeaderChecks || IsStoreArchive(content)) && content.size() < claimed->dataEnd)
            return "the file ends after " + Bytes(content.size()) + ", but its archive runs to " +
                   Bytes(claimed->dataEnd);
        return std::nullopt;
    }
    // Cut before its OBJECT_STORE line has ended, which a store's first line end follows.
    const std::size_t store = content.find(kObjectStoreLineStart);
    const bool storeLineWhole = store != std::string_view::npos && content.find_first_of("\r\n", store) != std::string_view::npos;
    if (kStoreDeclaration.starts_with(content.substr(0, kStoreDeclaration.size())) && !storeLineWhole)
        return "the file ends after " + Bytes(content.size()) + ", inside its header, before its OBJECT_STORE line ends";
    return std::nullopt;
}

void RefuseCutOrDamagedStart(std::string_view content, const std::string& fileName) {
    if (const std::optional<std::string> cut = CutShortReason(content))
        throw EDataStoreError(fileName, 0, *cut, StoreFault::CutShort);
    if (LooksLikeArchiveHeader(content) && !IsStoreArchive(content))
        throw EDataStoreError(fileName, 0, "the archive's header is damaged (its checksum or level is wrong)");
}

[[noreturn]] void RefuseObjectCount(const std::string& fileName, int line) {
    throw EDataStoreError(fileName, line,
                          "the file holds more than " + std::to_string(kMaxStoreObjects) +
                              " objects; a data store holds at most " + std::to_string(kMaxStoreObjects) +
                              " objects and " + std::to_string(kMaxStoreSize) + " bytes of text",
                          StoreFault::TooLarge);
}

// The OBJECT lines of a plain text, counted before any is read so that a store past
// kMaxStoreObjects is refused at once. '<' is escaped in every value, so each is a line's start.
void CheckObjectCount(std::string_view text, const std::string& fileName) {
    int count = 0;
    for (std::size_t at = text.find(kObjectLineStart); at != std::string_view::npos;
         at = text.find(kObjectLineStart, at + kObjectLineStart.size()))
        if (++count > kMaxStoreObjects) RefuseObjectCount(fileName, 0);
}

// Unpacks the store's member of an archive into the sink; returns its size. The size its header
// claims is checked against the ceiling before anything is unpacked.
std::uint64_t UnpackStoreMember(std::string_view archive, const std::string& fileName, lha::ByteSink& sink) {
    try {
        lha::MemoryArchiveInput input(archive);
        const std::optional<lha::MemberHeader> header = lha::FindMember(input, kStoreMemberName);
        if (!header) throw EDataStoreError(fileName, 0, std::string("the archive holds no ") + kStoreMemberName);
        if (header->unpackedSize > kMaxStoreSize) {
            throw EDataStoreError(fileName, 0,
                                  "the archive claims to unpack to " + std::to_string(header->unpackedSize) +
                                      " bytes, more than a data store can hold (" + std::to_string(kMaxStoreSize) + ")",
                                  StoreFault::TooLarge);
        }
        lha::UnpackMember(input, *header, sink, StoreProgress());
        return header->unpackedSize;
    } catch (const ECompLHA& error) {
        throw EDataStoreError(fileName, 0, error.what());
    }
}

[[noreturn]] void RefuseLongLine(const std::string& fileName, int number) {
    throw EDataStoreError(fileName, number, "the line is longer than " + std::to_string(kMaxStoreLineLength) + " bytes");
}

// Unpacks the store's member once, keeping nothing, so that its CRC proves the text before
// anything is built from it: text after damage decodes to anything, and the objects made from
// it could take gigabytes. Also refuses a line longer than kMaxStoreLineLength and, when asked,
// a store of more than kMaxStoreObjects objects, each as soon as it is met. Returns the text's size.
std::uint64_t ProveStoreMember(std::string_view archive, const std::string& fileName, bool countObjects) {
    int objects = 0;
    StoreLineSplitter lines(
        kMaxStoreLineLength,
        [&](std::string_view line, int number) {
            if (countObjects && TrimView(line).starts_with(kObjectLineStart) && ++objects > kMaxStoreObjects)
                RefuseObjectCount(fileName, number);
        },
        [&](int number) { RefuseLongLine(fileName, number); });
    const std::uint64_t size = UnpackStoreMember(archive, fileName, lines);
    lines.Finish();
    return size;
}

// Feeds plain text to the splitter a slice at a time, reporting progress.
void SplitPlainText(std::string_view text, StoreLineSplitter& splitter) {
    constexpr std::size_t kSlice = 1 << 20;
    const lha::ProgressCallback progress = StoreProgress();
    for (std::size_t at = 0; at < text.size(); at += kSlice) {
        splitter.Write(text.substr(at, kSlice));
        progress(std::min(at + kSlice, text.size()), text.size());
    }
}

// Opens an existing ordinary file for reading; -1 with errno ENOENT when there is none. Opened
// without blocking, so a pipe given as the file cannot hang the program before it is refused.
int OpenOrdinaryFile(const std::string& path) {
    const int fd = sys::OpenFile(path, sys::OpenFor::Reading);
    if (fd < 0) {
        if (errno == ENOENT) return -1;
        const StoreFault fault = errno == EISDIR ? StoreFault::NotAFile : StoreFault::Unreadable;
        throw EDataStoreError(path, 0, std::string("the file cannot be read: ") + std::strerror(errno), fault);
    }
    const auto refuse = [&](const std::string& reason, StoreFault fault) {
        sys::CloseFile(fd);
        throw EDataStoreError(path, 0, reason, fault);
    };
    const sys::FileFacts facts = sys::FactsOfOpen(fd);
    if (!facts.exists) refuse(std::string("the file cannot be read: ") + std::strerror(errno), StoreFault::Unreadable);
    if (facts.directory) refuse("it is a folder", StoreFault::NotAFile);
    if (!facts.regular) refuse("it is a device, a pipe or a socket, not a file", StoreFault::NotAFile);
    if (facts.size > kMaxStoreSize)
        refuse("the file holds " + std::to_string(facts.size) + " bytes, more than a data store can (" +
                   std::to_string(kMaxStoreSize) + ")",
               StoreFault::TooLarge);
    return fd;
}

}  // namespace

bool CSkippedObjects::Any() const {
    return !unknownClasses.empty() || duplicateIDs > 0 || !damagedLines.empty() || !recoveredRoot.empty();
}

int CSkippedObjects::Count() const {
    int count = duplicateIDs + static_cast<int>(damagedLines.size());
    for (const auto& [className, objects] : unknownClasses) count += objects;
    return count;
}

void CSkippedObjects::AddUnknownClass(const std::string& className) {
    for (auto& [known, objects] : unknownClasses) {
        if (known == className) {
            ++objects;
            return;
        }
    }
    unknownClasses.emplace_back(className, 1);
}

std::vector<std::string> CSkippedObjects::Lines() const {
    const auto objects = [](int count) { return std::to_string(count) + (count == 1 ? " object" : " objects"); };
    std::vector<std::string> lines;
    for (const auto& [className, count] : unknownClasses)
        lines.push_back("left out " + objects(count) + " of the unknown class " + (className.empty() ? "(none)" : className));
    if (duplicateIDs > 0) lines.push_back("left out " + objects(duplicateIDs) + " with an ID already used");
    if (!damagedLines.empty()) {
        const std::size_t count = damagedLines.size();
        constexpr std::size_t kListed = 10;
        std::string listed = count == 1 ? "line " : "lines ";
        for (std::size_t i = 0; i < std::min(count, kListed); ++i)
            listed += (i > 0 ? ", " : "") + std::to_string(damagedLines[i]);
        if (count > kListed) listed += " and " + std::to_string(count - kListed) + " more";
        lines.push_back("left out " + std::to_string(count) + (count == 1 ? " damaged line (" : " damaged lines (") +
                        listed + ")");
    }
    if (!recoveredRoot.empty())
        lines.push_back("took the one year the file holds as its year: ROOT_OBJECT_ID " + recoveredRoot +
                        " named no object");
    return lines;
}

int CStoreReadResult::LineOf(std::int32_t id) const {
    const auto found = std::lower_bound(objectLines.begin(), objectLines.end(), std::make_pair(id, 0));
    return found != objectLines.end() && found->first == id ? found->second : 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = OpenOrdinaryFile(path);
    if (fd < 0) return std::nullopt;
    std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
        sys::CloseFile(*f);
        delete f;
    });
    std::string content;
    content.reserve(static_cast<std::size_t>(sys::FactsOfOpen(fd).size) + 1);
    char buffer[1 << 16];
    for (;;) {
        const long long got = sys::ReadSome(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            throw EDataStoreError(path, 0, std::string("the file cannot be read: ") + std::strerror(errno),
                                  StoreFault::Unreadable);
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is no longer the one that was measured.
        if (content.size() > kMaxStoreSize) throw EDataStoreError(path, 0, "the file grew past the largest data store");
    }
    return content;
}

std::string StoreTextOf(std::string content, const std::string& fileName) {
    RefuseCutOrDamagedStart(content, fileName);
    if (!IsStoreArchive(content)) return content;
    std::string text;
    text.reserve(ProveStoreMember(content, fileName, false));
    lha::StringSink sink(text);
    UnpackStoreMember(content, fileName, sink);
    return text;
}

CStoreReadResult ParseStoreContent(std::string_view content, const std::string& fileName, CFactory& factory,
                                   CObjectStore& store) {
    store.Clear();
    RefuseCutOrDamagedStart(content, fileName);
    const bool archive = IsStoreArchive(content);
    if (archive)
        ProveStoreMember(content, fileName, true);
    else
        CheckObjectCount(content, fileName);
    CStoreParser parser(fileName, factory, store);
    StoreLineSplitter splitter(
        kMaxStoreLineLength, [&](std::string_view line, int number) { parser.TakeLine(line, number); },
        [&](int number) { parser.LineTooLong(number); });
    try {
        if (archive)
            UnpackStoreMember(content, fileName, splitter);
        else
            SplitPlainText(content, splitter);
        splitter.Finish();
    } catch (...) {
        store.Clear();
        throw;
    }
    return parser.Finish();
}

}  // namespace vantaro
