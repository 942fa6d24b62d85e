/*
 * Hosts every wizard in one modal window with three grids, only one shown at a time, and Next,
 * Start Again and Cancel buttons. Wizards are registered by name with a maker. Start builds the
 * named wizard, takes its steps and runs them by index_: Advance moves on, StartAgain returns to
 * step 0, and StayOnPage undoes a move already made. The last step is not a page, so the label
 * reads "Step n of" the step count minus one, and Next reads Finish on the page before it. Button
 * handlers run through ReportErrors.
 */
#include "wizards/TFormWidzardControler.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "controllers/selection/TFrameSelectionGrid.h"
#include "domain/CRovanFactory.h"
#include "grid/CellText.h"
#include "grid/GridErrors.h"
#include "grid/LocalPath.h"
#include "routines/IdentifierCaption.h"
#include "windows/FileDialogs.h"

namespace vantaro {
namespace {

const QString kOpenFilter = QStringLiteral("Comma Separated Values (*.csv);;All Files (*)");
const QString kSaveFilter = QStringLiteral("Data Store (*.ods)");

}  // namespace

TFormWidzardControler::TFormWidzardControler(CRovanFactory& loaded, CRovanFactory& scratch, FileDialogs& dialogs,
                                             QWidget* home)
    : TFormSideButtonsControler("TFormWidzardControler", QSize(611, 522), home),
      loaded_(loaded),
      scratch_(scratch),
      dialogs_(dialogs) {
    // Only a title hint with the customise flag, which leaves the window without system buttons
    // such as close.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    question_ = new TFrameQuestionGrid;
    question_->setObjectName(QStringLiteral("ViewQuestionGrid"));
    selection_ = new TFrameSelectionGrid;
    selection_->setObjectName(QStringLiteral("ViewSelectionGrid"));
    property_ = new TFramePropertyGrid;
    property_->setObjectName(QStringLiteral("ViewPropertyGrid"));
    // Each grid becomes a page and reports to this controller.
    for (TFrameGridAncestor* grid : Grids()) {
        AddPage(grid);
        grid->SetController(this);
    }
    next_ = AddButton("ButtonNext", IdentifierCaption("NEXT"));
    again_ = AddButton("ButtonStartAgain", IdentifierCaption("START_AGAIN"));
    cancel_ = AddButton("ButtonCancel", IdentifierCaption("CANCEL"));
    stepLabel_ = AddBottomLabel("LabelStep");
    connect(next_, &QPushButton::clicked, this, [this] { ReportErrors([this] { Advance(); }); });
    connect(again_, &QPushButton::clicked, this, [this] { ReportErrors([this] { StartAgain(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { CloseWith(false); });
    // These action names are the ones wizards pass as the heading action of a file question, e.g.
    // ActionFileSaveAs in the backup wizard.
    AddAction("ActionFileOpen", "Open...", 6, {}, [this] { ChooseFile(false); });
    AddAction("ActionFileSaveAs", "Save As...", -1, {}, [this] { ChooseFile(true); });
    ShowOnly(*question_);
}

TFormWidzardControler::~TFormWidzardControler() = default;

std::array<TFrameGridAncestor*, 3> TFormWidzardControler::Grids() const {
    return {question_, selection_, property_};
}

void TFormWidzardControler::AddWizard(const std::string& name, WizardMaker maker) {
    table_.emplace_back(name, std::move(maker));
}

bool TFormWidzardControler::Start(const std::string& name, CStored* target, QWidget* caller) {
    const auto entry = std::find_if(table_.begin(), table_.end(), [&](const auto& row) { return row.first == name; });
    // An unknown name starts nothing and returns false.
    if (entry == table_.end()) return false;
    // Edits left open from a previous run are cancelled, not committed.
    for (TFrameGridAncestor* grid : Grids())
        grid->CancelEdit();
    question_->ResetQuestion();
    selection_->Clear();
    property_->SetObject(nullptr);
    // The options wizard is called "Options", as its menu entry is.
    setWindowTitle(QString::fromLatin1(name == "FACTORY_OPTIONS" ? "Options" : IdentifierCaption(name)));
    target_ = StoredRef(target);
    caller_ = caller;
    wizard_ = entry->second(*this);
    steps_ = wizard_->Steps();
    // Set to -1 so the Advance below lands on step 0.
    index_ = -1;
    ShowOnly(*question_);
    Advance();
    // Blocks until the window closes and returns whether it closed as finished.
    const bool finished = ExecModal(caller);
    caller_ = nullptr;
    return finished;
}

void TFormWidzardControler::Advance() {
    // Editors are committed first, so the next step reads what was just typed.
    CommitEditors();
    ++index_;
    ShowStep();
}

void TFormWidzardControler::StartAgain() {
    CommitEditors();
    index_ = 0;
    ShowStep();
}

void TFormWidzardControler::ShowOnly(TFrameGridAncestor& grid) {
    for (TFrameGridAncestor* each : Grids())
        each->setVisible(each == &grid);
    SetCurrentView(&grid);
}

void TFormWidzardControler::StayOnPage() {
    // A step runs after index_ has moved, so a step that must stay moves index_ back (never below
    // 0) and redraws only the buttons, leaving the page as it is.
    index_ = std::max(index_ - 1, 0);
    ShowStepButtons();
}

void TFormWidzardControler::ShowStep() {
    ShowStepButtons();
    // An index outside the steps updates the buttons but runs nothing.
    if (index_ >= 0 && index_ < static_cast<int>(steps_.size())) steps_[index_]();
}

// "Step 2 of 3": the finishing step is not a page.
void TFormWidzardControler::ShowStepButtons() {
    // e.g. with 4 steps, pages is 3: index 0 shows "Step 1 of 3", and index 2 (2 + 2 == 4) shows
    // Finish.
    const int pages = static_cast<int>(steps_.size()) - 1;
    stepLabel_->setText(QStringLiteral("Step %1 of %2").arg(index_ + 1).arg(pages));
    again_->setEnabled(index_ > 0);
    next_->setText(QString::fromLatin1(IdentifierCaption(index_ + 2 == static_cast<int>(steps_.size()) ? "FINISH" : "NEXT")));
}

void TFormWidzardControler::CommitEditors() {
    for (TFrameGridAncestor* grid : Grids())
        grid->EndEdit();
}

// The file question's heading: the chosen file becomes the answer; a chosen backup's folder is
// where the next backup goes.
void TFormWidzardControler::ChooseFile(bool toSave) {
    const QString chosen = toSave ? dialogs_.ChooseFileToSave(this, kSaveFilter, FromStoredText(question_->Answer()))
                                  : dialogs_.ChooseFileToOpen(this, kOpenFilter);
    // A cancelled dialog leaves the answer unchanged.
    if (chosen.isEmpty()) return;
    question_->SetAnswer(ToStoredText(chosen));
    // Only a save choice moves the backup folder; an opened file leaves it as it was.
    if (toSave) loaded_.Settings().BackupPath = ToLocalPath(QFileInfo(chosen).absolutePath() + QLatin1Char('/'));
}

}  // namespace vantaro
