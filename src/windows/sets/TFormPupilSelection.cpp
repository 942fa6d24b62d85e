/*
 * Runs the selection window in one of two ways to set which pupils are assessed in a subject.
 * SelectPupils shows the year's offered pupils in one ticking column per form, grouped in groups_
 * by GroupPupils, starting from the subject's current pupils. ClonePupilSelection lists the year's
 * subjects instead and takes the pupils assessed in the one chosen. Both install a confirmation
 * that asks before work is removed, run Execute, and only if it returns true and the subject still
 * exists pass the ids and the offered pupils to ApplyPupilSelection. The offered list is captured
 * by reference, so it must outlive Execute, which it does as a local of the calling method.
 */
#include "windows/sets/TFormPupilSelection.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "controllers/actions/ActionSupport.h"
#include "controllers/selection/TFrameSelectionGrid.h"
#include "domain/Assessments.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilAllocation.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/IdentifierCaption.h"
#include "routines/Words.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

constexpr std::string_view kNoRelation = CRelationManager::kNoRelation;
constexpr int kFormColumnWidth = 160;   // pixels: a form's column shows whole names
constexpr int kCloningPageWidth = 420;  // pixels: the cloning heading shows whole
// Width added to the page's width for the buttons beside it.
constexpr int kButtonsWidth = 90;

// Asks before a choice takes a teacher's work away in the subject; true to go on.
bool ConfirmRemovals(const CSubject& subject, const std::string& chosenIds, const std::vector<const CStored*>& offered) {
    // Each assessment the choice would remove adds what HoldsWork gives, so when no removed
    // assessment holds work no question is asked.
    int losing = 0;
    for (const CAssessment* assessment : AssessmentsRemovedBy(subject, chosenIds, offered)) losing += HoldsWork(*assessment);
    if (losing == 0) return true;
    // One pupil gives "1 pupil loses a report, notes or targets"; three give "3 pupils lose their
    // reports, notes or targets".
    const std::string who = losing == 1 ? std::string("1 pupil loses a report, notes or targets")
                                        : std::to_string(losing) + " pupils lose their reports, notes or targets";
    return Platform::Prompts().Ask("Remove Pupils",
                                   who + " in " + subject.DisplayText() +
                                       ". What is removed goes to the trash, from where it can be restored. Do you "
                                       "wish to continue?",
                                   MessageButtons::YesNo);
}

}  // namespace

TFormPupilSelection::TFormPupilSelection(QWidget* parent) : TFormSelectionControler(parent) {
    SetCaption(IdentifierCaption("PUPIL_SELECTOR"));
    // Builds a handler that ticks or unticks the column at the left edge of the current selection,
    // read when the action runs, so it follows the selection at that moment.
    const auto checkCurrentColumn = [this](bool chosen) {
        return [this, chosen] { Page().CheckColumn(Page().Selection().left(), chosen); };
    };
    AddAction("ActionSelectAll", "Select All", -1, {}, checkCurrentColumn(true))
        ->setToolTip(QStringLiteral("Tick every pupil in the form of the current column"));
    AddAction("ActionSelectNone", "Select None", -1, {}, checkCurrentColumn(false))
        ->setToolTip(QStringLiteral("Untick every pupil in the form of the current column"));
    selectAll_ = &AddButton(QStringLiteral("Select &All"), QStringLiteral("ButtonSelectAll"));
    selectNone_ = &AddButton(QStringLiteral("Select &None"), QStringLiteral("ButtonSelectNone"));
    // Each button takes its action's tooltip and runs that action through RunAction, so the button
    // and the menu entry take the same path.
    for (auto [button, action] : {std::pair{selectAll_, "ACTIONSELECTALL"}, std::pair{selectNone_, "ACTIONSELECTNONE"}}) {
        button->setToolTip(FindAction(action)->toolTip());
        connect(button, &QPushButton::clicked, this, [this, action] { RunAction(FindAction(action)); });
    }
}

void TFormPupilSelection::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormControlerAncestor::ShowCellMenu(x, y, markup);
    // Select All and Select None are shown only when the page allows more than one choice.
    if (Page().MultipleChoice()) ShowMenuEntries({"ACTIONSELECTALL", "ACTIONSELECTNONE"});
    // exec blocks until the menu closes.
    PopupMenu().exec(QPoint(x, y));
}

std::vector<const CStored*> TFormPupilSelection::GroupPupils(CYear& year) {
    // The year's pupils are sorted first, so each form's column and the offered list follow that
    // order.
    year.SortAssociations("PUPILS");
    // Reset on each call, since both SelectPupils and ClonePupilSelection build groups in the same
    // object.
    groups_.ResetGroups();
    for (const CForm* form : ShownMembers<CForm>(year, "FORMS")) groups_.AddGroup(*form);
    std::vector<const CStored*> offered;
    for (CPupil* pupil : ShownMembers<CPupil>(year, "PUPILS")) {
        const CStored* form = pupil->GetRelation("FORM");
        // Pupils of a hidden form are left out of both the groups and the offered list; a pupil
        // with no form is grouped with a null form, which SelectPupils then finds under
        // kNoRelation.
        if (form && IsHiddenIn(year, form)) continue;
        groups_.AddToGroup(pupil, form);
        offered.push_back(pupil);
    }
    return offered;
}

