// How the grid frame's cells read beyond their drawing: the whole text of a cut cell as a tool
// tip, and the names a screen reader gives the cells.

#include "factory/CStored.h"
#include "grid/CellText.h"
#include "grid/GridController.h"
#include "grid/TFrameGridAncestor.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// A menu caption as words: access-key ampersands and a trailing ellipsis left out.
std::string CaptionWords(const std::string& caption) {
    std::string words;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        words += caption[i];
    }
    while (!words.empty() && (words.back() == '.' || words.back() == ' ')) words.pop_back();
    return Trim(words);
}

QSizeF Padded(const PixelRect& area) {
    return QSizeF(area.Width() - 2 * kTextPadding, area.Height() - 2 * kTextPadding);
}

}  // namespace

TFrameGridAncestor::ActionWords TFrameGridAncestor::CellActionWords(const std::string& markup) const {
    const GridController* controller = Controller();
    const CellFacts facts = ReadCellFacts(markup);
    if (!controller || facts.action.empty()) return {};
    const std::string words = CaptionWords(controller->ActionDescription(facts.action));
    const std::size_t blank = words.find(' ');
    if (blank == std::string::npos) return {words, {}};
    return {words.substr(0, blank), LowerCase(Trim(words.substr(blank + 1)))};
}

// "Show absences for Ann Lee": the action's words, then what it works on and with.
std::string TFrameGridAncestor::CellActionName(int column, int row) const {
    const std::string& markup = Cell(column, row);
    const ActionWords words = CellActionWords(markup);
    if (words.verb.empty()) return {};
    std::string name = words.verb;
    if (!words.object.empty()) name += " " + words.object;
    std::string what;
    for (const CStored* object : {CellTarget(markup, Factory()), CellSource(markup, Factory())}) {
        const std::string text = object ? object->DisplayText() : std::string();
        if (text.empty()) continue;
        if (!what.empty()) what += ", ";
        what += text;
    }
    if (!what.empty()) name += " for " + what;
    return name;
}

QString TFrameGridAncestor::GridCellName(int column, int row) const {
    // A chart is named by its figures, whatever a click on it does.
    if (CellValue(Cell(column, row), cell::kContent) == cell::kChart) return GridCellText(column, row);
    const std::string name = CellActionName(column, row);
    return name.empty() ? GridCellText(column, row) : FromStoredText(name);
}

QString TFrameGridAncestor::GridCellToolTip(int column, int row, const QPoint& at) {
    const std::string& markup = cells_.Cell(column, row);
    if (markup.empty()) return {};
    const CellFacts facts = ReadCellFacts(markup);
    if (facts.style == cell::kImage) return {};
    if (facts.style == cell::kChart) return ChartToolTip(markup, facts, column, row, at);
    if (facts.effect.left || facts.effect.right) {
        const int start = facts.effect.StartsRun() ? column : cells_.RunStart(column, row);
        const int end = start < 0 ? -1 : cells_.RunEnd(start, row, grid_->ColumnCount());
        if (end >= 0) return RunToolTip(start, end, row);
        if (!facts.effect.StartsRun()) return {};
    }
    const QString text = FromStoredText(CellDisplayText(markup, Factory()));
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

// A chart always shows its figures: first the one of the mark under the pointer, then them all.
QString TFrameGridAncestor::ChartToolTip(const std::string& markup, const CellFacts& facts, int column, int row,
                                         const QPoint& at) {
    const std::optional<Chart> chart = ReadChart(markup);
    if (!chart) return {};
    const QString all = FromStoredText(ChartDescription(*chart));
    const CellLayout layout = LayOut(facts, grid_->CellRect(column, row));
    const int point = ChartPointAt(LayOutChart(layout.text, *chart), at.x(), at.y());
    if (point < 0) return all;
    const ChartPoint& hit = chart->points[static_cast<std::size_t>(point)];
    return FromStoredText(hit.label + " " + (hit.HasValue() ? hit.shown : std::string("none"))) + QLatin1Char('\n') + all;
}

// A run's text is drawn once, from its first cell's text area to its last's.
QString TFrameGridAncestor::RunToolTip(int start, int end, int row) {
    const std::string& markup = cells_.Cell(start, row);
    const QString text = FromStoredText(CellDisplayText(markup, Factory()));
    const QRect startRect = grid_->CellRect(start, row);
    if (startRect.isEmpty()) return text;  // scrolled out of view
    PixelRect area = LayOut(ReadCellFacts(markup), startRect).text;
    const QRect endRect = grid_->CellRect(end, row);
    if (!endRect.isEmpty()) area.right = LayOut(ReadCellFacts(cells_.Cell(end, row)), endRect).text.right;
    return IsTextCut(text, Padded(area), false, Wrapper()) ? text : QString();
}

}  // namespace vantaro
