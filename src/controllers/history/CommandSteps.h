#pragma once

#include <functional>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;

namespace vantaro {

class CFactory;
class TFormControlerAncestor;

// How the windows' commands become steps of the change history: each action a window runs is
// one step, named as its menu names it ("New Pupil" for "New Pupil..."), except the commands on
// files and on the history itself, which are no changes to take back.
bool FormsStep(const QAction& action);
std::string StepName(const QAction& action);

// Runs a command as one step of the main factory's history (when it forms one), then tells
// the user once if a change could not be written to the journal.
void RunAsStep(const QAction& action, const std::function<void()>& command);
// The same for a command that is no action of a window (an entry a menu makes for an item),
// under the name the Edit menu gives it ("Set Achievements").
void RunAsStep(std::string_view name, const std::function<void()>& command);

// Undo and Redo of the main factory's newest step, for the Edit menu of the main window and the
// data windows: "Undo <step>" (Ctrl+Z) and "Redo <step>" (Ctrl+Y, Ctrl+Shift+Z), disabled when
// there is none. Typing in the in-place editor is committed first, as a step of its own. After
// the step is put back, refreshAll rebuilds every window, which drops what no longer exists.
void AddEditActions(TFormControlerAncestor& window, std::function<void()> refreshAll);
// The Edit menu with both, its captions brought up to date whenever it opens.
QMenu* AddEditMenu(TFormControlerAncestor& window, QMenuBar& bar);
void UpdateEditActions(TFormControlerAncestor& window);

}  // namespace vantaro
