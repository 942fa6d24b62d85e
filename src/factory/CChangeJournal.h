#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "factory/JournalFormat.h"

namespace vantaro {

// The journal file of one run's unsaved changes to a store (see JournalFormat.h for its text).
// Nothing is on disk until the first entry. The file only grows by whole entries: each is written
// after the end of the last whole one and synced before Append returns. A write or sync that
// fails is cut back to that end, and the entries it held wait in memory to be written, ahead of
// the next, by the next Append or Flush; so the file never holds a torn entry in front of a whole
// one, and no change is missing from it once it is written again. A journal file already at the
// path is never emptied or written over: creating fails instead.
class CChangeJournal {
public:
    CChangeJournal(std::string path, CJournalHeader header);
    ~CChangeJournal();
    CChangeJournal(const CChangeJournal&) = delete;
    CChangeJournal& operator=(const CChangeJournal&) = delete;

    const std::string& Path() const { return path_; }
    const CJournalHeader& Header() const { return header_; }
    // Whether the file was made (it may hold nothing whole yet).
    bool Written() const { return fd_ >= 0; }
    // Whether every entry given is on the disk.
    bool UpToDate() const { return waiting_.empty(); }

    // Writes the entry, after any that wait, and syncs. Raises EInOutError (the entry then waits).
    void Append(const CJournalEntry& entry);
    // Writes the entries that wait. Raises EInOutError.
    void Flush();
    // Takes over the entries of another run's journal: written whole under this journal's header to
    // a private file that then replaces the file at this journal's path (when it is there, it is the
    // journal taken over). Raises EInOutError.
    void Adopt(const std::vector<CJournalEntry>& entries);
    // Closes and removes the file; nothing is left.
    void Discard();

    // The journal file of a store: ".<file name>.journal" beside it.
    static std::string PathBeside(const std::string& store);
    // The journal file of a year never saved (or a store opened read-only), in a folder of the
    // user's: "unsaved-<host>-<process>-<run>.journal".
    static std::string PathInFolder(const std::string& folder);

private:
    void WriteWaiting();
    void CutBack();

    std::string path_;
    CJournalHeader header_;
    int fd_ = -1;
    std::uint64_t wholeEnd_ = 0;  // the end of the header and the last whole entry on disk
    bool needsCut_ = false;       // bytes after wholeEnd_ may be on disk
    bool folderSynced_ = false;   // the file's name is on the disk
    std::vector<std::string> waiting_;
};

// What a journal found on disk holds, for the question whether to recover it. A file that is no
// journal any more (its header damaged) is found too, with no content, so that it is never
// written over.
struct CJournalFound {
    std::string path;
    std::optional<CJournalContent> content;
    bool Readable() const { return content.has_value(); }
};

// Reads a journal file: none when there is none; no content when it is not readable as one.
std::optional<CJournalFound> ReadJournalFile(const std::string& path);
// Reads only the header at its start, however large the file.
std::optional<CJournalHeader> ReadJournalHeader(const std::string& path);
// Whether the name is one a journal has (not one set aside).
bool IsJournalName(const std::string& name);

// Moves a journal out of the way under a name that says what it is and when it was set aside,
// beside it, never over another file; returns the new name. Raises EInOutError.
std::string SetJournalAside(const std::string& path);

}  // namespace vantaro
