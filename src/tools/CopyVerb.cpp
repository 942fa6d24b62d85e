// vantaro-store copy FILE OUT [--plain] [--force]: opens the data store and saves it under OUT as
// Save As does (permanent IDs, a ".~ods" copy of an existing OUT, the read-back proof), packed
// unless --plain is given. A store read with parts left out is written over FILE itself, and a
// store open in the program is written over, only with --force.

#include <ostream>

#include "domain/CRovanFactory.h"
#include "tools/StoreFileArgs.h"
#include "tools/VerbOutput.h"

namespace vantaro::tool {
namespace {

int RunCopy(const VerbArgs& args, std::ostream&, std::ostream& err) {
    bool plain = false;
    bool force = false;
    bool known = args.size() >= 2;
    for (std::size_t i = 2; i < args.size(); ++i) {
        bool& option = args[i] == "--plain" ? plain : force;
        known = known && (args[i] == "--plain" || args[i] == "--force") && !option;
        option = true;
    }
    if (!known) {
        err << "vantaro-store copy: expected FILE OUT [--plain] [--force]\n";
        return kExitBadInput;
    }
    if (!IsStoreFileArgument("copy", args[0], err)) return kExitBadInput;
    if (const int refused = RefusedOutput("copy", args[1], force, err)) return refused;

    CRovanFactory factory;
    // The plain read: a store that holds nothing is copied as it is, not as a new seeded year.
    factory.CFactory::Open(args[0]);
    ReportSkipped("copy", factory, err);
    if (!MayReplaceWithLess("copy", factory, args[0], args[1], force, err)) return kExitErrorsFound;
    factory.Settings().CompressDatastore = !plain;
    factory.EmptyTrash();
    factory.Save(args[1]);
    return kExitOk;
}

const bool registered = RegisterVerb(
    {"copy", "FILE OUT [--plain] [--force]",
     "Saves the data store under OUT as Save As does, packed unless --plain; over FILE with parts "
     "left out, or over a store open in the program, only with --force.",
     RunCopy});

}  // namespace
}  // namespace vantaro::tool
