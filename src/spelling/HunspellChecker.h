#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "routines/AcceptedWords.h"
#include "routines/Platform.h"

class Hunspell;

namespace vantaro {

// Spelling through a Hunspell dictionary of the system, with a personal word list kept in a file
// of one word per line and words accepted for the run. Words are ISO-8859-1, as the store's text
// is; a dictionary in UTF-8 is spoken to in UTF-8. The dictionary is read when it is first
// needed, so a run that never checks a word never waits for it. Without a dictionary, or with
// one that cannot be read (which would call every word misspelt), every word is known. The
// personal and ignored words follow AcceptedWords' rule of letter case.
class HunspellChecker final : public Spelling {
public:
    // The dictionary of the language ("en_GB") from the first folder that has its .aff and .dic
    // files; the personal list from its file when there is one.
    HunspellChecker(std::string language, std::vector<std::string> folders, std::string personalListPath);
    ~HunspellChecker() override;
    HunspellChecker(const HunspellChecker&) = delete;
    HunspellChecker& operator=(const HunspellChecker&) = delete;

    // The folders a system keeps its dictionaries in.
    static std::vector<std::string> SystemFolders();

    // Whether a dictionary was found and read.
    bool HasDictionary() const;
    bool IsKnown(std::string_view word) const override;
    // Up to eight words the dictionary offers instead, those it cannot write in ISO-8859-1 left out.
    std::vector<std::string> Suggestions(std::string_view word) const override;
    // For ever: appended to the personal list's file (still known for this run when the file
    // cannot be written); else for the rest of this run.
    void Accept(std::string_view word, bool forEver) override;
    // Without a dictionary, once: that spelling is not checked and where a dictionary comes from.
    std::string TakeNotice() override;
    std::string Unchecked() const override;
    bool AddToPersonalList(std::string_view word);
    void Ignore(std::string_view word);

private:
    void Load() const;
    bool ReadsItsOwnWords(const std::string& wordsPath) const;
    std::string ToDictionary(std::string_view word) const;

    std::string language_;
    std::vector<std::string> folders_;
    std::string personalListPath_;
    mutable bool loaded_ = false;
    bool told_ = false;
    mutable std::unique_ptr<Hunspell> dictionary_;
    mutable std::string unreadable_;  // the dictionary found but not read, by its words' path
    mutable bool utf8_ = false;
    mutable AcceptedWords accepted_;  // personal and ignored words
};

}  // namespace vantaro
