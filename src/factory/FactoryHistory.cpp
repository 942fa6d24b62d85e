// The change history of a factory's store: recording the steps of commands, and undoing and
// redoing them. See CHistory.h for what a step holds.

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "factory/CFactory.h"

namespace vantaro {
namespace {

std::vector<std::int32_t> IDsOf(const CObjectStore& store) {
    std::vector<std::int32_t> ids;
    ids.reserve(store.Count());
    for (int i = 0; i < store.Count(); ++i) ids.push_back(store.Item(i)->ID());
    return ids;
}

// The status an object takes when a step made before the last save is put back: the file
// now holds what the step left, so whatever differs from it is a change.
StoredStatus StatusAcrossSave(StoredStatus imaged, bool persisted) {
    if (imaged == StoredStatus::Deleted || imaged == StoredStatus::Transient) return imaged;
    return persisted ? StoredStatus::Modified : StoredStatus::New;
}

}  // namespace

void CFactory::EnableHistory(bool enabled) {
    history_.enabled_ = enabled;
    if (!enabled) ClearHistory();
}

void CFactory::BeginStep(std::string_view name) {
    if (!history_.enabled_) return;
    EndImplicitStep();
    if (history_.depth_++ > 0) return;
    OpenStep(name);
}

void CFactory::OpenImplicitStep() {
    OpenStep("Change");
    history_.implicit_ = true;
    if (implicitStepHandler_) implicitStepHandler_();
}

void CFactory::EndImplicitStep() {
    if (!history_.open_ || !history_.implicit_) return;
    history_.implicit_ = false;
    std::optional<CHistoryStep> step = CloseOpenStep();
    if (!step) return;
    JournalStep(*step, false);
    history_.Keep(std::move(*step));
}

void CFactory::NoteListChange() {
    if (history_.WantsImplicitStep()) OpenImplicitStep();
}

void CFactory::OpenStep(std::string_view name) {
    history_.implicit_ = false;
    history_.open_.emplace();
    history_.open_->name = name;
    history_.open_->saveGeneration = saveGeneration_;
    history_.open_->trashBefore = IDsOf(trash_);
    history_.open_->hiddenBefore = hiddenIDs_;
    ++history_.serial_;
    history_.touched_.clear();
    history_.createdInStep_.clear();
    history_.checkpointed_.clear();
}

void CFactory::EndStep() {
    if (!history_.enabled_ || history_.depth_ == 0) return;
    if (--history_.depth_ > 0) {
        // A part of a command that goes on (a field committed in a window still open) is journaled
        // now, so a crash before the command ends does not lose it.
        JournalOpenStep();
        return;
    }
    if (!history_.open_) return;
    std::optional<CHistoryStep> step = CloseOpenStep();
    if (!step) return;
    JournalStep(*step, false);
    history_.Keep(std::move(*step));
}

bool CFactory::CancelStep() {
    if (!history_.enabled_ || !history_.open_ || history_.implicit_ || history_.paused_ > 0) return false;
    const std::string name = history_.open_->name;
    const std::unordered_set<std::int32_t> journaled = std::move(history_.checkpointed_);
    const std::optional<CHistoryStep> done = CloseOpenStep();
    if (done) ApplyStep(*done, true);
    OpenStep(name);
    // Parts of the command already journaled are taken back in the journal too.
    JournalObjectsAsTheyAre(name, journaled);
    return true;
}

// Ends the open step: each touched object's image from before it (taken at its first change)
// and from now, leaving out objects that are as they were, and those made and dropped again.
// None when the step changed nothing.
std::optional<CHistoryStep> CFactory::CloseOpenStep() {
    CHistoryStep step = std::move(*history_.open_);
    history_.open_.reset();
    ++history_.serial_;  // objects touched by the closed step count as untouched again

    const std::unordered_set<std::int32_t> destroyed(step.destroyed.begin(), step.destroyed.end());
    const std::unordered_set<std::int32_t> referrers(step.referrers.begin(), step.referrers.end());
    step.destroyed.clear();
    std::vector<CObjectImage> before = std::move(step.before);
    step.before.clear();
    std::size_t nextBefore = 0;
    for (const std::int32_t id : history_.touched_) {
        const bool created = history_.createdInStep_.count(id) > 0;
        const bool gone = destroyed.count(id) > 0;
        const CObjectImage* was = created ? nullptr : &before[nextBefore++];
        if (created && gone) continue;  // made and dropped again: nothing to keep
        if (created) step.created.push_back(id);
        if (gone) step.destroyed.push_back(id);
        const CStored* object = gone ? nullptr : objects_.Find(id);
        std::optional<CObjectImage> now;
        if (object) now = object->Image();
        // A referrer's lines may not change, but its lines must come back with the objects it names.
        if (was && now && !referrers.count(id) && was->lines == now->lines && was->status == now->status &&
            was->persisted == now->persisted)
            continue;
        if (was) step.before.push_back(*was);
        if (now) step.after.push_back(std::move(*now));
    }
    step.trashAfter = IDsOf(trash_);
    step.hiddenAfter = hiddenIDs_;
    history_.touched_.clear();
    history_.createdInStep_.clear();
    const bool changed = !step.before.empty() || !step.after.empty() || !step.created.empty() ||
                         !step.destroyed.empty() || step.trashAfter != step.trashBefore ||
                         step.hiddenAfter != step.hiddenBefore;
    if (!changed) return std::nullopt;
    return step;
}

void CFactory::ClearHistory() {
    history_.Clear();
    history_.implicit_ = false;
    // A step open now (a New or Open command) records nothing more.
    history_.open_.reset();
    history_.touched_.clear();
    history_.createdInStep_.clear();
    history_.checkpointed_.clear();
}

void CFactory::TouchObject(CStored& object) {
    object.SetHistoryStamp(history_.serial_);
    history_.touched_.push_back(object.ID());
    history_.open_->before.push_back(object.Image());
}

void CFactory::NoteCreated(CStored& object) {
    if (history_.WantsImplicitStep()) OpenImplicitStep();
    if (!history_.Recording()) return;
    object.SetHistoryStamp(history_.serial_);
    history_.touched_.push_back(object.ID());
    history_.createdInStep_[object.ID()] = true;
}

void CFactory::NoteDestroying(const std::vector<CStored*>& objects) {
    if (!objects.empty() && history_.WantsImplicitStep()) OpenImplicitStep();
    if (!history_.Recording() || objects.empty()) return;
    std::unordered_set<const CStored*> older;
    for (CStored* object : objects) {
        NoteObjectChange(*object);
        history_.open_->destroyed.push_back(object->ID());
        if (!history_.createdInStep_.count(object->ID())) older.insert(object);
    }
    // An object made by this step can only be named by objects this step changed, which are
    // touched already; the others' referrers are found by a look over the store.
    if (older.empty()) return;
    for (int i = 0; i < objects_.Count(); ++i) {
        CStored* object = objects_.Item(i);
        if (older.count(object) || !object->RefersTo([&](const CStored* other) { return older.count(other) > 0; }))
            continue;
        NoteObjectChange(*object);
        history_.open_->referrers.push_back(object->ID());
    }
}

void CFactory::Undo() {
    EndImplicitStep();
    if (history_.depth_ > 0 || !history_.CanUndo()) return;
    CHistoryStep step = history_.TakeLastDone();
    ApplyStep(step, true);
    JournalStep(step, true);
    history_.PushUndone(std::move(step));
}

void CFactory::Redo() {
    EndImplicitStep();
    if (history_.depth_ > 0 || !history_.CanRedo()) return;
    CHistoryStep step = history_.TakeLastUndone();
    ApplyStep(step, false);
    JournalStep(step, false);
    history_.PushDone(std::move(step));
}

// Puts one side of a step back: the objects the other side lacks are destroyed, those it had are
// made again, every imaged object takes its lines, then references are resolved and statuses
// set. Across a save, statuses say how the store now differs from the file.
void CFactory::ApplyStep(const CHistoryStep& step, bool undo) {
    const CHistoryPause notACommand(*this);
    const std::vector<CObjectImage>& images = undo ? step.before : step.after;
    const bool sameGeneration = step.saveGeneration == saveGeneration_;

    for (const std::int32_t id : undo ? step.created : step.destroyed) {
        if (CStored* object = objects_.Find(id)) {
            trash_.Remove(object);
            objects_.Remove(object);
        }
    }
    struct Put {
        CStored* object;
        const CObjectImage* image;
        bool inFile;  // the object was in the file the store was last saved to
    };
    std::vector<Put> put;
    put.reserve(images.size());
    for (const CObjectImage& image : images) {
        CStored* object = objects_.Find(image.id);
        bool inFile = object && object->Persisted();
        if (!object) {
            std::unique_ptr<CStored> made =
                CreateObject("ID=\"" + std::to_string(image.id) + "\" CLASS=\"" + image.className + "\"");
            if (!made) continue;
            object = made.get();
            objects_.Add(made);
            object->SetFactory(this);
            inFile = false;
        }
        object->PutImageLines(image);
        put.push_back({object, &image, inFile});
    }
    for (const Put& each : put) each.object->ResolveReferences();
    for (const std::int32_t id : step.referrers)
        if (CStored* object = objects_.Find(id)) object->ResolveReferences();
    for (const Put& each : put) {
        if (sameGeneration)
            each.object->PutImageState(each.image->status, each.image->persisted);
        else
            each.object->PutImageState(StatusAcrossSave(each.image->status, each.inFile), each.inFile);
    }

    trash_.Forget();
    for (const std::int32_t id : undo ? step.trashBefore : step.trashAfter)
        if (CStored* object = objects_.Find(id)) trash_.Add(object);
    hiddenIDs_ = undo ? step.hiddenBefore : step.hiddenAfter;
    if (!sameGeneration) changedSinceSave_ = true;
}

}  // namespace vantaro
