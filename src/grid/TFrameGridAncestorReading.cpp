// How the grid frame's cells read beyond their drawing: the whole text of a cut cell as a tool
// tip.

#include "grid/CellText.h"
#include "grid/TFrameGridAncestor.h"

namespace vantaro {
namespace {

QSizeF Padded(const PixelRect& area) {
    return QSizeF(area.Width() - 2 * kTextPadding, area.Height() - 2 * kTextPadding);
}

}  // namespace

QString TFrameGridAncestor::GridCellToolTip(int column, int row) {
    const std::string& markup = cells_.Cell(column, row);
    if (markup.empty()) return {};
    const CellFacts facts = ReadCellFacts(markup);
    if (facts.style == cell::kImage) return {};
    if (facts.effect.left || facts.effect.right) {
        const int start = facts.effect.StartsRun() ? column : cells_.RunStart(column, row);
        const int end = start < 0 ? -1 : cells_.RunEnd(start, row, grid_->ColumnCount());
        if (end >= 0) return RunToolTip(start, end, row);
        if (!facts.effect.StartsRun()) return {};
    }
    const QString text = FromLatin1(CellDisplayText(markup, Factory()));
    const CellLayout layout = LayOut(facts, grid_->CellRect(column, row));
    const TextFlow flow = FlowOf(facts, row);
    bool cut = false;
    if (flow == TextFlow::Turned) {
        const PixelRect& area = layout.turnedText;
        cut = IsTurnedTextCut(text, QSizeF(area.Width(), area.Height() - 2 * kTextPadding), Wrapper());
    } else {
        cut = IsTextCut(text, Padded(layout.text), flow == TextFlow::Wrapped, Wrapper());
    }
    return cut ? text : QString();
}

// A run's text is drawn once, from its first cell's text area to its last's.
QString TFrameGridAncestor::RunToolTip(int start, int end, int row) {
    const std::string& markup = cells_.Cell(start, row);
    const QString text = FromLatin1(CellDisplayText(markup, Factory()));
    const QRect startRect = grid_->CellRect(start, row);
    if (startRect.isEmpty()) return text;  // scrolled out of view
    PixelRect area = LayOut(ReadCellFacts(markup), startRect).text;
    const QRect endRect = grid_->CellRect(end, row);
    if (!endRect.isEmpty()) area.right = LayOut(ReadCellFacts(cells_.Cell(end, row)), endRect).text.right;
    return IsTextCut(text, Padded(area), false, Wrapper()) ? text : QString();
}

}  // namespace vantaro
