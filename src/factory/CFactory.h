#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "factory/CHistory.h"
#include "factory/CObjectStore.h"
#include "factory/CScrubList.h"
#include "factory/CStored.h"
#include "factory/DataStoreReader.h"
#include "factory/CStoreLock.h"
#include "factory/FactorySettings.h"
#include "factory/SafetyNotice.h"

namespace vantaro {

class CStoreJournal;
class PathTextMemo;
struct CJournalEntry;
struct CJournalFound;

// A data store file as this factory last read or wrote it: whether the file on disk is still
// that one, and whether a change journal starts from it.
struct CStoreFileIdentity {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    std::int64_t modified = 0;  // nanoseconds; 0 when not known
};

// True when the file name's extension is ".ods" in any letter case: the files Open reads.
bool HasStoreExtension(const std::string& path);

// Holds one data store in memory: every stored object of it in an owning store sorted by ID,
// with one root object; the trash; the hidden-ID list of the filter; the file name; the
// settings; and the work lists of the integrity check. It creates objects by class name when a
// file is read and answers lookups by ID. The application subclasses it once and supplies the
// creation hook.
//
// The data store file, the trash and integrity check, and the settings are implemented in
// files of their own as members of this class.
class CFactory {
public:
    CFactory();
    virtual ~CFactory();
    CFactory(const CFactory&) = delete;
    CFactory& operator=(const CFactory&) = delete;

    // The factory holding the user's open data store, set by the application at start-up.
    static CFactory* MainFactory();
    static void SetMainFactory(CFactory* factory);

    // Builds an object from the attribute text of an OBJECT line (ID="..." CLASS="..."): an
    // object of the class whose run-time name equals CLASS, with no parent and that ID, bound
    // to this factory and not yet in its store. Null for a class the application does not know.
    virtual std::unique_ptr<CStored> CreateObject(std::string_view attributes) = 0;
    // The class of a store's root object; a read whose ROOT_OBJECT_ID names no object takes the
    // one object of this class as the root. Empty: no such mending.
    virtual std::string RootClassName() const { return {}; }

    // The data store file (DataStoreFile.cpp). Both show the progress window while they run.
    //
    // Replaces the factory's contents by the data store in the file. A path whose extension is
    // not ".ods" (any case) changes nothing; a file that does not exist gives an empty store. The
    // file is read into a fresh store that replaces the loaded one only when the whole read has
    // succeeded: on failure the loaded store, its file name and hidden IDs stay as they were and
    // EDataStoreError or EDataStoreConvertError (file, line, reason) reaches the caller.
    virtual void Open(const std::string& path);
    // Gives every written object a permanent ID, writes the store to the file (packed when the
    // main factory's CompressDatastore is on), keeps the previous file as ".~ods", and makes the
    // file the factory's. A file that was opened with parts left out is replaced only after the
    // user says so ("Save Over Damaged File"), once. On failure raises ESaveError, after the save's own message box where
    // there is one; the factory's file name and the objects' statuses are then as before the
    // save, and the file at the path is whole (the old one, or the new one once it is in place).
    // Permanent IDs handed out stay, and the hidden-ID list follows them.
    void Save(const std::string& path);
    // Writes the store to a file that does not become its own (a backup): permanent IDs are
    // handed out as by Save, but the store keeps its file name, its journal (whose entries take
    // the new IDs), its lock, and whether it counts as changed against its own file.
    void SaveCopy(const std::string& path);
    // What the last successful Open left out of the file (objects of unknown classes, IDs met
    // twice, damaged lines) or mended (a lost root); saving leaves out what was left out.
    const CSkippedObjects& SkippedOnOpen() const { return skippedOnOpen_; }
    // Fills an empty store from a file (see ParseStoreContent); a missing file leaves it empty.
    // Returns the hidden IDs read, for the caller to take over. Errors as for Open.
    CStoreReadResult ReadFile(const std::string& path, CObjectStore& store);
    // Writes the objects of a store to the file with this factory's hidden IDs; returns what was
    // written (its modification time left 0). Errors as for Save.
    CStoreFileIdentity WriteFile(const std::string& path, const CObjectStore& store);
    const CStoreFileIdentity& StoreFile() const { return storeFile_; }

