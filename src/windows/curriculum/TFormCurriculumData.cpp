/*
 * A data window over one or more curricula, listing their statements in a single grid view. Open
 * keeps only the curriculum objects it is given and builds the window. The constructor installs
 * that view and two commands, CloneLevels and BuildStatements. ShowCellMenu starts from the
 * ancestor's menu and adds the entries that fit the type of the cell's target. Both commands act
 * on CurrentTarget, so they work on the cell the menu was last prepared for.
 */
#include "windows/curriculum/TFormCurriculumData.h"

#include <QAction>
#include <QMenu>

#include "controllers/actions/ActionSupport.h"
#include "controllers/data/MainWindowCommands.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Curricula.h"
#include "domain/StoredAccess.h"
#include "factory/CFactory.h"
#include "grid/CellText.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "windows/curriculum/TFrameCurriculumStatementListingGrid.h"

namespace vantaro {

// Filters by dynamic type and keeps the input order, dropping other stored objects silently. With
// none left the user is told and null is returned, so a caller must check the window before
// showing it.
TFormCurriculumData* TFormCurriculumData::Open(MainWindowCommands& main, const std::vector<CStored*>& objects) {
    std::vector<CStored*> curricula;
    for (CStored* object : objects)
        if (dynamic_cast<CCurriculum*>(object)) curricula.push_back(object);
    if (curricula.empty()) {
        Platform::Prompts().Ask("Missing Curriculum", "There Are No Plans To Curriculum, This window will now close.",
                                MessageButtons::Close);
        return nullptr;
    }
    return new TFormCurriculumData(main, curricula);
}

TFormCurriculumData::TFormCurriculumData(MainWindowCommands& main, const std::vector<CStored*>& curricula)
    : TFormDataControler("TFormCurriculumData", main) {
    // With one curriculum the caption is its display text; with two or more no single name fits,
    // so the generic word is used.
    SetCaption(FromStoredText(curricula.size() == 1 ? curricula.front()->DisplayText()
                                                    : std::string("Curriculum")));
    viewStatements_ = new TFrameCurriculumStatementListingGrid(this);
    viewStatements_->setObjectName(QStringLiteral("ViewStatements"));
    viewStatements_->SetObjectList(curricula);
    AddView(viewStatements_, "ActionViewStatements", "Statements");
    SetupViews();
    ViewNavigator().addAction(FindAction("ACTIONFORMSHOWMAINCURRICULUMNS"));
    AddAction("ActionCloneLevels", "Clone Levels...", -1, {}, [this] { CloneLevels(); });
    AddAction("ActionWizardBuildStatements", "Build Statements Wizard...", -1, {}, [this] { BuildStatements(); });
    // Selects the statements grid, the only view added, as the view shown first.
    ActionView(FindAction("ACTIONVIEWSTATEMENTS"));
}

void TFormCurriculumData::showEvent(QShowEvent* event) {
    TFormDataControler::showEvent(event);
    // Runs on every show, after the ancestor's handling, so any caption the ancestor gave the
    // close action is replaced by this one.
    FindAction("ACTIONFORMCLOSE")->setText(QString::fromLatin1(IdentifierCaption("CURRICULUM")));
}

void TFormCurriculumData::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormDataControler::ShowCellMenu(x, y, markup);
    const CStored* target = CurrentTarget();
    if (!target) return;
    // These checks are not exclusive: each matching type adds its entries to the menu the ancestor
    // built, and a curriculum cannot be deleted from this menu.
    if (Is<CCurriculum>(target)) {
        PopupItemDelete()->setVisible(false);
        ShowMenuEntries({"ACTIONNEWATTAINMENT"});
    }
    if (Is<CAttainment>(target)) ShowMenuEntries({"ACTIONNEWCURRICULUMLEVEL", "ACTIONCLONELEVELS"});
    if (Is<CCurriculumLevel>(target))
        ShowMenuEntries({"ACTIONWIZARDBUILDSTATEMENTS", "ACTIONNEWCURRICULUMSTATEMENT"});
    PopupMenu().popup(QPoint(x, y));
}

// The target attainment's levels become copies of another attainment's. Nothing changes without
// a choice, for the attainment itself, or when the teacher says no; the old levels go to the
// trash, so they can be restored.
void TFormCurriculumData::CloneLevels() {
    auto* target = dynamic_cast<CAttainment*>(CurrentTarget());
    if (!target) return;
    // The chooser below is modal, so the target is checked again through kept after it closes; a
    // target removed meanwhile stops the clone.
    const StoredRef kept(target);
    TFormSelectionControler chooser;
    chooser.AddLevel(RootYear(), "SELECT_AN_ATTAINMENT", "", "CURRICULUMS ATTAINMENTS", "CURRICULUMS ATTAINMENTS");
    if (!chooser.Execute(false, false, false, this) || !kept.Get()) return;
    auto* source = dynamic_cast<CAttainment*>(chooser.ChosenObject());
    if (!source || source == target) return;
    const std::vector<CCurriculumLevel*> old = ShownMembers<CCurriculumLevel>(*target, "CURRICULUM_LEVELS");
    // Asks only when there are levels to lose. For example, 3 levels of "Reading" replaced from
    // "Writing" reads "The 3 levels of Reading will be moved to the trash and replaced by those of
    // Writing."
    if (!old.empty() &&
        !Platform::Prompts().Ask("Clone Levels",
                                 "The " + std::to_string(old.size()) + " levels of " + target->DisplayText() +
                                     " will be moved to the trash and replaced by those of " + source->DisplayText() +
                                     ".",
                                 MessageButtons::OkCancel))
        return;
    // The source's levels are read before any level is trashed or created, so the list holds just
    // the source's levels as they stood when chosen.
    const std::vector<CCurriculumLevel*> copied = ShownMembers<CCurriculumLevel>(*source, "CURRICULUM_LEVELS");
    if (CFactory* factory = target->GetFactory())
        for (CCurriculumLevel* level : old) factory->MoveToTrash(level);
    // Each source level gets a fresh level on the target carrying its attribute values; for
    // example, 3 old levels and 2 source levels leave the target with 2 new levels.
    for (const CCurriculumLevel* level : copied) target->NewCurriculumLevel()->CopyAttributeValues(level);
    RefreshAfterChange();
}

void TFormCurriculumData::BuildStatements() {
    CStored* level = CurrentTarget();
    // Only a level target starts the wizard; the window refreshes only when RunWizard reports that
    // the wizard finished.
    if (!dynamic_cast<CLevel*>(level)) return;
    if (Main().RunWizard("BUILD_STATEMENTS", level, this)) RefreshAfterChange();
}

}  // namespace vantaro
