/*
 * Checks and writes the output of the verbs that write files. TakeForce splits --force from a
 * verb's arguments. RefusedOutput judges whether OUT may be written, from what kind of file it is
 * and whether the program holds it open. WriteOutputFile puts the bytes in place, and HoldsBytes
 * reads the written file back first. Unpack calls RefusedOutput before it reads its input, so a
 * refusal leaves nothing done.
 */
#include "tools/VerbOutput.h"

#include <algorithm>
#include <optional>

#include "factory/CStoreLock.h"
#include "factory/SafeFileReplace.h"
#include "routines/Errors.h"
#include "routines/SystemFiles.h"

namespace vantaro::tool {
namespace {

constexpr std::string_view kForce = "--force";

// Whether the file holds exactly the bytes, read a block at a time.
bool HoldsBytes(const std::string& path, std::string_view bytes) {
    const int fd = sys::OpenFile(path, sys::OpenFor::Reading);
    if (fd < 0) return false;
    char buffer[1 << 16];
    std::size_t done = 0;
    bool same = true;
    // Reads until ReadSome returns 0. A negative result (a read error) makes the file count as
    // different, and so does any block that runs past the bytes or differs from them. The final
    // check catches a file shorter than the bytes.
    for (long long got; same && (got = sys::ReadSome(fd, buffer, sizeof buffer)) != 0;) {
        const auto size = static_cast<std::size_t>(got);
        same = got > 0 && size <= bytes.size() - done && bytes.substr(done, size) == std::string_view(buffer, size);
        done += size;
    }
    sys::CloseFile(fd);
    return same && done == bytes.size();
}

}  // namespace

ForceableArgs TakeForce(const VerbArgs& args) {
    ForceableArgs taken;
    for (const std::string& arg : args) {
        // Only the first --force is taken. A second one stays in rest, where unpack's count of
        // arguments refuses it.
        if (arg == kForce && !taken.force) taken.force = true;
        else taken.rest.push_back(arg);
    }
    return taken;
}

int RefusedOutput(const std::string& verb, const std::string& out, bool force, std::ostream& err) {
    const std::string said = "vantaro-store " + verb + ": ";
    const sys::FileFacts facts = sys::FactsOf(out);
    // A name that is not there yet goes on to the lock check, as the write will create it.
    if (facts.exists && !facts.regular) {
        err << said << "not written: " << out << " is " << (facts.directory ? "a folder" : "a device, a pipe or a socket")
            << "; the tool writes only ordinary files\n";
        return kExitBadInput;
    }
    CStoreLock lock;
    const CLockJudgement judged = lock.Judge(out);
    // Only a store the program has in use stops the write or warns; any other lock state lets it
    // go ahead.
    if (judged.state != LockState::InUse) return kExitOk;
    const std::string holder = " is open in the program (" + judged.owner->user + " on " + judged.owner->run.host + ")";
    const std::string risk = "the program's next save of it will put its own copy over what is written here";
    if (force) {
        err << said << out << holder << "; writing it all the same as --force asks: " << risk << '\n';
        return kExitOk;
    }
    err << said << "not written: " << out << holder << "; close it there first, or give --force to write it all "
        << "the same (" << risk << ")\n";
    return kExitErrorsFound;
}

void WriteOutputFile(const std::string& out, std::string_view bytes) {
    ReplaceFileSafely(out, bytes, "", [&](const std::string& written) {
        if (!HoldsBytes(written, bytes)) throw EInOutError(written + " does not read back as what was written");
    });
}

}  // namespace vantaro::tool