    // Adds an object to the store and binds it to this factory. When an object with its ID is
    // already present, the given object is destroyed and the result is null.
    template <class T>
    T* AddObject(std::unique_ptr<T> object) {
        return static_cast<T*>(AddStored(std::unique_ptr<CStored>(std::move(object))));
    }
    CStored* FindObject(std::int32_t id) const { return objects_.Find(id); }
    // Takes an object out of the store without destroying it; the caller now owns it.
    std::unique_ptr<CStored> RemoveObject(const CStored* object);
    void SetRoot(CStored* object) { objects_.SetRoot(object); }
    CStored* Root() const { return objects_.Root(); }
    // Destroys every object, forgets the root, HighestID 0.
    void Clear();

    CObjectStore& Objects() { return objects_; }
    const CObjectStore& Objects() const { return objects_; }
    const CObjectStore& Trash() const { return trash_; }

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& path) { fileName_ = path; }
    std::int32_t HighestID() const { return highestID_; }

    // Hidden objects: listed in HiddenIDs, or deleted when deleted objects count as hidden.
    // A missing object counts as hidden.
    bool IsHidden(const CStored* object) const;
    void SetDeletedCountsAsHidden(bool hidden) {
        if (hidden != deletedCountsAsHidden_) ++revision_;
        deletedCountsAsHidden_ = hidden;
    }
    // Changes whenever an object, the set of objects or what is hidden changes: a page may keep
    // what it worked out from the store while the revision stays the same.
    std::uint64_t Revision() const { return revision_; }
    bool DeletedCountsAsHidden() const { return deletedCountsAsHidden_; }
    // Sets the comma list of hidden IDs, which always ends with a comma once set.
    void SetHiddenIDs(std::string_view ids);
    // The list without its trailing comma.
    std::string GetHiddenIDs() const;

    bool HasStatus(StoredStatus status) const;
    // True when some object is new, modified or deleted.
    bool HasChanges() const;
    // Notes the store as just made; IsUntouched tells whether it is still as made and never
    // saved, so New and Open may replace it without asking.
    void MarkUntouched();
    bool IsUntouched() const;
    // True when the main factory (whichever factory is asked) has a file and some object of it
    // is new, modified or deleted.
    static bool HasUnsavedChanges();

    // Sorts the collections shown in lists and rewrites the reference texts.
    void SortCollections();
    // Gives every object a fresh temporary ID and status Saved (Transient when asked), sorts the
    // store and rewrites every reference text, so that objects read into this factory count as
    // new to another.
    void RenumberAsNew(bool transient);

    // Trash (Trash.cpp).
    // Lists the object in the trash, then deletes it with everything it aggregates.
    void MoveToTrash(CStored* object);
    // Takes the object off the trash list and restores it with everything it aggregates.
    void RestoreFromTrash(CStored* object);
    // Destroys every deleted object (listed in the trash or deleted with its owner), resolves
    // the references of the rest again, and empties the trash list.
    void EmptyTrash();

    // Referential integrity (Integrity.cpp, IntegrityRepairs.cpp).
    struct IntegrityCounts {
        int adoptions = 0;
        int surrogates = 0;
        int orphans = 0;
        int duplicates = 0;
        // Why the records could not be written to the debug log; empty when they were.
        std::string logFailure;
        int Total() const { return adoptions + surrogates + orphans + duplicates; }
    };
    // Where the integrity check writes its log: beside the store's file, or for a year never
    // saved in the user's data folder (the current directory when none was given).
    std::string DebugLogFolder() const;
    // Empties the trash, fills the four error lists with one record each, and logs them. A
    // failure to write the debug log does not stop the check: it is returned in logFailure.
    IntegrityCounts FindIntegrityErrors();
    // Each repairs the records of its list; records whose objects are gone are skipped.
    void RepairAdoptions();
    void RepairSurrogates();
    void RepairOrphans();
    void RepairDuplicates();
    // The objects the repairs of the last check will remove, each with everything it owns: an
    // object owned twice goes altogether, not only from its second owner, and so does every
    // orphan. In record order, each once.
    std::vector<CStored*> ObjectsRepairsRemove() const;
    // EmptyTrash, FindIntegrityErrors, the four repairs, EmptyTrash. A failure to write the
    // debug log is raised as EInOutError once the repairs are done.
    void CheckIntegrity();
    const std::vector<std::string>& AdoptionErrors() const { return adoptionErrors_; }
    const std::vector<std::string>& SurrogateErrors() const { return surrogateErrors_; }
    const std::vector<std::string>& OrphanErrors() const { return orphanErrors_; }
    const std::vector<std::string>& DuplicateErrors() const { return duplicateErrors_; }

