#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/CRovanFactory.h"
#include "factory/DataStoreWriter.h"

namespace vantaro::test {

// Everything undo and redo must bring back: the text a save would write, and each object's
// whole image (every line, empty ones too, its status), the trash, the hidden IDs and whether
// the year counts as changed.
struct StoreState {
    std::string text;
    std::vector<std::string> images;
    std::vector<std::int32_t> trash;
    std::string hidden;
    bool changed = false;

    bool operator==(const StoreState&) const = default;
};

// Where two states first differ, or empty when they do not.
inline std::string Difference(const StoreState& a, const StoreState& b) {
    if (a.images.size() != b.images.size())
        return std::to_string(a.images.size()) + " objects against " + std::to_string(b.images.size());
    for (std::size_t i = 0; i < a.images.size(); ++i)
        if (a.images[i] != b.images[i]) return "object " + a.images[i].substr(0, 60) + " | " + b.images[i].substr(0, 60);
    if (a.text != b.text) return "the store text";
    if (a.trash != b.trash) return "the trash";
    if (a.hidden != b.hidden) return "hidden " + a.hidden + " | " + b.hidden;
    if (a.changed != b.changed) return std::string("changed ") + (a.changed ? "yes" : "no") + " | " + (b.changed ? "yes" : "no");
    return {};
}

inline StoreState StateOf(CRovanFactory& factory) {
    StoreState state;
    state.text = BuildStoreText(factory.Objects(), factory.Root() ? factory.Root()->ID() : 0, factory.GetHiddenIDs());
    for (int i = 0; i < factory.Objects().Count(); ++i) {
        const CObjectImage image = factory.Objects().Item(i)->Image();
        state.images.push_back(std::to_string(image.id) + " " + image.className + " " +
                               std::to_string(static_cast<int>(image.status)) + (image.persisted ? " P " : " - ") +
                               image.lines);
    }
    for (int i = 0; i < factory.Trash().Count(); ++i) state.trash.push_back(factory.Trash().Item(i)->ID());
    state.hidden = factory.GetHiddenIDs();
    state.changed = factory.HasChanges();
    return state;
}

}  // namespace vantaro::test
