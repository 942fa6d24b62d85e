// The change journal of a factory's store: every change written to a file as it is made, and
// replayed after a run that ended without saving. See JournalFormat.h for what an entry holds.

#include <algorithm>
#include <filesystem>

#include "factory/CChangeJournal.h"
#include "factory/CFactory.h"
#include "factory/IDText.h"
#include "factory/PrivateFiles.h"
#include "routines/Errors.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

namespace fs = std::filesystem;

std::vector<std::int32_t> IDsOf(const CObjectStore& store) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < store.Count(); ++i) ids.push_back(store.Item(i)->ID());
    return ids;
}

std::int32_t LowestID(const CJournalContent& content) {
    std::int32_t lowest = 0;
    for (const CJournalEntry& entry : content.entries)
        for (const CObjectImage& image : entry.images) lowest = std::min(lowest, image.id);
    return lowest;
}

}  // namespace

void CFactory::EnableJournal(const std::string& unsavedFolder) {
    journaling_ = true;
    unsavedJournalFolder_ = unsavedFolder;
}

void CFactory::DiscardJournal() { DropJournal(); }

void CFactory::DropJournal() {
    if (journal_) journal_->Discard();
    journal_.reset();
    journalNeedsBase_ = false;
}

void CFactory::RenumberJournal(const std::map<std::int32_t, std::int32_t>& newID) {
    if (newID.empty() || !journal_ || !journal_->Written()) return;
    std::optional<CJournalFound> written = ReadJournalFile(journal_->Path());
    if (!written) return;
    for (CJournalEntry& entry : written->content.entries) {
        for (CObjectImage& image : entry.images) TranslateImageIDs(image, newID);
        for (auto* ids : {&entry.destroyed, &entry.referrers, &entry.trash}) TranslateIDList(*ids, newID);
        entry.hidden = TranslateIDItems(entry.hidden, newID);
        const auto root = newID.find(entry.rootID);
        if (root != newID.end()) entry.rootID = root->second;
    }
    try {
        journal_->Adopt(written->content);
    } catch (const EVantaro& error) {
        journalFailure_ = error.what();
    }
}

std::string CFactory::TakeJournalFailure() { return std::exchange(journalFailure_, {}); }

std::string CFactory::JournalPath() const { return journal_ && journal_->Written() ? journal_->Path() : std::string(); }

// The step as the store now stands after it was kept, undone or redone: the objects on the side
// now in place, as they now are (statuses included), and those taken out.
void CFactory::JournalStep(const CHistoryStep& step, bool undone) {
    if (!journaling_) return;
    CJournalEntry entry;
    entry.name = step.name;
    for (const CObjectImage& image : undone ? step.before : step.after)
        if (const CStored* object = objects_.Find(image.id)) entry.images.push_back(object->Image());
    entry.destroyed = undone ? step.created : step.destroyed;
    entry.referrers = step.referrers;
    AppendToJournal(std::move(entry));
}

void CFactory::AppendToJournal(CJournalEntry entry) {
    if (!journaling_) return;
    if (!journal_) {
        CJournalHeader header;
        header.store = fileName_;
        header.storeSize = storeFile_.size;
        header.storeHash = storeFile_.hash;
        header.host = ThisHostName();
        header.pid = sys::ProcessId();
        header.started = Platform::CurrentClock().Now();
        // The journal beside a store is its lock holder's; a run that has it read-only writes
        // its own in the user's folder.
        const bool beside = !fileName_.empty() && !readOnly_;
        if (!beside && unsavedJournalFolder_.empty()) return;
        const std::string path = beside ? CChangeJournal::PathBeside(fileName_)
                                        : CChangeJournal::PathInFolder(unsavedJournalFolder_);
        journal_ = std::make_unique<CChangeJournal>(path, header);
        // A year without a file has nothing to replay on: its journal starts with all of it.
        journalNeedsBase_ = fileName_.empty();
    }
    entry.time = Platform::CurrentClock().Now();
    entry.trash = IDsOf(trash_);
    entry.hidden = hiddenIDs_;
    entry.changedSinceSave = changedSinceSave_;
    if (journalNeedsBase_) {
        entry.base = true;
        entry.rootID = Root() ? Root()->ID() : 0;
        entry.destroyed.clear();
        entry.referrers.clear();
        entry.images.clear();
        for (int i = 0; i < objects_.Count(); ++i) entry.images.push_back(objects_.Item(i)->Image());
    }
    try {
        journal_->Append(entry);
        journalNeedsBase_ = false;
    } catch (const EVantaro& error) {
        journalFailure_ = error.what();
    }
}

