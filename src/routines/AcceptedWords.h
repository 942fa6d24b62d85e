#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantaro {

// Words accepted beside a dictionary (the year's names, the teacher's own and ignored words),
// matched by one rule wherever a word is checked: a word written with a capital is a name and
// keeps its capitals ("McKay" accepts "McKay" and "MCKAY", never "mckay" or "Mckay"); a word in
// small letters is an ordinary word and is accepted in any case ("zeph", "Zeph", "ZEPH").
class AcceptedWords {
public:
    void Add(std::string_view word);
    bool Contains(std::string_view word) const;
    bool Empty() const { return byLetters_.empty(); }

    // Whether `word` as written is the accepted word `accepted`, by the rule above.
    static bool Matches(std::string_view accepted, std::string_view word);

private:
    std::unordered_map<std::string, std::vector<std::string>> byLetters_;  // small letters: as added
};

}  // namespace vantaro
