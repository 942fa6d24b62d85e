// Opening and saving a data store file. The layout of the text is described in
// DataStoreWriter.cpp and the reading rules in DataStoreReader.cpp.
//
// Saving builds the whole text in memory, packs it in memory when compression is on, and puts
// it in place with ReplaceFileSafely: a private file beside the target, synced, read back whole
// (unpacked, its CRC checked, compared with the text), the previous file copied to ".~ods", then
// renamed over the target. Nothing goes through the shared temporary folder.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <tuple>

#include "factory/CFactory.h"
#include "factory/DataStoreErrors.h"
#include "factory/DataStoreReader.h"
#include "factory/DataStoreWriter.h"
#include "factory/IDText.h"
#include "factory/JournalFormat.h"
#include "factory/PrivateFiles.h"
#include "factory/SafeFileReplace.h"
#include "factory/StoreArchive.h"
#include "factory/StoreProgress.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

constexpr std::string_view kStoreExtension = ".ods";
constexpr std::string_view kBackupExtension = ".~ods";
constexpr const char* kSaveErrorCaption = "Save Error";
constexpr const char* kTestReadErrorCaption = "Test Read Error";
constexpr const char* kTempFileMessage =
    "Temp File Could Not Be Created, Please Check There Is Space On The System";
constexpr const char* kNotSavedMessage = "File Could Not Be Saved, Please Check There Is Space On The Disk";
constexpr const char* kReadBackMessage =
    "File Could Not Be Opened After It Was Saves, Please Check The Disk Is Not Faulty";

// Shows the progress window for the lifetime of a scope, however the scope ends.
class ProgressWindowScope {
public:
    explicit ProgressWindowScope(bool loading) { Platform::Progress().ShowProgress(loading); }
    ~ProgressWindowScope() { Platform::Progress().HideProgress(); }
    ProgressWindowScope(const ProgressWindowScope&) = delete;
    ProgressWindowScope& operator=(const ProgressWindowScope&) = delete;
};

// The file's last change in nanoseconds, or 0 when it cannot be told.
std::int64_t ModificationTimeOf(const std::string& path) {
    return sys::FactsOf(path).modified;
}

std::string BackupPathOf(const std::string& path) {
    return sys::PathText(sys::NativePath(path).replace_extension(kBackupExtension));
}

// The read-back proof: the whole file read again holds exactly the text, unpacked and its CRC
// checked when packed.
void CheckWrittenFile(const std::string& written, std::string_view text, bool packed) {
    const std::optional<std::string> content = ReadWholeFile(written);
    if (!content) throw EInOutError("the saved file is missing");
    const bool same = packed ? IsStoreArchive(*content) && StoreArchiveHolds(*content, text, StoreProgress())
                             : *content == text;
    if (!same) throw EInOutError("the saved file does not read back as the text that was written");
}

// Shows the message box of a failed step.
void ShowSaveFailure(const ESaveStepFailed& error) {
    switch (error.Step()) {
        case SaveStep::CheckTarget:
            Platform::Prompts().Ask(kSaveErrorCaption,
                                    std::string("The file was not saved: ") + error.what() +
                                        ". Save it under another name with Save As.",
                                    MessageButtons::Close);
            return;
        case SaveStep::CreateTemporary:
            // A folder that refuses is no want of space.
            if (sys::IsPermissionRefused(error.SystemError())) {
                Platform::Prompts().Ask(kSaveErrorCaption,
                                        "The file was not saved: you may not write in its folder (" +
                                            std::string(error.what()) + "). Save it in another folder with Save As.",
                                        MessageButtons::Close);
                return;
            }
            Platform::Prompts().Ask(kSaveErrorCaption, kTempFileMessage, MessageButtons::Close);
            return;
        case SaveStep::ReadBack:
            Platform::Prompts().Ask(kTestReadErrorCaption, kReadBackMessage, MessageButtons::Close);
            return;
        case SaveStep::WriteTemporary:
        case SaveStep::SyncTemporary:
        case SaveStep::KeepBackup:
        case SaveStep::ReplaceTarget:
            Platform::Prompts().Ask(kSaveErrorCaption, kNotSavedMessage, MessageButtons::Close);
            return;
    }
}

}  // namespace

