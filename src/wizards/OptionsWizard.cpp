/*
 * Shows factory settings as tick boxes and writes the ticks back. Each row of kOptions pairs a
 * question with a pointer to a bool member of CFactorySettings. ShowOptions reads each setting
 * through that pointer, and Apply writes the option's tick into the same member. Adding a setting
 * therefore takes one new row and no change to either method.
 */
#include "wizards/OptionsWizard.h"

#include <array>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "domain/CRovanFactory.h"
#include "factory/CFactory.h"

namespace vantaro {
namespace {

struct OptionRow {
    const char* title;
    const char* description;
    const char* option;
    // Pointer to a bool member, read and written as settings.*setting.
    bool CFactorySettings::*setting;
};

const std::array<OptionRow, 5> kOptions{{
    {"Click Response",
     "The Virtual forms respond to a single click, like web pages, not a double click like Windows forms",
     "Respond To Single Click", &CFactorySettings::SingleClick},
    {"Compress Data Store",
     "The Application compresses the data store to save disk space, this can be switched off if the data is to be "
     "imported into another program.",
     "Compress Data Store", &CFactorySettings::CompressDatastore},
    {"Annual Report Full Title",
     "The Annual Report has a title of the pupil name, \"Annual Report\" and the teacher printing the report. To "
     "have a simple title of the pupil's name, uncheck this option.",
     "Annual Report Full Title", &CFactorySettings::AnnualReportFullTitle},
    {"Flight Paths In Reports",
     "Each subject's report is followed by the pupil's flight paths in it: the initial, target and final gradings "
     "of each attainment, drawn as on the assessment window's Progress view, so parents see them on paper.",
     "Show Flight Paths", &CFactorySettings::AnnualReportFlightPaths},
    {"Spelling",
     "Misspelt words are underlined as you type, and Check Reports lists them. Words are checked against the "
     "computer's dictionary and your own word list.",
     "Check Spelling", &CFactorySettings::CheckSpelling},
}};

}  // namespace

std::vector<Wizard::PWidzardEvent> OptionsWizard::Steps() {
    return {[this] { ShowOptions(); }, [this] { Apply(); }};
}

void OptionsWizard::ShowOptions() {
    const CFactorySettings& settings = window_.Loaded().Settings();
    TFrameQuestionGrid& page = window_.Question();
    page.ResetQuestion();
    page.SetMultipleChoice(true);
    for (const OptionRow& row : kOptions)
        page.AddChoiceQuestion(row.title, row.description, settings.*row.setting, {row.option});
    page.Refresh(1);
}

void OptionsWizard::Apply() {
    CFactorySettings& settings = window_.Loaded().Settings();
    // Options are matched by their text, so the option strings in kOptions must all differ.
    for (const OptionRow& row : kOptions) settings.*row.setting = window_.Question().IsOptionChosen(row.option);
    // Applying options always leaves the simple view switched off, whatever it was before.
    settings.SimpleView = false;
    window_.Finish(true);
}

}  // namespace vantaro
