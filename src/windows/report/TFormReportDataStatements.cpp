// The report window's commands on the teacher's statement bank: a statement chosen in the
// Statements tab put into the report text, words of a report saved as a statement, and the bank
// itself.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilWords.h"
#include "domain/StatementBankFile.h"
#include "domain/StatementChoice.h"
#include "domain/StoredAccess.h"
#include "grid/CellEditor.h"
#include "grid/CellText.h"
#include "grid/markup/CellReaders.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFormSaveStatement.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"
#include "windows/report/TFrameStatements.h"
#include "windows/report/TFrameStatementsGrid.h"

namespace vantaro {
namespace {

// Trimmed, unescaped DESCRIPTION, used for subject names and for the subject preselected in the
// save form.
std::string Description(const CStored& object) { return Trim(UnescapeText(object.GetAttributeValue("DESCRIPTION"))); }

// The descriptions of the year's subjects, each once.
std::vector<std::string> SubjectNames(const CFactory* factory) {
    std::vector<std::string> names;
    const auto* year = factory ? dynamic_cast<const CYear*>(factory->Root()) : nullptr;
    if (!year) return names;
    for (const CStored* subject : ShownMembers<CStored>(*year, "SUBJECTS")) {
        const std::string name = Description(*subject);
        // Empty descriptions are skipped, and so is any name SameSubject matches to one already
        // kept; the first spelling seen wins.
        if (!name.empty() && std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameSubject(n, name); }))
            names.push_back(name);
    }
    return names;
}

}  // namespace

void TFormReportData::AddStatementCommands() {
    // The lambda reads chosenStatement_ when the action runs, so StatementChosen must store the
    // statement before running it.
    AddAction("ActionInsertStatement", "Insert Statement", -1, {}, [this] { InsertStatement(chosenStatement_); });
    AddAction("ActionSaveAsStatement", "Save as Statement...", -1, {}, [this] { SaveAsStatement(); });
    AddAction("ActionShowStatementBank", "Statement Bank...", -1, {}, [this] { ShowStatementBank(); });
    // The menu is found by object name; if there is none, both actions still exist but do not
    // appear in the Edit menu.
    if (auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("MenuEdit"))) {
        edit->addSeparator();
        edit->addAction(FindAction("ACTIONSAVEASSTATEMENT"));
        edit->addAction(FindAction("ACTIONSHOWSTATEMENTBANK"));
    }
    viewReports_->Editor().SetMenuExtender([this](QMenu& menu) {
        menu.addSeparator();
        menu.addAction(FindAction("ACTIONSAVEASSTATEMENT"));
    });
    TFrameStatements& statements = information_->Statements();
    // The typing so far is a step of its own; the statement is the next.
    connect(&statements, &TFrameStatements::StatementChosen, this, [this](const std::string& statement) {
        // The order matters: store the statement, commit the typing as its own step, then run the
        // insert as the next step.
        chosenStatement_ = statement;
        viewReports_->CommitEdit();
        RunAction(FindAction("ACTIONINSERTSTATEMENT"));
    });
    connect(&statements, &TFrameStatements::BankRequested, this,
            [this] { RunAction(FindAction("ACTIONSHOWSTATEMENTBANK")); });
}

bool TFormReportData::OpenReportEditor() {
    TFrameReportGrid& reports = *viewReports_;
    // An editor already open on a drag-target cell is used as it stands, wherever it is.
    if (reports.IsEditing() && CellHas(reports.Cell(reports.EditingCell().x(), reports.EditingCell().y()), cell::kDragTarget))
        return true;
    // Otherwise the editor reopens on the text last edited, if that is still known.
    const CStored* text = editedText_.Get();
    if (!text) return false;
    for (int row = 0; row < reports.Grid().RowCount(); ++row) {
        const std::string& markup = reports.Cell(0, row);
        // The first drag-target cell in column 0 whose object is that text is selected, scrolled
        // to and edited; the result is whether editing actually began.
        if (CellHas(markup, cell::kDragTarget) && CellObject(markup, Factory()) == text) {
            reports.Grid().SelectCell(0, row);
            reports.Grid().ScrollIntoView(0, row);
            reports.BeginEdit(0, row);
            return reports.IsEditing();
        }
    }
    return false;
}

void TFormReportData::InsertStatement(const std::string& statement) {
    // This fails when nothing has been edited yet or that text's cell is no longer on the page.
    if (!OpenReportEditor()) {
        Platform::Prompts().Ask("Statement Bank", "Click the report text the statement is for first.",
                                MessageButtons::Close);
        return;
    }
    TFrameReportGrid& reports = *viewReports_;
    // The editing cell's markup is passed so the pupil is found from it, as for drops.
    MergeIntoEditor(reports.Cell(reports.EditingCell().x(), reports.EditingCell().y()), statement);
}

// The words selected in the report being typed, with the pupil's names and pronouns as codes.
void TFormReportData::SaveAsStatement() {
    CellEditor& editor = viewReports_->Editor();
    const CStored* pupil = editedPupil_.Get();
    // Without an open editor the selection counts as empty, even if the cursor still holds one.
    QString selected = viewReports_->IsEditing() ? editor.textCursor().selectedText() : QString();
    if (selected.trimmed().isEmpty() || !Is<CPupil>(pupil)) {
        Platform::Prompts().Ask("Save as Statement", "Select the words of a report to keep as a statement first.",
                                MessageButtons::Close);
        return;
    }
    // Qt's selectedText gives line breaks as U+2029; they become spaces so the statement is one
    // line.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    const StatementWords words = StatementWordsFor(PupilWordsOf(*pupil));
    const CStored* assessment = Is<CAssessment>(editedText_.Get()) ? editedText_.Get() : nullptr;
    const CStored* subject = assessment ? assessment->GetRelation("SUBJECT") : nullptr;
    StatementBankFile& file = StatementBankFile::Current();
    // The bank is copied into a local value, extended, then handed back whole through Change.
    StatementBank bank = file.Bank();
    // With no assessment, or no suggested band, the band is negative and the form preselects no
    // band.
    const int band = assessment ? SuggestedBand(*assessment, bank.Bands()) : -1;

    TFormSaveStatement form(words, this);
    form.Prepare(StatementFromText(ToStoredText(selected), words), SubjectNames(Factory()),
                 subject ? Description(*subject) : std::string(), bank.Bands(),
                 band >= 0 ? bank.Bands()[static_cast<std::size_t>(band)] : std::string());
    const std::optional<BankStatement> statement = form.Ask();
    if (!statement) return;
    // New statements are appended at the end of the bank.
    bank.Insert(bank.Size(), *statement);
    file.Change(std::move(bank));
    // The bands are rebuilt because the new statement may bring a band the panel has not listed.
    information_->Statements().UpdateBands();
    if (information_->isVisible()) information_->CurrentFrame().Refresh(1);
}

void TFormReportData::ShowStatementBank() {
    viewReports_->CommitEdit();
    // Typing is committed before the bank opens; afterwards the bands and panel are refreshed,
    // since the bank may have changed.
    Main().ShowStatementBank(this);
    information_->Statements().UpdateBands();
    if (information_->isVisible()) information_->CurrentFrame().Refresh(1);
}

}  // namespace vantaro
