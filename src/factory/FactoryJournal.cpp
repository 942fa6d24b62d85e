// The change journal of a factory's store: every change written to a file as it is made, and
// replayed after a run that ended without saving. See JournalFormat.h for what an entry holds and
// CStoreJournal.h for how the file is kept.

#include <algorithm>
#include <unordered_set>

#include "factory/CChangeJournal.h"
#include "factory/CFactory.h"
#include "factory/CStoreJournal.h"
#include "factory/DataStoreWriter.h"
#include "factory/IDText.h"
#include "routines/Errors.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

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

template <class Item>
bool Holds(const std::vector<Item>& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool HasImageOf(const std::vector<CObjectImage>& images, std::int32_t id) {
    return std::any_of(images.begin(), images.end(), [id](const CObjectImage& image) { return image.id == id; });
}

// Joins a command's later part to the step of its earlier parts: the earliest image before, the
// latest after, and what was made and dropped again within the command left out altogether.
void JoinStep(CHistoryStep& joined, CHistoryStep later) {
    for (CObjectImage& image : later.before)
        if (!HasImageOf(joined.before, image.id) && !Holds(joined.created, image.id)) joined.before.push_back(std::move(image));
    for (const std::int32_t id : later.created)
        if (!Holds(joined.created, id)) joined.created.push_back(id);
    for (const std::int32_t id : later.destroyed) {
        if (Holds(joined.created, id)) {
            std::erase(joined.created, id);
            std::erase_if(joined.before, [id](const CObjectImage& image) { return image.id == id; });
        } else if (!Holds(joined.destroyed, id)) {
            joined.destroyed.push_back(id);
        }
    }
    for (const std::int32_t id : later.referrers)
        if (!Holds(joined.referrers, id)) joined.referrers.push_back(id);
    std::erase_if(joined.after, [&](const CObjectImage& image) {
        return HasImageOf(later.after, image.id) || Holds(joined.destroyed, image.id) || Holds(later.destroyed, image.id);
    });
    for (CObjectImage& image : later.after) joined.after.push_back(std::move(image));
    joined.name = later.name;
    joined.trashAfter = std::move(later.trashAfter);
    joined.hiddenAfter = std::move(later.hiddenAfter);
}

// A joined step that leaves every object as it found it (a draft and then its cancelling) is no
// step to undo.
bool ChangesNothing(const CHistoryStep& step) {
    if (!step.created.empty() || !step.destroyed.empty() || step.before.size() != step.after.size() ||
        step.trashBefore != step.trashAfter || step.hiddenBefore != step.hiddenAfter)
        return false;
    for (const CObjectImage& was : step.before) {
        const auto now = std::find_if(step.after.begin(), step.after.end(),
                                      [&](const CObjectImage& image) { return image.id == was.id; });
        if (now == step.after.end() || now->lines != was.lines || now->status != was.status) return false;
    }
    return true;
}

}  // namespace

void CFactory::EnableJournal(const std::string& unsavedFolder) { journal_->Enable(unsavedFolder); }

bool CFactory::JournalEnabled() const { return journal_->Enabled(); }

void CFactory::DiscardJournal() { DropJournal(); }

void CFactory::DropJournal() {
    journal_->Drop();
    journalNeedsBase_ = false;
    settleImages_.clear();
}

void CFactory::FlushJournal() { journal_->Flush(); }

std::string CFactory::JournalPath() const { return journal_->Path(); }

bool CFactory::JournalUpToDate() const { return journal_->UpToDate(); }

const std::string& CFactory::UnsavedJournalFolder() const { return journal_->UnsavedFolder(); }

// The step as the store now stands after it was kept, undone or redone: the objects on the side
// now in place, as they now are (statuses included), and those taken out.
void CFactory::JournalStep(const CHistoryStep& step, bool undone) {
    if (!journal_->Enabled()) return;
    CJournalEntry entry;
    entry.name = step.name;
    for (const CObjectImage& image : undone ? step.before : step.after)
        if (const CStored* object = objects_.Find(image.id)) entry.images.push_back(object->Image());
    entry.destroyed = undone ? step.created : step.destroyed;
    // Objects a part of this command journaled and the command then dropped again.
    for (const std::int32_t id : history_.checkpointed_)
        if (!objects_.Find(id) && !Holds(entry.destroyed, id)) entry.destroyed.push_back(id);
    history_.checkpointed_.clear();
    entry.referrers = step.referrers;
    WriteJournalEntry(std::move(entry));
}

