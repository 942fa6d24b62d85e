/*
 * Paints grid cells with a QPainter. Draw puts down the highlight outline or the style's shape,
 * then the cell's content (picture, chart or text), and last the type, check and action images.
 * Rounded shapes and charts are drawn once into pixmaps in QPixmapCache and copied when the
 * painter only translates; scaled or rotated painters draw them as vectors. PixelRect is half-open
 * ([left, right) by [top, bottom)), and ToQRect and ToPixelRect convert it to QRect and back.
 */
#include "grid/CellPainter.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include "grid/CellText.h"
#include "grid/ChartPainter.h"
#include "grid/ImageList.h"
#include "grid/markup/CellMarkup.h"

namespace vantaro {
namespace {

constexpr qreal kCornerRadius = 4;  // a corner ellipse of 8 by 8
// The square extension overlaps the rounded shape by 8 pixels on its side, covering the rounded
// corners there.
constexpr int kRunJoin = 8;

void DrawRoundedShape(QPainter& painter, const QRectF& area, const QColor& pen, const QColor& fill) {
    painter.setPen(QPen(pen, 1));
    painter.setBrush(fill);
    // Antialiasing is turned off again after the outline, so the painter's later straight edges
    // stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawRoundedRect(area, kCornerRadius, kCornerRadius);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// Stroking a rounded outline smoothly is the costliest thing a cell draws, and a page repeats
// shapes of one size and colour down its rows, so each is drawn once into a pixmap and copied
// from there after. Drawing over a transparent pixmap and then over the page blends each pixel
// as drawing over the page does.
void DrawCachedRoundedShape(QPainter& painter, const PixelRect& rect, const QColor& pen, const QColor& fill) {
    // The pixmap is made in device pixels: a 40 by 20 cell at ratio 2 gives an 80 by 40 pixmap.
    // Putting the ratio in the key keeps screens of different densities from sharing a picture.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString key = QStringLiteral("vantaro-round-") + QString::number(rect.Width()) + QLatin1Char('x') +
                        QString::number(rect.Height()) + QLatin1Char('-') + QString::number(pen.rgba(), 16) +
                        QLatin1Char('-') + QString::number(fill.rgba(), 16) + QLatin1Char('@') +
                        QString::number(ratio);
    QPixmap shape;
    if (!QPixmapCache::find(key, &shape)) {
        shape = QPixmap(QSize(rect.Width(), rect.Height()) * ratio);
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        QPainter onShape(&shape);
        // The same half-pixel inset as FillShape, so a cached shape matches one drawn directly.
        DrawRoundedShape(onShape, QRectF(0.5, 0.5, rect.Width() - 1.0, rect.Height() - 1.0), pen, fill);
        onShape.end();
        QPixmapCache::insert(key, shape);
    }
    painter.drawPixmap(rect.left, rect.top, shape);
}

// A chart is drawn once into a pixmap of its size and copied from there while it stays the same
// (a page of sparklines repaints often); paper and scaled views draw it afresh as vectors.
void DrawCachedChart(QPainter& painter, const Chart& chart, std::size_t chartKey, const PixelRect& area,
                     const QColor& textColor, const QFont& font) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Any change of chart, size, text colour, font or ratio gives a new key and a fresh picture. A
    // picture the cache has dropped is simply drawn again.
    const QString key = QStringLiteral("vantaro-chart-") + QString::number(chartKey, 16) + QLatin1Char('-') +
                        QString::number(area.Width()) + QLatin1Char('x') + QString::number(area.Height()) +
                        QLatin1Char('-') + QString::number(textColor.rgba(), 16) + QLatin1Char('-') + font.key() +
                        QLatin1Char('@') + QString::number(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(QSize(area.Width(), area.Height()) * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        // The chart is laid out at the origin of its own pixmap, then copied to the area's corner.
        const PixelRect local{0, 0, area.Width(), area.Height()};
        DrawChart(onPicture, chart, LayOutChart(local, chart), textColor, font, 1);
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter.drawPixmap(area.left, area.top, picture);
}

// A rectangle as an outline and fill covering exactly [left, right) x [top, bottom).
void FillShape(QPainter& painter, const PixelRect& rect, const QColor& pen, const QColor& fill, bool round) {
    if (rect.IsEmpty()) return;
    // A 1-pixel pen centred on half-pixel lines covers the outer ring of pixels: left 10 and right
    // 20 give x 10.5 and width 9, so the stroke covers pixels 10 to 19.
    const QRectF area(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1.0, rect.Height() - 1.0);
    // A pixmap stays pixel-aligned only under translation; a scaled or rotated painter draws the
    // rounded shape directly.
    if (round && painter.transform().type() <= QTransform::TxTranslate) {
        DrawCachedRoundedShape(painter, rect, pen, fill);
    } else if (round) {
        DrawRoundedShape(painter, area, pen, fill);
    } else {
        painter.setPen(QPen(pen, 1));
        painter.setBrush(fill);
        painter.drawRect(area);
    }
}

}  // namespace

QRect ToQRect(const PixelRect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

PixelRect ToPixelRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void CellPainter::DrawShape(const PixelRect& rect, const PixelRect& cell, const CellEffect& effect,
                            QColor pen, QColor fill) {
    // When both are set, only lighten applies.
    if (effect.lighten) {
        pen = Lighten(pen);
        fill = Lighten(pen);
    } else if (effect.darken) {
        pen = Darken(pen);
        fill = Darken(pen);
    }
    FillShape(painter_, rect, pen, fill, effect.round);
    // With left set, a square piece runs from 8 pixels inside the shape's right edge to the cell's
    // right edge; with right set, one runs from the cell's left edge to 8 pixels inside the
    // shape's left edge.
    if (effect.left) FillShape(painter_, {rect.right - kRunJoin, rect.top, cell.right, rect.bottom}, pen, fill, false);
    if (effect.right) FillShape(painter_, {cell.left, rect.top, rect.left + kRunJoin, rect.bottom}, pen, fill, false);
}

QColor CellPainter::TextColor(const CellFacts& facts, bool highlighted) const {
    // A highlighted cell uses the selection's text colour whatever its style.
    return highlighted ? palette_.SelectionText() : palette_.ForStyle(facts.style).text;
}

void CellPainter::DrawChartCell(const CellToPaint& cell, const QColor& textColor) {
    const PixelRect& area = cell.layout.text;
    // The cached picture is used only with a non-zero key, an area that is not empty and a painter
    // that only translates.
    if (cell.chartKey != 0 && !area.IsEmpty() && painter_.transform().type() <= QTransform::TxTranslate) {
        DrawCachedChart(painter_, *cell.chart, cell.chartKey, area, textColor, wrapper_.Font());
        return;
    }
    DrawChart(painter_, *cell.chart, LayOutChart(area, *cell.chart), textColor, wrapper_.Font(), 1);
}

void CellPainter::Draw(const CellToPaint& cell) {
    const CellFacts& facts = *cell.facts;
    const CellLayout& layout = cell.layout;
    const StyleColors colors = palette_.ForStyle(facts.style);
    QColor textBackground = colors.fill;
    if (cell.highlighted) {
        // A highlighted cell shows its text on the plain page background instead of the style's
        // fill.
        textBackground = palette_.Background();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setPen(QPen(palette_.SelectionBackground(), 2));
        painter_.setBrush(Qt::NoBrush);
        // Inset by 1 so the 2-pixel pen, centred on the outline, stays inside the cell.
        painter_.drawRoundedRect(QRectF(ToQRect(layout.cell)).adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    } else if (colors.hasShape) {
        // The darkened shadow is drawn first so the title's own shape covers all of it but the
        // offset part.
        if (facts.style == cell::kTitle && facts.effect.shadow) {
            CellEffect shadow = facts.effect;
            shadow.darken = true;
            DrawShape(layout.shadow, layout.cell, shadow, colors.pen, colors.fill);
        }
        // Some styles put their shape in the link band instead of the box.
        DrawShape(colors.shapeInLinkBand ? layout.linkBand : layout.box, layout.cell, facts.effect,
                  colors.pen, colors.fill);
    }

    if (facts.style == cell::kImage) {
        if (images_.pictures) images_.pictures->Draw(painter_, ToQRect(layout.picture), cell.picture);
    } else if (cell.chart) {
        // The chart's picture is transparent, so the text background is filled beneath it first.
        painter_.fillRect(ToQRect(layout.text), textBackground);
        DrawChartCell(cell, TextColor(facts, cell.highlighted));
    } else {
        const QRect area = ToQRect(layout.text);
        // Shaped styles show their shape behind the text; the others fill the text area.
        if (!colors.hasShape || cell.highlighted) painter_.fillRect(area, textBackground);
        // Editable styles that are not read-only get a border just around the text area.
        if (facts.IsEditableStyle() && !cell.readOnly) {
            painter_.setPen(palette_.DataBorder());
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(area.adjusted(-1, -1, 0, 0));
        }
        // A run's first cell leaves its text to DrawRunText, which draws it across the whole run.
        if (cell.drawsOwnText) {
            painter_.setPen(TextColor(facts, cell.highlighted));
            if (cell.flow == TextFlow::Turned) {
                // Turned text is padded only along its length, top and bottom, since its lines run
                // upward.
                DrawTurnedText(painter_, QRectF(ToQRect(layout.turnedText)).adjusted(0, kTextPadding, 0, -kTextPadding),
                               cell.text, wrapper_);
            } else {
                // Wrapped text wraps within the area; Lines shows each paragraph on one line and
                // cuts it with an ellipsis.
                DrawCellText(painter_, area.adjusted(kTextPadding, kTextPadding, -kTextPadding, -kTextPadding),
                             cell.text, cell.flow == TextFlow::Wrapped, cell.flow == TextFlow::Lines, wrapper_);
            }
        }
    }

    // Drawn after the shape and text so these images lie on top.
    if (images_.types) images_.types->Draw(painter_, ToQRect(layout.type), facts.type);
    if (images_.checks) images_.checks->Draw(painter_, ToQRect(layout.check), facts.check);
    if (images_.actions) images_.actions->Draw(painter_, ToQRect(layout.action), cell.actionImage);
}

void CellPainter::DrawRunText(const CellFacts& endFacts, const QRect& area, const QString& text) {
    // Always unhighlighted, and one line per paragraph, each cut with an ellipsis.
    painter_.setPen(TextColor(endFacts, false));
    DrawCellText(painter_, area.adjusted(kTextPadding, kTextPadding, -kTextPadding, -kTextPadding), text,
                 false, true, wrapper_);
}

}  // namespace vantaro