void TFormPupilSelection::WidenForPage(int pageWidth) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the room equals what the page needs, so the width asked for is
    // never cut.
    const int room = screen ? screen->availableGeometry().width() : pageWidth + kButtonsWidth;
    // Never narrows the window; e.g. five columns need 5 × 160 + 90 = 890, so on a 1280-wide
    // screen the width becomes the larger of the present width and 890.
    resize(std::max(width(), std::min(pageWidth + kButtonsWidth, room)), height());
}

bool TFormPupilSelection::SelectPupils(CSubject& subject, QWidget* owner) {
    auto* year = dynamic_cast<CYear*>(RootYear());
    if (!year) return false;
    Clear();
    const std::vector<const CStored*> offered = GroupPupils(*year);
    // The column of pupils without a form comes first, and only when some pupil has no form.
    if (groups_.AssociationCount(kNoRelation) > 0)
        AddLevel(&groups_, "NO_FORM", "", std::string(kNoRelation), std::string(kNoRelation));
    for (int line = 0; line < groups_.PropertyCount(); ++line) {
        const std::string name = groups_.PropertyName(line);
        // Skips the no-form group, which is already added, and every form with no offered pupil,
        // so empty forms get no column.
        if (name != kNoRelation && groups_.AssociationCount(name) > 0)
            AddLevel(&groups_, "", "", name, name, UnderscoresToSpaces(name));
    }
    int columns = 0;
    // Counts every group with pupils, the no-form group included; e.g. pupils without a form plus
    // four forms give 5 columns and an 800-wide page.
    for (int line = 0; line < groups_.PropertyCount(); ++line) columns += groups_.AssociationCount(groups_.PropertyName(line)) > 0;
    WidenForPage(columns * kFormColumnWidth);
    // The ticks start from the pupils the subject has now.
    SetInitialChoice(PupilIdList(subject));
    selectAll_->show();
    selectNone_->show();
    // The subject is held by StoredRef and read again after Execute, so one deleted while the
    // window was open is noticed instead of used.
    const StoredRef kept(&subject);
    SetConfirmation([this, kept, &offered] {
        const auto* shown = dynamic_cast<const CSubject*>(kept.Get());
        // If the subject is gone by the time OK is pressed, the confirmation passes without
        // asking.
        return !shown || ConfirmRemovals(*shown, ChosenIds(), offered);
    });
    // Cancel, or a subject that no longer exists, applies nothing.
    if (!Execute(true, true, true, owner) || !kept.Get()) return false;
    ApplyPupilSelection(subject, ChosenIds(), offered);
    return true;
}

bool TFormPupilSelection::ClonePupilSelection(CSubject& subject, QWidget* owner) {
    auto* year = dynamic_cast<CYear*>(RootYear());
    if (!year) return false;
    Clear();
    AddLevel(year, "SELECT_SUBJECT_TO_CLONE_PUPIL_ALLOCATIONS_FROM", "", "SUBJECTS", "SUBJECTS");
    // OK stays disabled until the ChoiceChanged connection below sees a subject chosen.
    ButtonOK().setEnabled(false);
    selectAll_->hide();
    selectNone_->hide();
    WidenForPage(kCloningPageWidth);
    const auto chosenSubject = [this] { return dynamic_cast<CSubject*>(ChosenObject()); };
    connect(&Page(), &TFrameSelectionGrid::ChoiceChanged, this,
            [this, chosenSubject] { ButtonOK().setEnabled(chosenSubject() != nullptr); });
    const StoredRef kept(&subject);
    // Built only for the confirmation and for ApplyPupilSelection; this page shows subjects, not
    // these groups.
    const std::vector<const CStored*> offered = GroupPupils(*year);
    SetConfirmation([kept, chosenSubject, &offered] {
        const auto* cloned = dynamic_cast<const CSubject*>(kept.Get());
        const CSubject* from = chosenSubject();
        // Passes when either subject is missing; otherwise asks about what copying the chosen
        // subject's assessed pupils would remove.
        return !cloned || !from || ConfirmRemovals(*cloned, AssessedPupilIds(*from), offered);
    });
    const bool confirmed = Execute(false, false, false, owner);
    // Enabled again whatever the outcome, so OK is not left disabled after this run.
    ButtonOK().setEnabled(true);
    CSubject* from = chosenSubject();
    // The chosen subject is read again after Execute, since it may be gone by then.
    if (!confirmed || !from || !kept.Get()) return false;
    ApplyPupilSelection(subject, AssessedPupilIds(*from), offered);
    return true;
}

}  // namespace vantaro
