// A store in use: the lock Open takes, the questions when another run holds it, and the checks
// Save makes before it replaces a file.

#include "factory/CFactory.h"
#include "factory/CStoreLock.h"
#include "factory/DataStoreErrors.h"
#include "factory/DataStoreReader.h"
#include "factory/JournalFormat.h"
#include "routines/DateTime.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

// Quotes only the file name, not its folder, for the messages below.
std::string QuotedFileName(const std::string& path) { return "\"" + sys::FileNameOf(path) + "\""; }

// Builds the holder phrase, using "someone" and "another computer" for an empty user or host. The
// time is added only when since is positive, so a holder with since 0 reads "user on host" with no
// date.
std::string HolderText(const CLockOwner& owner) {
    std::string text = (owner.user.empty() ? std::string("someone") : owner.user) + " on " +
                       (owner.run.host.empty() ? std::string("another computer") : owner.run.host);
    if (owner.since > 0) text += " since " + FormatDateTime("dd/mm/yyyy hh:nn", owner.since);
    return text;
}

// Asks for the owner at the time of the message; when none can be read, the text names just
// another copy of the program.
std::string HolderOf(const std::string& store) {
    const std::optional<CLockOwner> owner = CStoreLock::OwnerOf(store);
    return owner ? HolderText(*owner) : std::string("another copy of the program");
}

}  // namespace

// Turning locking off also lets go of any held lock and clears both read-only flags, so Save is no
// longer refused as read-only.
void CFactory::EnableLocking(bool enabled) {
    locking_ = enabled;
    if (!enabled) ReleaseLock();
}

void CFactory::ReleaseLock() {
    lock_->Release();
    readOnly_ = false;
    readOnlyFolder_ = false;
}

// When Refresh fails, only a notice is shown; the work and the read-only flags stay as they are,
// and the loss is dealt with by CheckSaveTarget when saving.
void CFactory::RefreshLock() {
    if (!lock_->Held() || lock_->Lost()) return;
    if (lock_->Refresh()) return;
    const std::string store = lock_->Store();
    Notify({"Store Taken Over",
            QuotedFileName(store) + " has been taken over by " + HolderOf(store) +
                ": another copy of the program now holds it. Your work is still here; Save will ask before "
                "writing over that copy's, or save it under another name with Save As."});
}

// An empty decision, with neither takeOver nor readOnly, means open normally: locking off, a file
// not yet existing, a free lock or one this run holds. Cancel or No throws EOpenCancelled instead
// of returning.
CFactory::LockDecision CFactory::DecideLock(const std::string& path) {
    LockDecision decision;
    if (!locking_ || !sys::FactsOf(path).exists) return decision;
    const CLockJudgement judged = lock_->Judge(path);
    if (judged.state == LockState::Free || judged.state == LockState::ThisRun) return decision;
    // For the states past this point the judgement's owner is read without a check, so Judge has
    // to fill it for them.
    const CLockOwner& owner = *judged.owner;
    const std::string file = QuotedFileName(path);
    if (judged.state == LockState::Ended) {
        // The ended owner is kept so ApplyLock can hand it to Take when taking over.
        decision.ended = owner;
        // The teacher's own run on this machine ended (the program or the computer stopped): the
        // store is hers again without a question.
        if (judged.certain && owner.user == sys::UserName()) {
            decision.takeOver = true;
            return decision;
        }
        const std::string why = judged.certain ? "that copy of the program is no longer running"
                                               : "that copy of the program has given no sign of life for some minutes";
        const Answer answer = Platform::Prompts().AskOrCancel(
            "Store In Use",
            file + " is still marked as open by " + HolderText(owner) + ", but " + why +
                ".\r\n\r\nTake it over? Yes opens it for you; No opens it read-only; Cancel leaves it closed.",
            MessageButtons::YesNo);
        if (answer == Answer::Cancel) throw EOpenCancelled(path);
        // Answer::First is the Yes button: Yes takes over, and No opens read-only.
        decision.takeOver = answer == Answer::First;
        decision.readOnly = !decision.takeOver;
        return decision;
    }
    // Here the holder is still running, so the only choices are read-only or not opening.
    if (!Platform::Prompts().Ask("Store In Use",
                                 file + " is open in another copy of the program: " + HolderText(owner) +
                                     ".\r\n\r\nOpen it read-only? Your changes can then be saved under another name "
                                     "with Save As. No leaves it closed.",
                                 MessageButtons::YesNo))
        throw EOpenCancelled(path);
    decision.readOnly = true;
    return decision;
}