    // Settings (Settings.cpp), kept under SettingsKey() in the platform's settings store.
    CFactorySettings& Settings() { return settings_; }
    const CFactorySettings& Settings() const { return settings_; }
    // Sets every setting to its default, then reads every value present; a value missing or of
    // the wrong type leaves its default. Never fails.
    void ReadSettings();
    // Writes every value; the default data store path is written as empty text (and cleared
    // from FileName).
    void WriteSettings();
    static std::string SettingsKey();
    // The settings a first run starts with.
    static CFactorySettings DefaultSettings();
    // The program's folder, ending with a separator; the app sets it to the executable's folder.
    // Until then it is the folder the process started in.
    static const std::string& ProgramFolder();
    static void SetProgramFolder(const std::string& folder);
    // The program's folder + "Default.ods".
    static std::string DefaultDataStorePath();

    // The change history (FactoryHistory.cpp). Off until enabled; the application enables it
    // for its main factory. New, Open and Append start a new history; Save keeps it.
    void EnableHistory(bool enabled);
    const CHistory& History() const { return history_; }
    // Opens a step named for the command ("Typing", "New Pupil"); a step opened while one is
    // open joins it, so the nested operations of one command make one step.
    void BeginStep(std::string_view name);
    // Closes the step opened by the matching BeginStep; the outermost keeps the step when it
    // changed anything.
    void EndStep();
    // Takes back what the open command's step has changed so far, as a cancelled command must (a
    // new object whose property window is cancelled); the step stays open, with nothing in it.
    // False, changing nothing, when no command's step is open.
    bool CancelStep();
    // Takes the newest step back, or does the newest undone one again; nothing when there is
    // none or a step is open. Objects the step made or destroyed are destroyed or made again
    // (with their IDs): holders of StoredRef see them go.
    void Undo();
    void Redo();
    void ClearHistory();
    // A change made outside any step opens a step of its own, named "Change", so that nothing is
    // left out of the history or the journal. It closes at the next BeginStep, Undo, Redo or Save,
    // or at EndImplicitStep, which the handler given here is told to call soon (the program calls
    // it once its event loop is idle).
    void SetImplicitStepHandler(std::function<void()> handler) { implicitStepHandler_ = std::move(handler); }
    void EndImplicitStep();
    // Called by a stored object before each change to its lines or status.
    void NoteObjectChange(CStored& object) {
        ++revision_;
        if (history_.WantsImplicitStep()) OpenImplicitStep();
        if (history_.Recording() && object.HistoryStamp() != history_.serial_) TouchObject(object);
    }

