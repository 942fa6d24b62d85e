/*
 * Turns a page's cell markup into a scrolling, painted grid with an in-place text editor laid over
 * its viewport. BuildCells runs the page's BuildPage between BeginPage and EndPage, which give the
 * grid its shape. ShowCells then sets column widths from the page's fractions and row heights from
 * measured cell text, and scrolls as the refresh mode says. While either step runs, rebuilding_ is
 * set and DrawGridCell paints nothing. A paint starts with GridPaintBegin, which resolves the
 * palette and text wrapper that DrawGridCell then uses for each cell; chart cells are read once
 * per page and cached by their markup.
 */
#include "grid/TFrameGridAncestor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

#include <cmath>

#include "factory/CFactory.h"
#include "grid/CellEditor.h"
#include "grid/EditorDraftKeeper.h"
#include "grid/CellText.h"
#include "grid/GridController.h"
#include "grid/GridErrors.h"
#include "grid/ImageList.h"
#include "routines/NumberText.h"
#include "routines/Platform.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// Room left at the right for the vertical scroll bar, and below a capped row.
constexpr int kScrollBarRoom = 16;
// Added to the content height of every cell, and the least height the row cap can fall to.
constexpr int kRowMargin = 16;
// Kept free below a capped row, so a row can be at most the grid's client height less this.
constexpr int kRowCapRoom = 32;
// Height of the rectangle cells are laid out in while being measured; MeasureRow reads only the
// widths of that layout.
constexpr int kMeasureHeight = 100;

}  // namespace

// The action images are not set here; each paint copies these sets and adds the controller's
// action images.
TFrameGridAncestor::TFrameGridAncestor(QWidget* parent) : TFrameAncestor(parent) {
    images_ = {&grid_images::TypeImages(), &grid_images::CheckImages(), &grid_images::Pictures(), nullptr};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Kept hidden until EndPage gives it a shape, unless a preview is showing.
    grid_ = new TStringGrid(*this, this);
    grid_->setObjectName(QStringLiteral("StringGrid"));
    grid_->hide();
    layout->addWidget(grid_);
    // A child of the grid's viewport, so its geometry is in the same coordinates as the cells it
    // is placed over.
    editor_ = new CellEditor(grid_->viewport());
    editor_->setObjectName(QStringLiteral("MemoEdit"));
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] { MemoEditChange(); });
    // The keeper calls back WriteEditorDraft to record what is being typed.
    drafts_ = new EditorDraftKeeper(this, [this] { WriteEditorDraft(); });
    editor_->SetGridDropHandler([this](const QMimeData* data, bool drop) { return EditorDrop(data, drop); });
    // Commits and closes the editor, then gives the keyboard back to the grid, so keys move
    // between cells again.
    connect(editor_, &CellEditor::FinishRequested, this, [this] {
        ReportErrors([this] { EndEdit(); });
        grid_->setFocus();
    });
    // Step is 1 for the next editable cell and -1 for the previous one.
    connect(editor_, &CellEditor::MoveRequested, this, [this](int step) { EditNextCell(step); });
    // Leaving the text in any way keeps what was typed, as a click on another cell does.
    connect(editor_, &CellEditor::FocusLeft, this, [this] { ReportErrors([this] { KeepTyping(); }); });
}

TFrameGridAncestor::~TFrameGridAncestor() = default;

const CFactory* TFrameGridAncestor::Factory() const { return CFactory::MainFactory(); }

// Without a main factory the static defaults are returned, since the caller holds a reference that
// must outlive this call.
const CFactorySettings& TFrameGridAncestor::Settings() const {
    static const CFactorySettings defaults = CFactory::DefaultSettings();
    const CFactory* factory = Factory();
    return factory ? factory->Settings() : defaults;
}

QFont TFrameGridAncestor::GridFont() const { return SettingsFont(Settings().Font); }

// The wrapper is kept between calls and made again only when the settings give a different font.
TextWrapper& TFrameGridAncestor::Wrapper() {
    const QFont font = GridFont();
    if (!wrapper_ || wrapper_->Font() != font) wrapper_ = std::make_unique<TextWrapper>(font);
    return *wrapper_;
}

