/*
 * Manages the named association and relation lists of a stored object: each entry in properties_
 * pairs a line's text content with an attached list of live references. List edits are followed by
 * WriteReferences, so the line text matches the list. SetAssociationIDs goes the other way: it
 * sets the text and resolves it into the lists. A relation's content holds a single ID, and
 * GetRelation reads that text rather than the list. Lookups on a name with no list return nullptr,
 * 0 or an empty vector.
 */
#include <algorithm>

#include "factory/CStored.h"
#include "factory/IDText.h"
#include "factory/StoredLines.h"
#include "routines/CharacterReferences.h"
#include "routines/Platform.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// The last position of an object in a member list, or -1.
int LastPosition(const std::vector<StoredRef>& members, const CStored* object) {
    // Searches from the end so the last of duplicate entries is found; in [A, B, A], object A
    // gives 2.
    for (int i = static_cast<int>(members.size()) - 1; i >= 0; --i) {
        if (members[i].Get() == object) return i;
    }
    return -1;
}

// A NAME is sorted when the filter is empty or names it: the NAME followed by a space occurs in
// the filter followed by a space. A plain substring test, so the tail of a listed name counts.
bool PassesFilter(std::string_view name, std::string_view filter) {
    // An empty name also passes. With filter "PUPILS TEACHERS", padded to "PUPILS TEACHERS ", the
    // name "TEACHERS" passes, while "TEACH" fails because "TEACH " does not occur.
    if (name.empty() || filter.empty()) return true;
    const std::string padded = std::string(filter) + " ";
    return padded.find(std::string(name) + " ") != std::string::npos;
}

void SortMembers(std::vector<StoredRef>& members) {
    std::vector<std::pair<std::string, StoredRef>> keyed;
    keyed.reserve(members.size());
    // Each sort key is computed once here rather than in every comparison.
    for (const StoredRef& member : members) keyed.emplace_back(member.Get()->SortKey(), member);
    // By character codes, as unsigned bytes compare: capitals sort before small letters.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return CharactersLess(a.first, b.first); });
    // The stable sort keeps members with equal keys in their old order, and the sorted references
    // are moved back into the same vector.
    for (std::size_t i = 0; i < keyed.size(); ++i) members[i] = std::move(keyed[i].second);
}

}  // namespace

int CStored::AssociationCount(std::string_view name) const {
    const CAttachedList* list = ListOf(kAssociation, name);
    return list ? static_cast<int>(list->Members().size()) : 0;
}

// A negative or past-the-end index yields nullptr rather than reading outside the list.
CStored* CStored::AssociationItem(std::string_view name, int index) const {
    const CAttachedList* list = ListOf(kAssociation, name);
    if (!list || index < 0) return nullptr;
    const auto& members = list->Members();
    return index < static_cast<int>(members.size()) ? members[index].Get() : nullptr;
}

std::vector<CStored*> CStored::AssociationItems(std::string_view name) const {
    std::vector<CStored*> items;
    if (const CAttachedList* list = ListOf(kAssociation, name)) {
        for (const StoredRef& member : list->Members()) items.push_back(member.Get());
    }
    return items;
}

// Returns true only when the object was appended. A null object or an unknown list name gives
// false, and so does an object already in the list, which returns before MarkChanged.
bool CStored::AddToAssociation(std::string_view name, CStored* object) {
    if (!object) return false;
    BeforeChange();
    CAttachedList* list = ListOf(kAssociation, name);
    if (list) {
        auto& members = list->Members();
        if (LastPosition(members, object) >= 0) return false;
        members.emplace_back(object);
        WriteReferences();
    }
    MarkChanged();
    return list != nullptr;
}

// Removes every entry that refers to object, not just the first, and tells whether any went;
// MarkChanged runs even when nothing was removed.
bool CStored::RemoveFromAssociation(std::string_view name, const CStored* object) {
    BeforeChange();
    CAttachedList* list = ListOf(kAssociation, name);
    bool removed = false;
    if (list) {
        removed = std::erase_if(list->Members(),
                                [object](const StoredRef& ref) { return ref.Get() == object; }) > 0;
        WriteReferences();
    }
    MarkChanged();
    return removed;
}