// What the open command has changed so far, so that fields committed in a window that stays open
// are kept before the window closes.
void CFactory::JournalOpenStep() {
    if (!journal_->Enabled() || !history_.open_ || history_.touched_.empty()) return;
    CJournalEntry entry;
    entry.name = history_.open_->name;
    entry.part = true;
    std::unordered_set<std::int32_t> seen;
    for (const std::int32_t id : history_.touched_) {
        if (!seen.insert(id).second) continue;
        if (const CStored* object = objects_.Find(id)) {
            entry.images.push_back(object->Image());
            history_.checkpointed_.insert(id);
        } else if (!history_.createdInStep_.count(id) || history_.checkpointed_.count(id)) {
            entry.destroyed.push_back(id);
        }
    }
    entry.referrers = history_.open_->referrers;
    WriteJournalEntry(std::move(entry));
}

void CFactory::JournalObjectsAsTheyAre(const std::string& name, const std::unordered_set<std::int32_t>& ids) {
    if (!journal_->Enabled() || ids.empty()) return;
    CJournalEntry entry;
    entry.name = name;
    entry.part = true;
    for (const std::int32_t id : ids) {
        if (const CStored* object = objects_.Find(id))
            entry.images.push_back(object->Image());
        else
            entry.destroyed.push_back(id);
    }
    WriteJournalEntry(std::move(entry));
}

namespace {

// The object's image with the attribute's content replaced: "<ATTRIBUTE NAME=... FORMAT=...>" +
// content + "</ATTRIBUTE>", as the object keeps its lines.
CObjectImage ImageWithAttribute(const CObjectImage& image, std::string_view attribute, std::string_view value) {
    CObjectImage drafted = image;
    drafted.lines.clear();
    const std::string name = "<ATTRIBUTE NAME=\"" + std::string(attribute) + "\"";
    image.ForEachLine([&](std::string_view line) {
        const std::size_t open = line.find('>');
        if (!line.starts_with(name) || open == std::string_view::npos) return drafted.AddLine(line);
        std::string replaced(line.substr(0, open + 1));
        replaced.append(value).append("</ATTRIBUTE>");
        drafted.AddLine(replaced);
    });
    return drafted;
}

}  // namespace

void CFactory::JournalDraft(const CStored& object, std::string_view attribute, std::string_view value) {
    if (!journal_->Enabled() || objects_.Find(object.ID()) != &object) return;
    CJournalEntry entry;
    entry.name = "Typing";
    entry.part = true;
    entry.images.push_back(ImageWithAttribute(object.Image(), attribute, value));
    WriteJournalEntry(std::move(entry));
}

void CFactory::DropDraft(const CStored& object) {
    JournalObjectsAsTheyAre("Typing", {object.ID()});
}

void CFactory::JournalBase(const std::string& name) {
    if (!journal_->Enabled()) return;
    journalNeedsBase_ = true;
    CJournalEntry entry;
    entry.name = name;
    WriteJournalEntry(std::move(entry));
}

void CFactory::JournalRenumbering(const std::map<std::int32_t, std::int32_t>& newID) {
    // A store with a file and no journal yet is as its file: nothing there to renumber. A year
    // never saved is journaled whole from its first renumbering (a backup) on.
    if (newID.empty() || (!journal_->Started() && !fileName_.empty())) return;
    CJournalEntry entry;
    entry.name = "Renumber";
    entry.renumbered.assign(newID.begin(), newID.end());
    WriteJournalEntry(std::move(entry));
}

