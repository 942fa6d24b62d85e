#pragma once

#include <optional>
#include <string>

#include "factory/JournalFormat.h"

namespace vantaro {

// The journal file of one run's unsaved changes to a store (see JournalFormat.h for its text).
// Nothing is on disk until the first entry; each entry is written whole and flushed to the disk
// before Append returns, so a crash loses at most the change being written.
class CChangeJournal {
public:
    CChangeJournal(std::string path, CJournalHeader header);
    ~CChangeJournal();
    CChangeJournal(const CChangeJournal&) = delete;
    CChangeJournal& operator=(const CChangeJournal&) = delete;

    const std::string& Path() const { return path_; }
    const CJournalHeader& Header() const { return header_; }
    bool Written() const { return fd_ >= 0; }

    // Writes the entry (after the header, at the first) and flushes it. Raises EInOutError.
    void Append(const CJournalEntry& entry);
    // Takes over an existing journal file of another run: its whole entries are written under
    // this journal's header to a new file that replaces it. Raises EInOutError.
    void Adopt(const CJournalContent& content);
    // Closes and removes the file; nothing is left.
    void Discard();

    // The journal file of a store: ".<file name>.journal" beside it.
    static std::string PathBeside(const std::string& store);
    // The journal file of a year never saved (or a store opened read-only), in a folder of the
    // user's: "unsaved-<host>-<process>.journal".
    static std::string PathInFolder(const std::string& folder);
private:
    void WriteAll(std::string_view text);

    std::string path_;
    CJournalHeader header_;
    int fd_ = -1;
};

// What a journal found on disk holds, for the question whether to recover it.
struct CJournalFound {
    std::string path;
    CJournalContent content;
};

// Reads a journal file; none when there is none or it is not a journal.
std::optional<CJournalFound> ReadJournalFile(const std::string& path);

// Whether the run that wrote the journal is still running on this machine.
bool JournalOwnerRuns(const CJournalHeader& header);

// Moves a journal out of the way under a name that says what it is and when it was set aside,
// beside it; returns the new name. Raises EInOutError.
std::string SetJournalAside(const std::string& path);

}  // namespace vantaro
