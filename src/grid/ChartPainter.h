#pragma once

// Draws a chart cell's picture (CellChart.h) on screen and on paper alike, from the one chart
// layout. Colours are those colour-blind readers tell apart (blue, orange, bluish green,
// vermillion), and shape or fill pattern carries every meaning so grey print reads the same:
// initial a hollow circle, target a hollow diamond on a dashed target line, a final grading that
// meets its target a filled triangle pointing up, one that does not a hollow triangle pointing
// down; a trend is dashed; each step's bar has a pattern of its own.

#include <QColor>
#include <QFont>

#include "grid/markup/CellChart.h"

class QPainter;

namespace vantaro {

// textColor: the labels' colour; labelFont: their font, drawn smaller; scale: the device's pixels
// per screen pixel.
void DrawChart(QPainter& painter, const Chart& chart, const ChartLayout& layout, const QColor& textColor,
               const QFont& labelFont, double scale);

}  // namespace vantaro
