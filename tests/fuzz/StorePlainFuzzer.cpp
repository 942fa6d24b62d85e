// Fuzzes the reader of plain (unpacked) data store text, where no CRC stands between damage and
// the objects: the input is read as a store's text with the application's classes. Every object
// read must hold only the lines its class declares (a line given to the object before a damaged
// OBJECT line used to be merged into it), and the text written from what was read must read back
// whole, with nothing left out, to the same objects. Only the program's own errors may come out;
// anything else is a finding.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domain/CRovanFactory.h"
#include "factory/CObjectStore.h"
#include "factory/DataStoreReader.h"
#include "factory/DataStoreWriter.h"
#include "factory/StoreArchive.h"
#include "routines/Errors.h"
#include "routines/Platform.h"

namespace {

using namespace vantaro;

class SilentPrompts final : public UserPrompts {
public:
    bool Ask(const std::string&, const std::string&, MessageButtons) override { return false; }
};

struct Read {
    std::unique_ptr<CObjectStore> store = std::make_unique<CObjectStore>(CObjectStore::Ownership::Owning);
    CStoreReadResult result;
};

Read ReadText(std::string_view text, CRovanFactory& factory) {
    Read read;
    read.result = ParseStoreContent(text, "fuzz.ods", factory, *read.store);
    return read;
}

std::vector<std::string> Blocks(const CObjectStore& store) {
    std::vector<std::string> blocks;
    for (int i = 0; i < store.Count(); ++i) blocks.push_back(store.Item(i)->ToText());
    return blocks;
}

std::string TextOf(const Read& read) {
    const CStored* root = read.store->Root();
    return BuildStoreText(*read.store, root ? root->ID() : 0, read.result.hiddenIDs);
}

// An object holding a line its class does not declare took it from a damaged file.
void CheckOnlyDeclaredLines(const CObjectStore& store, CRovanFactory& factory) {
    for (int i = 0; i < store.Count(); ++i) {
        const CStored* object = store.Item(i);
        const std::unique_ptr<CStored> fresh = factory.CreateObject("ID=\"1\" CLASS=\"" + object->ClassName() + "\"");
        if (!fresh || fresh->PropertyCount() != object->PropertyCount()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentPrompts prompts;
    static const PlatformServices installed = Platform::Install({nullptr, nullptr, &prompts});
    (void)installed;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (IsStoreArchive(text)) return 0;  // the archive's reader has a target of its own
    CRovanFactory factory;
    Read first;
    try {
        first = ReadText(text, factory);
    } catch (const EVantaro&) {
        return 0;
    }
    CheckOnlyDeclaredLines(*first.store, factory);
    // The first text may settle what only a damaged file holds (an empty value a class defaults);
    // from it on, reading and writing change nothing, and what was written reads back whole.
    std::string written;
    try {
        written = TextOf(first);
    } catch (const EInOutError&) {
        return 0;  // a line too long to write: refused before any file is written
    }
    const Read second = ReadText(written, factory);
    const Read third = ReadText(TextOf(second), factory);
    if (second.result.skipped.Any() || third.result.skipped.Any()) std::abort();
    if (Blocks(*second.store) != Blocks(*third.store)) std::abort();
    return 0;
}