void CFactory::WriteJournalEntry(CJournalEntry entry) {
    if (!journal_->Enabled()) return;
    if (!journal_->Started()) {
        // The journal beside a store is its lock holder's; a run that has it read-only writes
        // its own in the user's folder.
        const bool beside = !fileName_.empty() && !readOnly_;
        if (!beside && journal_->UnsavedFolder().empty()) return;
        CJournalHeader header;
        header.store = fileName_;
        header.storeSize = storeFile_.size;
        header.storeHash = storeFile_.hash;
        header.owner = ThisRunOwner();
        header.started = Platform::CurrentClock().Now();
        journal_->Start(beside ? CChangeJournal::PathBeside(fileName_)
                               : CChangeJournal::PathInFolder(journal_->UnsavedFolder()),
                        std::move(header));
        // A year without a file has nothing to replay on: its journal starts with all of it.
        if (fileName_.empty()) journalNeedsBase_ = true;
        if (!journalNeedsBase_ && !settleImages_.empty()) {
            CJournalEntry settle;
            settle.name = "Saved";
            settle.settle = true;
            settle.images = std::move(settleImages_);
            settle.time = Platform::CurrentClock().Now();
            settle.trash = IDsOf(trash_);
            settle.hidden = hiddenIDs_;
            journal_->Write(settle);
        }
        settleImages_.clear();
    }
    entry.time = Platform::CurrentClock().Now();
    entry.trash = IDsOf(trash_);
    entry.hidden = hiddenIDs_;
    entry.changedSinceSave = changedSinceSave_;
    if (journalNeedsBase_) {
        entry.base = true;
        entry.part = false;
        entry.rootID = Root() ? Root()->ID() : 0;
        entry.destroyed.clear();
        entry.referrers.clear();
        entry.renumbered.clear();
        entry.images.clear();
        for (int i = 0; i < objects_.Count(); ++i) entry.images.push_back(objects_.Item(i)->Image());
        journalNeedsBase_ = false;
    }
    journal_->Write(entry);
}

std::vector<CJournalFound> CFactory::FindJournalsOfStore() const {
    std::vector<CJournalFound> found;
    if (fileName_.empty()) return found;
    const auto add = [&](const std::string& path, bool mustMatch) {
        if (path == journal_->Path()) return;
        for (const CJournalFound& other : found)
            if (other.path == path) return;
        if (mustMatch) {
            const std::optional<CJournalHeader> header = ReadJournalHeader(path);
            if (!header || header->store.empty() || header->storeSize != storeFile_.size ||
                header->storeHash != storeFile_.hash)
                return;
            // A journal of this run that is not its own journal is another factory's of this run that
            // ended (a test's, as a run that crashed): only a live run's is left alone.
            if (StateOf(header->owner) == OwnerState::Running) return;
        }
        if (std::optional<CJournalFound> journal = ReadJournalFile(path)) found.push_back(std::move(*journal));
    };
    // A journal beside the store belongs to the run holding its lock: a run that has the store
    // read-only leaves it alone. Under its own name it is offered whatever it holds (told when it
    // cannot be put back); under another (the store renamed since) only when it starts from this file.
    if (!readOnly_) {
        add(CChangeJournal::PathBeside(fileName_), false);
        const std::string folder = sys::PathText(sys::FolderOf(fileName_));
        for (const std::string& name : sys::FolderEntries(folder))
            if (name.starts_with(".") && IsJournalName(name))
                add(sys::PathText(sys::NativePath(folder) / sys::NativePath(name)), true);
    }
    // A run that had this store read-only kept its journal in the user's folder.
    if (!journal_->UnsavedFolder().empty())
        for (const std::string& name : sys::FolderEntries(journal_->UnsavedFolder()))
            if (name.starts_with("unsaved-") && IsJournalName(name))
                add(sys::PathText(sys::NativePath(journal_->UnsavedFolder()) / sys::NativePath(name)), true);
    return found;
}

std::vector<CJournalFound> CFactory::FindUnsavedJournals() const {
    std::vector<CJournalFound> found;
    const std::string& folder = journal_->UnsavedFolder();
    if (folder.empty()) return found;
    for (const std::string& name : sys::FolderEntries(folder)) {
        if (!name.starts_with("unsaved-") || !IsJournalName(name)) continue;
        const std::string path = sys::PathText(sys::NativePath(folder) / sys::NativePath(name));
        if (path == journal_->Path()) continue;
        std::optional<CJournalFound> journal = ReadJournalFile(path);
        if (!journal) continue;
        // A file that is no journal any more is shown too; a live run's journal is left alone.
        if (journal->content) {
            const OwnerState owner = StateOf(journal->content->header.owner);
            if (owner == OwnerState::Running || owner == OwnerState::Unknown) continue;
        }
        found.push_back(std::move(*journal));
    }
    return found;
}

bool CFactory::JournalBelongs(const CJournalFound& found) const {
    if (!found.content) return false;
    const CJournalHeader& header = found.content->header;
    if (header.store.empty()) return true;  // a year never saved: replayed on an empty store
    return !fileName_.empty() && header.storeSize == storeFile_.size && header.storeHash == storeFile_.hash;
}

