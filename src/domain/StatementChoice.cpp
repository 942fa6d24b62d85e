/*
 * Suggests a report band from an assessment's attainment targets, and finds bank statements for a
 * report as the teacher filters them. SuggestedBand asks BandOfTarget for each shown target's band
 * index and rounds the mean. StatementFinder renders every fitting statement once. It keeps each
 * offer's lower-case searchable text in searched_ at the offer's own index, so Matching only scans
 * those strings.
 */
#include "domain/StatementChoice.h"

#include <cmath>
#include <optional>

#include "domain/StoredAccess.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// GradingValue places C at 0, B at 1 and A at 2 within each level's three values.
constexpr int kSubLevels = 3;  // C, B, A

// A grading as a number on one scale: level 3 sub-level A is above 3B, 3C and every level 2.
std::optional<int> GradingValue(std::string_view grading) {
    const std::string_view text = TrimView(grading);
    std::size_t digits = 0;
    int level = 0;
    // At most three digits form the level, so "1234" leaves "4", which is no sub-level, and the
    // grading has no value.
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 3)
        level = level * 10 + (text[digits++] - '0');
    if (digits == 0) return std::nullopt;
    const std::string_view rest = TrimView(text.substr(digits));
    // A bare level counts as its B. "3" gives 3*3+1 = 10, the same as "3B" and between "3C" (9)
    // and "3A" (11).
    if (rest.empty()) return level * kSubLevels + 1;
    if (rest.size() != 1) return std::nullopt;
    const char sub = UpperChar(rest.front());
    if (sub < 'A' || sub > 'C') return std::nullopt;
    return level * kSubLevels + ('C' - sub);
}

int BandNamed(std::string_view grading, const std::vector<std::string>& bands) {
    const std::string name = UpperCase(Trim(grading));
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (!name.empty() && UpperCase(bands[i]) == name) return static_cast<int>(i);
    return -1;
}

// The band a target suggests, or -1.
int BandOfTarget(const CStored& target, const std::vector<std::string>& bands) {
    const std::string final = target.GetAttributeValue("FINAL_GRADING");
    // The final grading wins unless it is blank, in which case the initial one is used.
    const std::string reached = Trim(final).empty() ? target.GetAttributeValue("INITIAL_GRADING") : final;
    if (const int named = BandNamed(reached, bands); named >= 0) return named;
    const std::optional<int> got = GradingValue(reached);
    const std::optional<int> wanted = GradingValue(target.GetAttributeValue("TARGET_GRADING"));
    if (!got || !wanted) return -1;
    const int last = static_cast<int>(bands.size()) - 1;
    // With three bands, reached "3A" (11) against target "3B" (10) gives band 2. Equal gradings
    // give size / 2, which is 1 for two or three bands.
    if (*got < *wanted) return 0;
    return *got == *wanted ? static_cast<int>(bands.size()) / 2 : last;
}

void AppendSearched(std::string& searched, std::string_view text) {
    // The newline keeps a filter word from matching across the end of one text and the start of
    // the next.
    searched += LowerCase(text);
    searched += '\n';
}

}  // namespace

int SuggestedBand(const CStored& assessment, const std::vector<std::string>& bands) {
    if (bands.empty()) return -1;
    double sum = 0;
    int count = 0;
    for (const CStored* target : ShownMembers<CStored>(assessment, "ATTAINMENT_TARGETS")) {
        const int band = BandOfTarget(*target, bands);
        if (band < 0) continue;
        sum += band;
        ++count;
    }
    // Targets suggesting no band stay out of the mean. lround rounds halves away from zero, so
    // bands 0 and 1 give 1.
    return count == 0 ? -1 : static_cast<int>(std::lround(sum / count));
}

StatementFinder::StatementFinder(const StatementBank& bank, std::string_view subject, const StatementWords& pupil) {
    // Statements of another subject are taken in neither pass. offers_ and searched_ grow
    // together, so one index names the same offer in both.
    for (const bool forSubject : {true, false}) {
        for (std::size_t i = 0; i < bank.Size(); ++i) {
            const BankStatement& statement = bank.At(i);
            const bool anySubject = statement.subject.empty();
            if (forSubject ? anySubject || !SameSubject(statement.subject, subject) : !anySubject) continue;
            Offer offer{i, statement.text, RenderStatement(statement.text, pupil), statement.band};
            std::string searched;
            AppendSearched(searched, offer.written);
            for (const std::string& keyword : statement.keywords) AppendSearched(searched, keyword);
            offers_.push_back(std::move(offer));
            searched_.push_back(std::move(searched));
        }
    }
}

std::vector<std::size_t> StatementFinder::Matching(std::string_view filter, std::string_view band, std::size_t most,
                                                   std::size_t* more) const {
    std::vector<std::string> words;
    const std::string lower = LowerCase(filter);
    for (std::size_t at = 0; at < lower.size();) {
        // After the last space find gives npos, which min turns into the end. Runs of spaces make
        // empty words, which are skipped, so a blank filter matches every offer of the band.
        const std::size_t end = std::min(lower.find(' ', at), lower.size());
        if (end > at) words.push_back(lower.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::size_t> found;
    std::size_t others = 0;
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        const std::string& offerBand = offers_[i].band;
        if (!band.empty() && !offerBand.empty() && offerBand != band) continue;
        bool all = true;
        for (const std::string& word : words) all = all && searched_[i].find(word) != std::string::npos;
        if (!all) continue;
        // Matches past `most` are still counted for `more`; with most 0, every match is counted
        // there.
        if (found.size() < most) found.push_back(i);
        else ++others;
    }
    if (more) *more = others;
    return found;
}

}  // namespace vantaro
