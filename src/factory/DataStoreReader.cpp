// Reading a data store file. The file is read whole into memory; when it starts with an LHA
// member header it is an archive and the store's text is its member "Vantaro.xml", unpacked
// straight into the line splitter; otherwise the file is the text. Each line is trimmed of
// blanks and used only when it begins with '<', ends with '>' and does not begin with "</".
//
//   <OBJECT_STORE ... ROOT_OBJECT_ID="1" ...>   the store; resets the hidden IDs
//   <HIDE_DATA>12,7,</HIDE_DATA>                  the hidden IDs
//   <OBJECT ID="12" CLASS="CNote">                a new current object
//   <ATTRIBUTE ...>, <ASSOCATION ...>,            merged into the current object's lines
//   <RELATION ...>, <LINK ...>
//   anything else                                 ignored

#include "factory/DataStoreReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "factory/CFactory.h"
#include "factory/DataStoreErrors.h"
#include "factory/IDText.h"
#include "factory/StoreArchive.h"
#include "factory/StoreLineSplitter.h"
#include "factory/StoreProgress.h"
#include "factory/StoredLines.h"
#include "lha/ArchiveInput.h"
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
        if (IsDamaged(line)) {
            result_.skipped.damagedLines.push_back(number);
            if (current_ && TagNameOf(line) == kObjectTag) current_ = nullptr;
            return;
        }
        if (line.size() < 2 || line.front() != '<' || line.back() != '>') return;
        if (line[1] == '/') {
            if (line.substr(2, line.size() - 3) == kObjectStoreTag) closed_ = true;
            return;
        }
        const std::string_view tag = TagNameOf(line);
        if (tag == kObjectTag) {
            TakeObject(line);
        } else if (IsPropertyTag(tag)) {
            if (current_) current_->AddProperty(line);
        } else if (tag == kObjectStoreTag) {
            rootText_ = AttributeValue(FindAttribute(AttributesOf(line), "ROOT_OBJECT_ID"));
            hasRootID_ = HasAttribute(AttributesOf(line), "ROOT_OBJECT_ID");
            storeLine_ = lineNumber_;
            result_.hiddenIDs.clear();
        } else if (tag == kHideDataTag) {
            result_.hiddenIDs = TagContent(line);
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
    // A line that begins as an object's or a property's but does not end as one. Property lines
    // with no object to take them are no one's and are not counted.
    bool IsDamaged(std::string_view line) const {
        const std::string_view tag = ObjectOrPropertyTag(line);
        if (tag.empty()) return false;
        if (tag == kObjectTag) return line.back() != '>';
        return current_ && !EndsWithClosingTag(line, tag);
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
        current_ = nullptr;
        if (!object) {
            result_.skipped.AddUnknownClass(AttributeValue(FindAttribute(attributes, "CLASS")));
            return;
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
        if (storeLine_ == 0)
            Fail("this is not a data store (it has no OBJECT_STORE line)", 0, StoreFault::NotAStore);
        // Every store is written whole; without its last line the file was cut short and the
        // objects after the cut would be lost without a word.
        if (!closed_) Fail("the file is incomplete: it ends before its </OBJECT_STORE> line");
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
    std::unique_ptr<CStored> dropped_;  // a duplicate taking its lines until the next object
    int lineNumber_ = 0;
    int storeLine_ = 0;
    bool hasRootID_ = false;
    bool closed_ = false;
    std::string rootText_;
};

// A file whose first bytes are shaped as an LHA header ("-lh5-" and the like at offset 2) but
// whose header does not check out: a damaged archive, not a text.
bool LooksLikeArchiveHeader(std::string_view content) {
    constexpr std::size_t kMethodOffset = 2;
    constexpr std::size_t kMethodLength = 5;
    if (content.size() < kMethodOffset + kMethodLength) return false;
    const std::string_view method = content.substr(kMethodOffset, kMethodLength);
    return method[0] == '-' && method[1] == 'l' && (method[2] == 'h' || method[2] == 'z') && method[4] == '-';
}

// Unpacks the store's member of an archive into the sink. The size its header claims is checked
// against the ceiling before anything is unpacked.
void UnpackStoreMember(std::string_view archive, const std::string& fileName, lha::ByteSink& sink) {
    try {
        lha::MemoryArchiveInput input(archive);
        const std::optional<lha::MemberHeader> header = lha::FindMember(input, kStoreMemberName);
        if (!header) throw EDataStoreError(fileName, 0, std::string("the archive holds no ") + kStoreMemberName);
        if (header->unpackedSize > kMaxStoreSize) {
            throw EDataStoreError(fileName, 0,
                                  "the archive claims to unpack to " + std::to_string(header->unpackedSize) +
                                      " bytes, more than a data store can hold (" + std::to_string(kMaxStoreSize) + ")");
        }
        lha::UnpackMember(input, *header, sink, StoreProgress());
    } catch (const ECompLHA& error) {
        throw EDataStoreError(fileName, 0, error.what());
    }
}

void RefuseDamagedHeader(std::string_view content, const std::string& fileName) {
    if (LooksLikeArchiveHeader(content) && !IsStoreArchive(content))
        throw EDataStoreError(fileName, 0, "the archive's header is damaged (its checksum or level is wrong)");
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
               StoreFault::Damaged);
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
    RefuseDamagedHeader(content, fileName);
    if (!IsStoreArchive(content)) return content;
    // The text is kept as it unpacks; the splitter only measures its lines.
    class KeepingSink final : public lha::ByteSink {
    public:
        KeepingSink(std::string& text, StoreLineSplitter& lines) : text_(text), lines_(lines) {}
        void Write(const std::uint8_t* data, std::size_t size) override {
            lines_.Write(data, size);
            text_.append(reinterpret_cast<const char*>(data), size);
        }

    private:
        std::string& text_;
        StoreLineSplitter& lines_;
    };
    std::string text;
    StoreLineSplitter lines(
        kMaxStoreLineLength, [](std::string_view, int) {},
        [&](int number) {
            throw EDataStoreError(fileName, number,
                                  "the line is longer than " + std::to_string(kMaxStoreLineLength) + " bytes");
        });
    KeepingSink sink(text, lines);
    UnpackStoreMember(content, fileName, sink);
    lines.Finish();
    return text;
}

CStoreReadResult ParseStoreContent(std::string_view content, const std::string& fileName, CFactory& factory,
                                   CObjectStore& store) {
    store.Clear();
    RefuseDamagedHeader(content, fileName);
    CStoreParser parser(fileName, factory, store);
    StoreLineSplitter splitter(
        kMaxStoreLineLength, [&](std::string_view line, int number) { parser.TakeLine(line, number); },
        [&](int number) { parser.LineTooLong(number); });
    try {
        if (IsStoreArchive(content))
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
