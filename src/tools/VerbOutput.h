#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "tools/StoreVerb.h"

namespace vantaro::tool {

// What a writing verb was given on its command line: the arguments without the flag --force, and
// whether it was given (once).
struct ForceableArgs {
    VerbArgs rest;
    bool force = false;
};
ForceableArgs TakeForce(const VerbArgs& args);

// Why the verb may not write OUT, as its exit status, said on err; kExitOk when it may. OUT must
// be an ordinary file, or none yet: a folder, a device, a pipe or a socket would be replaced or
// would block (kExitBadInput). A store open in the program is refused too (kExitErrorsFound), as
// the program's next save would put its own copy over what the verb wrote, unless force is given;
// then that risk is told on err and the write goes ahead.
int RefusedOutput(const std::string& verb, const std::string& out, bool force, std::ostream& err);

// Writes the bytes to OUT so that a failure at any point (a full disk) leaves OUT as it was: into
// a private file beside it, synced, read back and compared, then renamed over OUT. OUT keeps its
// permissions; a new file takes the usual ones. OUT may be the verb's input, which is read whole
// before. Raises ESaveStepFailed with the reason.
void WriteOutputFile(const std::string& out, std::string_view bytes);

}  // namespace vantaro::tool