void TFrameGridAncestor::SetRangeSelect(bool on) {
    TFrameAncestor::SetRangeSelect(on);
    grid_->SetRangeSelect(on);
}

// Only repaints; row heights are not measured again until the next Resize.
void TFrameGridAncestor::SetCell(int column, int row, std::string markup) {
    cells_.SetCell(column, row, std::move(markup));
    grid_->viewport()->update();
}

// The editor is put below its siblings so the cleared grid does not show it.
void TFrameGridAncestor::ClearCells() {
    cells_.Clear();
    editor_->lower();
}

// The chart cache is emptied because it is keyed by markup of the old page.
void TFrameGridAncestor::BeginPage(int columns, int rows) {
    grid_->setFont(GridFont());
    ClearCells();
    charts_.clear();
    cells_.BeginPage(columns, rows);
}

void TFrameGridAncestor::HeadingRow(int count, std::string_view text, const CellLink& link) {
    cells_.HeadingRow(count, text, link);
}

void TFrameGridAncestor::TitleRow(int count, std::string_view text, const CellLink& link) {
    cells_.TitleRow(count, text, link);
}

// CellPage's EndPage returns the final shape, which the grid takes whole.
void TFrameGridAncestor::EndPage(int fixedRows, int fixedColumns) {
    const CellPage::Shape shape = cells_.EndPage(fixedRows, fixedColumns);
    grid_->SetShape(shape.columns, shape.rows, shape.fixedRows, shape.fixedColumns);
    // A rebuild during a preview renews the preview; the grid stays behind it.
    if (IsPreviewShowing()) preview_->updatePreview();
    else grid_->show();
}

// The scroll position to go back to is taken before the build, which may move it.
void TFrameGridAncestor::Refresh(int mode) {
    const int savedLeft = savedLeftColumn_;
    const int savedTop = savedTopRow_;
    BuildCells();
    ShowCells(mode, savedLeft, savedTop);
}

void TFrameGridAncestor::ShowCells(int mode) { ShowCells(mode, savedLeftColumn_, savedTopRow_); }

// rebuilding_ is set while Resize runs so paints it triggers draw no cells of a half-sized grid.
void TFrameGridAncestor::ShowCells(int mode, int savedLeft, int savedTop) {
    rebuilding_ = true;
    ReportErrors([this] { Resize(); });
    rebuilding_ = false;

    const int fixedRows = grid_->FixedRows();
    const int fixedColumns = grid_->FixedColumns();
    switch (mode) {
        case 1:
            // Mode 1 clamps back into the new page: with one fixed row and 20 rows, a saved top of
            // 50 becomes clamp(50, 1, 19) = 19.
            grid_->SetLeftColumn(std::clamp(savedLeft, fixedColumns, grid_->ColumnCount() - 1));
            grid_->SetTopRow(std::clamp(savedTop, fixedRows, grid_->RowCount() - 1));
            break;
        case 2:
            grid_->SetLeftColumn(fixedColumns);
            ScrollToEnd();
            break;
        default:
            grid_->SetLeftColumn(fixedColumns);
            grid_->SetTopRow(fixedRows);
    }
    // The scroll reached is recorded so the next Refresh in mode 1 comes back to it.
    savedLeftColumn_ = grid_->LeftColumn();
    savedTopRow_ = grid_->TopRow();
    grid_->viewport()->update();
    if (MayTakeFocus()) grid_->setFocus();
}

// A page shown afresh takes the keyboard, unless the cursor is in another part of its window
// that shows (a text being typed in beside it must keep it).
bool TFrameGridAncestor::MayTakeFocus() const {
    // A hidden window never takes the keyboard.
    if (!window()->isVisible()) return false;
    const QWidget* focus = window()->focusWidget();
    return !focus || !focus->isVisible() || focus == this || isAncestorOf(focus);
}

