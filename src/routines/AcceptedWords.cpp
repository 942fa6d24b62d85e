/*
 * Keeps accepted words grouped under their small-letter form, each group holding every distinct
 * spelling added, so Contains finds a word's group with one lookup and then tests its spellings
 * with Matches.
 */
#include "routines/AcceptedWords.h"

#include <algorithm>

#include "routines/TextBasics.h"

namespace vantaro {

bool AcceptedWords::Matches(std::string_view accepted, std::string_view word) {
    if (word == accepted) return true;
    const std::string small = LowerCase(word);
    if (small != LowerCase(accepted)) return false;
    // Same letters but a different case: an accepted word in small letters takes any case, and a
    // name also takes its all-capital form.
    return LowerCase(accepted) == accepted || UpperCase(word) == word;
}

void AcceptedWords::Add(std::string_view word) {
    if (word.empty()) return;
    std::vector<std::string>& forms = byLetters_[LowerCase(word)];
    if (std::find(forms.begin(), forms.end(), word) == forms.end()) forms.emplace_back(word);
}

bool AcceptedWords::Contains(std::string_view word) const {
    const auto found = byLetters_.find(LowerCase(word));
    if (found == byLetters_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [word](const std::string& accepted) { return Matches(accepted, word); });
}

}  // namespace vantaro
