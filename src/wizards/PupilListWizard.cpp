/*
 * Imports pupils and their forms from a separated-values file in four steps. ChooseFile asks for
 * the file and whether it has a header. ChooseLines reads the file, finds its format into format_,
 * parses the lines into offered_, and lists them with unreadable ones unticked.
 * ChooseFormsAndPupils builds the ticked lines as new forms and pupils in the scratch store, drops
 * those the loaded year already has, and lists the rest. Import copies the ticked objects into the
 * loaded year and clears the scratch store. fileName_ keeps the file name only when a failed or
 * cancelled read sends the teacher back.
 */
#include "wizards/PupilListWizard.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "controllers/progress/TFormProgress.h"
#include "domain/CRovanFactory.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "grid/CellText.h"
#include "grid/LocalPath.h"
#include "routines/CsvText.h"
#include "routines/Errors.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"
#include "routines/Words.h"

namespace vantaro {
namespace {

constexpr const char* kHeaderOption = "Contains Header Information";
// How many lines a summary message lists before saying how many more.
constexpr std::size_t kProblemsListed = 10;
constexpr const char* kReadingCaption = "Reading The Pupil List";
constexpr const char* kSortingCaption = "Finding The New Forms And Pupils";
constexpr const char* kImportingCaption = "Importing The Pupils";

// A line as the lines' page shows it: the tabs between the fields of a tab-separated file as
// gaps of blanks, and the line breaks a quoted field took in as blanks.
std::string ShownLine(const std::string& line) {
    constexpr std::string_view kTabGap = "   ";
    std::string shown;
    for (const char c : line) {
        // e.g. "Ann\tLee" is shown as "Ann   Lee".
        if (c == '\t') shown += kTabGap;
        else shown += c == '\n' ? ' ' : c;
    }
    return shown;
}

constexpr std::string_view kProblemGap = "      ";

// The lines the teacher should look at before the import, in line order: the records that cannot
// be read as pupils, with why, and the lines read in another encoding than most of the file.
std::vector<std::string> LinesToCheck(const std::vector<PupilListRecord>& records, const TextFileLines& file) {
    std::vector<std::pair<int, std::string>> notes;
    for (const PupilListRecord& record : records)
        if (!record.problem.empty()) notes.emplace_back(record.line.number, RecordPlace(record) + ": " + record.problem);
    // The note names the minority encoding, which is the opposite of the one most of the file
    // used.
    const std::string other = file.utf8 ? "it is not UTF-8 like the rest of the file and was read as Western (ISO-8859-1)"
                                        : "it is UTF-8, unlike the rest of the file, and was read as such";
    for (const int line : file.otherEncodingLines) notes.emplace_back(line, "Line " + std::to_string(line) + ": " + other);
    // The stable sort keeps a record's problem ahead of an encoding note on the same line, since
    // records were added first.
    std::stable_sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    for (auto& [line, text] : notes) texts.push_back(std::move(text));
    return texts;
}

// The new pupils of the scratch year as page 3 offers them: each with its name, and its form's
// when another pupil offered has that name.
std::vector<std::pair<const CPupil*, std::string>> OfferedPupils(const CYear& scratch) {
    std::vector<std::pair<const CPupil*, std::string>> offered;
    std::unordered_map<std::string, int> named;
    for (const CPupil* pupil : MembersAs<CPupil>(scratch, "PUPILS")) {
        // Only pupils marked New are offered.
        if (pupil->Status() != StoredStatus::New) continue;
        offered.emplace_back(pupil, pupil->DisplayText());
        // Counts how many offered pupils share each shown name.
        ++named[offered.back().second];
    }
    for (auto& [pupil, text] : offered) {
        const CStored* form = pupil->GetRelation("FORM");
        // e.g. two pupils both shown as Sam Lee become "Sam Lee (4A)" and "Sam Lee (5B)"; a unique
        // name, or a pupil without a form, stays bare.
        if (form && named[text] > 1) text += " (" + form->DisplayText() + ")";
    }
    return offered;
}

// One message for many lines: the first few, then how many more.
void TellLines(const char* caption, const std::string& opening, const std::vector<std::string>& lines) {
    // An empty list shows no message at all.
    if (lines.empty()) return;
    Platform::Prompts().Ask(caption, opening + "\r\n" + ListedLines(lines, kProblemsListed, ""), MessageButtons::Close);
}

}  // namespace

std::vector<Wizard::PWidzardEvent> PupilListWizard::Steps() {
    return {[this] { ChooseFile(); }, [this] { ChooseLines(); }, [this] { ChooseFormsAndPupils(); },
            [this] { Import(); }};
}

void PupilListWizard::ChooseFile() {
    TFrameQuestionGrid& page = window_.Question();
    page.ResetQuestion();
    page.SetMultipleChoice(true);
    page.AddQuestion("Select A File To Open",
                     "The application can import CSV files with the following structure: First Name, Initial, "
                     "Last Name, DOB, Form. A Gender column (F or M, Female or Male, Girl or Boy) may come before "
                     "DOB; with a header line, the columns are found by their names in any order.",
                     "ActionFileOpen", fileName_);
    page.AddChoiceQuestion("Does the File contain header information",
                           "If the first line of your CSV file contains header information this will be skipped during "
                           "import",
                           false, {kHeaderOption});
    page.Refresh(1);
    // ChooseLines sets it again only when it sends the teacher back, so a normal run starts with
    // no name.
    fileName_.clear();  // kept only for a return from page 2
}

void PupilListWizard::ChooseLines() {
    TFrameQuestionGrid& page = window_.Question();
    const std::string fileName = page.Answer();
    const bool header = page.IsOptionChosen(kHeaderOption);
    TextFileLines file;
    try {
        // A file that cannot be read throws EVantaro, and the teacher goes back to page 1 with the
        // name kept.
        file = ReadTextFileLines(ToLocalPath(FromStoredText(fileName)));
    } catch (const EVantaro& error) {
        Platform::Prompts().Ask("Pupil List Not Read", error.what(), MessageButtons::Close);
        fileName_ = fileName;
        window_.StartAgain();
        return;
    }
    // The format is found once and kept in format_, because page 3 builds pupils with it.
    format_ = FindPupilListFormat(file.lines, header);
    std::vector<std::string> replaced;
    for (int line : file.replacedCharacterLines)
        replaced.push_back("Line " + std::to_string(line) + ": " + file.lines[line - 1]);
    TellLines("Characters Not Read",
              "Some characters of the file could not be read (the file is damaged there); check these pupils after "
              "the import:",
              replaced);

    {
        // The progress window lives only for this block, so it closes before the summary message
        // below.
        TFormProgress progress(kReadingCaption, true, &window_);
        offered_ = ReadPupilListRecords(file.lines, header, format_, &progress);
        // A cancelled read returns to page 1 with the file name kept.
        if (progress.Cancelled()) {
            fileName_ = fileName;
            return window_.StartAgain();
        }
    }
    TellLines("Check These Lines",
              "Lines that cannot be read as pupils as they stand are not ticked; tick one to import it all the same. "
              "Check the lines read in another encoding after the import:",
              LinesToCheck(offered_, file));

    page.ResetQuestion();
    page.SetMultipleChoice(true);
    page.AddChoiceQuestion("File Contents", "Selected records will be imported from the CSV file", false, {});
    // Options are added in the order of offered_, so option i on the next page is record i.
    for (const PupilListRecord& record : offered_) {
        std::string shown = ShownLine(record.line.text);
        if (!record.problem.empty()) shown.append(kProblemGap).append("(" + record.problem + ")");
        // Records with a problem start unticked but can be ticked to import anyway.
        page.AddOption(shown, record.problem.empty());
    }
    page.Refresh(1);
}

void PupilListWizard::ChooseFormsAndPupils() {
    TFrameQuestionGrid& page = window_.Question();
    std::vector<NumberedLine> chosen;
    // Option i maps to offered_[i]; the loop stops at the shorter of the two.
    for (int option = 0; option < page.OptionCount() && option < static_cast<int>(offered_.size()); ++option)
        if (page.OptionTicked(option)) chosen.push_back(offered_[option].line);
    // A new scratch data store is requested each time page 3 is built.
    CYear* scratch = window_.Scratch().NewDataStore(false);
    std::vector<std::string> problems;
    {
        // Stopped, it leaves the lines' page as it was and the scratch store empty.
        TFormProgress progress(kSortingCaption, true, &window_);
        problems = BuildScratchPupils(*scratch, chosen, format_, &progress);
        if (progress.Cancelled()) {
            window_.Scratch().Clear();
            return window_.StayOnPage();
        }
        // Without a loaded year, nothing is dropped and everything built is offered.
        if (const CYear* loaded = window_.Loaded().Year()) DropExistingFromScratch(*scratch, *loaded);
    }
    TellLines("Lines Not Read", "These lines of the file give no pupil, or not all of one:", problems);

    page.ResetQuestion();
    page.SetMultipleChoice(true);
    page.AddChoiceQuestion("Selected forms will be imported",
                           "Should forms already exists in your file, they will not appear in this list", false, {});
    for (const CForm* form : MembersAs<CForm>(*scratch, "FORMS"))
        if (form->Status() == StoredStatus::New) page.AddOption(form->DisplayText(), true, form);
    page.AddChoiceQuestion("Selected pupils will be imported",
                           "Pupils already in your file do not appear in this list", false, {});
    for (const auto& [pupil, text] : OfferedPupils(*scratch)) page.AddOption(text, true, pupil);
    // Nothing the file holds is left out without a word.
    if (!format_.unusedColumns.empty()) {
        std::string columns;
        // e.g. unused columns Email and Phone give "Email, Phone".
        for (const std::string& column : format_.unusedColumns) columns += (columns.empty() ? "" : ", ") + column;
        page.AddMessage("Columns Not Imported", "These columns of the file are not imported: " + columns + ".");
    }
    page.Refresh(1);
}

void PupilListWizard::Import() {
    TFrameQuestionGrid& page = window_.Question();
    CRovanFactory& scratch = window_.Scratch();
    std::vector<CStored*> chosen;
    for (int option = 0; option < page.OptionCount(); ++option) {
        if (!page.OptionTicked(option)) continue;
        // Ticked options are resolved by id in the scratch store; ids not found there are skipped.
        if (CStored* object = scratch.FindObject(page.OptionTargetId(option))) chosen.push_back(object);
    }
    // With no loaded year nothing is copied, but the scratch store is still cleared and the wizard
    // finishes.
    if (CYear* loaded = window_.Loaded().Year()) {
        TFormProgress progress(kImportingCaption, false, &window_);
        CopyChosenIntoYear(chosen, *loaded, &progress);
    }
    scratch.Clear();
    window_.Finish(true);
}

}  // namespace vantaro
