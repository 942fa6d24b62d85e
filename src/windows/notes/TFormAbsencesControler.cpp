/*
 * Shows one pupil's absences on a single grid page and adds a command that flips an absence
 * between authorised and not. The constructor builds the page and registers that command in the
 * popup menu. ShowAbsences runs the page for a pupil. The cell menu offers the swap and duration
 * entries only when the clicked cell targets an absence.
 */
#include "windows/notes/TFormAbsencesControler.h"

#include <QMenu>

#include "controllers/actions/ActionSupport.h"
#include "domain/PupilRecords.h"
#include "domain/StoredAccess.h"
#include "routines/IdentifierCaption.h"
#include "windows/notes/TFrameAbsenceGrid.h"

namespace vantaro {

TFormAbsencesControler::TFormAbsencesControler(QWidget* parent)
    : TFormPageControler("TFormAbsencesControler", QSize(640, 420), parent) {
    viewAbsences_ = new TFrameAbsenceGrid(this);
    AddPage(viewAbsences_);
    AddAction("ActionSwapAuthorization", "Swap Authorisation", -1, {}, [this] { SwapAuthorization(); });
    PopupMenu().addAction(FindAction("ACTIONSWAPAUTHORIZATION"));
}

bool TFormAbsencesControler::ShowAbsences(CStored* pupil, QWidget* owner) {
    return RunPage(*viewAbsences_, pupil, IdentifierCaption("PUPIL_ABSENCES"), owner);
}

// Anything but "TRUE", an empty value too, becomes "TRUE".
void TFormAbsencesControler::SwapAuthorization() {
    CStored* absence = CurrentTarget();
    // A cell aimed at anything else, such as the pupil's title row, leaves the value untouched.
    if (!Is<CAbsence>(absence)) return;
    absence->SetAttributeValue("AUTHORIZED", absence->GetAttributeValue("AUTHORIZED") == "TRUE" ? "FALSE" : "TRUE");
    RefreshAfterChange();
}

void TFormAbsencesControler::ShowCellMenu(int x, int y, const std::string& markup) {
    // The ancestor's menu handling runs first, and the current target is read only after it.
    TFormControlerAncestor::ShowCellMenu(x, y, markup);
    if (!CurrentTarget()) return;
    // Properties is hidden on every targeted cell; the absence entries are added only for an
    // absence row.
    PopupItemProperties()->setVisible(false);
    if (Is<CAbsence>(CurrentTarget())) ShowMenuEntries({"ACTIONSWAPAUTHORIZATION", "ACTIONCHOOSEDURATION"});
    PopupMenu().popup(QPoint(x, y));
}

}  // namespace vantaro
