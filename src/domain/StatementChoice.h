#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "domain/StatementBank.h"
#include "domain/StatementCodes.h"

namespace vantaro {

class CStored;

// The band a pupil's attainment targets in an assessment suggest, among bands listed lowest
// first: the first when the gradings reached (the final one, else the initial one) are below the
// targets, the middle one when they meet them, the last when they pass them, and for several
// targets the band nearest the mean of theirs. A grading that names a band ("Expected") suggests
// that band. Gradings are read as levels with an optional sub-level ("3A" above "3B" above "3C"
// above "2A"). -1 when no target has gradings to compare.
int SuggestedBand(const CStored& assessment, const std::vector<std::string>& bands);

// The statements a bank offers for one report: those for its subject first, then those for any
// subject, each in the bank's order and already written for the pupil. Finding them again as the
// teacher types costs no writing: the texts are written once, when the finder is made.
class StatementFinder {
public:
    StatementFinder() = default;
    StatementFinder(const StatementBank& bank, std::string_view subject, const StatementWords& pupil);

    struct Offer {
        std::size_t index;  // in the bank
        std::string statement;  // with its codes
        std::string written;    // for the pupil
        std::string band;
    };
    const std::vector<Offer>& Offers() const { return offers_; }

    // The offers of the band (any band for an empty one; a statement without a band is in every
    // band) that hold every word of the filter, as written or in the statement's keywords,
    // without regard to letter case: their places among Offers(), at most `most` of them, and
    // in `more` how many others matched.
    std::vector<std::size_t> Matching(std::string_view filter, std::string_view band, std::size_t most,
                                      std::size_t* more = nullptr) const;

private:
    std::vector<Offer> offers_;
    std::vector<std::string> searched_;  // the words each offer is found by, in small letters
};

}  // namespace vantaro