void CStored::ClearAssociation(std::string_view name) {
    BeforeChange();
    // Both the text and the list are cleared here, so no WriteReferences is needed to bring them
    // into line.
    const int index = properties_.IndexOf(kAssociation, name);
    if (index >= 0) {
        properties_.SetContent(index, "");
        if (CAttachedList* list = properties_.List(index)) list->Members().clear();
    }
    MarkChanged();
}

// The text is set first and the lists follow from it, because ResolveReferences rebuilds every
// reference list of the object from its text. An unknown name changes nothing but is still marked
// changed.
void CStored::SetAssociationIDs(std::string_view name, std::string_view ids) {
    BeforeChange();
    const int index = properties_.IndexOf(kAssociation, name);
    MarkChanged();
    if (index < 0) return;
    properties_.SetContent(index, ids);
    ResolveReferences();
}

// Display texts must match exactly, and the first member in list order wins.
CStored* CStored::FindInAssociation(std::string_view name, std::string_view text) const {
    const CAttachedList* list = ListOf(kAssociation, name);
    if (!list) return nullptr;
    for (const StoredRef& member : list->Members()) {
        if (member.Get()->DisplayText() == text) return member.Get();
    }
    return nullptr;
}

// In every association list holding both, the last entry of a goes to the position b last held
// before the move. [a, x, b] becomes [x, b, a] and [b, x, a] becomes [a, b, x], so a lands after b
// when moved down and before it when moved up.
void CStored::MoveInAssociations(const CStored* a, const CStored* b) {
    BeforeChange();
    for (int i = 0; i < properties_.Count(); ++i) {
        CAttachedList* list = properties_.List(i);
        if (!list || properties_.Tag(i) != kAssociation) continue;
        auto& members = list->Members();
        const int from = LastPosition(members, a);
        const int to = LastPosition(members, b);
        if (from < 0 || to < 0) continue;
        StoredRef moved = members[from];
        members.erase(members.begin() + from);
        members.insert(members.begin() + to, std::move(moved));
    }
    WriteReferences();
    MarkChanged();
}

void CStored::SortAssociations(std::string_view filter) {
    // There is no BeforeChange or MarkChanged here; WriteLine records the change itself, and only
    // when a line's text actually differs.
    BusyScope busy;
    for (int i = 0; i < properties_.Count(); ++i) {
        CAttachedList* list = properties_.List(i);
        if (!list || properties_.Tag(i) != kAssociation) continue;
        if (!PassesFilter(properties_.Name(i), filter)) continue;
        SortMembers(list->Members());
        // The text follows at once, so the lines always say what the lists hold.
        WriteLine(i);
    }
}

// Relations.

bool CStored::SetRelation(std::string_view name, CStored* object) {
    // The content holds the object's ID in decimal, or nothing for a null object, and the attached
    // list (when present) mirrors it with at most one member.
    BeforeChange();
    const int index = properties_.IndexOf(kRelation, name);
    if (index >= 0) {
        properties_.SetContent(index, object ? std::to_string(object->ID()) : std::string());
        if (CAttachedList* list = properties_.List(index)) {
            auto& members = list->Members();
            members.clear();
            if (object) members.emplace_back(object);
        }
    }
    MarkChanged();
    return index >= 0;
}

CStored* CStored::GetRelation(std::string_view name) const {
    const int index = properties_.IndexOf(kRelation, name);
    if (index < 0) return nullptr;
    const std::string content = properties_.Content(index);
    if (content.empty()) return nullptr;
    // The content is parsed as an ID and looked up, so text that does not parse gives nullptr.
    const auto id = TryIDFromText(content);
    return id ? FindByID(*id) : nullptr;
}

// The parent is the relation named kParent.
CStored* CStored::GetParent() const { return GetRelation(kParent); }

}  // namespace vantaro
