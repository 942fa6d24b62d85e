/*
 * Holds a stored object's property lines in CProperties, along with its status, its persisted flag
 * and its factory. Status changes call BeforeChange first, so the factory can note the object
 * before it changes; Image, PutImageLines and PutImageState capture that state and put it back.
 * Delete and Restore cascade through the members of association lines marked aggregate, and
 * PathText climbs the parent chain. Each of these walks is guarded by its own bit, so a cycle
 * among objects ends it instead of recursing. On destruction the shared anchor is set to null, so
 * anything sharing it sees that the object is gone.
 */
#include "factory/CStored.h"

#include <stdexcept>

#include "factory/CFactory.h"
#include "factory/PathTextMemo.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"
#include "factory/StoredLines.h"

namespace vantaro {
namespace {

// Bits of walks_, one per recursive walk, so different walks through one object do not block each
// other.
enum Walk : std::uint8_t { kDeleteWalk = 1, kRestoreWalk = 2, kPathWalk = 4 };

// Marks a walk as running from an object for the lifetime of a scope; false when it already was.
class WalkScope {
public:
    WalkScope(std::uint8_t& walks, Walk walk)
        : walks_(walks), walk_(walk), entered_((walks & walk) == 0) {
        walks_ |= walk_;
    }
    ~WalkScope() {
        if (entered_) walks_ &= static_cast<std::uint8_t>(~walk_);
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    explicit operator bool() const { return entered_; }

private:
    std::uint8_t& walks_;
    Walk walk_;
    bool entered_;
};

}  // namespace

CStored::CStored(CStored* parent, std::int32_t id) : anchor_(std::make_shared<CStored*>(this)) {
    if (id != -1) SetID(id);
    AddProperty(kParentLine);
    SetRelation(kParent, parent);
}

CStored::~CStored() {
    *anchor_ = nullptr;
    CountDestroyedObject();
}

std::string CStored::SortKey() const { return DisplayText(); }

std::string CStored::PathText() const {
    PathTextMemo* memo = factory_ ? factory_->ActivePathMemo() : nullptr;
    WalkScope walk(walks_, kPathWalk);
    // Reaching an object already on the path walk is a cycle: it is noted on the memo, and this
    // object's own text ends the path.
    if (!walk && memo) memo->NoteCutWalk();
    const CStored* parent = walk ? GetParent() : nullptr;
    if (!parent) return DisplayText();
    // Example: text "B" under a parent whose path text is "A" gives "B A"; an active memo supplies
    // the parent's path instead of a recursive call.
    return Trim(DisplayText() + " " + (memo ? memo->OwnerPathText(*parent) : parent->PathText()));
}

void CStored::Delete() {
    // The factory's root is never deleted.
    if (factory_ && factory_->Root() == this) return;
    WalkScope walk(walks_, kDeleteWalk);
    if (!walk) return;
    BeforeChange();
    status_ = StoredStatus::Deleted;
    // Members are deleted after this object's status is set; a member that aggregates this object
    // back finds the walk bit set and stops.
    for (const StoredRef& member : AggregatedMembers()) {
        if (CStored* object = member.Get()) object->Delete();
    }
}

void CStored::Restore() {
    WalkScope walk(walks_, kRestoreWalk);
    if (!walk) return;
    BeforeChange();
    // A restored object becomes Modified if it was ever saved, else New.
    status_ = persisted_ ? StoredStatus::Modified : StoredStatus::New;
    for (const StoredRef& member : AggregatedMembers()) {
        if (CStored* object = member.Get()) object->Restore();
    }
}

// Copies of the references, so a member's Delete or Restore may change these lists safely.
std::vector<StoredRef> CStored::AggregatedMembers() const {
    std::vector<StoredRef> members;
    for (int i = 0; i < properties_.Count(); ++i) {
        // Only association lines whose AGGREGATE is TRUE count; Members() drops references to
        // destroyed objects first.
        if (properties_.Tag(i) != kAssociation || !IsAggregate(i)) continue;
        if (const CAttachedList* list = properties_.List(i)) {
            const auto& refs = list->Members();
            members.insert(members.end(), refs.begin(), refs.end());
        }
    }
    return members;
}

void CStored::MarkSaved(std::int32_t id) {
    BeforeChange();
    SetID(id);
    persisted_ = true;
    status_ = StoredStatus::Saved;
    // The object has settled (just read or written): give back the slack of building it.
    properties_.ShrinkToFit();
}

void CStored::MarkChanged() {
    // Only a Saved object becomes Modified, and no BeforeChange is recorded here.
    if (status_ == StoredStatus::Saved) status_ = StoredStatus::Modified;
}

void CStored::SetStatus(StoredStatus status) {
    if (status == status_) return;
    BeforeChange();
    status_ = status;
}

void CStored::BeforeChange() {
    if (factory_) factory_->NoteObjectChange(*this);
}

CObjectImage CStored::Image() const {
    CObjectImage image;
    image.id = ID();
    image.className = ClassName();
    image.status = status_;
    image.persisted = persisted_;
    // Lines are built first, so the exact total of each line plus its four-byte length can be
    // reserved once.
    std::vector<std::string> lines(properties_.Count());
    std::size_t bytes = 0;
    for (int i = 0; i < properties_.Count(); ++i) {
        properties_.AppendLineTo(i, lines[i]);
        bytes += lines[i].size() + sizeof(std::uint32_t);
    }
    image.lines.reserve(bytes);
    for (const std::string& line : lines) image.AddLine(line);
    return image;
}

// An image whose lines have the object's shapes in the object's order (the usual case: a step
// changed a value or a reference) replaces only the contents that differ, so the other lines keep
// their resolved lists and putting a step of many objects back allocates little.
void CStored::PutImageLines(const CObjectImage& image) {
    std::vector<CSplitLine> lines;
    lines.reserve(static_cast<std::size_t>(properties_.Count()));
    image.ForEachLine([&](std::string_view line) { lines.push_back(SplitLine(line)); });
    // Shapes are shared, so pointer equality tells whether each line keeps its shape at the same
    // place.
    bool sameShapes = static_cast<int>(lines.size()) == properties_.Count();
    for (int i = 0; sameShapes && i < properties_.Count(); ++i)
        sameShapes = properties_.Shape(i) == lines[static_cast<std::size_t>(i)].shape;
    if (sameShapes) {
        for (int i = 0; i < properties_.Count(); ++i) {
            const CSplitLine& line = lines[static_cast<std::size_t>(i)];
            if (!properties_.ContentIs(i, line.content)) properties_.Replace(i, line);
        }
        return;
    }
    // Otherwise every line is rebuilt, and reference lines get new, empty attached lists.
    properties_.Clear();
    for (const CSplitLine& line : lines) properties_.Append(line, IsReferenceTag(line.shape->tag));
}

void CStored::PutImageState(StoredStatus status, bool persisted) {
    // Unlike SetStatus, this notes no change with the factory.
    status_ = status;
    persisted_ = persisted;
}

void CStored::NoteResolvedListChange() const {
    if (factory_) factory_->CountResolvedListChange();
}

CStored* CStored::FindByID(std::int32_t id) const {
    return factory_ ? factory_->FindObject(id) : nullptr;
}

bool CStored::IsAggregate(int index) const { return properties_.IsAggregate(index); }

// Property lines.

void CStored::AddProperty(std::string_view line) {
    const CSplitLine split = SplitLine(line);
    // A line with a new tag and NAME is appended; otherwise it is merged into the existing one.
    MergeProperty(split, properties_.IndexOf(split.shape->tag, split.shape->name), line);
}

bool CStored::MergeStoredProperty(std::string_view line) {
    const CSplitLine split = SplitLine(line);
    const int index = properties_.IndexOf(split.shape->tag, split.shape->name);
    if (index < 0) return false;
    MergeProperty(split, index, line);
    return true;
}

void CStored::MergeProperty(const CSplitLine& split, int index, std::string_view line) {
    const std::string_view tag = split.shape->tag;
    const bool reference = IsReferenceTag(tag);
    if (reference || tag == kAttribute) {
        // Loading merges stored values into the class's templates: the template's attributes
        // (FORMAT, AGGREGATE) and its attached list stay, only the content is taken.
        if (index < 0) {
            properties_.Append(split, reference);
        } else if (split.shape->IsRaw()) {
            properties_.SetContent(index, TagContent(line));
        } else {
            properties_.SetContent(index, split.content);
        }
    } else if (index >= 0) {
        // Other tags replace the whole line, shape included, while its attached list stays.
        properties_.Replace(index, split);
    } else {
        properties_.Append(split, false);
    }
}

int CStored::IndexOfProperty(std::string_view tag, std::string_view name) const {
    return properties_.IndexOf(tag, name);
}

int CStored::PropertyCount() const { return properties_.Count(); }

bool CStored::IsLineIndex(int index) const { return index >= 0 && index < properties_.Count(); }

std::string CStored::PropertyLine(int index) const {
    return IsLineIndex(index) ? properties_.Line(index) : std::string();
}

std::string CStored::PropertyTag(int index) const {
    return IsLineIndex(index) ? std::string(properties_.Tag(index)) : std::string();
}

std::string CStored::PropertyName(int index) const {
    return IsLineIndex(index) ? std::string(properties_.Name(index)) : std::string();
}

std::string CStored::PropertyContent(int index) const {
    return IsLineIndex(index) ? properties_.Content(index) : std::string();
}

std::string CStored::PropertyFormat(int index) const {
    return IsLineIndex(index) ? properties_.AttributeOf(index, "FORMAT") : std::string();
}

std::string CStored::PropertyContentByName(std::string_view tag, std::string_view name) const {
    const int index = properties_.IndexOf(tag, name);
    return index >= 0 ? properties_.Content(index) : std::string();
}

CAttachedList* CStored::ListOf(std::string_view tag, std::string_view name) const {
    const int index = properties_.IndexOf(tag, name);
    return index >= 0 ? properties_.List(index) : nullptr;
}

}  // namespace vantaro
