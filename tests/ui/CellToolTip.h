#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "grid/TFrameGridAncestor.h"

namespace vantaro::test {

// What the grid shows as a tool tip when the mouse rests on the cell; empty when it shows none.
inline QString ToolTipOver(TFrameGridAncestor& page, int column, int row) {
    QWidget* viewport = page.Grid().viewport();
    const QPoint at = page.Grid().CellRect(column, row).center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace vantaro::test
