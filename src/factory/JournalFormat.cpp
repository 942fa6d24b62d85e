/*
 * Writes and reads the journal text: a header line, then entries, each a block of CRLF-ended lines
 * closed by an end line that carries an FNV-1a hash of the entry's text. JournalHeaderText and
 * JournalEntryText build that text, and JournalReader walks it with one offset. A malformed entry
 * or a wrong hash rewinds the offset to that entry's start and ends the reading, so a torn tail
 * loses only the entries from the first bad one on. Values are escaped so a quote or line break
 * never appears inside one.
 */
#include "factory/JournalFormat.h"

#include <charconv>
#include <cstdio>

#include "factory/IDText.h"

namespace vantaro {
namespace {

// Every line ends so, and NextLine returns only lines ended by it, so a last line cut before its
// CRLF is left unread.
constexpr std::string_view kEnd = "\r\n";
// Each property line of an image is indented. The reader demands it, and the indent keeps a
// property that reads "</IMAGE>" from ending the block.
constexpr std::string_view kImageIndent = "  ";

// A quote becomes \q rather than \" so an escaped value holds no quote at all, and Value can take
// the first quote after the key as its end. CR and LF are escaped so a value never splits a line,
// and the backslash is doubled so each escape reads back one way.
std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '"': escaped += "\\q"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // A lone backslash at the end, or any escape other than the four Escaped writes, makes the
        // whole text unreadable, and the callers treat that as a damaged line.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': plain += '\\'; break;
            case 'q': plain += '"'; break;
            case 'r': plain += '\r'; break;
            case 'n': plain += '\n'; break;
            default: return std::nullopt;
        }
    }
    return plain;
}

