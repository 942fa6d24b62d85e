/*
 * Stores a Chart in a cell's markup as escaped, tab-separated lines and reads it back, then turns
 * it into words for tool tips and screen readers and into pixel positions for drawing and
 * pointing. ChartCell writes a title line, a scale line, an optional target line and one line for
 * each point, and sets the cell's style, content and chart-kind values. ReadChart accepts only
 * cells whose content value marks a chart and parses those lines in any order. ChartDescription
 * builds on TargetMet and the least-squares ChartTrend. LayOutChart places one mark per point,
 * plus one bar per point for bars, in point order, so ChartPointAt's result indexes the chart's
 * points.
 */
#include "grid/markup/CellChart.h"

#include <algorithm>
#include <charconv>

#include "grid/markup/CellReaders.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

constexpr std::string_view kPath = "PATH";
constexpr std::string_view kLine = "LINE";
constexpr std::string_view kSpark = "SPARK";
constexpr std::string_view kBars = "BARS";
constexpr std::string_view kLineBreak = "\r\n";

constexpr int kMarkSize = 8;
constexpr int kLabelRoom = 14;     // a line of small labels under a flight path's or bars' plot
constexpr int kPlotMargin = 2;
constexpr double kBarShare = 0.6;  // of each bar's slot

// Line is both the fallback word here and the fallback kind in ChartKindOf, so any unknown word
// reads back as a line chart.
std::string_view KindWord(ChartKind kind) {
    switch (kind) {
        case ChartKind::Path: return kPath;
        case ChartKind::Spark: return kSpark;
        case ChartKind::Bars: return kBars;
        case ChartKind::Line: break;
    }
    return kLine;
}

// A field holds no tab or line break: they separate fields and lines.
std::string Field(std::string_view text) {
    std::string field(text);
    // Each separator becomes a space; e.g. a label "Mon\tam" is stored as "Mon am".
    std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return field;
}

std::string Number(double value) {
    // A missing value (NaN) is written as an empty field, which ReadNumber reads back as NaN;
    // to_chars gives the shortest text that reads back as the same double.
    if (std::isnan(value)) return {};
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

double ReadNumber(std::string_view text) {
    double value = NAN;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unparsable, empty and infinite text all give NaN, the mark of a missing value.
    return result.ec == std::errc() && std::isfinite(value) ? value : NAN;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // Empty parts are kept so a field's position never shifts: "a\t\tb" gives "a", "", "b", and an
    // empty text gives one empty part.
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return parts;
        at = next + separator.size();
    }
}

std::string LowerFirst(std::string text) {
    // Only an ASCII capital is lowered, so "Mon" reads as "mon" inside a sentence.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string TrendWords(const Chart& chart) {
    const auto trend = ChartTrend(chart);
    if (!trend) return {};
    const double change = trend->second - trend->first;
    const double span = chart.high - chart.low;
    // A fitted change under 1% of the scale counts as level; e.g. with a scale of 0 to 100, a
    // trend from 50 to 50.5 changes by 0.5, which is under 1.
    if (span > 0 && std::fabs(change) < span / 100) return "; trend level";
    return change > 0 ? "; trend rising" : "; trend falling";
}

int ScaleY(const PixelRect& plot, const Chart& chart, double value) {
    const double span = chart.high - chart.low;
    // Values outside the scale clamp to its ends, and a zero span puts every value halfway up.
    const double share = span > 0 ? std::clamp((value - chart.low) / span, 0.0, 1.0) : 0.5;
    // The low end maps to plot.bottom - 1 and the high end Height() - 1 pixels above it; e.g. with
    // bottom 60, Height() 50 and a value halfway, lround(24.5) is 25, giving 34.
    return plot.bottom - 1 - static_cast<int>(std::lround(share * (plot.Height() - 1)));
}

}  // namespace

std::optional<bool> Chart::TargetMet() const {
    // Only a flight path that has a target and whose last point has a value is judged; the 1e-9
    // lets a value a rounding error below the target still meet it.
    if (kind != ChartKind::Path || !HasTarget() || points.empty() || !points.back().HasValue()) return std::nullopt;
    return points.back().value >= target - 1e-9;
}

