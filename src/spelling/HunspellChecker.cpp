/*
 * Checks spelling against a system Hunspell dictionary, extended by the words of a personal list
 * file and words accepted for the run. Nothing is read until the first call to HasDictionary,
 * IsKnown or Suggestions, which runs Load once. Load opens the dictionary from the first folder
 * holding both files, rejects it when it cannot recognise its own words, and then reads the
 * personal list. Words pass through ToDictionary on the way in and Utf8ToText on the way back when
 * the dictionary is UTF-8. When no dictionary is held, every word counts as known, and TakeNotice
 * reports this once.
 */
#include "spelling/HunspellChecker.h"

#include <hunspell.hxx>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "routines/CsvText.h"
#include "routines/SystemFiles.h"

namespace vantaro {
namespace {

// A word list longer than this is read no further.
constexpr std::size_t kMostPersonalListBytes = 16 * 1024 * 1024;
// A dictionary is taken as read when it knows one of the first words of its own word file.
constexpr std::size_t kSampleBytes = 64 * 1024;
constexpr int kSampleWords = 40;

// "en_GB" as Debian names its dictionary package: "en-gb".
std::string LowerDashed(std::string text) {
    // The char goes through unsigned char because passing tolower a negative char is undefined.
    for (char& c : text) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

HunspellChecker::HunspellChecker(std::string language, std::vector<std::string> folders, std::string personalListPath)
    : language_(std::move(language)), folders_(std::move(folders)), personalListPath_(std::move(personalListPath)) {}

// loaded_ is set before any work, so a missing or rejected dictionary is not searched for again on
// later calls.
void HunspellChecker::Load() const {
    if (loaded_) return;
    loaded_ = true;
    for (const std::string& folder : folders_) {
        // For the folder "/usr/share/hunspell" and the language "en_GB", base is
        // "/usr/share/hunspell/en_GB", giving "en_GB.aff" and "en_GB.dic".
        const std::string base = sys::PathText(sys::NativePath(folder) / language_);
        const std::string affix = base + ".aff", words = base + ".dic";
        if (!sys::FactsOf(affix).regular || !sys::FactsOf(words).regular) continue;
        dictionary_ = std::make_unique<Hunspell>(affix.c_str(), words.c_str());
        utf8_ = dictionary_->get_dict_encoding() == "UTF-8";
        // Either the affix file cannot be read, or the dictionary knows none of its sampled words;
        // in both cases it is dropped and its .dic path is kept for the notice.
        if (!sys::ReadStart(affix, 1) || !ReadsItsOwnWords(words)) {
            dictionary_.reset();
            unreadable_ = words;
        }
        // The first folder with both files decides, even when its dictionary is rejected, so later
        // folders are never tried.
        break;
    }
    // A missing or unreadable list gives an empty string, which adds no words.
    const std::string list = sys::ReadStart(personalListPath_, kMostPersonalListBytes).value_or(std::string());
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find('\n', at);
        if (end == std::string::npos) end = list.size();
        std::string word = list.substr(at, end - at);
        at = end + 1;
        // Files with CRLF line ends are handled: "colour\r\nfoo" gives "colour" and "foo", and
        // blank lines add nothing.
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (!word.empty()) accepted_.Add(word);
    }
}

// A dictionary whose files cannot be opened or make no sense loads empty and would call every
// word misspelt; one that knows none of the first words of its own list is such a one.
bool HunspellChecker::ReadsItsOwnWords(const std::string& wordsPath) const {
    // Called only from Load, right after dictionary_ is constructed, so dictionary_ is non-null
    // here.
    const std::optional<std::string> start = sys::ReadStart(wordsPath, kSampleBytes);
    if (!start) return false;
    int tried = 0;
    // A sample with no newline at all skips the loop and counts as unreadable.
    std::size_t at = start->find('\n');  // the first line holds the count of words
    while (at != std::string::npos && tried < kSampleWords) {
        const std::size_t begin = at + 1;
        at = start->find('\n', begin);
        if (at == std::string::npos) break;  // a line cut by the sample's end
        std::string word = start->substr(begin, at - begin);
        // Flags and fields follow the word, so "colour/MS" is tried as "colour".
        word = word.substr(0, word.find_first_of("/\t \r"));
        if (word.empty()) continue;
        ++tried;
        if (dictionary_->spell(word)) return true;
    }
    return false;
}

// Defined here, where Hunspell is a complete type, because the unique_ptr needs one to delete it.
HunspellChecker::~HunspellChecker() = default;

// The order matters, because Load takes the first folder that holds the language's two files.
std::vector<std::string> HunspellChecker::SystemFolders() {
    return {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell", "/usr/local/share/hunspell"};
}

std::string HunspellChecker::ToDictionary(std::string_view word) const {
    return utf8_ ? TextToUtf8(word) : std::string(word);
}

bool HunspellChecker::HasDictionary() const {
    Load();
    return dictionary_ != nullptr;
}

bool HunspellChecker::IsKnown(std::string_view word) const {
    Load();
    // Accepted words are checked before the dictionary. An empty word, or having no dictionary at
    // all, counts as known.
    if (!dictionary_ || word.empty() || accepted_.Contains(word)) return true;
    return dictionary_->spell(ToDictionary(word));
}

std::vector<std::string> HunspellChecker::Suggestions(std::string_view word) const {
    constexpr std::size_t kMost = 8;
    Load();
    std::vector<std::string> offered;
    if (!dictionary_) return offered;
    // The cap of eight counts only suggestions kept, so one that cannot be converted back is
    // dropped without using up a place.
    for (const std::string& suggestion : dictionary_->suggest(ToDictionary(word))) {
        if (offered.size() >= kMost) break;
        std::string text;
        if (!utf8_) offered.push_back(suggestion);
        else if (Utf8ToText(suggestion, text)) offered.push_back(text);
    }
    return offered;
}

// The word is accepted for this run first, so it stays known even if the file write fails.
bool HunspellChecker::AddToPersonalList(std::string_view word) {
    Ignore(word);
    const std::filesystem::path path = sys::NativePath(personalListPath_);
    if (path.has_parent_path()) sys::CreateFolders(sys::PathText(path.parent_path()));
    int fd = sys::OpenFile(personalListPath_, sys::OpenFor::Updating);
    // Updating fails when the file does not exist yet, so the file is then created.
    if (fd < 0) fd = sys::OpenFile(personalListPath_, sys::OpenFor::Creating);
    if (fd < 0) return false;
    // Seeking to the current size appends the word after the existing list.
    const bool written = sys::SeekFile(fd, sys::FactsOfOpen(fd).size) && sys::WriteAll(fd, std::string(word) + "\n") &&
                         sys::SyncFile(fd);
    // CloseFile is evaluated first, so an opened descriptor is closed even when the write failed.
    return sys::CloseFile(fd) && written;
}

void HunspellChecker::Ignore(std::string_view word) { accepted_.Add(word); }

// told_ is set only when a notice is returned, so a checker with a dictionary never uses up its
// single notice.
std::string HunspellChecker::TakeNotice() {
    if (told_) return {};
    std::string notice = Unchecked();
    if (notice.empty()) return {};
    told_ = true;
    // For the language "en_GB" this gives "hunspell-en-gb".
    const std::string package = "hunspell-" + LowerDashed(language_);
    return notice + (unreadable_.empty() ? " Install one in /usr/share/hunspell (on Debian and Ubuntu the package " +
                                               package + ") and start the program again."
                                         : " Install it again (on Debian and Ubuntu the package " + package +
                                               ") and start the program again.");
}

std::string HunspellChecker::Unchecked() const {
    // This triggers Load, so the message reflects what Load actually found.
    if (HasDictionary()) return {};
    if (!unreadable_.empty())
        return "The " + language_ + " dictionary " + unreadable_ + " could not be read, so spelling is not checked.";
    return "No " + language_ + " dictionary was found on this computer, so spelling is not checked.";
}

void HunspellChecker::Accept(std::string_view word, bool forEver) {
    if (forEver) AddToPersonalList(word);
    else Ignore(word);
}

}  // namespace vantaro
