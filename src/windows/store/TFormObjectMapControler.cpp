/*
 * Shows the ownership map of a factory in a modal window and runs the integrity check from it.
 * ShowObjectMap builds the page behind a cancellable progress window, shows it modally, and then
 * lets the page drop the factory. Check RI and a chosen cell-menu entry both mark the store as
 * changed and build the map again. A rebuild the teacher stops closes the window as if cancelled.
 * factory_ is set at each showing and is not cleared afterwards.
 */
#include "windows/store/TFormObjectMapControler.h"

#include <QLabel>
#include <QPushButton>

#include <iterator>

#include "controllers/progress/TFormProgress.h"
#include "factory/CFactory.h"
#include "grid/GridErrors.h"
#include "routines/DebugLog.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "windows/store/IntegrityReport.h"
#include "windows/store/TFrameObjectMapGrid.h"

namespace vantaro {
namespace {

constexpr const char* kCheckTitle = "Referential Integrity Check";
constexpr const char* kBuildCaption = "Building The Object Map";
constexpr const char* kCheckCaption = "Checking The Data Store";
constexpr const char* kRepairCaption = "Repairing The Data Store";

}  // namespace

TFormObjectMapControler::TFormObjectMapControler(QWidget* parent)
    : TFormSideButtonsControler("TFormObjectMapControler", QSize(960, 620), parent) {
    // The page is built by BuildMap before the window shows, not by a refresh on showing.
    SetRefreshOnShow(false);
    page_ = new TFrameObjectMapGrid;
    page_->setObjectName(QStringLiteral("ViewObjectMap"));
    AddPage(page_);
    ok_ = AddButton("ButtonOK", IdentifierCaption("OK"));
    check_ = AddButton("ButtonCheckReferentialIntegerty", "Check RI", true);
    count_ = AddBottomLabel("LabelObjectCount");
    connect(ok_, &QPushButton::clicked, this, [this] { CloseWith(true); });
    connect(check_, &QPushButton::clicked, this, [this] { ReportErrors([this] { CheckIntegrity(); }); });
    AddAction("ActionFormCopyToClipboard", "Copy To Clipboard", -1, QKeySequence(Qt::CTRL | Qt::Key_C),
              [this] { page_->CopyToClipboard(); });
}

// The page is built behind a progress window before the map shows, and laid out as it shows.
bool TFormObjectMapControler::ShowObjectMap(CFactory& factory, QWidget* owner) {
    factory_ = &factory;
    // Reset at each showing, so StoreChanged speaks only of this one.
    storeChanged_ = false;
    setWindowTitle(QString::fromLatin1(IdentifierCaption("Object Map")));
    page_->SetFactory(&factory);
    SetCurrentView(page_);
    const bool built = BuildMap(owner);
    // A stopped build skips the modal window and returns false.
    const bool confirmed = built && ExecModal(owner);
    // The window stays for the next showing; the rows of a large store need not.
    page_->SetFactory(nullptr);
    page_->Refresh(0);
    return confirmed;
}

void TFormObjectMapControler::showEvent(QShowEvent* event) {
    TFormSideButtonsControler::showEvent(event);
    page_->ShowCells(0);
    // The label gives the object rows counted by the last build.
    ShowCount();
}

// False when the teacher stopped it.
bool TFormObjectMapControler::BuildMap(QWidget* owner) {
    // The progress window lets the teacher stop the build and is destroyed on return, so the
    // page's pointer to it is cleared before then.
    TFormProgress progress(kBuildCaption, true, owner);
    page_->SetProgress(&progress);
    page_->BuildCells();
    page_->SetProgress(nullptr);
    return !page_->Stopped();
}

void TFormObjectMapControler::ShowCellMenu(int x, int y, const std::string& markup) {
    // With no menu set, or no entry chosen, the map is left as it is.
    if (!cellMenu_ || !cellMenu_(x, y, markup)) return;
    // The entry may have changed the store, so StoreChanged reports it and the map is built again.
    storeChanged_ = true;
    Rebuild();
}

void TFormObjectMapControler::Rebuild() {
    // If the teacher stops the rebuild the window closes with false, and ShowObjectMap then
    // returns false.
    if (!BuildMap(this)) return CloseWith(false);
    page_->ShowCells(0);
    ShowCount();
}

void TFormObjectMapControler::ShowCount() {
    count_->setText(QString::number(page_->ObjectCount()) + QLatin1Char(' ') +
                    QString::fromLatin1(IdentifierCaption("OBJECTS")));
}

// The trash is emptied first; the teacher is asked only when it holds something to lose.
void TFormObjectMapControler::CheckIntegrity() {
    if (!factory_) return;
    // Either trash items or any object with the Deleted status mean that emptying the trash loses
    // something.
    const bool trashHoldsItems = factory_->Trash().Count() > 0 || factory_->HasStatus(StoredStatus::Deleted);
    if (trashHoldsItems && !Platform::Prompts().Ask(kCheckTitle, "The Trash Will be emptied before the check is completed",
                                                    MessageButtons::OkCancel))
        return;
    // Set before the check, because emptying the trash already changes the store even if the
    // teacher then declines the fix.
    storeChanged_ = true;
    IntegrityFindings findings;
    {
        // The check is counted in its stages; none may be stopped halfway.
        TFormProgress progress(kCheckCaption, false, this);
        factory_->EmptyTrash();
        progress.Advance(1, 3);
        const CFactory::IntegrityCounts counts = factory_->FindIntegrityErrors();
        progress.Advance(2, 3);
        // Gathered inside the block so the progress window is gone before the report is shown.
        findings = GatherIntegrityFindings(*factory_, counts, DebugLogPath(factory_->DebugLogFolder()));
    }
    const bool errors = findings.counts.Total() > 0;
    // Fix and Cancel are offered only when errors were found; otherwise the report has just Close
    // and its answer is not used.
    const bool fix = Platform::Prompts().Ask(kCheckTitle, IntegrityReportText(findings),
                                             errors ? MessageButtons::FixCancel : MessageButtons::Close);
    if (errors && fix) {
        TFormProgress progress(kRepairCaption, false, this);
        // The repairs run in the order the report lists the counts: adoptions, surrogates,
        // orphans, duplicates.
        void (CFactory::*const repairs[])() = {&CFactory::RepairAdoptions, &CFactory::RepairSurrogates,
                                               &CFactory::RepairOrphans, &CFactory::RepairDuplicates};
        for (std::size_t done = 0; done < std::size(repairs); ++done) {
            // Advanced before each repair, so the window shows 0 to 3 of 4.
            progress.Advance(done, std::size(repairs));
            (factory_->*repairs[done])();
        }
    }
    // Always rebuilt, with or without a fix, since emptying the trash already changed the store.
    Rebuild();
}

}  // namespace vantaro