    // The change journal (FactoryJournal.cpp). Off until enabled: every step kept, undone or
    // redone, every part of a command committed while it is still open (the fields of a window),
    // every store made anew (Append) and every renumbering by a save is then written to a journal
    // file and synced before the command returns (or, when that fails, written ahead of the next
    // change once it can be; the teacher is told): beside the store, or for a year never saved (or a
    // store read-only) in unsavedFolder. Save empties it; Open and New drop it.
    void EnableJournal(const std::string& unsavedFolder);
    bool JournalEnabled() const;
    const std::string& UnsavedJournalFolder() const;
    // Removes this run's journal: a normal end, after the user has saved or chosen not to.
    void DiscardJournal();
    // Writes what waits to be written (the program calls it now and then).
    void FlushJournal();
    // The journal this run writes to, or empty before its first change.
    std::string JournalPath() const;
    // Whether every change made is in the journal on disk.
    bool JournalUpToDate() const;
    // Journals of the open store left by runs that ended without saving: beside it, or under
    // another name in its folder, when this run holds the store (not read-only); and in the
    // unsaved folder, from a run that had it read-only. Beside it under its own name a journal is
    // found whatever it holds; elsewhere only one that starts from the store's file as it was read
    // (its size and hash). A file that is no readable journal is found too, never to be written over.
    std::vector<CJournalFound> FindJournalsOfStore() const;
    // Journals in the unsaved folder whose runs have ended: of years never saved, and of stores a
    // run had read-only.
    std::vector<CJournalFound> FindUnsavedJournals() const;
    // Whether the journal's changes start from the open store's file as it was read.
    bool JournalBelongs(const CJournalFound& found) const;
    // Replays the journal's whole entries on the open store (a year never saved: on an empty one);
    // the store then counts as changed, each change can be undone, and the journal becomes this
    // run's (one with whole entries that could not be read is first set aside as it is). Raises EInOutError when
    // the journal cannot be taken over (the changes stay).
    void RecoverJournal(const CJournalFound& found);

    // The open editor's text of an object's attribute, not yet committed (the value as a commit
    // would store it): journaled as a part of the typing to come, so that a crash keeps it, and
    // recovery puts it in the attribute. A later draft takes its place; DropDraft, once the edit is
    // committed or cancelled, journals the object as it then is.
    void JournalDraft(const CStored& object, std::string_view attribute, std::string_view value);
    void DropDraft(const CStored& object);

    // What the teacher must be told at once (SafetyNotice.h): given to the handler, or kept to be
    // taken when there is none.
    void SetSafetyNoticeHandler(SafetyNoticeHandler handler) { noticeHandler_ = std::move(handler); }
    std::vector<CSafetyNotice> TakeSafetyNotices() { return std::exchange(notices_, {}); }

    // A store in use (StoreLocking.cpp). Off until enabled; the program enables it for its main
    // factory. Open then takes a lock beside the store; when another run holds it, the user is
    // asked: open read-only or not at all (EOpenCancelled), or take over a lock whose run has
    // ended. Save refuses to replace a store opened read-only or a file in use elsewhere, and
    // asks before replacing a file that something else changed since this run read or wrote it.
    void EnableLocking(bool enabled);
    bool ReadOnly() const { return readOnly_; }
    // A sign of life on the lock, for other runs that look at it; the teacher is told at once when
    // it is found taken over, and Save then asks before writing.
    void RefreshLock();
    // The store is closed: its lock goes.
    void ReleaseLock();

protected:
    // The store changed as a whole (Append): the journal takes all of it as a new start.
    void JournalBase(const std::string& name);

public:
    // Bookkeeping of whole-store passes, kept by the factory's objects.
    // Reference lists that resolving has changed; the trash emptying tells by it whether it
    // changed anything.
    void CountResolvedListChange() { ++resolvedListChanges_; }
    // The path text memo in use (during an integrity check), or none.
    PathTextMemo* ActivePathMemo() const { return pathMemo_; }

private:
    friend class PathTextMemo;
    friend class CHistoryPause;

