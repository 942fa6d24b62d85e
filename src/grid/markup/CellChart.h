#pragma once

// A chart cell: a small data series drawn by the grid's own painter, so the page's screen, print,
// preview and PDF show one picture. Its markup is a cell like any other:
//
//   <GML TARGET="12" STYLE="CHART" CONTENT="CHART" CHART="PATH">...</GML>
//
// CHART says the kind; the content holds the series as lines of tab-separated fields:
//
//   title <tab> Number                      what the chart is of
//   scale <tab> 3 <tab> 5                   the value axis, low and high
//   target <tab> 4.33 <tab> 4B              PATH: the target line's place and how it reads
//   point <tab> Initial <tab> 3.67 <tab> 3A a mark: its label, its place (empty: none) and its text
//
// A flight path's marks are its initial, target and final gradings, in that order.
//
// The cell's display text (its tool tip, its accessible name, what Copy puts on the clipboard)
// reads the figures out: "Number: initial 3A, target 4B, final 4C, target not met".
//
// Kinds:
//   PATH   a flight path: initial, target and final on the grading's scale, the target drawn as a
//          line; the final mark tells met (a filled triangle pointing up) from not met (a hollow
//          one pointing down) by shape as well as colour.
//   LINE   scores by week as a line of dots with its dashed trend line.
//   SPARK  a sparkline: the line alone, one text line high.
//   BARS   how many reached each step of a scale, a bar per step, each with its own fill pattern.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/markup/CellLayout.h"
#include "grid/markup/CellMarkup.h"

namespace vantaro {

namespace cell {
inline constexpr std::string_view kChart = "CHART";  // the style, the content kind and the key of the kind
}

enum class ChartKind { Path, Line, Spark, Bars };

struct ChartPoint {
    std::string label;
    double value = NAN;  // NaN: no mark
    std::string shown;   // how the figure reads: "3A", "75%", "4 pupils"

    bool HasValue() const { return !std::isnan(value); }
};

struct Chart {
    ChartKind kind = ChartKind::Line;
    std::string title;
    double low = 0;
    double high = 1;
    std::vector<ChartPoint> points;
    double target = NAN;  // PATH
    std::string targetShown;

    bool HasTarget() const { return !std::isnan(target); }
    // PATH: whether the final mark (the last point) reaches the target line; none without both.
    std::optional<bool> TargetMet() const;
};

// The chart cell; the link's action runs on a click as on any cell.
std::string ChartCell(const Chart& chart, const CellLink& link = {});
// The chart a CHART cell holds; none for any other cell.
std::optional<Chart> ReadChart(std::string_view cell);
// The chart's figures in words, for its tool tip and accessible name.
std::string ChartDescription(const Chart& chart);
// The least-squares line through a LINE chart's marks: its value at the first and the last
// point; none with fewer than two marks.
std::optional<std::pair<double, double>> ChartTrend(const Chart& chart);

// The kind of a CHART cell, without reading its figures.
ChartKind ChartKindOf(std::string_view cell);
// The height a chart needs, in pixels at 96 dots per inch, within its cell's text area; 0 for a
// sparkline, which takes one text line.
int ChartHeight(ChartKind kind);

// Where a chart's parts go in its area (the cell layout's text area), shared by painting,
// hit-testing and printing. Coordinates are pixels of the device drawn on.
struct ChartMark {
    int x = 0;
    int y = 0;
    bool shown = false;  // the point has a value
};
struct ChartLayout {
    PixelRect plot;                 // the marks' area, inside the labels' room
    std::vector<ChartMark> marks;   // per point
    std::vector<PixelRect> bars;    // BARS: per point
    int targetY = -1;               // PATH
    int trendFromY = -1, trendToY = -1;  // LINE: the trend's ends, at the first and last mark's x
    int markSize = 0;               // the width of a mark
};
// `scale` is the device's pixels per screen pixel (1 on screen, the printer's ratio on paper), so
// a chart's marks and margins are the same size on paper as on screen.
ChartLayout LayOutChart(const PixelRect& area, const Chart& chart, double scale = 1);
// The point whose mark (or bar) is under x, y; -1 when none is.
int ChartPointAt(const ChartLayout& layout, int x, int y);

}  // namespace vantaro
