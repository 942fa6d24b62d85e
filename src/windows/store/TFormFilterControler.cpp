/*
 * Shows the hide list as a modal selection grid with one column per level: forms, terms and
 * subjects of the year. OK closes with true and Cancel with false. ShowFilter relies on
 * HideListGuard: while the guard lives the store is shown whole so every item can be listed. The
 * saved list comes back when ShowFilter returns, unless Keep was given the teacher's new choices.
 */
#include "windows/store/TFormFilterControler.h"

#include <QPushButton>

#include "controllers/selection/TFrameSelectionGrid.h"
#include "factory/CFactory.h"
#include "routines/IdentifierCaption.h"
#include "windows/store/HideListGuard.h"

namespace vantaro {

TFormFilterControler::TFormFilterControler(QWidget* parent)
    : TFormSideButtonsControler("TFormFilterControler", QSize(760, 480), parent) {
    page_ = new TFrameSelectionGrid(this);
    page_->setObjectName(QStringLiteral("ViewSelectionGrid"));
    // Several items can be ticked, each level has its own column, and all can be cleared, so
    // hiding nothing is allowed.
    page_->SetMultipleChoice(true);
    page_->SetColumnPerLevel(true);
    page_->SetAllowClear(true);
    AddPage(page_);
    ok_ = AddButton("ButtonOK", IdentifierCaption("OK"));
    cancel_ = AddButton("ButtonCancel", IdentifierCaption("CANCEL"));
    connect(ok_, &QPushButton::clicked, this, [this] { CloseWith(true); });
    connect(cancel_, &QPushButton::clicked, this, [this] { CloseWith(false); });
}

bool TFormFilterControler::ShowFilter(CFactory& factory, QWidget* owner) {
    // With no year loaded there is nothing to filter and the window is not shown.
    if (!factory.Root()) return false;
    setWindowTitle(QString::fromLatin1(IdentifierCaption("FILTER")));
    // Lifts the filter for the listing; the guard puts the list back however ShowFilter ends.
    HideListGuard shownWhole(factory);
    page_->Clear();
    CStored* year = factory.Root();
    page_->AddLevel(year, "HIDE_DATA_FROM_FORMS", "", "FORMS", "FORMS");
    page_->AddLevel(year, "HIDE_DATA_FROM_TERMS", "", "TERMS", "TERMS");
    page_->AddLevel(year, "HIDE_DATA_FROM_SUBJECTS", "", "FORMS SUBJECTS", "SUBJECTS");
    // The items hidden before the window opened start ticked.
    page_->SetInitialChoice(shownWhole.Saved());
    SetCurrentView(page_);
    const bool confirmed = ExecModal(owner);
    // Only OK hands the new choices to the guard; on Cancel the saved list is restored unchanged.
    if (confirmed) shownWhole.Keep(page_->AllChoices());
    return confirmed;
}

}  // namespace vantaro
