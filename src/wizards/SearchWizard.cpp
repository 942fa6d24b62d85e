/*
 * Searches the organisers of the loaded store for phrases and opens the pages found.
 * ChooseOrganiser offers the three organisers. AskForPhrases records the choice in search_ and
 * asks for phrases, options and the parts to search. ShowResults fills the rest of search_, runs
 * SearchOrganisers with an alphabetical order from the user's locale, and lists the hits.
 * OpenChosen groups the ticked hits by class and opens one data window per class once the wizard
 * has closed. search_ is the state carried from step to step.
 */
#include "wizards/SearchWizard.h"

#include <QCollator>
#include <QLocale>
#include <QTimer>

#include <array>
#include <map>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "domain/CRovanFactory.h"
#include "domain/Plans.h"
#include "factory/CFactory.h"
#include "grid/CellText.h"
#include "routines/CsvText.h"
#include "routines/TextBasics.h"
#include "windows/main/TFormMain.h"

namespace vantaro {
namespace {

// The order must match SearchedOrganiser, since an index here is cast to that enum.
constexpr std::array<const char*, 3> kOrganisers{"Planning Organiser", "Assessment Organiser", "Report Organiser"};
constexpr const char* kAllPhrases = "Must Contain All The Phrases";
constexpr const char* kCaseSensitive = "Case Sensitive";

struct Part {
    const char* option;
    int flag;
};
// Each ticked part's flag bit is ORed into search_.flags.
constexpr std::array<Part, 4> kPlanParts{{{"Objectives", kSearchObjectives},
                                          {"Activities", kSearchActivities},
                                          {"Outcomes", kSearchOutcomes},
                                          {"Evaluations", kSearchEvaluations}}};
constexpr Part kPupilNames{"Pupil Names", kSearchPupilNames};

std::vector<Part> PartsOf(SearchedOrganiser organiser) {
    // Planning offers the four plan parts; the assessment and report organisers offer only pupil
    // names.
    if (organiser == SearchedOrganiser::Planning) return {kPlanParts.begin(), kPlanParts.end()};
    return {kPupilNames};
}

// The teacher's alphabetical order: accents and letter case count only between texts that are
// otherwise the same ("adam, Bob, Émile, zoe, Zoe"). The user's locale gives the alphabet; a
// machine that names none (the C locale orders by character codes) gets British English, the
// program's own.
QCollator TeachersCollator() {
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    // Numeric mode is off, so digits compare as characters: "Set 10" sorts before "Set 2".
    collator.setNumericMode(false);
    return collator;
}

// The lines of the answer, each a phrase; blank lines are none.
std::vector<std::string> Phrases(const std::string& text) {
    std::vector<std::string> phrases;
    for (std::string_view line : SplitTextLines(text))
        if (!TrimView(line).empty()) phrases.push_back(Trim(line));
    return phrases;
}

}  // namespace

std::vector<Wizard::PWidzardEvent> SearchWizard::Steps() {
    return {[this] { ChooseOrganiser(); }, [this] { AskForPhrases(); }, [this] { ShowResults(); },
            [this] { OpenChosen(); }};
}

void SearchWizard::ChooseOrganiser() {
    TFrameQuestionGrid& page = window_.Question();
    page.ResetQuestion();
    page.SetMultipleChoice(false);
    page.AddChoiceQuestion("Search For Items Within", "", false, {kOrganisers.begin(), kOrganisers.end()});
    page.Refresh(1);
}

void SearchWizard::AskForPhrases() {
    TFrameQuestionGrid& page = window_.Question();
    int chosen = -1;
    // Scanned from last to first, so the lowest chosen index wins if more than one is chosen.
    for (int i = static_cast<int>(kOrganisers.size()) - 1; i >= 0; --i)
        if (page.IsOptionChosen(kOrganisers[i])) chosen = i;
    // With nothing chosen, the teacher returns to the first page.
    if (chosen < 0) return window_.StartAgain();
    search_.organiser = static_cast<SearchedOrganiser>(chosen);
    const std::string name = std::string(kOrganisers[chosen]);
    page.ResetQuestion();
    page.SetMultipleChoice(true);
    page.AddQuestion("Search The " + name + " For Pages Containing The Following Words Or Phrases",
                     "Words entered on the same line are treated as a single phrase", "", "");
    // These two options belong to the phrase question and are read back by their text in
    // ShowResults.
    page.AddOption(kAllPhrases, false);
    page.AddOption(kCaseSensitive, false);
    std::vector<std::string> parts;
    for (const Part& part : PartsOf(search_.organiser)) parts.emplace_back(part.option);
    page.AddChoiceQuestion("Search The Following", "", true, parts);
    page.Refresh(1);
}

void SearchWizard::ShowResults() {
    TFrameQuestionGrid& page = window_.Question();
    search_.phrases = Phrases(page.Answer());
    // Reset each time, so returning to this page does not keep parts from an earlier search.
    search_.flags = 0;
    for (const Part& part : PartsOf(search_.organiser))
        if (page.IsOptionChosen(part.option)) search_.flags |= part.flag;
    search_.allRequired = page.IsOptionChosen(kAllPhrases);
    search_.caseSensitive = page.IsOptionChosen(kCaseSensitive);
    QCollator collator = TeachersCollator();
    // The comparer returns QCollator::compare's int, which is negative, zero or positive.
    const KeyOrder alphabetical = [&collator](const std::string& a, const std::string& b) {
        return collator.compare(FromStoredText(a), FromStoredText(b));
    };
    const std::vector<SearchResult> results =
        SearchOrganisers(window_.Loaded(), search_, alphabetical);

    page.ResetQuestion();
    page.SetMultipleChoice(true);
    page.AddChoiceQuestion("Search Has Found The Following " + std::to_string(results.size()) + " Items",
                           "Selected items will be opened", false, {});
    for (const SearchResult& result : results)
        page.AddOption(dynamic_cast<CLessonPlan*>(result.object) ? result.object->DisplayText() : result.key, true,
                       result.object);
    page.Refresh(1);
}

// Plans of one class share a window, so each class of plan found gets one.
void SearchWizard::OpenChosen() {
    TFrameQuestionGrid& page = window_.Question();
    // The map sorts class names, so classOrder keeps the classes in the order they were first
    // ticked.
    std::map<std::string, std::vector<CStored*>> byClass;
    std::vector<std::string> classOrder;
    for (int option = 0; option < page.OptionCount(); ++option) {
        CStored* object = page.OptionTicked(option) ? page.OptionTarget(option) : nullptr;
        if (!object) continue;
        auto& objects = byClass[object->ClassName()];
        if (objects.empty()) classOrder.push_back(object->ClassName());
        objects.push_back(object);
    }
    // With nothing ticked, the wizard ends with false.
    if (classOrder.empty()) return window_.Finish(false);
    // Each organiser opens its own kind of data window.
    const DataWindowKind kind = search_.organiser == SearchedOrganiser::Planning     ? DataWindowKind::Plans
                                : search_.organiser == SearchedOrganiser::Assessment ? DataWindowKind::Assessments
                                                                                     : DataWindowKind::Reports;
    // The windows open once the wizard has closed, not inside its modal run.
    std::vector<std::vector<StoredRef>> lists;
    for (const std::string& className : classOrder) {
        std::vector<StoredRef>& list = lists.emplace_back();
        // The delayed call holds StoredRefs and skips any whose Get() is null by the time it runs.
        for (CStored* object : byClass[className]) list.emplace_back(object);
    }
    // A zero-delay single shot runs from the event loop after the modal run returns; with main_ as
    // context, the call is dropped if that window is destroyed first.
    QTimer::singleShot(0, &main_, [&main = main_, kind, lists] {
        for (const std::vector<StoredRef>& list : lists) {
            std::vector<CStored*> objects;
            for (const StoredRef& object : list)
                if (object.Get()) objects.push_back(object.Get());
            if (!objects.empty()) main.OpenDataWindow(kind, objects);
        }
    });
    window_.Finish(true);
}

}  // namespace vantaro
