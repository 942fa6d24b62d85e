#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantaro {

class CFactory;
class CObjectStore;

// The longest line a data store file may hold, its line end aside. The writer refuses to write
// a longer one, so that every file it writes reads back.
inline constexpr std::size_t kMaxStoreLineLength = 1024 * 1024;

// The largest data store a file may hold, as its file or as the text its archive unpacks to.
// A school year is a few megabytes; anything past this is damage (an archive whose header
// claims gigabytes, say) and is refused before memory is taken for it.
inline constexpr std::uint64_t kMaxStoreSize = std::uint64_t{1} << 30;

// The whole content of an ordinary file (links followed); none when the file does not exist.
// EDataStoreError when it is a folder, a device or a pipe, larger than kMaxStoreSize, or cannot
// be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// The text of a data store file's content: unpacked when the content starts with an LHA header,
// otherwise the content itself. Damage to an archive raises EDataStoreError naming the file and
// the archive's message; so do an archive without the member "Vantaro.xml", one claiming more
// than kMaxStoreSize, and a line longer than kMaxStoreLineLength (found while unpacking).
std::string StoreTextOf(std::string content, const std::string& fileName);

// What a read left out or mended: objects of a class the application does not know, by class
// name; objects whose ID an earlier object of the file already had; damaged lines (a property
// or OBJECT line cut short), by line number; and a root found again when ROOT_OBJECT_ID named no
// object but the file held exactly one object of the root's class.
struct CSkippedObjects {
    std::vector<std::pair<std::string, int>> unknownClasses;  // in the order first met
    int duplicateIDs = 0;
    std::vector<int> damagedLines;
    std::string recoveredRoot;  // the ROOT_OBJECT_ID text that named no object, when mended

    bool Any() const;
    // Objects and lines left out.
    int Count() const;
    void AddUnknownClass(const std::string& className);
    // One line per kind left out or mended, such as "left out 2 objects of the unknown class
    // CLetter" or "left out 2 damaged lines (lines 12, 40)".
    std::vector<std::string> Lines() const;
};

// What a read found beside the objects.
struct CStoreReadResult {
    // The content of the HIDE_DATA line (empty when there is none after the OBJECT_STORE line).
    std::string hiddenIDs;
    // The ID of each object read and the line of its OBJECT line, in ID order.
    std::vector<std::pair<std::int32_t, int>> objectLines;
    CSkippedObjects skipped;
    // The file as read, so that a change journal can tell it is the file its changes start from.
    std::uint64_t fileSize = 0;
    std::uint64_t fileHash = 0;

    // The line of the object's OBJECT line, or 0.
    int LineOf(std::int32_t id) const;
};

// Fills an empty store from the content of a data store file, packed or plain; an archive is
// unpacked line by line into the store, never held whole as text. Objects are made by the
// factory's CreateObject and take the property lines that follow their OBJECT line; the object
// named by ROOT_OBJECT_ID becomes the root. When no object has that ID, a store that read no
// objects stays empty, one holding exactly one object of the factory's RootClassName takes it as
// its root (noted in the result), and any other is refused. References are not resolved. An
// object of a class the factory does not know is skipped with its lines; a second object with an
// ID already read takes its lines and is dropped; a property or OBJECT line cut short is left
// out; all are counted in the result.
// Raises EDataStoreError (not a data store, a damaged archive, a file cut short, a line longer
// than kMaxStoreLineLength, a missing root) or EDataStoreConvertError (a missing or non-numeric
// ROOT_OBJECT_ID, an object ID that is not a number), each naming the file and the line; the
// store is then left empty.
CStoreReadResult ParseStoreContent(std::string_view content, const std::string& fileName, CFactory& factory,
                                   CObjectStore& store);

}  // namespace vantaro