std::optional<CJournalFound> CFactory::FindJournalOfStore() const {
    if (fileName_.empty()) return std::nullopt;
    const std::string path = CChangeJournal::PathBeside(fileName_);
    if (journal_ && journal_->Path() == path) return std::nullopt;
    std::optional<CJournalFound> found = ReadJournalFile(path);
    if (!found || JournalOwnerRuns(found->content.header)) return std::nullopt;
    return found;
}

std::vector<CJournalFound> CFactory::FindUnsavedJournals() const {
    std::vector<CJournalFound> found;
    std::error_code error;
    if (unsavedJournalFolder_.empty()) return found;
    for (fs::directory_iterator it(sys::NativePath(unsavedJournalFolder_), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = sys::PathText(it->path().filename());
        if (!name.starts_with("unsaved-") || !name.ends_with(".journal")) continue;
        const std::string path = sys::PathText(it->path());
        if (journal_ && journal_->Path() == path) continue;
        std::optional<CJournalFound> journal = ReadJournalFile(path);
        if (journal && !JournalOwnerRuns(journal->content.header)) found.push_back(std::move(*journal));
    }
    return found;
}

bool CFactory::JournalBelongs(const CJournalFound& found) const {
    const CJournalHeader& header = found.content.header;
    if (header.store.empty()) return true;  // a year never saved: replayed on an empty store
    return !fileName_.empty() && header.storeSize == storeFile_.size && header.storeHash == storeFile_.hash;
}

void CFactory::RecoverJournal(const CJournalFound& found) {
    for (const CJournalEntry& entry : found.content.entries) {
        CHistoryStep step;
        step.name = entry.name;
        step.saveGeneration = saveGeneration_;
        if (entry.base) {
            // All of a year never saved: the store is made anew and there is nothing to undo.
            const CHistoryPause notACommand(*this);
            objects_.Clear();
            trash_.Forget();
            step.created = {};
            step.after = entry.images;
            ApplyStep(step, false);
            objects_.SetRoot(objects_.Find(entry.rootID));
            ClearHistory();
        } else {
            for (const CObjectImage& image : entry.images) {
                if (const CStored* object = objects_.Find(image.id))
                    step.before.push_back(object->Image());
                else
                    step.created.push_back(image.id);
            }
            for (const std::int32_t id : entry.destroyed) {
                if (const CStored* object = objects_.Find(id)) {
                    step.before.push_back(object->Image());
                    step.destroyed.push_back(id);
                }
            }
            step.after = entry.images;
            step.referrers = entry.referrers;
            step.trashBefore = IDsOf(trash_);
            step.hiddenBefore = hiddenIDs_;
            ApplyStep(step, false);
        }
        // ApplyStep took the lists from the step's sides; the entry's are the ones to end with.
        trash_.Forget();
        for (const std::int32_t id : entry.trash)
            if (CStored* object = objects_.Find(id)) trash_.Add(object);
        hiddenIDs_ = entry.hidden;
        step.trashAfter = entry.trash;
        step.hiddenAfter = entry.hidden;
        if (!entry.base && history_.Enabled()) history_.Keep(std::move(step));
    }
    ReserveTemporaryIDs(LowestID(found.content));
    changedSinceSave_ = true;

    if (!journaling_) return;
    DropJournal();
    CJournalHeader header = found.content.header;
    header.host = ThisHostName();
    header.pid = sys::ProcessId();
    const std::string path = header.store.empty() ? CChangeJournal::PathInFolder(unsavedJournalFolder_) : found.path;
    journal_ = std::make_unique<CChangeJournal>(path, header);
    journal_->Adopt(found.content);
    if (path != found.path) sys::RemoveFile(found.path);
}

}  // namespace vantaro
