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

// The largest data store the program accepts, as its text (the file, or what its archive
// unpacks to) and as its objects. The largest school year a school makes is about 40 MB of text
// and 82,000 objects and opens in well under a second; these are six times that, and open in a
// few seconds. A file past them is refused before any object is made, so no small file (an
// archive of millions of empty objects packs into a few megabytes) can keep the program busy for
// minutes or take gigabytes. docs/PERFORMANCE.md gives the figures behind them.
inline constexpr std::uint64_t kMaxStoreSize = std::uint64_t{256} << 20;
inline constexpr int kMaxStoreObjects = 500000;

// The whole content of an ordinary file (links followed); none when the file does not exist.
// EDataStoreError when it is a folder, a device or a pipe, larger than kMaxStoreSize, or cannot
// be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// The text of a data store file's content: unpacked when the content starts with an LHA header,
// otherwise the content itself. An archive is unpacked twice: once to prove its CRC, holding
// nothing, and only then into the text, so damage never makes it hold more than the text it
// proves. Damage to an archive raises EDataStoreError naming the file and the archive's message;
// so do an archive without the member "Vantaro.xml", a file cut short, one past kMaxStoreSize or
// kMaxStoreObjects, and a line longer than kMaxStoreLineLength.
std::string StoreTextOf(std::string content, const std::string& fileName);

// What a read left out or mended: objects of a class the application does not know, by class
// name; objects whose ID an earlier object of the file already had; damaged lines, by line
// number (a line cut short, a line of no shape a store holds, a property line its object's class
// does not declare or that has no object to take it); and a root found again when
// ROOT_OBJECT_ID named no object but the file held exactly one object of the root's class.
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

// Fills an empty store from the content of a data store file, packed or plain. An archive is
// unpacked twice, never held whole as text: once to prove its CRC and count its objects, then line
// by line into the store, so no object is made from text the CRC has not proved. Objects are made
// by the factory's CreateObject and take the property lines that follow their OBJECT line, up to
// their </OBJECT> line; the object named by ROOT_OBJECT_ID becomes the root. When no object has
// that ID, a store that read no objects stays empty, one holding exactly one object of the
// factory's RootClassName takes it as its root (noted in the result), and any other is refused.
// References are not resolved. An object of a class the factory does not know is skipped with
// its lines; a second object with an ID already read takes its lines and is dropped; a damaged
// line (see CSkippedObjects) is left out, and a damaged OBJECT line takes its object's lines with
// it; all are counted in the result, so no object's lines are ever given to another.
// Raises EDataStoreError (not a data store, a damaged archive, a file cut short, a store past
// kMaxStoreSize or kMaxStoreObjects, a line longer than kMaxStoreLineLength, a missing root) or
// EDataStoreConvertError (a missing or non-numeric ROOT_OBJECT_ID, an object ID that is not a
// number), each naming the file and the line; the store is then left empty.
CStoreReadResult ParseStoreContent(std::string_view content, const std::string& fileName, CFactory& factory,
                                   CObjectStore& store);

}  // namespace vantaro
