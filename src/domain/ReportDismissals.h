#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vantaro {

class SettingsStore;
struct ReportFinding;

// Findings the teacher has said are not slips ("Not a slip"). A finding is dismissed for the text
// it was found in: its key is made from the pupil, the heading, the kind, what was found, where,
// and the whole text, so a dismissal holds while that text is unchanged and falls away once it is
// edited. The keys live in the user's settings, not in the data store: dismissing changes nothing
// in the year (no unsaved change, no step to undo, nothing another version of the file must
// read), and holds through saving, renaming and copying the file on this computer.
class ReportDismissals {
public:
    // The most keys kept; the oldest go first.
    static constexpr std::size_t kMostKept = 5000;

    explicit ReportDismissals(SettingsStore& settings);

    // The key of a finding in the text it was found in.
    static std::string KeyOf(const ReportFinding& finding, std::string_view text);

    bool Contains(const std::string& key) const;
    // Dismisses and writes the keys to the settings at once.
    void Add(const std::string& key);

private:
    static std::string SettingsKey();

    SettingsStore& settings_;
    std::vector<std::string> keys_;  // oldest first
    std::unordered_set<std::string> kept_;
};

}  // namespace vantaro