// An open editor is committed and closed first: after the rebuild its cell may show another
// object, and its text must go to the one it was typed for.
void TFrameGridAncestor::BuildCells() {
    ReportErrors([this] { EndEdit(); });
    valueTyped_ = false;  // the rebuilt page shows it
    rebuilding_ = true;
    buildingCells_ = true;
    // ReportErrors reports a failure and returns false; EndPage(0, 0) then closes the page with
    // the cells built so far, so the grid still gets a shape.
    const bool built = ReportErrors([this] {
        BusyScope busy;
        BuildPage();
    });
    if (!built) EndPage(0, 0);
    buildingCells_ = false;
    rebuilding_ = false;
}

// The last row wholly in view, with as many rows above it as fit.
void TFrameGridAncestor::ScrollToEnd() { grid_->SetTopRow(grid_->MaxTopRow()); }

void TFrameGridAncestor::Resize() {
    ApplyColumnWidths();
    ApplyRowHeights();
}

// Each width is the column's fraction of the grid's width less the scroll bar room: 0.25 of an
// 816-pixel grid gives 0.25 × 800 = 200 pixels; a NaN, infinite or negative fraction gives 0.
void TFrameGridAncestor::ApplyColumnWidths() {
    const int usable = grid_->width() - kScrollBarRoom;
    std::vector<int> widths(grid_->ColumnCount());
    for (int column = 0; column < grid_->ColumnCount(); ++column) {
        const double fraction = ColumnWidth(column);
        const double width = std::isfinite(fraction) ? fraction * usable : 0;
        widths[column] = width > 0 ? static_cast<int>(width) : 0;
    }
    grid_->SetColumnWidths(std::move(widths));
}

// turnedRows_ is sized and filled with the heights, so FlowOf sees the same choice the heights
// were measured for.
void TFrameGridAncestor::ApplyRowHeights() {
    const int rows = grid_->RowCount();
    std::vector<int> heights(rows);
    turnedRows_.assign(rows, 0);
    for (int row = 0; row < rows; ++row) {
        const RowMeasure measure = MeasureRow(row);
        heights[row] = measure.height;
        turnedRows_[row] = measure.turned;
    }
    grid_->SetRowHeights(std::move(heights));
}

// Measured afresh on each call; nothing is cached.
int TFrameGridAncestor::RowHeight(int row) { return MeasureRow(row).height; }

// A row is as tall as its tallest cell: wrapped text needs its lines, turned column headings
// the length of their longest text in the lines that fit across their columns (at most half the
// view, so the rows below stay in sight), anything else one line.
TFrameGridAncestor::RowMeasure TFrameGridAncestor::MeasureRow(int row) {
    TextWrapper& wrapper = Wrapper();
    const int lineHeight = static_cast<int>(std::ceil(wrapper.LineHeight()));
    // With a 400-pixel client and 17-pixel lines the cap is max(368, 33) = 368.
    const int cap = std::max(grid_->ClientHeight() - kRowCapRoom, lineHeight + kRowMargin);
    int height = 0;
    // Keeps the tallest cell so far, each cell counted with kRowMargin, but never above the cap.
    const auto take = [&](int cellHeight) { height = std::min(std::max(height, cellHeight + kRowMargin), cap); };
    std::vector<ColumnHeadingText> headings;
    for (int column = 0; column < grid_->ColumnCount(); ++column) {
        const std::string& markup = cells_.Cell(column, row);
        if (markup.empty()) continue;
        const CellFacts facts = ReadCellFacts(markup);
        if (facts.style == cell::kChart) {
            // A chart cell takes its chart kind's height, never less than one line.
            take(std::max(ChartHeight(ChartKindOf(markup)), lineHeight));
            continue;
        }
        // Cells other than data cells and column headings take one line, whatever their text.
        if (facts.style != cell::kData && !facts.columnHeading) {
            take(lineHeight);
            continue;
        }
        // Laid out at the column's real width so the text width matches what is painted.
        const CellLayout layout = LayOut(facts, QRect(0, 0, grid_->ColumnWidth(column), kMeasureHeight));
        QString text = FromStoredText(CellDisplayText(markup, Factory()));
        // The text padding is taken off both sides.
        const qreal width = layout.text.Width() - 2 * kTextPadding;
        if (facts.columnHeading) {
            headings.push_back({std::move(text), width, static_cast<qreal>(layout.turnedText.Width())});
            continue;
        }
        // A final line break opens no line of its own until something is typed after it.
        if (text.endsWith(QLatin1Char('\n'))) text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
        int lines = text.isEmpty() ? 0 : wrapper.LineCount(text, width);
        // An editable cell gets one more line to type into, so an empty one is one line tall and
        // two wrapped lines make three: 3 × 17 + 16 = 67 pixels.
        if (!facts.readOnly) ++lines;
        take(lines * lineHeight);
    }
    // All the column headings of a row turn together or not at all.
    const bool turned = HeadingsTurn(headings, wrapper);
    // With a 400-pixel client, turned headings reach at most 400 / 2 − 16 = 184 pixels, never less
    // than one line.
    const int turnedCap = std::max(grid_->ClientHeight() / 2 - kRowMargin, lineHeight);
    for (const ColumnHeadingText& heading : headings) {
        if (turned) {
            take(std::min(static_cast<int>(std::ceil(TurnedLength(heading.text, heading.across, wrapper))), turnedCap));
        } else {
            // An empty heading still takes one line.
            const int lines = heading.text.isEmpty() ? 1 : wrapper.LineCount(heading.text, heading.width);
            take(lines * lineHeight);
        }
    }
    return {height, turned};
}