    CStored* AddStored(std::unique_ptr<CStored> object);
    // Steps of Open and Save.
    void TakeOverStore(const std::string& path, CObjectStore& fresh, const CStoreReadResult& read);
    void TranslateHiddenIDs(const std::map<std::int32_t, std::int32_t>& newID);
    std::string StoreText() const;  // the store as a file holds it, unpacked
    CStoreFileIdentity WriteStore(const std::string& path);
    // EmptyTrash, telling whether it changed anything: an object destroyed, or a reference list
    // or a status changed by resolving. When it did not, emptying again at once changes nothing.
    bool EmptyTrashChanges();
    // Steps of the history.
    void OpenStep(std::string_view name);
    void OpenImplicitStep();
    // Before a change of the trash or the hidden IDs.
    void NoteListChange();
    void TouchObject(CStored& object);
    void NoteCreated(CStored& object);
    void NoteDestroying(const std::vector<CStored*>& objects);
    void ApplyStep(const CHistoryStep& step, bool undo);
    std::optional<CHistoryStep> CloseOpenStep();
    // Steps of locking.
    struct LockDecision {
        bool readOnly = false;
        bool takeOver = false;
        std::optional<CLockOwner> ended;  // the lock judged ended, to be taken over
    };
    LockDecision DecideLock(const std::string& path);
    void ApplyLock(const std::string& path, const LockDecision& decision);
    void CheckSaveTarget(const std::string& path);
    void CheckTargetFree(const std::string& path);
    void CheckSaveOverDamagedFile(const std::string& path);
    void LockSavedFile(const std::string& path);
    // Steps of the journal.
    void JournalStep(const CHistoryStep& step, bool undone);
    void JournalOpenStep();
    void JournalObjectsAsTheyAre(const std::string& name, const std::unordered_set<std::int32_t>& ids);
    void JournalRenumbering(const std::map<std::int32_t, std::int32_t>& newID);
    void WriteJournalEntry(CJournalEntry entry);
    void DropJournal();
    void RenumberObjects(const std::map<std::int32_t, std::int32_t>& newID);
    void NoteWhereTheFileDiffers();
    void Notify(const CSafetyNotice& notice);
    // Steps of FindIntegrityErrors and the repairs.
    IntegrityCounts FindErrorsInEmptiedStore();
    std::string LogIntegrityErrors();

    CStored* RecordObject(const std::string& record, const char* attribute) const;

    CFactorySettings settings_;
    CSkippedObjects skippedOnOpen_;
    bool lossAccepted_ = false;  // the user chose to save over a file that was not read whole
    std::string hiddenIDs_;
    std::string fileName_;
    std::int32_t highestID_ = 0;
    bool deletedCountsAsHidden_ = false;
    std::uint64_t revision_ = 0;
    // Work store of the integrity check, referring to objects of objects_.
    CObjectStore integrityStore_{CObjectStore::Ownership::Referring};
    // Path texts of the objects met by the integrity check.
    CScrubList scrubList_;
    // Error records of the integrity check, one tag line each.
    std::vector<std::string> adoptionErrors_;
    std::vector<std::string> surrogateErrors_;
    std::vector<std::string> duplicateErrors_;
    std::vector<std::string> orphanErrors_;
    CObjectStore objects_{CObjectStore::Ownership::Owning};
    // Objects moved to the trash, in ID order, referring to objects of objects_.
    CObjectStore trash_{CObjectStore::Ownership::Referring};
    std::uint64_t resolvedListChanges_ = 0;
    PathTextMemo* pathMemo_ = nullptr;
    CHistory history_;
    std::function<void()> implicitStepHandler_;
    // Saves made since the store was read or made; a step remembers the count it was made at.
    std::uint64_t saveGeneration_ = 0;
    // The store differs from its file in a way no status shows: a step taken back or done again
    // across a save.
    bool changedSinceSave_ = false;
    std::string untouchedText_;  // the store's text as made; empty once it was saved or cleared
    CStoreFileIdentity storeFile_;
    std::unique_ptr<CStoreJournal> journal_;
    bool journalNeedsBase_ = false;
    // The objects in which the store differs from the file it was last saved to, as they were
    // then: the next journal starts with them (see CJournalEntry).
    std::vector<CObjectImage> settleImages_;
    SafetyNoticeHandler noticeHandler_;
    std::vector<CSafetyNotice> notices_;
    bool locking_ = false;
    bool readOnly_ = false;
    bool readOnlyFolder_ = false;  // read-only because the folder refused the lock, not another run
    std::unique_ptr<CStoreLock> lock_;
};

}  // namespace vantaro
