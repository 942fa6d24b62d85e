#include "windows/report/TFormReportCheck.h"

#include <QApplication>

#include <algorithm>

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/ReportCheck.h"
#include "domain/StoredAccess.h"
#include "factory/CFactory.h"
#include "grid/CellEditor.h"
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
    AddView(page_, "ActionViewReportCheck", "Report Check");
    SetupViews();
    AddAction("ActionOpenFinding", "Open Report", -1, {}, [this] { OpenFinding(); });
    std::vector<CPupil*> checked;
    for (CStored* pupil : pupils) checked.push_back(static_cast<CPupil*>(pupil));
    const CFactory* factory = Factory();
    if (const auto* year = factory ? dynamic_cast<const CYear*>(factory->Root()) : nullptr)
        page_->SetFindings(CheckReports(*year, checked, factory->Settings().CheckSpelling ? &Platform::CurrentSpelling() : nullptr),
                           static_cast<int>(checked.size()));
    ActionView(FindAction("ACTIONVIEWREPORTCHECK"));
}

// The pupil's report opens in a window of its own, its editor on the text with the slip selected.
void TFormReportCheck::OpenFinding() {
    const TFrameReportCheckGrid::Slip* slip = page_->SlipAt(page_->PressedCell().y());
    if (!slip || !slip->pupil.Get()) return;
    TFormReportData* report = TFormReportData::Open(Main(), {slip->pupil.Get()});
    if (!report) return;
    report->show();
    QApplication::processEvents();  // the report page is built as the window shows
    TFrameReportGrid& page = report->ReportGrid();
    const int row = slip->hasHolder ? TextRowOf(page, slip->holder.Get()) : -1;
    if (row < 0) return;
    page.Grid().ScrollIntoView(0, row);
    page.BeginEdit(0, row);
    if (!page.IsEditing()) return;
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
}

}  // namespace vantaro
