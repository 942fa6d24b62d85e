/*
 * Paints a chart cell from a layout computed elsewhere. DrawChart saves the painter, turns on
 * antialiasing, gives the labelled kinds a smaller font, then hands off by chart kind to DrawPath,
 * DrawBars or DrawLine. Those three share DrawMark for point symbols and DrawLabel for one-line
 * elided text. Most pen widths are multiplied by scale, so the same layout drawn at a printer's
 * pixels keeps its screen proportions. The painter's state is restored at the end, so the caller's
 * pen, brush and font are left as they were.
 */
#include "grid/ChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace vantaro {
namespace {

// Fixed colours for the series, the target, a met target and a missed one. They ignore the
// palette, so a chart looks the same on screen and on paper.
const QColor kBlue(0x00, 0x72, 0xB2);
const QColor kOrange(0xE6, 0x9F, 0x00);
const QColor kGreen(0x00, 0x9E, 0x73);
const QColor kVermillion(0xD5, 0x5E, 0x00);

// The fills of the steps of a scale, lightest first, so a bar's step reads without colour.
constexpr std::array kStepFills{Qt::Dense6Pattern, Qt::Dense4Pattern, Qt::BDiagPattern, Qt::CrossPattern,
                                Qt::Dense2Pattern, Qt::SolidPattern};

enum class Shape { Circle, Diamond, TriangleUp, TriangleDown, Dot };

void DrawMark(QPainter& painter, QPointF at, double size, Shape shape, const QColor& color, bool filled, double width) {
    painter.setPen(QPen(color, width));
    // An unfilled mark gets a white brush rather than none, so the line passing under it is hidden
    // and the mark reads as hollow.
    painter.setBrush(filled ? QBrush(color) : QBrush(Qt::white));
    // size is the full width of a mark: each shape reaches r on every side of the point, so a size
    // 8 triangle runs from 4 above the centre to 4 below it.
    const double r = size / 2;
    switch (shape) {
        case Shape::Circle:
        case Shape::Dot: painter.drawEllipse(at, r, r); break;
        case Shape::Diamond:
            painter.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)}));
            break;
        case Shape::TriangleUp:
            painter.drawPolygon(QPolygonF({at + QPointF(0, -r), at + QPointF(r, r), at + QPointF(-r, r)}));
            break;
        case Shape::TriangleDown:
            painter.drawPolygon(QPolygonF({at + QPointF(0, r), at + QPointF(r, -r), at + QPointF(-r, -r)}));
            break;
    }
}

QRectF Rect(const PixelRect& rect) { return QRectF(rect.left, rect.top, rect.Width(), rect.Height()); }

void DrawLabel(QPainter& painter, const QRectF& area, const QString& text, Qt::Alignment align) {
    // The text is cut with an ellipsis at the area's width in the painter's current font, so
    // DrawChart must set the font before any label is drawn.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(area.width()));
    painter.drawText(area, static_cast<int>(align) | Qt::TextSingleLine, shown);
}

