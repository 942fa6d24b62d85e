#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "domain/WordChecker.h"

class Hunspell;

namespace vantaro {

// Spelling through a Hunspell dictionary of the system, with a personal word list kept in a file
// of one word per line and words ignored for the run. Words are ISO-8859-1, as the store's text
// is; a dictionary in UTF-8 is spoken to in UTF-8. Without a dictionary every word is known.
class HunspellChecker final : public WordChecker {
public:
    // The dictionary of the language ("en_GB") from the first folder that has its .aff and .dic
    // files; the personal list is read from its file when there is one.
    HunspellChecker(const std::string& language, const std::vector<std::string>& folders,
                    std::string personalListPath);
    ~HunspellChecker() override;
    HunspellChecker(const HunspellChecker&) = delete;
    HunspellChecker& operator=(const HunspellChecker&) = delete;

    // The folders a system keeps its dictionaries in.
    static std::vector<std::string> SystemFolders();

    bool HasDictionary() const { return dictionary_ != nullptr; }
    bool IsKnown(std::string_view word) const override;
    // Up to `most` words the dictionary offers instead, those it cannot write in ISO-8859-1 left out.
    std::vector<std::string> Suggestions(std::string_view word, int most = 8) const;
    // Known from now on, and in every later run: appended to the personal list's file. False when
    // the file cannot be written (the word is still known for this run).
    bool AddToPersonalList(std::string_view word);
    // Known for the rest of this run.
    void Ignore(std::string_view word);

private:
    std::string ToDictionary(std::string_view word) const;

    std::unique_ptr<Hunspell> dictionary_;
    bool utf8_ = false;
    std::string personalListPath_;
    std::unordered_set<std::string> accepted_;  // personal and ignored words
};

}  // namespace vantaro
