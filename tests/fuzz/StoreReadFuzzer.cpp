// Fuzzes the data store reader and what follows a read: the input is written to a file and
// opened as a data store, plain or packed; the integrity check and its repairs run over what was
// read; the store is saved and read again, and must give the same objects. Only the program's own
// errors may come out; anything else (a crash, a sanitizer report, another exception, objects
// that change between a save and a read, an object made from an archive whose CRC is wrong) is a
// finding. An archive's text is anything after damage, and the objects made of it as it unpacked
// once took gigabytes before the CRC at its end refused it: scripts/fuzz.sh caps the memory too.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/CRovanFactory.h"
#include "factory/StoreArchive.h"
#include "lha/ArchiveInput.h"
#include "lha/LhaArchiveReader.h"
#include "routines/Errors.h"
#include "routines/Platform.h"

namespace {

namespace fs = std::filesystem;
using namespace vantaro;

// The messages a read shows ("DATA ERROR") are answered without a word.
class SilentPrompts final : public UserPrompts {
public:
    bool Ask(const std::string&, const std::string&, MessageButtons) override { return false; }
};

// A private folder that is also the current one, so the check's DebugLog.txt lands there.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        fs::current_path(pattern);
        return fs::path(pattern);
    }();
    return folder;
}

// Counts the objects a read makes.
class CCountingFactory final : public CRovanFactory {
public:
    std::unique_ptr<CStored> CreateObject(std::string_view attributes) override {
        ++made;
        return CRovanFactory::CreateObject(attributes);
    }
    int made = 0;
};

// Whether the bytes are an archive whose store member unpacks with the right CRC, holding nothing.
bool ArchiveProves(std::string_view bytes) {
    try {
        lha::MemoryArchiveInput input(bytes);
        const std::optional<lha::MemberHeader> header = lha::FindMember(input, kStoreMemberName);
        if (!header) return false;
        lha::CountingSink sink;
        lha::UnpackMember(input, *header, sink, {});
        return true;
    } catch (const EVantaro&) {
        return false;
    }
}

std::vector<std::string> ObjectBlocks(const CFactory& factory) {
    std::vector<std::string> blocks;
    for (int i = 0; i < factory.Objects().Count(); ++i) blocks.push_back(factory.Objects().Item(i)->ToText());
    return blocks;
}

// Saves the store and reads the file into reader.
void SaveAndRead(CRovanFactory& factory, CRovanFactory& reader, const char* name) {
    const fs::path file = Folder() / name;
    factory.Save(file.string());
    reader.CFactory::Open(file.string());
}

// Repairs what was read, saves it and reads it back, twice: from the first save on, the objects
// must come back the same. (The first save may settle what only a damaged file can hold, such as
// an empty value where the class has a default, which a file cannot show and reads back as the
// default.)
void RepairSaveAndReadAgain(CRovanFactory& factory) {
    factory.FindIntegrityErrors();
    factory.RepairAdoptions();
    factory.RepairSurrogates();
    factory.RepairOrphans();
    factory.RepairDuplicates();
    factory.EmptyTrash();
    CRovanFactory first;
    SaveAndRead(factory, first, "first.ods");
    CRovanFactory second;
    SaveAndRead(first, second, "second.ods");
    if (ObjectBlocks(second) != ObjectBlocks(first)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentPrompts prompts;
    static const PlatformServices installed = Platform::Install({nullptr, nullptr, &prompts});
    (void)installed;
    const fs::path path = Folder() / "input.ods";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CCountingFactory factory;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        factory.CFactory::Open(path.string());
    } catch (const EVantaro&) {
        if (factory.made > 0 && IsStoreArchive(bytes) && !ArchiveProves(bytes)) std::abort();
        return 0;
    }
    try {
        RepairSaveAndReadAgain(factory);
    } catch (const EVantaro&) {
        // a log or a save the folder refused, or a line too long to write: told, nothing lost
    }
    return 0;
}
