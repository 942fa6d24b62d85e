/*
 * Hosts the set grid for one subject. ShowSets runs the page with a caption naming the subject,
 * IncludeSet moves the current assessment into the set of the cell acted on, and NewSet adds a set
 * to the subject. OpenSetManagerFrom gives another window a handler that opens this one and
 * refreshes that window when ShowSets reports a change.
 */
#include "windows/sets/TFormSetManager.h"

#include <QMenu>

#include "controllers/actions/ActionSupport.h"
#include "domain/Assessments.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/IdentifierCaption.h"
#include "windows/sets/TFrameSetManagerGrid.h"

namespace vantaro {

TFormSetManager::TFormSetManager(QWidget* parent)
    : TFormPageControler("TFormSetManager", QSize(640, 480), parent) {
    viewSetManager_ = new TFrameSetManagerGrid(this);
    AddPage(viewSetManager_);
    AddAction("ActionIncludeSet", "Include Set", -1, {}, [this] { IncludeSet(); });
    SetHandler("ActionNewSet", [this] { NewSet(); });
    PopupMenu().addAction(FindAction("ACTIONNEWSET"));
}

bool TFormSetManager::ShowSets(CStored* subject, QWidget* owner) {
    const std::string caption = IdentifierCaption("SET_MANAGER FOR ") + (subject ? subject->DisplayText() : std::string());
    return RunPage(*viewSetManager_, subject, caption, owner);
}

void TFormSetManager::IncludeSet() {
    CStored* assessment = CurrentTarget();
    CStored* set = CurrentSource();
    // Acts only when the cell's target is an assessment and its source a set; any other cell does
    // nothing.
    if (!Is<CAssessment>(assessment) || !Is<CSet>(set)) return;
    assessment->SetRelation("SET", set);
    // Rebuilding the page moves the tick to the new set.
    viewSetManager_->Refresh(1);
}

void TFormSetManager::NewSet() {
    auto* subject = dynamic_cast<CSubject*>(CurrentTarget());
    if (!subject) return;
    AddNewObject(subject, subject->NewSet());
}

void TFormSetManager::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormControlerAncestor::ShowCellMenu(x, y, markup);
    const CStored* target = CurrentTarget();
    // Subjects and assessments are not deleted from this menu, so Delete is hidden for them.
    if (Is<CSubject>(target) || Is<CAssessment>(target)) PopupItemDelete()->setVisible(false);
    if (Is<CSubject>(target)) ShowMenuEntries({"ACTIONNEWSET"});
    PopupMenu().popup(QPoint(x, y));
}

void OpenSetManagerFrom(TFormControlerAncestor& window) {
    window.SetHandler("ActionShowSets", [&window] {
        CStored* subject = window.CurrentTarget();
        if (!Is<CSubject>(subject)) return;
        // A fresh window for each use, living only while the handler runs.
        TFormSetManager sets;
        if (sets.ShowSets(subject, &window)) window.RefreshAfterChange();
    });
}

}  // namespace vantaro