std::string ChartCell(const Chart& chart, const CellLink& link) {
    std::string content = "title\t" + Field(chart.title);
    content.append(kLineBreak).append("scale\t" + Number(chart.low) + "\t" + Number(chart.high));
    if (chart.HasTarget()) content.append(kLineBreak).append("target\t" + Number(chart.target) + "\t" + Field(chart.targetShown));
    for (const ChartPoint& point : chart.points)
        content.append(kLineBreak).append("point\t" + Field(point.label) + "\t" + Number(point.value) + "\t" + Field(point.shown));
    // The lines are escaped as one text block into the tag content, and the cell is then marked as
    // a chart in its style, content and kind.
    std::string markup = ReplaceTagContent(NewCell(link), EscapeText(content));
    markup = SetCellValue(markup, cell::kStyle, cell::kChart);
    markup = SetCellValue(markup, cell::kContent, cell::kChart);
    return SetCellValue(markup, cell::kChart, KindWord(chart.kind));
}

ChartKind ChartKindOf(std::string_view cellLine) {
    const std::string kind = CellValue(cellLine, cell::kChart);
    return kind == kPath ? ChartKind::Path : kind == kSpark ? ChartKind::Spark : kind == kBars ? ChartKind::Bars : ChartKind::Line;
}

std::optional<Chart> ReadChart(std::string_view cellLine) {
    // A cell whose content value is not the chart gives no chart, so callers can try any cell.
    if (CellValue(cellLine, cell::kContent) != cell::kChart) return std::nullopt;
    Chart chart;
    chart.kind = ChartKindOf(cellLine);
    const std::string content = UnescapeText(TagContent(cellLine));
    for (std::string_view line : Split(content, kLineBreak)) {
        const std::vector<std::string_view> fields = Split(line, "\t");
        // Missing fields read as empty, so a short line gives NaN numbers and empty texts instead
        // of failing.
        const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
        if (field(0) == "title") {
            chart.title = field(1);
        } else if (field(0) == "scale") {
            chart.low = ReadNumber(field(1));
            chart.high = ReadNumber(field(2));
            // A missing, unreadable or reversed scale falls back to 0 to 1.
            if (std::isnan(chart.low) || std::isnan(chart.high) || chart.high < chart.low) chart.low = 0, chart.high = 1;
        } else if (field(0) == "target") {
            chart.target = ReadNumber(field(1));
            chart.targetShown = field(2);
        } else if (field(0) == "point") {
            // Points keep their stored order, which LayOutChart and ChartTrend take as the x
            // order.
            chart.points.push_back({std::string(field(1)), ReadNumber(field(2)), std::string(field(3))});
        }
    }
    return chart;
}

std::string ChartDescription(const Chart& chart) {
    std::string text = chart.title;
    std::string figures;
    const auto add = [&](const std::string& words) { figures += (figures.empty() ? "" : ", ") + words; };
    // Figures are joined with commas, e.g. "Hours: mon 3 h, tue none" for a flight path whose
    // second point has no value; line and spark charts leave valueless points out.
    for (std::size_t i = 0; i < chart.points.size(); ++i) {
        const ChartPoint& point = chart.points[i];
        if (point.HasValue()) add(LowerFirst(point.label) + " " + point.shown);
        else if (chart.kind == ChartKind::Path || chart.kind == ChartKind::Bars) add(LowerFirst(point.label) + " none");
    }
    if (figures.empty()) figures = "no figures yet";
    text += (text.empty() ? "" : ": ") + figures;
    if (const std::optional<bool> met = chart.TargetMet()) text += *met ? ", target met" : ", target not met";
    if (chart.kind == ChartKind::Line || chart.kind == ChartKind::Spark) text += TrendWords(chart);
    return text;
}

std::optional<std::pair<double, double>> ChartTrend(const Chart& chart) {
    // Fits a least-squares line over the valued points, with each point's index as x, so gaps keep
    // their place. E.g. values 1, 2, 3: n 3, sumX 3, sumY 6, sumXX 5, sumXY 8, spread 6, slope 1,
    // intercept 1, giving (1, 3).
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (std::size_t i = 0; i < chart.points.size(); ++i) {
        if (!chart.points[i].HasValue()) continue;
        const double x = static_cast<double>(i);
        n += 1;
        sumX += x;
        sumY += chart.points[i].value;
        sumXX += x * x;
        sumXY += x * chart.points[i].value;
    }
    const double spread = n * sumXX - sumX * sumX;
    if (n < 2 || spread <= 0) return std::nullopt;
    const double slope = (n * sumXY - sumX * sumY) / spread;
    const double intercept = (sumY - slope * sumX) / n;
    const double last = static_cast<double>(chart.points.size() - 1);
    // The pair is the fitted value at the first and at the last point index, even when those
    // points have no value.
    return std::make_pair(intercept, intercept + slope * last);
}

