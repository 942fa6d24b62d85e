/*
 * Splits a cell's pixel rectangle into nested rectangles, working inward: the level's indent
 * shifts the box, the inner box lies 2 pixels inside it, the type and check slots stack from the
 * inner box's left, the action slot sits at its right, and the text area takes what lies between.
 */
#include "grid/markup/CellLayout.h"

namespace vantaro {

CellLayout LayOutCell(const PixelRect& cell, const CellFacts& facts, bool hasActionImage) {
    CellLayout layout;
    layout.cell = cell;
    // Each level indents 16 pixels; for example, cell {0,0,200,40} at level 1 gives x0 16, box
    // {20,2,198,38}, inner {22,4,196,36} and middle 20.
    const int x0 = cell.left + kLevelIndent * facts.level;
    layout.box = {x0 + 4, cell.top + 2, cell.right - 2, cell.bottom - 2};
    layout.shadow = layout.box.Moved(2, 4);
    layout.inner = layout.box.Shrunk(2);
    const PixelRect& inner = layout.inner;
    const int midY = inner.top + (inner.bottom - inner.top) / 2;
    layout.middle = midY;

    // Without a type image the slot is zero-wide at the inner box's left, so the check slot starts
    // there and no room is lost.
    layout.type = facts.type != -1 ? PixelRect{inner.left + 2, midY - 12, inner.left + 18, midY + 4}
                                   : PixelRect{inner.left, midY, inner.left, midY};
    const int typeRight = layout.type.right;
    layout.check = facts.check != -1 ? PixelRect{typeRight + 2, midY - 8, typeRight + 18, midY + 8}
                                     : PixelRect{typeRight, midY, typeRight, midY};
    layout.action = hasActionImage
                        ? PixelRect{inner.right - 18, inner.top + 2, inner.right - 2, inner.top + 18}
                        : PixelRect{inner.right, inner.top, inner.right, inner.top};
    layout.text = {layout.check.right + 2, inner.top + 2, layout.action.left - 2, inner.bottom - 2};
    // A turned line is as wide as a line is high, so it takes the inner box's whole width.
    layout.turnedText = {layout.check.right, layout.text.top, layout.action.left, layout.text.bottom};
    layout.linkBand = {layout.box.left, cell.top, layout.box.right, cell.bottom};
    const PixelRect& text = layout.text;
    const int pictureLeft = text.left + (text.right - text.left) / 2 - kPictureSize / 2;
    layout.picture = {pictureLeft, midY - kPictureSize / 2, pictureLeft + kPictureSize,
                      midY + kPictureSize / 2};
    return layout;
}

// Halves truncate: a 16-wide image in a 33-wide slot starts 8 pixels in and leaves 9 on the right.
PixelRect CentredIn(const PixelRect& slot, int width, int height) {
    const int left = slot.left + (slot.Width() - width) / 2;
    const int top = slot.top + (slot.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace vantaro
