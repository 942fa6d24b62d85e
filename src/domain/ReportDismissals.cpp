/*
 * Keeps the keys of dismissed findings in the user's settings as one string of keys separated by
 * spaces. The constructor reads that string once, and each Add writes it out again in full. keys_
 * holds the keys in the order they were added, so the oldest can be dropped first, and kept_ holds
 * the same keys so Contains needs no scan.
 */
#include "domain/ReportDismissals.h"

#include <cstdint>
#include <cstdio>

#include "domain/ReportCheck.h"
#include "domain/People.h"
#include "routines/AppInfo.h"
#include "routines/SettingsStore.h"

namespace vantaro {
namespace {

constexpr const char* kValueName = "Dismissed";

// FNV-1a: the same key in every run and build, as a key kept in settings must be.
class KeyHash {
public:
    void Add(std::string_view part) {
        for (const char c : part) Mix(static_cast<unsigned char>(c));
        Mix(0);  // parts apart: "ab" + "c" is not "a" + "bc"
    }
    std::string Hex() const {
        char text[17];
        // Sixteen zero-padded hex digits cover all 64 bits of the hash; the buffer has one more
        // byte for the terminator.
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

private:
    void Mix(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211ULL;
    }
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

ReportDismissals::ReportDismissals(SettingsStore& settings) : settings_(settings) {
    // A missing value reads as an empty string, which gives no keys.
    const std::string stored = settings_.ReadString(SettingsKey(), kValueName).value_or(std::string());
    // Empty runs between two spaces are skipped, and a repeated key is kept once, in its first
    // place: "a b  a" gives a, b.
    for (std::size_t at = 0; at < stored.size();) {
        std::size_t end = stored.find(' ', at);
        if (end == std::string::npos) end = stored.size();
        if (end > at && kept_.insert(stored.substr(at, end - at)).second) keys_.push_back(stored.substr(at, end - at));
        at = end + 1;
    }
}

std::string ReportDismissals::SettingsKey() {
    return "\\Software\\" + OrganisationName() + "\\" + ApplicationTitle() + "\\Report Check\\";
}

std::string ReportDismissals::KeyOf(const ReportFinding& finding, std::string_view text) {
    KeyHash hash;
    hash.Add(finding.pupil ? finding.pupil->GetAttributeText("FIRST_NAME") + " " + finding.pupil->GetAttributeText("LAST_NAME")
                           : std::string());
    hash.Add(finding.heading);
    // The kind goes in as its number in ReportFault, so reordering that enum changes every key and
    // drops earlier dismissals.
    hash.Add(std::to_string(static_cast<int>(finding.fault)));
    hash.Add(finding.found);
    hash.Add(std::to_string(finding.position));
    hash.Add(text);
    return hash.Hex();
}

bool ReportDismissals::Contains(const std::string& key) const { return kept_.contains(key); }

void ReportDismissals::Add(const std::string& key) {
    if (key.empty() || Contains(key)) return;
    keys_.push_back(key);
    kept_.insert(key);
    // Past kMostKept the oldest keys leave both containers: with 5001 keys the first one goes.
    if (keys_.size() > kMostKept) {
        const auto oldest = keys_.end() - kMostKept;
        for (auto it = keys_.begin(); it != oldest; ++it) kept_.erase(*it);
        keys_.erase(keys_.begin(), oldest);
    }
    std::string stored;
    // Joined with single spaces, the form the constructor splits on.
    for (const std::string& kept : keys_) stored += (stored.empty() ? "" : " ") + kept;
    settings_.CreateKey(SettingsKey());
    settings_.WriteString(SettingsKey(), kValueName, stored);
}

}  // namespace vantaro
