// vantaro-store pack TEXT OUT / extract ARCHIVE OUT: the data store's own packing, from the
// command line. Both build OUT whole in memory and put it in place as WriteOutputFile does.

#include <ostream>

#include "factory/DataStoreReader.h"
#include "factory/StoreArchive.h"
#include "lha/TCompLHA.h"
#include "routines/SystemFiles.h"
#include "tools/VerbOutput.h"

namespace vantaro::tool {
namespace {

// Returns true when the usage error has been printed. After TakeForce removes --force, exactly two
// arguments must remain.
bool WrongArguments(const VerbArgs& args, const char* verb, const char* usage, std::ostream& err) {
    if (args.size() == 2) return false;
    err << "vantaro-store " << verb << ": expected " << usage << '\n';
    return true;
}

int RunPack(const VerbArgs& given, std::ostream&, std::ostream& err) {
    // TakeForce separates --force from the other arguments, wherever --force appears among them.
    const ForceableArgs args = TakeForce(given);
    if (WrongArguments(args.rest, "pack", "TEXT OUT [--force]", err)) return kExitBadInput;
    const std::string& text = args.rest[0];
    const std::string& out = args.rest[1];
    const sys::FileFacts facts = sys::FactsOf(text);
    // Only an existing file that is not regular is rejected here.
    if (facts.exists && !facts.regular) {
        err << "vantaro-store pack: " << text << " is not an ordinary file\n";
        return kExitBadInput;
    }
    // The size limit is enforced before any packing starts.
    if (facts.size > kMaxStoreSize) {
        err << "vantaro-store pack: " << text << " holds " << facts.size << " bytes, more than a data store can ("
            << kMaxStoreSize << ")\n";
        return kExitBadInput;
    }
    // The output is checked before anything is packed, so a refusal leaves OUT untouched.
    if (const int refused = RefusedOutput("pack", out, args.force, err)) return refused;
    TCompLHA archiver;
    WriteOutputFile(out, archiver.PackFileToArchiveData(text, kStoreMemberName));
    return kExitOk;
}

int RunExtract(const VerbArgs& given, std::ostream&, std::ostream& err) {
    const ForceableArgs args = TakeForce(given);
    if (WrongArguments(args.rest, "extract", "ARCHIVE OUT [--force]", err)) return kExitBadInput;
    const std::string& archive = args.rest[0];
    const std::string& out = args.rest[1];
    // Anything that is not an LHA archive is rejected before the output is checked or any reading
    // happens.
    if (!TCompLHA::IsArchive(archive)) {
        err << "vantaro-store extract: " << archive << " is not an LHA archive\n";
        return kExitBadInput;
    }
    if (const int refused = RefusedOutput("extract", out, args.force, err)) return refused;
    // Proved by its CRC before it is held, as a store's text is.
    WriteOutputFile(out, StoreTextOf(ReadWholeFile(archive).value_or(std::string()), archive));
    return kExitOk;
}

// Both verbs are registered while static objects are initialised, before the command line is
// dispatched.
const bool packRegistered = RegisterVerb({"pack", "TEXT OUT [--force]",
                                          "Packs the text into a new LHA archive as the member Vantaro.xml.", RunPack});
const bool extractRegistered = RegisterVerb(
    {"extract", "ARCHIVE OUT [--force]", "Extracts the member Vantaro.xml of an LHA archive into OUT.", RunExtract});

}  // namespace
}  // namespace vantaro::tool
