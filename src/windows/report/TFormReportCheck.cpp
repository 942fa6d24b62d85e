#include "windows/report/TFormReportCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/ReportCheck.h"
#include "domain/StoredAccess.h"
#include "factory/CFactory.h"
#include "grid/CellEditor.h"
#include "grid/GridErrors.h"
#include "grid/CellText.h"
#include "grid/TStringGrid.h"
#include "grid/markup/CellReaders.h"
#include "routines/Platform.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameReportCheckGrid.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro {
namespace {

// The row of the page's text cell of the object; -1 when there is none.
int TextRowOf(const TFrameGridAncestor& page, const CStored* holder) {
    for (int row = 0; row < page.Grid().RowCount(); ++row)
        if (CellObject(page.Cell(0, row)) == holder) return row;
    return -1;
}

}  // namespace

TFormReportCheck* TFormReportCheck::Open(MainWindowCommands& main, const std::vector<CStored*>& objects) {
    std::vector<CStored*> pupils;
    for (CStored* object : objects)
        if (Is<CPupil>(object)) pupils.push_back(object);
    if (pupils.empty()) {
        Platform::Prompts().Ask("Missing Pupils", "There Are No Pupil Reports To Check.", MessageButtons::Close);
        return nullptr;
    }
    return new TFormReportCheck(main, pupils);
}

TFormReportCheck::TFormReportCheck(MainWindowCommands& main, const std::vector<CStored*>& pupils)
    : TFormDataControler("TFormReportCheck", main) {
    SetCaption(QStringLiteral("Report Check"));
    page_ = new TFrameReportCheckGrid(this);
    page_->SetPupils(pupils);
    AddView(page_, "ActionViewReportCheck", "Report Check");
    SetupViews();
    AddAction("ActionOpenFinding", "Open Report", -1, {}, [this] { OpenFinding(); });
    AddAction("ActionDismissFinding", "Not a slip", -1, {}, [this] { DismissFinding(); });
    AddChoosers();
    ActionView(FindAction("ACTIONVIEWREPORTCHECK"));
}

// Which slips show: of one kind, under one subject, or all; before the tool bar's view selector.
void TFormReportCheck::AddChoosers() {
    kinds_ = new QComboBox(this);
    kinds_->setObjectName(QStringLiteral("ComboKind"));
    kinds_->addItem(QStringLiteral("All kinds"), -1);
    for (const TFrameReportCheckGrid::Kind& kind : TFrameReportCheckGrid::Kinds())
        kinds_->addItem(QString::fromLatin1(kind.name), static_cast<int>(kind.fault));
    headings_ = new QComboBox(this);
    headings_->setObjectName(QStringLiteral("ComboSubject"));
    headings_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QToolBar& bar = ToolBar();
    QAction* before = bar.actions().size() > 3 ? bar.actions()[3] : nullptr;
    bar.insertWidget(before, new QLabel(QStringLiteral(" Show: "), &bar));
    bar.insertWidget(before, kinds_);
    bar.insertWidget(before, headings_);
    // The tool bar shows icons only; this one is a word.
    auto* dismiss = new QToolButton(&bar);
    dismiss->setObjectName(QStringLiteral("ButtonNotASlip"));
    dismiss->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dismiss->setDefaultAction(FindAction("ACTIONDISMISSFINDING"));
    bar.insertWidget(before, dismiss);
    UpdateHeadings();
    connect(kinds_, &QComboBox::activated, this, [this] { ShowChosen(); });
    connect(headings_, &QComboBox::activated, this, [this] { ShowChosen(); });
}

void TFormReportCheck::ShowChosen() {
    const int kind = kinds_->currentData().toInt();
    page_->SetShownKind(kind < 0 ? std::nullopt : std::optional(static_cast<ReportFault>(kind)));
    page_->SetShownHeading(headings_->currentIndex() > 0 ? ToStoredText(headings_->currentText()) : std::string());
    RecheckReports();
}

// The subjects and comments the last check found slips under, the one chosen kept.
void TFormReportCheck::UpdateHeadings() {
    const QString chosen = headings_->currentIndex() > 0 ? headings_->currentText() : QString();
    headings_->clear();
    headings_->addItem(QStringLiteral("All subjects"));
    for (const std::string& heading : page_->Headings()) headings_->addItem(FromStoredText(heading));
    const int found = chosen.isEmpty() ? 0 : headings_->findText(chosen);
    headings_->setCurrentIndex(std::max(found, 0));
}

void TFormReportCheck::RecheckReports() {
    page_->Refresh(1);
    UpdateHeadings();
}

// Back from the report window, the page shows the reports as they are now: a slip mended there
// is gone. The window left writes its text as it loses the keyboard, after this one is told it is
// active: the check waits for that.
void TFormReportCheck::changeEvent(QEvent* event) {
    TFormDataControler::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    QTimer::singleShot(0, this, [this] {
        if (isActiveWindow() && page_->isVisible() && !InPrintMode()) ReportErrors([this] { RecheckReports(); });
    });
}

void TFormReportCheck::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormDataControler::ShowCellMenu(x, y, markup);
    if (!page_->SlipAt(page_->PressedCell().y())) return;
    ShowMenuEntries({"ACTIONDISMISSFINDING"});
    PopupMenu().popup(QPoint(x, y));
}

// The slip pressed last is left out from now on, while its text stays as it is.
void TFormReportCheck::DismissFinding() {
    const TFrameReportCheckGrid::Slip* slip = page_->SlipAt(page_->PressedCell().y());
    if (!slip) return;
    page_->Dismiss(*slip);
    RecheckReports();
}

// The pupil's report opens in a window of its own, its editor on the text with the slip selected
// and the cursor there.
void TFormReportCheck::OpenFinding() {
    const TFrameReportCheckGrid::Slip* slip = page_->SlipAt(page_->PressedCell().y());
    if (!slip || !slip->pupil.Get()) return;
    TFormReportData* report = TFormReportData::Open(Main(), {slip->pupil.Get()});
    if (!report) return;
    report->show();
    QApplication::processEvents();  // the report page is built as the window shows
    TFrameReportGrid& page = report->ReportGrid();
    const int row = slip->hasHolder ? TextRowOf(page, slip->holder.Get()) : -1;
    if (row < 0 || !page.EditCellAt(0, row)) return;
    // The editor holds characters where the stored text has references, and a line break as one
    // character where the stored text has two.
    const std::string stored = slip->holder.Get()->GetAttributeText(Is<CAssessment>(slip->holder.Get()) ? "SUBJECT_REPORT"
                                                                                                       : "DESCRIPTION");
    const int length = page.Editor().toPlainText().size();
    const auto editorPosition = [&](std::size_t at) {
        const QString before = FromStoredText(std::string_view(stored).substr(0, std::min(at, stored.size())));
        return std::min(static_cast<int>(Paragraphs(before).join(QLatin1Char('\n')).size()), length);
    };
    QTextCursor cursor = page.Editor().textCursor();
    cursor.setPosition(editorPosition(slip->position));
    cursor.setPosition(editorPosition(slip->position + slip->length), QTextCursor::KeepAnchor);
    page.Editor().setTextCursor(cursor);
    report->activateWindow();
    page.Editor().setFocus();
}

}  // namespace vantaro
