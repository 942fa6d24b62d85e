/*
 * Builds and runs the window where annual reports are written: a report grid beside an information
 * panel in a horizontal splitter, plus actions to save all reports as PDF, check them, and use the
 * statement bank. Editing starts in EditorOpened, which stores the edited text and its pupil in
 * two StoredRefs; CountWords and the statement commands read these later. Dropped items and chosen
 * statements both end in MergeIntoEditor, which replaces the whole editor text in one edit. The
 * panel is hidden in print mode and is refreshed on show, and on Refresh only while it is visible.
 */
#include "windows/report/TFormReportData.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>

#include "controllers/actions/ActionSupport.h"
#include "controllers/history/CommandSteps.h"
#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/PlanItems.h"
#include "domain/Periods.h"
#include "domain/PupilRecords.h"
#include "domain/PupilWords.h"
#include "domain/OutcomePhrase.h"
#include "domain/ReportCheck.h"
#include "domain/ReportMerge.h"
#include "domain/StoredAccess.h"
#include "grid/CellEditor.h"
#include "grid/CellText.h"
#include "grid/markup/CellReaders.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"
#include "windows/report/ReportsPdf.h"
#include "windows/report/TFormReportCheck.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"
#include "windows/report/TFrameStatements.h"
#include "windows/report/TFrameStatementsGrid.h"