void CFactory::RecoverJournal(const CJournalFound& found) {
    if (!found.content) throw EInOutError("the journal " + found.path + " cannot be read");
    const CJournalContent& content = *found.content;
    std::optional<CHistoryStep> parts;  // a command's parts, joined to the entry that ends it
    const auto keep = [&](CHistoryStep step, bool part) {
        if (parts) {
            JoinStep(*parts, std::move(step));
        } else {
            parts = std::move(step);
        }
        if (part) return;
        if (history_.Enabled() && !ChangesNothing(*parts)) history_.Keep(std::move(*parts));
        parts.reset();
    };
    for (const CJournalEntry& entry : content.entries) {
        if (!entry.renumbered.empty()) {
            const std::map<std::int32_t, std::int32_t> newID(entry.renumbered.begin(), entry.renumbered.end());
            RenumberObjects(newID);
            if (parts) parts->TranslateIDs(newID);
            continue;
        }
        CHistoryStep step;
        step.name = entry.name;
        step.saveGeneration = saveGeneration_;
        if (entry.base) {
            // All of the store: made anew, and there is nothing before it to undo.
            const CHistoryPause notACommand(*this);
            ++revision_;
            objects_.Clear();
            trash_.Forget();
            step.after = entry.images;
            ApplyStep(step, false);
            objects_.SetRoot(objects_.Find(entry.rootID));
            ClearHistory();
            parts.reset();
        } else if (entry.settle) {
            // How the store differed from its file: no step of the teacher's.
            const CHistoryPause notACommand(*this);
            for (const CObjectImage& image : entry.images)
                if (!objects_.Find(image.id)) step.created.push_back(image.id);
            step.after = entry.images;
            ApplyStep(step, false);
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
        if (!entry.base && !entry.settle) keep(std::move(step), entry.part);
    }
    if (parts && history_.Enabled() && !ChangesNothing(*parts)) history_.Keep(std::move(*parts));
    ReserveTemporaryIDs(LowestID(content));
    changedSinceSave_ = true;

    if (!journal_->Enabled()) return;
    DropJournal();
    CJournalHeader header = content.header;
    header.owner = ThisRunOwner();
    const bool beside = !header.store.empty() && !fileName_.empty() && !readOnly_;
    if (!header.store.empty()) {
        header.store = fileName_;
        header.storeSize = storeFile_.size;
        header.storeHash = storeFile_.hash;
    }
    const std::string path = beside ? CChangeJournal::PathBeside(fileName_)
                                    : CChangeJournal::PathInFolder(journal_->UnsavedFolder());
    // A journal of which whole entries could not be read is kept as it is, beside the one this run
    // goes on with; one whose last entry was merely cut short (written as the run stopped) is not.
    std::string takenOver = found.path;
    if (content.endedEntriesLeftOut > 0) {
        SetJournalAside(found.path);
        takenOver.clear();
    }
    journal_->Adopt(path, std::move(header), content.entries, takenOver);
}

// The store as the file just written holds it, but for objects not written (deleted or transient)
// and those that refer to them: those are kept as they are for the next journal.
void CFactory::NoteWhereTheFileDiffers() {
    settleImages_.clear();
    if (!journal_->Enabled()) return;
    std::unordered_set<const CStored*> unwritten;
    for (int i = 0; i < objects_.Count(); ++i)
        if (!IsWritten(*objects_.Item(i))) unwritten.insert(objects_.Item(i));
    if (unwritten.empty()) return;
    for (int i = 0; i < objects_.Count(); ++i) {
        const CStored* object = objects_.Item(i);
        if (unwritten.count(object) || object->RefersTo([&](const CStored* other) { return unwritten.count(other) > 0; }))
            settleImages_.push_back(object->Image());
    }
}

// Gives objects the IDs a save handed out, as the save did: statuses stay, reference texts and
// every list that names them follow.
void CFactory::RenumberObjects(const std::map<std::int32_t, std::int32_t>& newID) {
    const CHistoryPause notACommand(*this);
    std::vector<std::pair<CStored*, std::int32_t>> renumbered;
    for (const auto& [from, to] : newID)
        if (CStored* object = objects_.Find(from)) renumbered.emplace_back(object, to);
    for (const auto& [object, to] : renumbered) {
        const StoredStatus status = object->Status();
        const bool persisted = object->Persisted();
        object->MarkSaved(to);
        object->PutImageState(status, persisted);
        highestID_ = std::max(highestID_, to);
    }
    objects_.SortByID();
    TranslateHiddenIDs(newID);
    history_.TranslateIDs(newID);
    for (int i = 0; i < objects_.Count(); ++i) objects_.Item(i)->WriteReferences();
}

}  // namespace vantaro