void DrawPath(QPainter& painter, const Chart& chart, const ChartLayout& layout, const QColor& textColor, double scale) {
    const QRectF plot = Rect(layout.plot);
    // A negative targetY means the layout has no target line.
    if (layout.targetY >= 0) {
        painter.setPen(QPen(kOrange, 1.5 * scale, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), layout.targetY), QPointF(plot.right(), layout.targetY));
    }
    // The path joins the marks there are, initial to final.
    QPolygonF line;
    // Hidden marks are skipped rather than broken at, so this path runs straight across a missing
    // point, unlike the lines DrawLine draws.
    for (const ChartMark& mark : layout.marks)
        if (mark.shown) line << QPointF(mark.x, mark.y);
    painter.setPen(QPen(kBlue, 1.5 * scale));
    painter.drawPolyline(line);
    const std::optional<bool> met = chart.TargetMet();
    // Each point's label slot is an even share of the plot width, and the max keeps an empty chart
    // from dividing by zero. For example, 300 pixels over 5 points gives 60-pixel slots.
    const double slot = plot.width() / std::max<std::size_t>(chart.points.size(), 1);
    for (std::size_t i = 0; i < chart.points.size(); ++i) {
        // layout.marks must hold at least one entry per chart point, since it is indexed by point.
        const ChartMark& mark = layout.marks[i];
        const QPointF at(mark.x, mark.y);
        const bool last = i + 1 == chart.points.size();
        if (mark.shown) {
            // The final mark becomes a triangle 1.4 times larger only when TargetMet gives an
            // answer: filled green and pointing up when the target is met, vermillion on white and
            // pointing down when it is not. Otherwise the second point is the orange diamond and
            // every other point a blue circle.
            if (last && met) DrawMark(painter, at, layout.markSize * 1.4, *met ? Shape::TriangleUp : Shape::TriangleDown,
                                      *met ? kGreen : kVermillion, *met, 1.5 * scale);
            else DrawMark(painter, at, layout.markSize, i == 1 ? Shape::Diamond : Shape::Circle, i == 1 ? kOrange : kBlue,
                          false, 1.5 * scale);
            painter.setPen(textColor);
            // The value label starts one mark size right of the point, is half a slot wide and two
            // mark sizes tall, and is centred vertically on the point.
            DrawLabel(painter, QRectF(mark.x + layout.markSize, mark.y - layout.markSize, slot / 2, 2.0 * layout.markSize),
                      QString::fromLatin1(chart.points[i].shown), Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Set again because a hidden point skips the branch above, and the pen may still be the
        // path's blue or a mark's colour.
        painter.setPen(textColor);
        // The axis label is drawn for every point, shown or not, centred on its slot and half a
        // mark below the plot.
        DrawLabel(painter, QRectF(mark.x - slot / 2, layout.plot.bottom + layout.markSize / 2.0, slot, 12 * scale),
                  QString::fromLatin1(chart.points[i].label), Qt::AlignHCenter | Qt::AlignTop);
    }
}

void DrawLine(QPainter& painter, const Chart& chart, const ChartLayout& layout, double scale) {
    const bool spark = chart.kind == ChartKind::Spark;
    if (!spark) {
        // A faint base line at the scale's low end and one at its high end frame the figures.
        painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        painter.drawLine(QPointF(layout.plot.left, layout.plot.bottom - 1), QPointF(layout.plot.right, layout.plot.bottom - 1));
        painter.drawLine(QPointF(layout.plot.left, layout.plot.top), QPointF(layout.plot.right, layout.plot.top));
    }
    // Weeks without a figure break the line rather than join across it.
    painter.setPen(QPen(kBlue, (spark ? 1.2 : 1.5) * scale));
    QPolygonF run;
    // flush draws the gathered run only when it has two or more points, since one point makes no
    // line, and then empties it for the next run.
    const auto flush = [&] {
        if (run.size() > 1) painter.drawPolyline(run);
        run.clear();
    };
    for (const ChartMark& mark : layout.marks) {
        // A sparkline never flushes on a hidden mark, so its line joins across gaps; other line
        // charts break there.
        if (mark.shown) run << QPointF(mark.x, mark.y);
        else if (!spark) flush();
    }
    flush();
    if (!spark) {
        for (const ChartMark& mark : layout.marks)
            if (mark.shown) DrawMark(painter, QPointF(mark.x, mark.y), layout.markSize * 0.75, Shape::Dot, kBlue, true, scale);
        // A negative trendFromY means no trend. The dashed trend runs from the first mark's x to
        // the last mark's x, whether those marks are shown or not.
        if (layout.trendFromY >= 0 && !layout.marks.empty()) {
            painter.setPen(QPen(Qt::black, 1.2 * scale, Qt::DashLine));
            painter.drawLine(QPointF(layout.marks.front().x, layout.trendFromY), QPointF(layout.marks.back().x, layout.trendToY));
        }
    } else {
        // A sparkline marks only its latest shown figure. It is found by walking backwards and
        // stopping at the first shown mark.
        for (auto mark = layout.marks.rbegin(); mark != layout.marks.rend(); ++mark)
            if (mark->shown) {
                DrawMark(painter, QPointF(mark->x, mark->y), layout.markSize, Shape::Dot, kBlue, true, scale);
                break;
            }
    }
}

void DrawBars(QPainter& painter, const Chart& chart, const ChartLayout& layout, const QColor& textColor, double scale) {
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    painter.drawLine(QPointF(layout.plot.left, layout.plot.bottom), QPointF(layout.plot.right, layout.plot.bottom));
    // chart.points is indexed by bar, so it must hold at least as many entries as layout.bars.
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const QRectF bar = Rect(layout.bars[i]);
        const double slot = layout.plot.Width() / static_cast<double>(layout.bars.size());
        // A bar of zero height draws no box, but its value and its label are still written.
        if (bar.height() > 0) {
            painter.setPen(QPen(Qt::black, scale));
            painter.setBrush(Qt::white);
            // The box is filled white first, so the pattern drawn over it shows white between its
            // strokes whatever lies behind the cell. The patterns cycle, so the seventh bar takes
            // the first fill again.
            painter.drawRect(bar);
            painter.setBrush(QBrush(kBlue, kStepFills[i % kStepFills.size()]));
            painter.drawRect(bar);
        }
        painter.setPen(textColor);
        const ChartPoint& point = chart.points[i];
        DrawLabel(painter, QRectF(bar.center().x() - slot / 2, bar.top() - 12 * scale, slot, 12 * scale),
                  QString::number(point.HasValue() ? point.value : 0), Qt::AlignHCenter | Qt::AlignBottom);
        DrawLabel(painter, QRectF(bar.center().x() - slot / 2, layout.plot.bottom + 1, slot, 12 * scale),
                  QString::fromLatin1(point.label), Qt::AlignHCenter | Qt::AlignTop);
    }
}

}  // namespace

void DrawChart(QPainter& painter, const Chart& chart, const ChartLayout& layout, const QColor& textColor,
               const QFont& labelFont, double scale) {
    // Saved so that the pen, brush, font and render hint changed below are undone by restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Only charts with labels need their smaller font; a sparkline, painted by the dozen on a
    // page, is spared setting it.
    if (chart.kind == ChartKind::Path || chart.kind == ChartKind::Bars) {
        QFont font = labelFont;
        // Labels use 80 percent of the given size but never less than 6 points. A 10-point font
        // gives 8, and a 7-point font gives 6 rather than 5.6.
        font.setPointSizeF(std::max(labelFont.pointSizeF() * 0.8, 6.0));
        painter.setFont(font);
    }
    switch (chart.kind) {
        case ChartKind::Path: DrawPath(painter, chart, layout, textColor, scale); break;
        case ChartKind::Bars: DrawBars(painter, chart, layout, textColor, scale); break;
        case ChartKind::Line:
        case ChartKind::Spark: DrawLine(painter, chart, layout, scale); break;
    }
    painter.restore();
}

}  // namespace vantaro