TextFlow TFrameGridAncestor::FlowOf(const CellFacts& facts, int row) const {
    // A heading follows its row's choice made at the last Resize.
    if (facts.columnHeading) return RowTurned(row) ? TextFlow::Turned : TextFlow::Wrapped;
    return facts.style == cell::kData ? TextFlow::Wrapped : TextFlow::Lines;
}

// A 150-pixel text in a 600-pixel viewport gives 0.25, or cap when that is smaller.
double TFrameGridAncestor::TextColumnShare(std::string_view text, double cap) const {
    const int clientWidth = grid_->viewport()->width();
    if (clientWidth <= 0) return cap;
    const double textWidth = QFontMetricsF(GridFont()).horizontalAdvance(FromStoredText(text));
    return std::min(textWidth / clientWidth, cap);
}

int TFrameGridAncestor::ActionImage(const CellFacts& facts) const {
    const GridController* controller = Controller();
    // -1 when there is no controller, the cell has no action, or the controller's index is not in
    // its image list.
    if (!controller || facts.action.empty()) return -1;
    const ImageList* images = controller->ActionImages();
    const int index = controller->ActionImageIndex(facts.action);
    return images && images->Has(index) ? index : -1;
}

CellLayout TFrameGridAncestor::LayOut(const CellFacts& facts, const QRect& rect) const {
    return LayOutCell(ToPixelRect(rect), facts, ActionImage(facts) >= 0);
}

// A cell whose object is transient is painted read-only.
bool TFrameGridAncestor::IsTransientObject(const std::string& markup) const {
    const CStored* object = CellObject(markup, Factory());
    return object && object->Status() == StoredStatus::Transient;
}

// The colours and the text wrapper are resolved once for all the cells of a paint.
void TFrameGridAncestor::GridPaintBegin() {
    // DrawGridCell dereferences palette_ and wrapper_, so this must run before the cells of a
    // paint are drawn.
    palette_ = std::make_unique<GridPalette>(Settings(), palette());
    Wrapper();
}

QColor TFrameGridAncestor::GridBackground() const { return ResolveColor(Settings().BackgroundColor, palette()); }

QString TFrameGridAncestor::GridCellText(int column, int row) const {
    return FromStoredText(CellDisplayText(cells_.Cell(column, row), Factory()));
}

