/*
 * Lets the teacher edit one of the loaded year's lists in the property grid. ChooseList offers the
 * list names from kLists as a single choice. ShowList maps the chosen name to its association. It
 * then gives the property page an exclusion string of every other association in
 * kYearAssociations, plus the year's attributes, so that association is the one list left to edit.
 * The third step finishes.
 */
#include "wizards/FileDataWizard.h"

#include <array>
#include <string_view>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "domain/CRovanFactory.h"
#include "factory/CFactory.h"

namespace vantaro {
namespace {

struct ListChoice {
    const char* option;
    std::string_view association;
};

// option is the text shown and looked up on the choice page; association is the name kept off the
// exclusion string.
constexpr std::array<ListChoice, 5> kLists{{{"Forms", "FORMS"},
                                            {"Staff", "STAFF"},
                                            {"Objective Categories", "OBJECTIVE_CATEGORIES"},
                                            {"Activity Categories", "ACTIVITY_CATEGORIES"},
                                            {"Note Categories", "NOTE_CATEGORIES"}}};

// Every association named here except the chosen one is put on the property page's exclusion
// string.
constexpr std::array<std::string_view, 14> kYearAssociations{
    "TERMS", "FORMS", "SUBJECTS", "STAFF", "CURRICULUMS", "PUPILS", "TUTOR_STATEMENTS", "OBJECTIVE_CATEGORIES",
    "ACTIVITY_CATEGORIES", "NOTE_CATEGORIES", "APTITUDES", "GENDERS", "TEACHING_DAYS", "DURATIONS"};
// Space-separated, like the association names joined before it.
constexpr std::string_view kYearAttributes =
    "ACADEMIC_YEAR_START_DATE ACADEMIC_YEAR_END_DATE SCHOOL_NAME SCHOOL_CONTACT_DETAILS TUTOR_NAME ";

}  // namespace

std::vector<Wizard::PWidzardEvent> FileDataWizard::Steps() {
    return {[this] { ChooseList(); }, [this] { ShowList(); }, [this] { window_.Finish(true); }};
}

void FileDataWizard::ChooseList() {
    window_.ShowOnly(window_.Question());
    TFrameQuestionGrid& page = window_.Question();
    page.ResetQuestion();
    page.SetMultipleChoice(false);
    std::vector<std::string> options;
    for (const ListChoice& list : kLists) options.emplace_back(list.option);
    page.AddChoiceQuestion("File Data",
                           "The form has several types of item that are used throughout the application, please "
                           "select one to edit.",
                           false, options);
    page.Refresh(1);
}

// The property page shows the year with every other list and the year's own attributes left out.
void FileDataWizard::ShowList() {
    std::string_view chosen;
    for (const ListChoice& list : kLists)
        if (chosen.empty() && window_.Question().IsOptionChosen(list.option)) chosen = list.association;
    std::string hidden;
    // With no list chosen, the exclusion string stays empty and nothing is excluded.
    if (!chosen.empty()) {
        for (std::string_view association : kYearAssociations)
            if (association != chosen) hidden.append(association).append(" ");
        hidden.append(kYearAttributes);
    }
    TFramePropertyGrid& page = window_.Property();
    window_.ShowOnly(page);
    page.SetObject(window_.Loaded().Root());
    page.SetKinds("ATTRIBUTE ASSOCATION");
    page.SetExclusions(hidden);
    page.Refresh(0);
}

}  // namespace vantaro