namespace vantaro {

// Only objects that cast to CPupil are kept, in their given order. With none, the user gets a
// message and nullptr comes back, so callers must check the result before showing a window.
TFormReportData* TFormReportData::Open(MainWindowCommands& main, const std::vector<CStored*>& objects) {
    std::vector<CStored*> pupils;
    for (CStored* object : objects)
        if (dynamic_cast<CPupil*>(object)) pupils.push_back(object);
    if (pupils.empty()) {
        Platform::Prompts().Ask("Missing Pupils", "There Are No Pupil Reports To Show, This window will now close.",
                                MessageButtons::Close);
        return nullptr;
    }
    return new TFormReportData(main, pupils);
}

TFormReportData::TFormReportData(MainWindowCommands& main, const std::vector<CStored*>& pupils)
    : TFormDataControler("TFormReportData", main) {
    // One pupil gives "<name> Report"; more give "Pupil Reports". This caption later becomes the
    // suggested PDF file name and the PDF title.
    SetCaption(FromStoredText(pupils.size() == 1 ? pupils.front()->DisplayText() + " Report"
                                                 : std::string("Pupil Reports")));
    viewReports_ = new TFrameReportGrid(this);
    viewReports_->SetObjectList(pupils);
    viewReports_->SetPagePerTitle(true);
    viewReports_->SetEditorDropsOnly(true);
    AddView(viewReports_, "ActionViewAnnualReports", "Annual Reports");
    SetupViews();

    // The information panel sits left of the report page, with a splitter between them.
    information_ = new TFrameInformation(this);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    QSplitter* splitter = splitter_;
    // takeCentralWidget hands back the report view that SetupViews installed so it can move into
    // the splitter. Stretch factor 1 on index 1 gives extra width to the reports, not the panel.
    QWidget* reports = takeCentralWidget();
    splitter->addWidget(information_);
    splitter->addWidget(reports);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    // The action is looked up by name when the signal fires, so it exists by then even though it
    // is registered below.
    connect(information_, &TFrameInformation::TabChosen, this, [this] { RunAction(FindAction("ACTIONSHOWINFOVIEW")); });

    AddAction("ActionSynchroniseInfoPanel", "Synchronise Info Panel", -1, {}, [this] { SynchroniseInfoPanel(); });
    AddAction("ActionShowInfoView", "Show Info View", -1, {}, [this] { ShowInfoView(); });
    QAction* savePdf = AddAction("ActionSaveAllReportsPdf", "Save All Reports as PDF...", -1, {}, [this] {
        // Text still in the editor is written to its object first, so the PDF includes unsaved
        // typing.
        viewReports_->CommitEdit();
        SaveAllReportsAsPdf(Main(), viewReports_->ObjectList(), Caption());
    });
    // Check Reports goes in before Save as PDF, which goes before Print, so the File menu reads
    // Check, Save as PDF, Print.
    FileMenu().insertAction(FindAction("ACTIONPRINT"), savePdf);
    QAction* check = AddAction("ActionCheckReports", "Check Reports...", -1, {}, [this] {
        // Committed first so the checker sees the text as just typed.
        viewReports_->CommitEdit();
        if (TFormReportCheck* window = TFormReportCheck::Open(Main(), viewReports_->ObjectList())) window->show();
    });
    FileMenu().insertAction(savePdf, check);
    for (const char* name : {"ACTIONADDFORMTEACHERCOMMENT", "ACTIONADDHEADTEACHERCOMMENT"})
        PopupMenu().addAction(FindAction(name));
    AddStatementCommands();
    wordCount_ = new QLabel(this);
    wordCount_->setObjectName(QStringLiteral("LabelWordCount"));
    statusBar()->addWidget(wordCount_, 1);
    connect(&viewReports_->Editor(), &QPlainTextEdit::textChanged, this, [this] { CountWords(); });

    ActionView(FindAction("ACTIONVIEWANNUALREPORTS"));
    // The panel starts with no target or source until a report cell is chosen.
    information_->Synchronise(nullptr, nullptr);
    ShowInfoView();
}

void TFormReportData::showEvent(QShowEvent* event) {
    TFormDataControler::showEvent(event);
    // panelPlaced_ limits the initial split to the first show; for a 1000 px window the sizes are
    // 400 and 600.
    if (!panelPlaced_) {
        // Two fifths of the width for the panel at first; the splitter keeps what the user sets.
        splitter_->setSizes({width() * 2 / 5, width() * 3 / 5});
        panelPlaced_ = true;
    }
    FindAction("ACTIONFORMCLOSE")->setText(QString::fromLatin1(IdentifierCaption("REPORTS")));
    information_->CurrentFrame().Refresh(1);
}

void TFormReportData::PrintModeChanged(bool on) { information_->setVisible(!on); }

void TFormReportData::Refresh(int mode) {
    TFormDataControler::Refresh(mode);
    // The null check covers a Refresh that arrives before the panel exists; a hidden panel is not
    // refreshed.
    if (information_ && information_->isVisible()) information_->CurrentFrame().Refresh(1);
}

void TFormReportData::SynchroniseInfoPanel() {
    information_->Synchronise(CurrentTarget(), CurrentSource());
    ShowInfoView();
}

void TFormReportData::ShowInfoView() { information_->ShowInfoView(this); }

// "Maths: 54 words. Ann Lee in all: 512 words." while a report or comment is being typed.
void TFormReportData::CountWords() {
    const CStored* edited = editedText_.Get();
    const auto* pupil = dynamic_cast<const CPupil*>(editedPupil_.Get());
    const CFactory* factory = Factory();
    const auto* year = factory ? dynamic_cast<const CYear*>(factory->Root()) : nullptr;
    // If any of these is missing or the editor is closed, the label keeps its previous text.
    if (!edited || !pupil || !year || !viewReports_->IsEditing()) return;
    const std::string typed = ToStoredText(viewReports_->Editor().toPlainText());
    // For an assessment, the heading is its parent's description (the subject); for anything else,
    // it is the edited object's own TITLE.
    const CStored* subject = Is<CAssessment>(edited) ? edited->GetParent() : nullptr;
    const std::string heading = subject ? subject->GetAttributeLineText("DESCRIPTION") : edited->GetAttributeLineText("TITLE");
    const auto words = [](int count) { return std::to_string(count) + (count == 1 ? " word" : " words"); };
    // The edited object and the typed text are passed with the pupil, so the total can include
    // words not yet stored.
    wordCount_->setText(FromStoredText(heading + ": " + words(ReportWordCount(typed)) + ". " + pupil->DisplayText() +
                                       " in all: " + words(PupilReportWordCount(*year, *pupil, edited, typed)) + "."));
}

void TFormReportData::EditorOpened(const std::string& markup) {
    editedText_ = StoredRef(CellObject(markup, Factory()));
    editedPupil_ = StoredRef(CellSource(markup, Factory()));
    CountWords();
    // The action name is upper-cased before comparing, so only cells carrying the Synchronise Info
    // Panel action move the panel. SetCellContext supplies the target and source that
    // SynchroniseInfoPanel reads.
    if (UpperCase(CellValue(markup, cell::kAction)) != "ACTIONSYNCHRONISEINFOPANEL") return;
    SetCellContext(markup);
    SynchroniseInfoPanel();
}

namespace {

// What a dragged item says: "<PUPIL> can add up" for an outcome reached at a capability (the
// outcome's own opening verb made to fit the capability's), the text
// of a note; empty for anything else.
std::string DroppedSentence(const CStored* dropped, const CStored* second) {
    const auto text = [](const CStored& object) { return Trim(UnescapeText(object.GetAttributeValue("DESCRIPTION"))); };
    // An outcome yields a sentence only when the dragged cell's source is a capability; the
    // sentence starts with kPupilPlaceholder.
    if (Is<COutcome>(dropped) && Is<CCapability>(second))
        return std::string(kPupilPlaceholder) + " " + OutcomePhrase(text(*second), text(*dropped));
    if (Is<CNote>(dropped)) return text(*dropped);
    return {};
}

}  // namespace

// The pupil is the one of the cell being edited, whatever cell ran last. The sentence added is a
// step of its own in the Edit menu.
void TFormReportData::DropIntoEditor(const std::string& editedCell, const std::string& draggedCell) {
    // The merge runs inside RunAsStep, so the whole drop is one named step.
    RunAsStep("Drop Into Report", [&] { MergeDroppedItem(editedCell, draggedCell); });
}

void TFormReportData::MergeDroppedItem(const std::string& editedCell, const std::string& draggedCell) {
    // A cell of the statements grid takes priority; anything else is turned into a sentence, which
    // may be empty.
    const std::optional<std::string> statement = information_->Statements().Grid().StatementOfCell(draggedCell);
    MergeIntoEditor(editedCell, statement ? *statement : DroppedSentence(CellTarget(draggedCell), CellSource(draggedCell)));
}

// The merged text replaces the editor's in one edit, which Undo in the editor takes back whole.
void TFormReportData::MergeIntoEditor(const std::string& editedCell, const std::string& sentence) {
    CStored* target = CellTarget(editedCell);
    // An assessment's pupil is its PUPIL relation; any other target must itself be a pupil, or
    // nothing happens.
    CStored* pupil = Is<CAssessment>(target) ? target->GetRelation("PUPIL") : target;
    if (!Is<CPupil>(pupil)) return;
    const CStored* gender = pupil->GetRelation("GENDER");
    // The gender check runs before the empty-sentence check, so an empty drop on a pupil with no
    // gender still shows this message.
    if (!gender) {
        Platform::Prompts().Ask("Pupil Error",
                                "This Pupil has no gender associated with them, please assign a gender for " +
                                    pupil->DisplayText(),
                                MessageButtons::Close);
        return;
    }
    // An empty note or an item that says nothing leaves the text as it is.
    if (Trim(sentence).empty()) return;
    CellEditor& editor = viewReports_->Editor();
    // The sentence is merged into the stored form of the editor text using the pupil's words. The
    // result is converted back with CRLF collapsed to LF, because the editor holds a line break as
    // one character.
    const std::string merged = MergeReportSentence(ToStoredText(editor.toPlainText()), sentence, PupilWordsOf(*pupil));
    QTextCursor whole(editor.document());
    whole.select(QTextCursor::Document);
    whole.insertText(FromStoredText(merged).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    editor.setTextCursor(whole);
    // Marking the document modified makes the merged text count as an edit to be written back.
    editor.document()->setModified(true);
    // Written, the editor stays open on the text for the teacher to type on or add more.
    viewReports_->KeepTyping();
    editor.setFocus();
}

void TFormReportData::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormDataControler::ShowCellMenu(x, y, markup);
    const CStored* target = CurrentTarget();
    if (!target) return;
    PopupItemProperties()->setVisible(Is<CNote>(target) || Is<COutcome>(target));
    // Delete appears only for comments that are not transient.
    PopupItemDelete()->setVisible(Is<CComment>(target) && target->Status() != StoredStatus::Transient);
    if (Is<CPupil>(target)) ShowMenuEntries({"ACTIONADDFORMTEACHERCOMMENT", "ACTIONADDHEADTEACHERCOMMENT"});
    PopupMenu().popup(QPoint(x, y));
}

}  // namespace vantaro