void TFrameGridAncestor::DrawGridCell(QPainter& painter, int column, int row, const QRect& rect) {
    // While rebuilding, cells_ and the grid's shape may not agree yet.
    if (rebuilding_) return;
    const std::string& markup = cells_.Cell(column, row);
    if (markup.empty()) return;
    // The shared sets are copied for this paint only, with the controller's action images added.
    CellImages images = images_;
    if (Controller()) images.actions = Controller()->ActionImages();
    CellPainter cellPainter(painter, *palette_, images, *wrapper_);

    const CellFacts facts = ReadCellFacts(markup);
    CellToPaint paint;
    paint.actionImage = ActionImage(facts);
    paint.layout = LayOutCell(ToPixelRect(rect), facts, paint.actionImage >= 0);
    paint.facts = &facts;
    paint.highlighted = ShowSelection() && facts.selection && grid_->IsSelected(column, row);
    // Read-only in the markup, or showing a transient object.
    paint.readOnly = facts.readOnly || IsTransientObject(markup);
    if (facts.style == cell::kImage) {
        const std::string content = TagContent(markup);
        long long index = -1;
        // A content that does not read as an integer gives -1, no picture.
        paint.picture = TryReadInteger(content, index) ? static_cast<int>(index) : -1;
    } else if (facts.style == cell::kChart && PageChart(markup).chart) {
        const PageChartEntry& entry = PageChart(markup);
        paint.chart = &*entry.chart;
        paint.chartKey = entry.key;
    } else {
        paint.text = FromStoredText(CellDisplayText(markup, Factory()));
        // A run's first cell leaves its text to the run's last cell while that last cell is on
        // screen.
        paint.drawsOwnText = !(facts.effect.StartsRun() && RunHasEnd(column, row));
        paint.flow = FlowOf(facts, row);
    }
    cellPainter.Draw(paint);
    if (facts.effect.EndsRun()) DrawRunEnd(cellPainter, facts, paint.layout, column, row);
}

// Charts are read on the first paint of their markup and kept until the next BeginPage.
const TFrameGridAncestor::PageChartEntry& TFrameGridAncestor::PageChart(const std::string& markup) {
    auto found = charts_.find(markup);
    if (found == charts_.end()) {
        // Never 0, which draws afresh.
        const std::size_t key = std::hash<std::string>{}(markup) | 1;
        found = charts_.emplace(markup, PageChartEntry{ReadChart(markup), key}).first;
    }
    return found->second;
}

// Whether a run's first cell is drawn over by the run's last cell.
bool TFrameGridAncestor::RunHasEnd(int column, int row) const {
    // RunEnd is -1 when the run has no end; an empty rectangle means the end cell is out of view.
    const int end = cells_.RunEnd(column, row, grid_->ColumnCount());
    return end >= 0 && !grid_->CellRect(end, row).isEmpty();
}

void TFrameGridAncestor::DrawRunEnd(CellPainter& painter, const CellFacts& facts, const CellLayout& layout,
                                    int column, int row) {
    // The run's text, taken from its first cell, is drawn across from the first cell's text area
    // to the right edge of this cell's text area.
    const int start = cells_.RunStart(column, row);
    if (start < 0) return;
    const QRect startRect = grid_->CellRect(start, row);
    if (startRect.isEmpty()) return;
    const std::string& markup = cells_.Cell(start, row);
    const CellLayout startLayout = LayOut(ReadCellFacts(markup), startRect);
    const QRect area(QPoint(startLayout.text.left, startLayout.text.top),
                     QPoint(layout.text.right - 1, startLayout.text.bottom - 1));
    painter.DrawRunText(facts, area, FromStoredText(CellDisplayText(markup, Factory())));
}

void TFrameGridAncestor::GridScrolled() {
    // The editor is placed over a cell, so a scroll ends the edit before the position is recorded.
    ReportErrors([this] { EndEdit(); });
    savedLeftColumn_ = grid_->LeftColumn();
    savedTopRow_ = grid_->TopRow();
}

// A grid that its page's build shows for the first time is laid out once, after the build.
void TFrameGridAncestor::GridResized() {
    // growing_ also holds back a layout while it is set.
    if (growing_ || buildingCells_) return;
    ReportErrors([this] {
        EndEdit();
        Resize();
    });
}

}  // namespace vantaro