// The extension from the last full stop of the file name, in any letter case ("YEAR.ODS").
bool HasStoreExtension(const std::string& path) {
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::size_t stop = path.rfind('.');
    if (stop == std::string::npos || (nameStart != std::string::npos && stop < nameStart)) return false;
    const std::string_view extension = std::string_view(path).substr(stop);
    return std::equal(extension.begin(), extension.end(), kStoreExtension.begin(), kStoreExtension.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

void CFactory::Open(const std::string& path) {
    if (!HasStoreExtension(path)) {
        ProgressWindowScope progress(true);
        return;
    }
    const LockDecision lock = DecideLock(path);
    ProgressWindowScope progress(true);
    CObjectStore fresh(CObjectStore::Ownership::Owning);
    const CStoreReadResult read = ReadFile(path, fresh);
    TakeOverStore(path, fresh, read);
    ApplyLock(path, lock);
    RemoveStalePrivateFiles(path);
    RemoveStalePrivateFiles(BackupPathOf(path));
}

CStoreReadResult CFactory::ReadFile(const std::string& path, CObjectStore& store) {
    store.Clear();
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) return {};
    CStoreReadResult read = ParseStoreContent(*content, path, *this, store);
    read.fileSize = content->size();
    read.fileHash = Fnv1aHash(*content);
    return read;
}

// Makes the freshly read store the factory's: references resolved, every object saved. A
// reference that is not a number puts the loaded store back.
void CFactory::TakeOverStore(const std::string& path, CObjectStore& fresh, const CStoreReadResult& read) {
    const CHistoryPause notACommand(*this);
    CObjectStore previous = std::move(objects_);
    const std::int32_t previousHighest = highestID_;
    objects_ = std::move(fresh);
    highestID_ = 1;
    int at = 0;
    const lha::ProgressCallback progress = StoreProgress();
    try {
        for (; at < objects_.Count(); ++at) {
            progress(at, objects_.Count());
            CStored* object = objects_.Item(at);
            highestID_ = std::max(highestID_, object->ID());
            object->ResolveReferences();
            object->MarkSaved(object->ID());
        }
    } catch (const EConvertError& error) {
        const std::int32_t id = objects_.Item(at)->ID();
        objects_ = std::move(previous);
        highestID_ = previousHighest;
        throw EDataStoreConvertError(path, read.LineOf(id),
                                     "object " + std::to_string(id) + ": " + error.what());
    } catch (...) {
        objects_ = std::move(previous);
        highestID_ = previousHighest;
        throw;
    }
    fileName_ = path;
    hiddenIDs_ = read.hiddenIDs;
    skippedOnOpen_ = read.skipped;
    lossAccepted_ = false;
    changedSinceSave_ = false;
    ClearHistory();
    DropJournal();
    storeFile_ = {read.fileSize, read.fileHash, ModificationTimeOf(path)};
    trash_.Forget();
    integrityStore_.Forget();
    scrubList_.Clear();
}

// A file that could not be read whole is replaced by less than it held only on the user's word,
// asked at the first save over it.
void CFactory::CheckSaveOverDamagedFile(const std::string& path) {
    if (skippedOnOpen_.Count() == 0 || lossAccepted_ || fileName_.empty() || !sys::SameFile(path, fileName_)) return;
    std::string text = "\"" + sys::FileNameOf(path) +
                       "\" could not be read whole when it was opened:";
    for (const std::string& line : skippedOnOpen_.Lines()) text += "\r\n- " + line;
    text += "\r\n\r\nSaving over it leaves that out of the file for good. Save over it all the same? No keeps the "
            "file as it is; use Save As to save under another name.";
    if (!Platform::Prompts().Ask("Save Over Damaged File", text, MessageButtons::YesNo))
        throw ESaveError(path, "not saved over the file that could not be read whole", true);
    lossAccepted_ = true;
}

void CFactory::Save(const std::string& path) {
    EndImplicitStep();
    CheckSaveTarget(path);
    CheckSaveOverDamagedFile(path);
    const CStoreFileIdentity written = WriteStore(path);
    fileName_ = path;
    ++saveGeneration_;
    changedSinceSave_ = false;
    // What the journal held is in the file now; the next change starts a journal of this file.
    DropJournal();
    NoteWhereTheFileDiffers();
    storeFile_ = written;
    storeFile_.modified = ModificationTimeOf(path);
    LockSavedFile(path);
}

void CFactory::SaveCopy(const std::string& path) {
    EndImplicitStep();
    CheckTargetFree(path);
    std::vector<std::tuple<CStored*, StoredStatus, bool>> before;
    before.reserve(objects_.Count());
    for (int i = 0; i < objects_.Count(); ++i) {
        CStored* object = objects_.Item(i);
        before.emplace_back(object, object->Status(), object->Persisted());
    }
    WriteStore(path);
    // The store's own file is as it was: what differed from it still does.
    for (const auto& [object, status, persisted] : before) object->PutImageState(status, persisted);
}

// Hands out permanent IDs (the history, the journal and the hidden IDs follow them) and writes
// the store to the file; the objects written count as saved. On failure their statuses are put
// back; the IDs handed out stay.
CStoreFileIdentity CFactory::WriteStore(const std::string& path) {
    ProgressWindowScope progress(false);
    const CHistoryPause notACommand(*this);
    std::vector<std::pair<CStored*, StoredStatus>> before;
    std::map<std::int32_t, std::int32_t> renumbered;
    before.reserve(objects_.Count());
    // An object given a positive ID by other means must never meet a handed-out one.
    if (objects_.Count() > 0) highestID_ = std::max(highestID_, objects_.Item(objects_.Count() - 1)->ID());
    for (int i = 0; i < objects_.Count(); ++i) {
        CStored* object = objects_.Item(i);
        before.emplace_back(object, object->Status());
        if (!IsWritten(*object)) continue;
        if (object->ID() < 0) {
            renumbered.emplace(object->ID(), ++highestID_);
            object->MarkSaved(highestID_);
        } else {
            object->MarkSaved(object->ID());
        }
    }
    objects_.SortByID();
    TranslateHiddenIDs(renumbered);
    history_.TranslateIDs(renumbered);
    JournalRenumbering(renumbered);
    try {
        return WriteFile(path, objects_);
    } catch (...) {
        for (const auto& [object, status] : before) object->SetStatus(status);
        throw;
    }
}

// The hidden-ID list names objects by ID: renumbered objects stay hidden under their new IDs.
void CFactory::TranslateHiddenIDs(const std::map<std::int32_t, std::int32_t>& newID) {
    if (!newID.empty() && !hiddenIDs_.empty()) hiddenIDs_ = TranslateIDItems(hiddenIDs_, newID);
}

CStoreFileIdentity CFactory::WriteFile(const std::string& path, const CObjectStore& store) {
    const CFactory* main = MainFactory();
    const bool compress = (main ? main : this)->settings_.CompressDatastore;
    const std::int32_t rootID = store.Root() ? store.Root()->ID() : 0;
    std::string text;
    std::string packed;
    try {
        text = BuildStoreText(store, rootID, hiddenIDs_);
        if (compress) packed = PackStoreText(text, StoreProgress());
    } catch (const EVantaro& error) {
        throw ESaveError(path, error.what(), false);
    }
    const std::string_view content = compress ? std::string_view(packed) : std::string_view(text);
    try {
        ReplaceFileSafely(path, content, std::string(kBackupExtension),
                          [&](const std::string& written) { CheckWrittenFile(written, text, compress); });
    } catch (const ESaveStepFailed& error) {
        ShowSaveFailure(error);
        throw ESaveError(path, error.what(), true);
    }
    return {content.size(), Fnv1aHash(content), 0};
}

}  // namespace vantaro
