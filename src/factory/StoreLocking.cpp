// A store in use: the lock Open takes, the questions when another run holds it, and the checks
// Save makes before it replaces a file.

#include "factory/CFactory.h"
#include "factory/CStoreLock.h"
#include "factory/DataStoreErrors.h"
#include "routines/DateTime.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

std::string QuotedFileName(const std::string& path) { return "\"" + sys::FileNameOf(path) + "\""; }

std::string HolderText(const CLockOwner& owner) {
    std::string text = (owner.user.empty() ? std::string("someone") : owner.user) + " on " +
                       (owner.host.empty() ? std::string("another computer") : owner.host);
    if (owner.since > 0) text += " since " + FormatDateTime("dd/mm/yyyy hh:nn", owner.since);
    return text;
}

}  // namespace

void CFactory::EnableLocking(bool enabled) {
    locking_ = enabled;
    if (!enabled) ReleaseLock();
}

void CFactory::ReleaseLock() {
    if (lock_) lock_->Release();
    readOnly_ = false;
}

void CFactory::RefreshLock() {
    if (lock_) lock_->Refresh();
}

CFactory::LockDecision CFactory::DecideLock(const std::string& path) const {
    LockDecision decision;
    if (!locking_ || !sys::FactsOf(path).exists) return decision;
    const std::optional<CLockOwner> owner = CStoreLock::OwnerOf(path);
    if (!owner || CStoreLock::IsThisRun(*owner)) return decision;
    const std::string file = QuotedFileName(path);
    if (CStoreLock::IsStale(*owner)) {
        const Answer answer = Platform::Prompts().AskOrCancel(
            "Store In Use",
            file + " is still marked as open by " + HolderText(*owner) +
                ", but that copy of the program is no longer running.\r\n\r\nTake it over? Yes opens it for you; "
                "No opens it read-only; Cancel leaves it closed.",
            MessageButtons::YesNo);
        if (answer == Answer::Cancel) throw EOpenCancelled(path);
        decision.takeOver = answer == Answer::First;
        decision.readOnly = !decision.takeOver;
        return decision;
    }
    if (!Platform::Prompts().Ask("Store In Use",
                                 file + " is open in another copy of the program: " + HolderText(*owner) +
                                     ".\r\n\r\nOpen it read-only? Your changes can then be saved under another name "
                                     "with Save As. No leaves it closed.",
                                 MessageButtons::YesNo))
        throw EOpenCancelled(path);
    decision.readOnly = true;
    return decision;
}

void CFactory::ApplyLock(const std::string& path, const LockDecision& decision) {
    if (!locking_) return;
    if (!lock_) lock_ = std::make_unique<CStoreLock>();
    readOnly_ = decision.readOnly;
    if (!readOnly_ && sys::FactsOf(path).exists) {
        if (lock_->Take(path, decision.takeOver)) return;
        readOnly_ = true;  // another run took it in the meantime
    }
    lock_->Release();
}

void CFactory::CheckSaveTarget(const std::string& path) {
    if (!locking_) return;
    const bool sameFile = !fileName_.empty() && sys::SameFile(path, fileName_);
    if (sameFile && readOnly_) {
        Platform::Prompts().Ask("Save Error",
                                QuotedFileName(path) +
                                    " was opened read-only, since it is in use elsewhere. Save your work under another "
                                    "name with Save As.",
                                MessageButtons::Close);
        throw ESaveError(path, "the store was opened read-only", true);
    }
    if (!sameFile) return CheckTargetFree(path);
    // The file as this run last read or wrote it; anything else changed it since.
    const sys::FileFacts facts = sys::FactsOf(path);
    if (storeFile_.modified == 0 || !facts.exists) return;
    if (facts.size == storeFile_.size && facts.modified == storeFile_.modified) return;
    if (!Platform::Prompts().Ask("File Changed On Disk",
                                 QuotedFileName(path) +
                                     " was changed by something else since it was opened or saved here. Replace it "
                                     "with your work? Its present content is kept as its \".~ods\" copy.",
                                 MessageButtons::YesNo))
        throw ESaveError(path, "not replaced: the file changed on disk", true);
}

void CFactory::CheckTargetFree(const std::string& path) {
    if (!locking_) return;
    const std::optional<CLockOwner> owner = CStoreLock::OwnerOf(path);
    if (!owner || CStoreLock::IsThisRun(*owner) || CStoreLock::IsStale(*owner)) return;
    Platform::Prompts().Ask("Save Error",
                            QuotedFileName(path) + " is open in another copy of the program: " + HolderText(*owner) +
                                ". Save under another name.",
                            MessageButtons::Close);
    throw ESaveError(path, "the file is in use elsewhere", true);
}

void CFactory::LockSavedFile(const std::string& path) {
    if (!locking_) return;
    if (!lock_) lock_ = std::make_unique<CStoreLock>();
    if (!lock_->Held() || !sys::SameFile(lock_->Store(), path)) lock_->Take(path, true);
    readOnly_ = false;
}

}  // namespace vantaro
