#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "factory/CChangeJournal.h"
#include "factory/SafetyNotice.h"

namespace vantaro {

// The change journal of a factory's store: whether the factory journals at all, the journal of
// this run, and what the teacher is told about it. Off until enabled. Every entry given is kept:
// written at once when it can be, else when the journal can be written again (CChangeJournal). The
// teacher is told the first time an entry cannot be written and again once every entry is written.
class CStoreJournal {
public:
    CStoreJournal() = default;
    ~CStoreJournal();
    CStoreJournal(const CStoreJournal&) = delete;
    CStoreJournal& operator=(const CStoreJournal&) = delete;

    void Enable(std::string unsavedFolder);
    bool Enabled() const { return enabled_; }
    // The folder of the journals of years never saved (and of stores open read-only).
    const std::string& UnsavedFolder() const { return unsavedFolder_; }
    void SetNoticeHandler(SafetyNoticeHandler handler) { notify_ = std::move(handler); }

    // Whether this run has a journal (it may not be on the disk yet), and its path when it has.
    bool Started() const { return journal_ != nullptr; }
    std::string Path() const { return journal_ ? journal_->Path() : std::string(); }
    bool UpToDate() const { return !journal_ || journal_->UpToDate(); }

    // Starts this run's journal at the path with the header. A file already there that no one
    // replayed or set aside is set aside first (and the teacher told), never written over.
    void Start(const std::string& path, CJournalHeader header);
    // Writes the entry to this run's journal, which must be started.
    void Write(const CJournalEntry& entry);
    // Writes what waits (the program calls it now and then).
    void Flush();
    // This run's journal becomes the given entries under the header, at the path; the journal taken
    // over (when not empty) is then removed. A file at the path that is not the one taken over is
    // set aside first. Raises EInOutError when it cannot.
    void Adopt(const std::string& path, CJournalHeader header, const std::vector<CJournalEntry>& entries,
               const std::string& takenOver);
    // Removes this run's journal: its changes are in the file now, or the teacher chose not to keep them.
    void Drop();

private:
    // Writes with the file's own error told: journaling stopped, or resumed.
    template <class Work>
    void Guard(Work work);
    void Notify(const std::string& caption, const std::string& text);
    void SetAsideIfThere(const std::string& path, const std::string& unless);

    bool enabled_ = false;
    std::string unsavedFolder_;
    std::unique_ptr<CChangeJournal> journal_;
    bool stopped_ = false;
    SafetyNoticeHandler notify_;
};

}  // namespace vantaro
