#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "factory/CObjectImage.h"
#include "factory/RunOwner.h"

namespace vantaro {

// What a change journal says about the store it belongs to and the run that wrote it.
struct CJournalHeader {
    std::string store;           // the data store file, or empty for a year never saved
    std::uint64_t storeSize = 0;  // the file as the journal's changes start from it
    std::uint64_t storeHash = 0;
    CRunOwner owner;             // the run that wrote the journal
    double started = 0;          // when its first change was written (days since 30/12/1899)
};

// One change of the store as it stands after it: the objects it destroyed, the image of every
// object it made or changed, the objects whose references must be read again, and the
// factory's own lists. A base entry holds every object of the store: a year that has no file, or
// one that changed as a whole (Append). A part entry is what a command still open has changed so
// far (fields committed in a window that is still open); it joins the entry after it as one step.
// A renumbering gives objects the IDs a save handed out (temporary ID, permanent ID), so later
// entries name them as the store then does. A settling entry is no change of the teacher's: it
// holds the objects in which the store differed from its file when it was saved (objects not
// written, deleted or transient, and those that refer to them), so that a replay on the file
// starts from the store as it was.
struct CJournalEntry {
    std::string name;            // the command ("Typing"), "Undo Typing", "Redo Typing"
    double time = 0;
    bool base = false;
    bool part = false;
    bool settle = false;
    std::int32_t rootID = 0;     // base entries: the year
    bool changedSinceSave = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> renumbered;
    std::vector<std::int32_t> destroyed;
    std::vector<std::int32_t> referrers;
    std::vector<CObjectImage> images;
    std::vector<std::int32_t> trash;
    std::string hidden;
};

// The text of a journal (ISO-8859-1, CR LF line ends), a header line and then entries:
//
//   <JOURNAL VERSION="1" STORE="Year 7.ods" SIZE="1234" HASH="..." HOST="laptop" PID="42" STARTED="46123.5"
//            MACHINE="..." BOOT="..." RUN="..." PROCESS_START="...">
//   <ENTRY NAME="Typing" TIME="46123.6" BASE="0" ROOT="0" CHANGED="0" PART="0">       SETTLE="1" after PART when settling
//   <DESTROYED>12,-5</DESTROYED>
//   <REFERRERS>7</REFERRERS>
//   <TRASH>12</TRASH>
//   <HIDE_DATA>3,</HIDE_DATA>
//   <RENUMBERED>-5:40,-6:41</RENUMBERED>                              only when it renumbers
//   <IMAGE ID="5" CLASS="CPupil" STATUS="2" PERSISTED="1">
//     <ATTRIBUTE NAME="FIRST_NAME" FORMAT="LINE">Ann</ATTRIBUTE>      one line per property line
//   </IMAGE>
//   </ENTRY CHECK="0123456789abcdef">
//
// Values and lines are written with '\' escapes for '\', '"', CR and LF, so every journal line
// is one line. CHECK is a 64-bit FNV-1a hash of the entry's text up to its closing line: an
// entry cut short or damaged fails it, and reading stops there (what follows cannot be applied
// without it). The attributes after STARTED, PART and SETTLE, and the RENUMBERED line, are newer:
// a journal without them reads as before.
std::string JournalHeaderText(const CJournalHeader& header);
std::string JournalEntryText(const CJournalEntry& entry);

struct CJournalContent {
    CJournalHeader header;
    std::vector<CJournalEntry> entries;  // the whole entries before the first that is not, in order
    bool damagedTail = false;            // text after those entries was left out
    std::size_t entriesFound = 0;        // the entries the file holds, read or not (an entry cut short counts)
    std::size_t endedEntriesLeftOut = 0; // entries left out that were written to their end (not cut short)
    // The entries that were left out.
    std::size_t EntriesLeftOut() const { return entriesFound > entries.size() ? entriesFound - entries.size() : 0; }
    // The changes the entries read make, as the teacher counts them: a command's parts and its end
    // are one change (so are parts whose command never ended); a settling or a renumbering is none.
    std::size_t Changes() const;
};

// Reads a journal's text; none when it does not start with a journal header.
std::optional<CJournalContent> ParseJournal(std::string_view text);
// Reads only the header line at the start of the text; none when there is none.
std::optional<CJournalHeader> ParseJournalHeader(std::string_view text);

// The 64-bit FNV-1a hash of the bytes.
std::uint64_t Fnv1aHash(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace vantaro