std::string IDList(const std::vector<std::int32_t>& ids) {
    std::string text;
    // IDs are joined by commas without spaces. An empty list gives empty text, which ParseIDList
    // reads back as an empty list.
    for (const std::int32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

std::optional<std::vector<std::int32_t>> ParseIDList(std::string_view text) {
    std::vector<std::int32_t> ids;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::optional<std::int32_t> id = TryIDFromText(text.substr(0, comma));
        if (!id) return std::nullopt;
        ids.push_back(*id);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return ids;
}

std::string PairList(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    std::string text;
    // Each pair is written as from:to, so {(3,8),(5,9)} gives "3:8,5:9".
    for (const auto& [from, to] : pairs)
        text += (text.empty() ? "" : ",") + std::to_string(from) + ":" + std::to_string(to);
    return text;
}

// Appends to pairs rather than replacing them, so several RENUMBERED lines in one entry add up. On
// failure the pairs read so far stay, but ReadEntry then drops the entry.
bool ParsePairs(std::string_view text, std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        const std::size_t colon = pair.find(':');
        if (colon == std::string_view::npos) return false;
        const std::optional<std::int32_t> from = TryIDFromText(pair.substr(0, colon));
        const std::optional<std::int32_t> to = TryIDFromText(pair.substr(colon + 1));
        if (!from || !to) return false;
        pairs.emplace_back(*from, *to);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

std::string Number(double value) {
    char text[40];
    // Seventeen significant digits let strtod in DoubleValue read back the same double.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The value of NAME="..." in a journal line, unescaped; none when it is missing or malformed.
std::optional<std::string> Value(std::string_view line, std::string_view name) {
    // The leading space keeps a search for ID from matching inside PID="...". Since escaped values
    // hold no quote, the key with its =" cannot be found inside another value.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t start = line.find(key);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t from = start + key.size();
    const std::size_t close = line.find('"', from);
    if (close == std::string_view::npos) return std::nullopt;
    return Unescaped(line.substr(from, close - from));
}

template <class Number>
std::optional<Number> NumberValue(std::string_view line, std::string_view name) {
    const std::optional<std::string> text = Value(line, name);
    if (!text) return std::nullopt;
    Number value{};
    // The whole text must be a number of the type. Empty text, a sign from_chars does not take,
    // trailing characters or a value out of the type's range all give none.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> HexValue(std::string_view line, std::string_view name) {
    const std::optional<std::string> text = Value(line, name);
    if (!text) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value, 16);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::optional<double> DoubleValue(std::string_view line, std::string_view name) {
    const std::optional<std::string> text = Value(line, name);
    // Empty text is rejected first because strtod would read nothing and leave end at the string's
    // start. For an empty string that is also its end, so it would pass as 0.
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    if (end != text->c_str() + text->size()) return std::nullopt;
    return value;
}

// The content of <TAG>content</TAG>, or none when the line is not of that tag.
std::optional<std::string_view> Content(std::string_view line, std::string_view tag) {
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    // The length check keeps the content length below from going negative when the two tags would
    // overlap.
    if (!line.starts_with(open) || !line.ends_with(close) || line.size() < open.size() + close.size()) return std::nullopt;
    return line.substr(open.size(), line.size() - open.size() - close.size());
}

// Reads entries line by line; any line out of place ends the reading at the last whole entry.
class JournalReader {
public:
    // The reader holds a view, so the text must outlive it. ParseJournal and ParseJournalHeader
    // use a temporary within one expression.
    explicit JournalReader(std::string_view text) : text_(text) {}

    std::optional<CJournalHeader> ReadHeader() {
        std::string_view line;
        if (!NextLine(line)) return std::nullopt;
        return HeaderOf(line);
    }

    std::optional<CJournalContent> Read() {
        std::optional<CJournalHeader> header = ReadHeader();
        if (!header) return std::nullopt;
        CJournalContent content;
        content.header = std::move(*header);
        for (;;) {
            const std::size_t entryStart = at_;
            std::optional<CJournalEntry> entry = ReadEntry(entryStart);
            if (!entry) break;
            content.entries.push_back(std::move(*entry));
        }
        // The tail is damaged when text remains unread, as after a rewound entry or a last line
        // without CRLF, or when an entry failed.
        content.damagedTail = at_ < text_.size() || failed_;
        // entriesFound adds each entry begun in the unread tail to the whole entries.
        // endedEntriesLeftOut counts the entries there that were written to their end line yet
        // lost because reading stopped before them.
        content.entriesFound = content.entries.size() + LinesAfter(at_, "<ENTRY ");
        content.endedEntriesLeftOut = LinesAfter(at_, "</ENTRY ");
        return content;
    }

private:
    static std::optional<CJournalHeader> HeaderOf(std::string_view line) {
        // Only version 1 is read. Any other attribute that is missing or malformed falls back to
        // zero or empty text.
        if (!line.starts_with("<JOURNAL ") || Value(line, "VERSION") != "1") return std::nullopt;
        CJournalHeader header;
        header.store = Value(line, "STORE").value_or("");
        header.storeSize = NumberValue<std::uint64_t>(line, "SIZE").value_or(0);
        header.storeHash = HexValue(line, "HASH").value_or(0);
        header.owner.host = Value(line, "HOST").value_or("");
        header.owner.pid = NumberValue<std::int64_t>(line, "PID").value_or(0);
        header.owner.machine = Value(line, "MACHINE").value_or("");
        header.owner.boot = Value(line, "BOOT").value_or("");
        header.owner.run = Value(line, "RUN").value_or("");
        header.owner.started = NumberValue<std::int64_t>(line, "PROCESS_START").value_or(0);
        header.started = DoubleValue(line, "STARTED").value_or(0);
        return header;
    }

    // The lines after the offset that start so: entries begun, or written to their end.
    std::size_t LinesAfter(std::size_t offset, std::string_view start) const {
        std::size_t count = 0;
        for (std::size_t at = offset; at < text_.size();) {
            std::size_t end = text_.find(kEnd, at);
            if (end == std::string_view::npos) end = text_.size();
            if (text_.substr(at, end - at).starts_with(start)) ++count;
            at = end + kEnd.size();
        }
        return count;
    }

    bool NextLine(std::string_view& line) {
        const std::size_t end = text_.find(kEnd, at_);
        if (end == std::string_view::npos) return false;
        line = text_.substr(at_, end - at_);
        at_ = end + kEnd.size();
        return true;
    }

    std::optional<CJournalEntry> ReadEntry(std::size_t start) {
        std::string_view line;
        // Running out of lines here is the clean end of the journal and does not count as a
        // failure.
        if (!NextLine(line)) return std::nullopt;
        CJournalEntry entry;
        if (!line.starts_with("<ENTRY ")) return Fail(start);
        const std::optional<std::string> name = Value(line, "NAME");
        const std::optional<double> time = DoubleValue(line, "TIME");
        const std::optional<int> base = NumberValue<int>(line, "BASE");
        const std::optional<std::int32_t> root = NumberValue<std::int32_t>(line, "ROOT");
        const std::optional<int> changed = NumberValue<int>(line, "CHANGED");
        if (!name || !time || !base || !root || !changed) return Fail(start);
        entry.name = *name;
        entry.time = *time;
        entry.base = *base != 0;
        entry.rootID = *root;
        entry.changedSinceSave = *changed != 0;
        // PART and SETTLE are optional and default to off; the writer leaves SETTLE out unless it
        // is set.
        entry.part = NumberValue<int>(line, "PART").value_or(0) != 0;
        entry.settle = NumberValue<int>(line, "SETTLE").value_or(0) != 0;
        // The three ID lists must follow the entry line in this order, each on its own line, and
        // then the HIDE_DATA line.
        if (!ReadList(line, "DESTROYED", entry.destroyed) || !ReadList(line, "REFERRERS", entry.referrers) ||
            !ReadList(line, "TRASH", entry.trash))
            return Fail(start);
        if (!NextLine(line)) return Fail(start);
        const std::optional<std::string_view> hidden = Content(line, "HIDE_DATA");
        const std::optional<std::string> hiddenText = hidden ? Unescaped(*hidden) : std::nullopt;
        if (!hiddenText) return Fail(start);
        entry.hidden = *hiddenText;
        for (;;) {
            // Each line's start is kept so that, at the end line, the hash covers the entry from
            // its first byte up to just before that line. Those are the same bytes
            // JournalEntryText hashed.
            const std::size_t lineStart = at_;
            if (!NextLine(line)) return Fail(start);
            if (const std::optional<std::string_view> pairs = Content(line, "RENUMBERED")) {
                if (!ParsePairs(*pairs, entry.renumbered)) return Fail(start);
                continue;
            }
            if (line.starts_with("</ENTRY ")) {
                const std::optional<std::uint64_t> check = HexValue(line, "CHECK");
                if (!check || *check != Fnv1aHash(text_.substr(start, lineStart - start))) return Fail(start);
                return entry;
            }
            // Besides RENUMBERED lines and the end line, only image blocks may appear. Any other
            // line, or running out of lines before the end line, fails the entry.
            if (!line.starts_with("<IMAGE ") || !ReadImage(line, entry)) return Fail(start);
        }
    }

    bool ReadList(std::string_view& line, std::string_view tag, std::vector<std::int32_t>& ids) {
        if (!NextLine(line)) return false;
        const std::optional<std::string_view> content = Content(line, tag);
        std::optional<std::vector<std::int32_t>> read = content ? ParseIDList(*content) : std::nullopt;
        if (!read) return false;
        ids = std::move(*read);
        return true;
    }

    bool ReadImage(std::string_view line, CJournalEntry& entry) {
        CObjectImage image;
        const std::optional<std::int32_t> id = NumberValue<std::int32_t>(line, "ID");
        const std::optional<std::string> className = Value(line, "CLASS");
        const std::optional<int> status = NumberValue<int>(line, "STATUS");
        const std::optional<int> persisted = NumberValue<int>(line, "PERSISTED");
        // The status must lie in 0 to 4 before the cast to StoredStatus.
        if (!id || !className || !status || !persisted || *status < 0 || *status > 4) return false;
        image.id = *id;
        image.className = *className;
        image.status = static_cast<StoredStatus>(*status);
        image.persisted = *persisted != 0;
        for (;;) {
            if (!NextLine(line)) return false;
            if (line == "</IMAGE>") break;
            if (!line.starts_with(kImageIndent)) return false;
            const std::optional<std::string> property = Unescaped(line.substr(kImageIndent.size()));
            if (!property) return false;
            image.AddLine(*property);
        }
        entry.images.push_back(std::move(image));
        return true;
    }

    std::optional<CJournalEntry> Fail(std::size_t start) {
        // Rewinding to the entry's start leaves at_ at the end of the last whole entry, and
        // failed_ marks the tail as damaged.
        at_ = start;
        failed_ = true;
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace

std::uint64_t Fnv1aHash(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        // This is 64-bit FNV-1a: each byte, taken unsigned so high characters are not
        // sign-extended, is xored in and then multiplied by the FNV prime, wrapping modulo 2^64.
        // Passing a previous hash continues it over more bytes.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string JournalHeaderText(const CJournalHeader& header) {
    const CRunOwner& owner = header.owner;
    return "<JOURNAL VERSION=\"1\" STORE=\"" + Escaped(header.store) + "\" SIZE=\"" + std::to_string(header.storeSize) +
           "\" HASH=\"" + Hex(header.storeHash) + "\" HOST=\"" + Escaped(owner.host) + "\" PID=\"" +
           std::to_string(owner.pid) + "\" STARTED=\"" + Number(header.started) + "\" MACHINE=\"" +
           Escaped(owner.machine) + "\" BOOT=\"" + Escaped(owner.boot) + "\" RUN=\"" + Escaped(owner.run) +
           "\" PROCESS_START=\"" + std::to_string(owner.started) + "\">" + std::string(kEnd);
}

std::string JournalEntryText(const CJournalEntry& entry) {
    std::string text = "<ENTRY NAME=\"" + Escaped(entry.name) + "\" TIME=\"" + Number(entry.time) + "\" BASE=\"" +
                       (entry.base ? "1" : "0") + "\" ROOT=\"" + std::to_string(entry.rootID) + "\" CHANGED=\"" +
                       (entry.changedSinceSave ? "1" : "0") + "\" PART=\"" + (entry.part ? "1" : "0") + "\"" +
                       (entry.settle ? " SETTLE=\"1\"" : "") + ">" + std::string(kEnd);
    text += "<DESTROYED>" + IDList(entry.destroyed) + "</DESTROYED>" + std::string(kEnd);
    text += "<REFERRERS>" + IDList(entry.referrers) + "</REFERRERS>" + std::string(kEnd);
    text += "<TRASH>" + IDList(entry.trash) + "</TRASH>" + std::string(kEnd);
    text += "<HIDE_DATA>" + Escaped(entry.hidden) + "</HIDE_DATA>" + std::string(kEnd);
    if (!entry.renumbered.empty()) text += "<RENUMBERED>" + PairList(entry.renumbered) + "</RENUMBERED>" + std::string(kEnd);
    for (const CObjectImage& image : entry.images) {
        text += "<IMAGE ID=\"" + std::to_string(image.id) + "\" CLASS=\"" + Escaped(image.className) + "\" STATUS=\"" +
                std::to_string(static_cast<int>(image.status)) + "\" PERSISTED=\"" + (image.persisted ? "1" : "0") +
                "\">" + std::string(kEnd);
        // Each property line is escaped so its own CR or LF cannot end the journal line.
        image.ForEachLine([&](std::string_view line) {
            text.append(kImageIndent).append(Escaped(line)).append(kEnd);
        });
        text += "</IMAGE>" + std::string(kEnd);
    }
    // The check is the hash of everything written for the entry so far, from <ENTRY up to the last
    // </IMAGE>, without the end line itself.
    return text + "</ENTRY CHECK=\"" + Hex(Fnv1aHash(text)) + "\">" + std::string(kEnd);
}

std::optional<CJournalContent> ParseJournal(std::string_view text) { return JournalReader(text).Read(); }

std::optional<CJournalHeader> ParseJournalHeader(std::string_view text) { return JournalReader(text).ReadHeader(); }

std::size_t CJournalContent::Changes() const {
    std::size_t changes = 0;
    bool openParts = false;
    for (const CJournalEntry& entry : entries) {
        // Settling and renumbering entries are not counted as changes, and they do not close an
        // open run of parts.
        if (entry.settle || !entry.renumbered.empty()) continue;
        // A run of part entries counts as one change together with the whole entry that ends it,
        // so part, part, whole counts one.
        if (entry.part) {
            openParts = true;
            continue;
        }
        openParts = false;
        ++changes;
    }
    // Parts with no whole entry after them still count as one change, so part, whole, part counts
    // two.
    return changes + (openParts ? 1 : 0);
}

}  // namespace vantaro