void CFactory::ApplyLock(const std::string& path, const LockDecision& decision) {
    if (!locking_) return;
    readOnly_ = decision.readOnly;
    readOnlyFolder_ = false;
    // Only a writable open of an existing file tries to take the lock, and a successful Take
    // returns at once, keeping it.
    if (!readOnly_ && sys::FactsOf(path).exists) {
        if (lock_->Take(path, decision.takeOver ? decision.ended : std::nullopt)) return;
        readOnly_ = true;
        // errno is read straight after the failed Take, so telling a refused folder from a lost
        // race depends on nothing changing errno in between.
        if (sys::IsPermissionRefused(errno)) {
            readOnlyFolder_ = true;
            Platform::Prompts().Ask("Store Read-Only",
                                    QuotedFileName(path) +
                                        " is in a folder you may not change, so it is opened read-only. Save your "
                                        "work under another name with Save As, in a folder of your own.",
                                    MessageButtons::Close);
        }
        // Otherwise another run took it as it was opened: read-only, as if asked.
    }
    // Reached for a read-only open, a new file or a failed Take: whatever lock this run held is
    // let go.
    lock_->Release();
}

// Every refusal throws ESaveError, and returning means the write may go ahead.
void CFactory::CheckSaveTarget(const std::string& path) {
    if (!locking_) return;
    const bool sameFile = !fileName_.empty() && sys::SameFile(path, fileName_);
    if (sameFile && readOnly_) {
        Platform::Prompts().Ask("Save Error",
                                QuotedFileName(path) +
                                    (readOnlyFolder_ ? " is in a folder you may not change, so it was opened read-only. "
                                                       "Save your work under another name with Save As, in a folder "
                                                       "of your own."
                                                     : " was opened read-only, since it is in use elsewhere. Save "
                                                       "your work under another name with Save As."),
                                MessageButtons::Close);
        throw ESaveError(path, "the store was opened read-only", true);
    }
    // A save to another file only needs that file free of other runs; the read-only and
    // changed-on-disk checks concern this run's own store.
    if (!sameFile) return CheckTargetFree(path);
    // Lost means another run took the lock after this one held it, so the user must agree to write
    // over it.
    if (lock_->Lost() &&
        !Platform::Prompts().Ask("Store Taken Over",
                                 QuotedFileName(path) + " has been taken over by " + HolderOf(path) +
                                     " since this copy opened it. Save over it all the same? What that copy saves "
                                     "later will replace your work in turn. No leaves the file as it is; save "
                                     "your work under another name with Save As.",
                                 MessageButtons::YesNo))
        throw ESaveError(path, "not saved over the store another copy took over", true);
    // The file as this run last read or wrote it: the same size, time and content. Anything else
    // changed it since (a copy put in its place keeps size and time, not content).
    const sys::FileFacts facts = sys::FactsOf(path);
    // A modified time of 0 means no record of the file was kept, and a missing file has nothing to
    // compare, so both skip the check.
    if (storeFile_.modified == 0 || !facts.exists) return;
    if (facts.size == storeFile_.size && facts.modified == storeFile_.modified) {
        std::optional<std::string> content;
        // A failed read leaves content empty, which counts as changed and leads to the question
        // below.
        try {
            content = ReadWholeFile(path);
        } catch (const EVantaro&) {
        }
        if (content && Fnv1aHash(*content) == storeFile_.hash) return;
    }
    if (!Platform::Prompts().Ask("File Changed On Disk",
                                 QuotedFileName(path) +
                                     " was changed by something else since it was opened or saved here. Replace it "
                                     "with your work? Its present content is kept as its \".~ods\" copy.",
                                 MessageButtons::YesNo))
        throw ESaveError(path, "not replaced: the file changed on disk", true);
}

// Only a file another running copy holds is refused; free, ended and this run's files pass.
void CFactory::CheckTargetFree(const std::string& path) {
    if (!locking_) return;
    const CLockJudgement judged = lock_->Judge(path);
    if (judged.state != LockState::InUse) return;
    Platform::Prompts().Ask("Save Error",
                            QuotedFileName(path) + " is open in another copy of the program: " +
                                HolderText(*judged.owner) + ". Save under another name.",
                            MessageButtons::Close);
    throw ESaveError(path, "the file is in use elsewhere", true);
}

// Runs after a save so the saved file becomes this run's store, clearing both flags first.
void CFactory::LockSavedFile(const std::string& path) {
    if (!locking_) return;
    readOnly_ = false;
    readOnlyFolder_ = false;
    // Already holding this very file's lock, with no loss, leaves nothing to take.
    if (lock_->Held() && !lock_->Lost() && sys::SameFile(lock_->Store(), path)) return;
    const CLockJudgement judged = lock_->Judge(path);
    if (judged.state == LockState::ThisRun) return;
    // An ended holder's lock is taken over by passing its owner; for any other state nullopt is
    // passed.
    if (lock_->Take(path, judged.state == LockState::Ended ? judged.owner : std::nullopt)) return;
    // Another run holds the file saved to (it took it over): this run goes on read-only.
    readOnly_ = true;
    readOnlyFolder_ = sys::IsPermissionRefused(errno);
}

}  // namespace vantaro
