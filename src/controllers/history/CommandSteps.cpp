/*
 * Turns window actions into named steps of the main factory's change history, and supplies the
 * Undo and Redo actions and the Edit menu. A command runs inside a CStepScope named from its
 * action's caption, unless the action's name is in kNotSteps or no history is enabled; then it
 * runs directly. Undo and Redo end the current view's edit, put back one step and rebuild every
 * window. The Edit menu brings both captions up to date as it opens and re-enables both as it
 * closes.
 */
#include "controllers/history/CommandSteps.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <string>

#include "controllers/TFormControlerAncestor.h"
#include "grid/CellEditor.h"
#include "factory/CFactory.h"
#include "grid/GridErrors.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

// Commands on files, on the history and on the program, by their upper-cased names.
constexpr std::array kNotSteps = {
    "ACTIONFILENEW",  "ACTIONFILEOPEN",   "ACTIONFILEOPENDEFAULT", "ACTIONFILEDISPLAYFACTORY",
    "ACTIONFILEAPPEND", "ACTIONFILESAVE", "ACTIONFILESAVEAS",      "ACTIONFILEEXIT",
    "ACTIONFORMSAVE", "ACTIONFORMSAVEAS", "ACTIONFORMCLOSE",       "ACTIONFORMEXIT",
    "ACTIONEDITUNDO", "ACTIONEDITREDO",   "ACTIONSHOWBACKUPWIZARD",
};

const char* const kUndoName = "ActionEditUndo";
const char* const kRedoName = "ActionEditRedo";

// Null when there is no main factory or its history is disabled; callers then run commands outside
// any step, and Undo and Redo do nothing.
CFactory* HistoryFactory() {
    CFactory* factory = CFactory::MainFactory();
    return factory && factory->History().Enabled() ? factory : nullptr;
}

void PutBack(TFormControlerAncestor& window, const std::function<void()>& refreshAll, bool undo) {
    CFactory* factory = HistoryFactory();
    if (!factory) return;
    // Ending the edit first writes pending typing as a step of its own before the newest step is
    // put back.
    if (window.CurrentView()) window.CurrentView()->EndEdit();
    ReportErrors([&] { undo ? factory->Undo() : factory->Redo(); });
    refreshAll();
}

}  // namespace

bool FormsStep(const QAction& action) {
    // The name is upper-cased before matching, so ActionFormSave becomes ACTIONFORMSAVE, is found
    // in kNotSteps, and forms no step.
    const std::string name = action.objectName().toUpper().toStdString();
    for (const char* other : kNotSteps)
        if (name == other) return false;
    return true;
}

std::string StepName(const QAction& action) {
    // Ampersands go and trailing dots and spaces are stripped: &New Pupil... gives New Pupil, and
    // a caption of only dots gives Change.
    std::string name = action.text().remove(QLatin1Char('&')).toLatin1().toStdString();
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    return name.empty() ? std::string("Change") : name;
}

void RunAsStep(const QAction& action, const std::function<void()>& command) {
    // Commands on files, on the history or on the program run directly, outside any step.
    if (!FormsStep(action)) return command();
    RunAsStep(StepName(action), command);
}

void RunAsStep(std::string_view name, const std::function<void()>& command) {
    CFactory* factory = HistoryFactory();
    if (!factory) return command();
    // The scope spans the whole command, so everything it changes falls into the one step named
    // name.
    const CStepScope step(*factory, name);
    command();
}

void AddEditActions(TFormControlerAncestor& window, std::function<void()> refreshAll) {
    // Each handler holds its own copy of refreshAll and refers to window, which must outlive the
    // actions.
    window.AddAction(kUndoName, "Undo", -1, QKeySequence::Undo,
                     [&window, refreshAll] { PutBack(window, refreshAll, true); });
    QAction* redo = window.AddAction(kRedoName, "Redo", -1, QKeySequence(Qt::CTRL | Qt::Key_Y),
                                     [&window, refreshAll] { PutBack(window, refreshAll, false); });
    // Replaces the single Ctrl+Y given above with two shortcuts.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

QMenu* AddEditMenu(TFormControlerAncestor& window, QMenuBar& bar) {
    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->addAction(window.FindAction("ACTIONEDITUNDO"));
    edit->addAction(window.FindAction("ACTIONEDITREDO"));
    QObject::connect(edit, &QMenu::aboutToShow, &window, [&window] { UpdateEditActions(window); });
    // The shortcuts of a disabled action do nothing: outside the menu both stay enabled, and a
    // command with nothing to take back does nothing.
    QObject::connect(edit, &QMenu::aboutToHide, &window, [&window] {
        for (const char* name : {"ACTIONEDITUNDO", "ACTIONEDITREDO"})
            if (QAction* action = window.FindAction(name)) action->setEnabled(true);
    });
    return edit;
}

void UpdateEditActions(TFormControlerAncestor& window) {
    const CFactory* factory = HistoryFactory();
    const CHistory* history = factory ? &factory->History() : nullptr;
    // Text typed and not yet written is taken back first, as a step of its own.
    const bool typing = window.CurrentView() && window.CurrentView()->IsEditing() &&
                        window.CurrentView()->Editor().document()->isModified();
    // Typing pending in the editor: Undo Typing is enabled and Redo disabled. With history step
    // New Pupil: Undo New Pupil. No history and no typing: plain Undo and Redo, both disabled.
    const std::string undoName = typing ? std::string("Typing") : history ? history->UndoName() : std::string();
    const std::string redoName = typing || !history ? std::string() : history->RedoName();
    const auto show = [&window](const char* name, const std::string& command, const std::string& step) {
        QAction* action = window.FindAction(name);
        if (!action) return;
        const std::string text = step.empty() ? command : command + " " + step;
        action->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        // Enabled only when a step name was found; the menu's aboutToHide hook enables both again.
        action->setEnabled(!step.empty());
    };
    show("ACTIONEDITUNDO", "Undo", undoName);
    show("ACTIONEDITREDO", "Redo", redoName);
}

}  // namespace vantaro
