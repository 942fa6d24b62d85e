/*
 * Wraps this run's CChangeJournal together with the notices the teacher gets about it. Start,
 * Write and Flush do their file work inside Guard. Guard turns the first EInOutError into one "not
 * journaled" notice, then gives one "journaled again" notice once the journal reports itself up to
 * date. stopped_ carries that state between calls. Start and Adopt first set aside a stray file at
 * the target path, and Drop discards the journal and clears the stopped state.
 */
#include "factory/CStoreJournal.h"

#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro {

CStoreJournal::~CStoreJournal() = default;

void CStoreJournal::Enable(std::string unsavedFolder) {
    enabled_ = true;
    unsavedFolder_ = std::move(unsavedFolder);
}

void CStoreJournal::Notify(const std::string& caption, const std::string& text) {
    if (notify_) notify_({caption, text});
}

template <class Work>
void CStoreJournal::Guard(Work work) {
    try {
        work();
    } catch (const EInOutError& error) {
        // Later failures while stopped stay silent, so each outage is told once.
        if (stopped_) return;
        stopped_ = true;
        Notify("Changes Not Journaled",
               "Your changes could not be written to the journal, so they cannot be recovered if the program "
               "stops before you save. Save your work often; you will be told when they are journaled "
               "again.\r\n\r\n(Details: " + std::string(error.what()) + ")");
        return;
    }
    if (stopped_ && UpToDate()) {
        stopped_ = false;
        Notify("Changes Journaled Again",
               "Your changes are written to the journal again, every one since it stopped included: they can be "
               "recovered if the program stops before you save.");
    }
}

void CStoreJournal::SetAsideIfThere(const std::string& path, const std::string& unless) {
    if (path == unless || !sys::LinkFactsOf(path).regular) return;
    const std::string aside = SetJournalAside(path);
    Notify("Unsaved Changes Set Aside",
           "Unsaved changes left by an earlier run were found in \"" + sys::FileNameOf(path) +
               "\" and not recovered. They are kept in \"" + sys::FileNameOf(aside) + "\".");
}

void CStoreJournal::Start(const std::string& path, CJournalHeader header) {
    journal_.reset();
    // A failed set-aside is reported through Guard, and the new journal is made all the same.
    Guard([&] { SetAsideIfThere(path, {}); });
    journal_ = std::make_unique<CChangeJournal>(path, std::move(header));
}

void CStoreJournal::Write(const CJournalEntry& entry) {
    Guard([&] { journal_->Append(entry); });
}

void CStoreJournal::Flush() {
    if (journal_) Guard([&] { journal_->Flush(); });
}

void CStoreJournal::Adopt(const std::string& path, CJournalHeader header, const std::vector<CJournalEntry>& entries,
                          const std::string& takenOver) {
    Drop();
    // Unlike in Start, this set-aside runs outside Guard, so its EInOutError reaches the caller.
    SetAsideIfThere(path, takenOver);
    auto adopted = std::make_unique<CChangeJournal>(path, std::move(header));
    adopted->Adopt(entries);
    journal_ = std::move(adopted);
    if (!takenOver.empty() && takenOver != path) sys::RemoveFile(takenOver);
}

void CStoreJournal::Drop() {
    if (journal_) journal_->Discard();
    journal_.reset();
    if (stopped_) stopped_ = false;
}

}  // namespace vantaro
