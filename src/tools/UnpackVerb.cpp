// vantaro-store unpack FILE [OUT] [--force]: the plain text of a data store file, packed or plain,
// as the store reader takes it; to OUT, put in place as WriteOutputFile does, or to standard
// output. A damaged archive is an error, not text.

#include <ostream>

#include "factory/DataStoreReader.h"
#include "tools/VerbOutput.h"

namespace vantaro::tool {
namespace {

int RunUnpack(const VerbArgs& given, std::ostream& out, std::ostream& err) {
    const ForceableArgs args = TakeForce(given);
    if (args.rest.empty() || args.rest.size() > 2) {
        err << "vantaro-store unpack: expected FILE [OUT] [--force]\n";
        return kExitBadInput;
    }
    const std::string& file = args.rest[0];
    const bool toFile = args.rest.size() == 2;
    if (const int refused = toFile ? RefusedOutput("unpack", args.rest[1], args.force, err) : kExitOk) return refused;
    std::optional<std::string> content = ReadWholeFile(file);
    if (!content) {
        err << "vantaro-store unpack: no such file: " << file << '\n';
        return kExitBadInput;
    }
    const std::string text = StoreTextOf(std::move(*content), file);
    if (toFile)
        WriteOutputFile(args.rest[1], text);
    else
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return kExitOk;
}

const bool registered = RegisterVerb(
    {"unpack", "FILE [OUT] [--force]",
     "Writes the plain text of a packed or plain data store to OUT or standard output.", RunUnpack});

}  // namespace
}  // namespace vantaro::tool
