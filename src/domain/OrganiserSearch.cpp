/*
 * Scans every object in the store once and tests it against the rows of a per-organiser table.
 * Each row says which class to look at, which search flag enables it, which text to match, and
 * whether a hit stands for the object itself or for its parent plan. Each reported object appears
 * once, keyed by its display text or sort key, and the list is stably sorted by the caller's
 * order.
 */
#include "domain/OrganiserSearch.h"

#include <algorithm>
#include <span>
#include <unordered_set>

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "factory/CFactory.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

bool IsLive(const CStored* object) { return object && object->Status() != StoredStatus::Deleted; }

// One rule of the search: an object of className is tested only when flag is set in the search's
// flags.
struct Examined {
    const char* className;
    int flag;
    const char* attribute;  // the stored text tested; empty for the display text
    bool resultIsParent;
};

// Objectives, activities and outcomes lead to the plan above them. A lesson plan's own EVALUATION
// leads to the lesson plan itself.
constexpr Examined kPlanning[] = {{"CObjective", kSearchObjectives, "DESCRIPTION", true},
                                  {"CActivity", kSearchActivities, "DESCRIPTION", true},
                                  {"COutcome", kSearchOutcomes, "DESCRIPTION", true},
                                  {"CLessonPlan", kSearchEvaluations, "EVALUATION", false}};
constexpr Examined kAssessment[] = {{"CAssessment", kSearchPupilNames, "", false}};
constexpr Examined kReport[] = {{"CPupil", kSearchPupilNames, "", false}};

std::span<const Examined> ExaminedFor(SearchedOrganiser organiser) {
    switch (organiser) {
        case SearchedOrganiser::Planning: return kPlanning;
        case SearchedOrganiser::Assessment: return kAssessment;
        case SearchedOrganiser::Report: return kReport;
    }
    // Reached only for a value outside the enum. The empty span makes such a search return
    // nothing.
    return {};
}

}  // namespace

std::vector<SearchResult> SearchOrganisers(const CFactory& factory, const OrganiserSearch& search,
                                           const KeyOrder& order) {
    std::vector<SearchResult> results;
    std::unordered_set<const CStored*> listed;
    const CObjectStore& store = factory.Objects();
    for (int i = 0; i < store.Count(); ++i) {
        CStored* object = store.Item(i);
        if (!IsLive(object)) continue;
        for (const Examined& examined : ExaminedFor(search.organiser)) {
            if (!(search.flags & examined.flag) || object->ClassName() != examined.className) continue;
            // attribute is never null here. Its first character decides, so the empty string
            // selects the display text.
            const std::string text =
                *examined.attribute ? object->GetAttributeValue(examined.attribute) : object->DisplayText();
            if (!MatchKeywords(search.phrases, text, search.allRequired, search.caseSensitive)) continue;
            CStored* result = examined.resultIsParent ? object->GetRelation("PARENT") : object;
            // A parent that is missing, deleted or not a plan drops the hit, so an objective filed
            // under anything else yields no result.
            if (!IsLive(result) || (examined.resultIsParent && !dynamic_cast<CPlan*>(result))) continue;
            // The first hit on an object creates its entry. A plan matched through both an
            // objective and an activity is listed once, and the key is the same either way because
            // it comes from the result.
            if (listed.insert(result).second)
                results.push_back({search.organiser == SearchedOrganiser::Report ? result->DisplayText() : result->SortKey(),
                                   result});
        }
    }
    std::stable_sort(results.begin(), results.end(), [&order](const SearchResult& a, const SearchResult& b) {
        // Without an order, std::string's byte comparison decides. stable_sort keeps store order
        // among equal keys.
        return order ? order(a.key, b.key) < 0 : a.key < b.key;
    });
    return results;
}

}  // namespace vantaro
