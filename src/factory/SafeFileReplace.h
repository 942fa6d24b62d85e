#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "routines/Errors.h"

namespace vantaro {

// The steps of putting a new file in place, in the order they run.
enum class SaveStep {
    CheckTarget,      // the target may be replaced: an ordinary file, not read-only, no dangling link
    CreateTemporary,  // a private file with a unique name beside the target
    WriteTemporary,   // the new content into it
    SyncTemporary,    // flushed to the disk and closed
    ReadBack,         // read again from the disk and checked
    KeepBackup,       // the previous file copied to the backup path
    ReplaceTarget,    // the new file renamed over the target
};

// A step that failed; the target is as it was before (or, after ReplaceTarget, the new file).
class ESaveStepFailed : public EInOutError {
public:
    ESaveStepFailed(SaveStep step, const std::string& reason, int systemError = 0)
        : EInOutError(reason, systemError), step_(step) {}
    SaveStep Step() const { return step_; }

private:
    SaveStep step_;
};

// Writes content to path so that a failure at any point leaves a whole file there, the old one
// or the new one. A link is followed to the file it names; a link to nothing, a read-only file
// and anything that is not an ordinary file are refused (CheckTarget) before anything is
// written. The content goes to a private file in the target's folder (see PrivateFiles.h), which
// is synced and closed, then checked by readBack (given the file's path; it raises on a bad
// file); the existing target is copied beside itself with its extension replaced by
// backupExtension (unless that is empty: no copy); and the new file is
// renamed over the target, taking the old target's permissions. The private file is removed when
// any step fails, and stale ones of earlier runs are removed first. Raises ESaveStepFailed naming
// the step, with a reason that says when the disk is full.
void ReplaceFileSafely(const std::string& path, std::string_view content, const std::string& backupExtension,
                       const std::function<void(const std::string& written)>& readBack);

// Why writing needed bytes into a folder failed, as "what: reason". A full disk is named as such
// ("the disk is full", with the bytes free and needed) whatever error the system gave for it:
// some file systems say "Input/output error".
std::string DescribeWriteFailure(const std::string& what, int error, const std::string& folder, std::uint64_t needed);

// A hook called at the start of every step; when it raises, that step fails with its message.
// For tests that make each step fail in turn.
using SaveStepHook = std::function<void(SaveStep)>;

class ScopedSaveStepHook {
public:
    explicit ScopedSaveStepHook(SaveStepHook hook);
    ~ScopedSaveStepHook();
    ScopedSaveStepHook(const ScopedSaveStepHook&) = delete;
    ScopedSaveStepHook& operator=(const ScopedSaveStepHook&) = delete;

private:
    SaveStepHook previous_;
};

}  // namespace vantaro