int ChartHeight(ChartKind kind) {
    switch (kind) {
        case ChartKind::Path: return 72;
        case ChartKind::Line: return 80;
        case ChartKind::Bars: return 64;
        case ChartKind::Spark: break;
    }
    return 0;
}

ChartLayout LayOutChart(const PixelRect& area, const Chart& chart, double scale) {
    ChartLayout layout;
    const auto px = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    // Pixel sizes are multiplied by scale and rounded; spark marks are half size.
    layout.markSize = chart.kind == ChartKind::Spark ? px(kMarkSize / 2) : px(kMarkSize);
    // The margin keeps half a mark inside the area at every edge; flight paths and bars also keep
    // a row for labels at the bottom.
    const int margin = px(kPlotMargin) + layout.markSize / 2;
    const bool labelled = chart.kind == ChartKind::Path || chart.kind == ChartKind::Bars;
    layout.plot = {area.left + margin, area.top + margin, area.right - margin,
                   area.bottom - margin - (labelled ? px(kLabelRoom) : 0)};
    // In a tiny area the plot is kept at least one pixel high.
    if (layout.plot.bottom <= layout.plot.top) layout.plot.bottom = layout.plot.top + 1;
    const PixelRect& plot = layout.plot;
    const std::size_t count = chart.points.size();
    if (count == 0) return layout;

    if (chart.kind == ChartKind::Bars) {
        // Each point gets an equal slot, with its bar 60% of the slot and at least 2 pixels wide;
        // e.g. a 100-pixel plot with 4 points gives slots of 25 and a half width of 7, so the
        // first bar spans 7 pixels either side of lround(left + 12.5).
        const double slot = static_cast<double>(plot.Width()) / static_cast<double>(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double middle = plot.left + slot * (static_cast<double>(i) + 0.5);
            const int half = std::max(1, static_cast<int>(slot * kBarShare / 2));
            const int x = static_cast<int>(std::lround(middle));
            const ChartPoint& point = chart.points[i];
            // Nothing at the foot of the scale draws no bar at all.
            const int top = point.HasValue() && point.value > chart.low ? ScaleY(plot, chart, point.value) : plot.bottom;
            layout.bars.push_back({x - half, top, x + half, plot.bottom});
            layout.marks.push_back({x, top, point.HasValue()});
        }
        return layout;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // A flight path's three marks sit in the middles of thirds; a line's spread edge to edge.
        double share = count == 1 ? 0.5 : static_cast<double>(i) / static_cast<double>(count - 1);
        if (chart.kind == ChartKind::Path) share = (static_cast<double>(i) + 0.5) / static_cast<double>(count);
        const int x = plot.left + static_cast<int>(std::lround(share * (plot.Width() - 1)));
        const ChartPoint& point = chart.points[i];
        // A point without a value gets a hidden mark at the plot's foot, so mark indices still
        // match the points.
        layout.marks.push_back({x, point.HasValue() ? ScaleY(plot, chart, point.value) : plot.bottom, point.HasValue()});
    }
    // Only flight paths get a target line, and only line charts a trend line.
    if (chart.kind == ChartKind::Path && chart.HasTarget()) layout.targetY = ScaleY(plot, chart, chart.target);
    if (chart.kind == ChartKind::Line) {
        if (const auto trend = ChartTrend(chart)) {
            layout.trendFromY = ScaleY(plot, chart, trend->first);
            layout.trendToY = ScaleY(plot, chart, trend->second);
        }
    }
    return layout;
}

int ChartPointAt(const ChartLayout& layout, int x, int y) {
    // For bars, the whole plot height over a bar's width counts as a hit, so a short bar is as
    // easy to point at as a tall one; missing every bar gives -1 without trying the marks.
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const PixelRect& bar = layout.bars[i];
        if (x >= bar.left && x < bar.right && y >= layout.plot.top && y < layout.plot.bottom) return static_cast<int>(i);
    }
    if (!layout.bars.empty()) return -1;
    int nearest = -1;
    long best = 0;
    // Otherwise the nearest shown mark within one mark size of the pointer wins, with distances
    // compared squared; of equally near marks, the first is kept.
    const long reach = static_cast<long>(layout.markSize) * layout.markSize;
    for (std::size_t i = 0; i < layout.marks.size(); ++i) {
        const ChartMark& mark = layout.marks[i];
        if (!mark.shown) continue;
        const long dx = x - mark.x;
        const long dy = y - mark.y;
        const long distance = dx * dx + dy * dy;
        if (distance <= reach && (nearest < 0 || distance < best)) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    return nearest;
}

}  // namespace vantaro
