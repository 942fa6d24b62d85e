#pragma once

#include <string>

namespace vantaro {

class ImageList;

// What a grid frame needs of the window that owns it: running a cell's action, the cell menu,
// and its actions' images. The window base implements it; the grid never sees the window itself.
class GridController {
public:
    virtual ~GridController() = default;

    // Takes target, source and action from the markup and runs the action (when there is one).
    virtual void RunCell(const std::string& markup) = 0;
    // Prepares and shows the window's cell menu for the markup at a screen position.
    virtual void ShowCellMenu(int x, int y, const std::string& markup) = 0;
    // The image index of the window's action with that upper-cased name, or -1.
    virtual int ActionImageIndex(const std::string& name) const = 0;
    // The images the action indexes refer to; may be null.
    virtual const ImageList* ActionImages() const = 0;
    // The in-place editor opened on the cell, by a click, a double-click, the keyboard or a drop.
    // Nothing by default.
    virtual void EditorOpened(const std::string& markup) { (void)markup; }
    // A value typed into the editor was stored and the editing has ended: the window shows it
    // wherever else it appears (a row heading, a caption). Nothing by default.
    virtual void ValueTyped() {}
    // What the window's action with that upper-cased name does, in words ("Create Lesson
    // Plan"): its tool tip, which is its caption unless set otherwise; empty when the window has
    // no such action.
    // The name of what the window's pages print ("Maths Plans"), for the print dialog and the
    // document's title; empty to name a page by its kind.
    virtual std::string PrintTitle() const { return {}; }
    virtual std::string ActionDescription(const std::string& name) const {
        (void)name;
        return {};
    }
    // An item dragged from a grid's DRAG_SOURCE cell was dropped on a DRAG_TARGET cell (not into
    // its editor). Runs the cell dropped on by default; a window may do with the item instead.
    virtual void DropOnCell(const std::string& targetCell, const std::string& draggedCell) {
        (void)draggedCell;
        RunCell(targetCell);
    }
    // An item dragged from a grid cell was dropped into the editor open on a DRAG_TARGET cell;
    // the window merges it into the text being edited. Nothing by default.
    virtual void DropIntoEditor(const std::string& editedCell, const std::string& draggedCell) {
        (void)editedCell;
        (void)draggedCell;
    }
};

}  // namespace vantaro
