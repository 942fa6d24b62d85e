/*
 * Implements the factory's core store operations: naming the main factory, adding and taking out
 * objects while telling the history about each one, clearing the whole store, and the hidden-ID
 * filter, which is kept as comma-separated text. The change checks scan every object's status. The
 * untouched check compares the store's current text with a snapshot taken by MarkUntouched. Safety
 * notices from the journal pass through Notify, which hands them to a handler or queues them until
 * they are taken.
 */
#include "factory/CFactory.h"

#include "factory/CChangeJournal.h"
#include "factory/CStoreJournal.h"
#include "factory/CStoreLock.h"
#include "factory/DataStoreWriter.h"

#include "routines/Platform.h"

namespace vantaro {
namespace {

// Set only through SetMainFactory, and reset by the destructor of the factory it names.
CFactory* mainFactory = nullptr;

// The associations sorted by SortCollections, each followed by a space, and one more space.
constexpr std::string_view kSortedCollections =
    "ACTIVITY_CATEGORIES APTITUDES CAPABILITIES CURRICULUMS DAYS DURATIONS LESSON_PLANS "
    "NOTE_CATEGORIES OBJECTIVE_CATEGORIES PUPILS SUBJECTS TEACHING_DAYS TERMS WEEKS  ";

}  // namespace

CFactory::CFactory() : journal_(std::make_unique<CStoreJournal>()), lock_(std::make_unique<CStoreLock>()) {
    // The lambda calls Notify when the notice arrives, so a handler set later still receives the
    // journal's notices.
    journal_->SetNoticeHandler([this](const CSafetyNotice& notice) { Notify(notice); });
}

void CFactory::Notify(const CSafetyNotice& notice) {
    // With no handler, notices pile up in notices_ until TakeSafetyNotices empties it.
    if (noticeHandler_)
        noticeHandler_(notice);
    else
        notices_.push_back(notice);
}

CFactory::~CFactory() {
    if (mainFactory == this) mainFactory = nullptr;
}

CFactory* CFactory::MainFactory() { return mainFactory; }

void CFactory::SetMainFactory(CFactory* factory) { mainFactory = factory; }

CStored* CFactory::AddStored(std::unique_ptr<CStored> object) {
    // The pointer is read before Add because a duplicate ID leaves the given object destroyed;
    // only a successful add binds it and records its creation.
    CStored* raw = object.get();
    if (!objects_.Add(object)) return nullptr;
    raw->SetFactory(this);
    NoteCreated(*raw);
    return raw;
}

std::unique_ptr<CStored> CFactory::RemoveObject(const CStored* object) {
    // Destruction is noted only when the object is the store's own entry under its ID, so a stray
    // pointer records nothing in the history.
    if (object && objects_.Find(object->ID()) == object) NoteDestroying({const_cast<CStored*>(object)});
    return objects_.Release(object);
}

void CFactory::Clear() {
    ++revision_;
    // Destroying every object inside the pause keeps that from becoming a history step; the
    // history is then cleared anyway.
    const CHistoryPause notACommand(*this);
    objects_.Clear();
    highestID_ = 0;
    skippedOnOpen_ = {};
    changedSinceSave_ = false;
    untouchedText_.clear();
    ClearHistory();
    DropJournal();
    storeFile_ = {};
    ReleaseLock();
}

bool CFactory::IsHidden(const CStored* object) const {
    if (!object) return true;
    // Both the list and the ID are wrapped in commas so that only whole items match. For example,
    // "3,12," becomes ",3,12,,": ID 12 finds ",12," but ID 2 does not find ",2,".
    std::string listed(1, ',');
    listed.append(hiddenIDs_).append(1, ',');
    std::string wanted(1, ',');
    wanted.append(std::to_string(object->ID())).append(1, ',');
    if (listed.find(wanted) != std::string::npos) return true;
    return deletedCountsAsHidden_ && object->Status() == StoredStatus::Deleted;
}

void CFactory::SetHiddenIDs(std::string_view ids) {
    NoteListChange();
    ++revision_;
    hiddenIDs_ = ids;
    // Keeps the trailing comma that IsHidden and GetHiddenIDs expect; "4,9" is stored as "4,9,".
    if (hiddenIDs_.empty() || hiddenIDs_.back() != ',') hiddenIDs_ += ',';
}

std::string CFactory::GetHiddenIDs() const {
    if (!hiddenIDs_.empty() && hiddenIDs_.back() == ',') {
        return hiddenIDs_.substr(0, hiddenIDs_.size() - 1);
    }
    return hiddenIDs_;
}

bool CFactory::HasStatus(StoredStatus status) const {
    for (int i = 0; i < objects_.Count(); ++i) {
        if (objects_.Item(i)->Status() == status) return true;
    }
    return false;
}

bool CFactory::HasChanges() const {
    // Covers an undo or redo across a save, which no object status shows.
    if (changedSinceSave_) return true;
    for (int i = 0; i < objects_.Count(); ++i) {
        const StoredStatus status = objects_.Item(i)->Status();
        if (status == StoredStatus::New || status == StoredStatus::Modified || status == StoredStatus::Deleted)
            return true;
    }
    return false;
}

std::string CFactory::StoreText() const {
    return BuildStoreText(objects_, objects_.Root() ? objects_.Root()->ID() : 0, hiddenIDs_);
}

void CFactory::MarkUntouched() { untouchedText_ = StoreText(); }

bool CFactory::IsUntouched() const {
    // Clear and a save both empty the snapshot, so a cleared or saved store never counts as
    // untouched.
    return fileName_.empty() && !untouchedText_.empty() && StoreText() == untouchedText_;
}

bool CFactory::HasUnsavedChanges() {
    const CFactory* main = MainFactory();
    // A main factory without a file name never reports unsaved changes here.
    return main && !main->fileName_.empty() && main->HasChanges();
}

void CFactory::SortCollections() {
    BusyScope busy;
    for (int i = objects_.Count() - 1; i >= 0; --i) {
        CStored* object = objects_.Item(i);
        // The list is space-separated, with a trailing space.
        object->SortAssociations(kSortedCollections);
        object->WriteReferences();
    }
}

void CFactory::RenumberAsNew(bool transient) {
    for (int i = 0; i < objects_.Count(); ++i) {
        CStored* object = objects_.Item(i);
        // Every object gets a fresh temporary ID and status Saved before the store is re-sorted,
        // since the store is kept in ID order.
        object->MarkSaved(NextTemporaryID());
        if (transient) object->SetStatus(StoredStatus::Transient);
    }
    objects_.SortByID();
    // References are rewritten only after all IDs have changed, so each text names the new IDs.
    for (int i = 0; i < objects_.Count(); ++i) objects_.Item(i)->WriteReferences();
}

}  // namespace vantaro
