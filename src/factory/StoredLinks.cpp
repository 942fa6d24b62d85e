/*
 * Keeps the named link lists of a stored object, each a vector of records from a source to a
 * target, with SetLink replacing the target of a source it already finds. Slots may be empty;
 * FindSlot and Links skip those, but LinkCount and LinkItem count them. Each change is written
 * back to the line text with WriteReferences and marked changed.
 */
#include <algorithm>

#include "factory/CStored.h"
#include "factory/StoredLines.h"

namespace vantaro {
namespace {

// The first non-empty slot whose source has the source's ID.
auto FindSlot(std::vector<std::unique_ptr<CLink>>& slots, const CStored* source) {
    // Sources match by ID, not by pointer, and source is dereferenced, so the callers reject a
    // null source before calling.
    return std::find_if(slots.begin(), slots.end(), [source](const std::unique_ptr<CLink>& link) {
        return link && link->Source() && link->Source()->ID() == source->ID();
    });
}

}  // namespace

int CStored::LinkCount(std::string_view name) const {
    const CAttachedList* list = ListOf(kLink, name);
    return list ? static_cast<int>(list->Links().size()) : 0;
}

CLink* CStored::LinkItem(std::string_view name, int index) const {
    const CAttachedList* list = ListOf(kLink, name);
    // The index counts empty slots too, and an empty slot also yields nullptr.
    if (!list || index < 0 || index >= static_cast<int>(list->Links().size())) return nullptr;
    return list->Links()[index].get();
}

std::vector<const CLink*> CStored::Links(std::string_view name) const {
    std::vector<const CLink*> links;
    if (const CAttachedList* list = ListOf(kLink, name)) {
        links.reserve(list->Links().size());
        for (const std::unique_ptr<CLink>& link : list->Links())
            if (link) links.push_back(link.get());
    }
    return links;
}

// Returns true when a new record was appended, and false when an existing source's target was
// replaced or the list or source is missing.
bool CStored::SetLink(std::string_view name, CStored* source, CStored* target) {
    BeforeChange();
    CAttachedList* list = ListOf(kLink, name);
    if (!list || !source) return false;
    auto& slots = list->Links();
    const auto slot = FindSlot(slots, source);
    const bool added = slot == slots.end();
    if (added) {
        slots.push_back(std::make_unique<CLink>(source, target));
    } else {
        (*slot)->SetTarget(target);
    }
    WriteReferences();
    MarkChanged();
    return added;
}

CStored* CStored::GetLinkTarget(std::string_view name, const CStored* source) const {
    CAttachedList* list = ListOf(kLink, name);
    if (!list || !source) return nullptr;
    const auto slot = FindSlot(list->Links(), source);
    return slot == list->Links().end() ? nullptr : (*slot)->Target();
}

// Only the first record for that source is erased, and WriteReferences and MarkChanged run even
// when nothing matched.
bool CStored::RemoveLink(std::string_view name, const CStored* source) {
    BeforeChange();
    CAttachedList* list = ListOf(kLink, name);
    if (!list || !source) return false;
    auto& slots = list->Links();
    const auto slot = FindSlot(slots, source);
    const bool removed = slot != slots.end();
    if (removed) slots.erase(slot);
    WriteReferences();
    MarkChanged();
    return removed;
}

}  // namespace vantaro
