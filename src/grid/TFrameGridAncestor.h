#pragma once

#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "factory/StoredRef.h"
#include "grid/CellPainter.h"
#include "grid/TFrameAncestor.h"
#include "grid/TStringGrid.h"
#include "grid/markup/CellChart.h"
#include "grid/markup/CellPage.h"

class QMimeData;
class QPrinter;
class QPrintPreviewWidget;

namespace vantaro {

class CellEditor;
class EditorDraftKeeper;
class CFactory;
struct CFactorySettings;
class GridPalette;
class TextWrapper;
class WorkProgress;

// The base of every grid page. A page supplies the fraction of the width each column takes
// (ColumnWidth) and the code that fills the cells (BuildPage); the frame sizes, draws, scrolls,
// edits in place, drags and drops, copies and prints.
//
// BuildPage follows one protocol:
//   BeginPage(1, 1); SetRowCell(0, TitleCell("Pupils")); NextRow(); ... EndPage(1, 0);
//
// Cells refer to objects by ID; they are looked up in the main factory, whose settings give the
// colours, the font and the click mode.
class TFrameGridAncestor : public TFrameAncestor, protected TStringGridHost {
    Q_OBJECT

public:
    explicit TFrameGridAncestor(QWidget* parent = nullptr);
    ~TFrameGridAncestor() override;

    // The page.
    virtual double ColumnWidth(int column) = 0;
    virtual void BuildPage() = 0;
    // BuildCells, then ShowCells.
    void Refresh(int mode) override;
    // The page's cells built afresh without laying them out on screen: for a page that is only
    // printed (paper has a layout of its own), or one laid out when its window shows.
    void BuildCells();
    // Lays the built cells out at the grid's size and scrolls as the refresh mode says: 0 to the
    // top, 1 back to where the page was, 2 to the end.
    void ShowCells(int mode);
    // Column widths, then row heights.
    void Resize();
    virtual int RowHeight(int row);

    // Cells.
    const std::string& Cell(int column, int row) const { return cells_.Cell(column, row); }
    void SetCell(int column, int row, std::string markup);
    // (left, top) to (right, bottom), inclusive.
    QRect Selection() const { return grid_->Selection(); }
    void ClearCells();
    void SetSavedLeftColumn(int column) { savedLeftColumn_ = column; }
    void SetSavedTopRow(int row) { savedTopRow_ = row; }
    int SavedLeftColumn() const { return savedLeftColumn_; }
    int SavedTopRow() const { return savedTopRow_; }

    // Options.
    void SetRangeSelect(bool on) override;
    void SetAllowClear(bool on) { allowClear_ = on; }
    bool AllowClear() const { return allowClear_; }
    void SetDragSourceMode(bool on) { dragSourceMode_ = on; }
    // Items dragged from another grid are merged into the text of a DRAG_TARGET cell by its
    // editor, which a drop on the cell opens; they are never dropped onto a cell as such.
    void SetEditorDropsOnly(bool on) { editorDropsOnly_ = on; }
    bool DragSourceMode() const { return dragSourceMode_; }
    // The type images and pictures of the page; the shared sets unless a page brings its own.
    void SetTypeImages(const ImageList* images) { images_.types = images; }
    void SetPictures(const ImageList* images) { images_.pictures = images; }

    // Interaction.
    void RunCellAction() override;
    virtual void BeginEdit(int column, int row);
    virtual void EndEdit();
    virtual void CommitEdit();
    // Writes what was typed so far and leaves the editor open, the caret where it is.
    void KeepTyping();
    // Closes the editor and drops what was typed since the last commit.
    void CancelEdit();
    // Writes what was typed and opens the editor of the next (step 1) or previous (step -1)
    // editable cell in reading order; at the end of the page the edit ends.
    void EditNextCell(int step);
    // Opens the editor on the first cell of the page that takes text, if there is one and no
    // editor is open; the cursor starts there when a window opens.
    void EditFirstCell();
    // Selects the cell, scrolls it into view and opens its editor, writing any other first;
    // false when the cell takes no text.
    bool EditCellAt(int column, int row);
    // What was typed where no text could take it starts editing the page: the current cell when
    // it takes text, else the nearest that does after it (or before it). A text typed so goes
    // at the end of the cell's text; a one-line value is replaced, as in a spreadsheet. False
    // when no cell of the page takes text.
    bool TypeIntoPage(const QString& typed);
    bool IsEditing() const { return editColumn_ >= 0; }
    QPoint EditingCell() const { return {editColumn_, editRow_}; }
    void CycleCheck(int column, int row);
    void CopyToClipboard();
    // The text CopyToClipboard puts on the clipboard.
    std::string PageText() const;

    // What a screen reader calls a cell that runs an action: what the action does and for what
    // ("Show absences for Ann Lee"); empty for a cell that runs no action of the window. A page
    // may name its cells more closely.
    virtual std::string CellActionName(int column, int row) const;

    // The cell last pressed (or activated from the keyboard); empty markup and -1 when none.
    const std::string& PressedMarkup() const { return pressedMarkup_; }
    QPoint PressedCell() const { return {pressedColumn_, pressedRow_}; }
    // The frame whose cell was dropped on this one in the last drop, while it exists.
    TFrameGridAncestor* DropSourceFrame() const { return dropSource_; }
    // What a drag from this frame's pressed cell carries.
    QMimeData* NewDragData();

    // Printing.
    void ShowPreview(bool on);
    bool IsPreviewShowing() const;
    void PrintPage();
    // Renders the page to a printer set up by the caller; the number of pages printed, or -1
    // when the progress was told to stop.
    int PrintTo(QPrinter& printer, WorkProgress* progress = nullptr);
    // Writes the page as a PDF file; false (with a message) when the file cannot be written, and
    // (silently) when the progress was told to stop, in which case no file was touched.
    bool SaveAsPdf(const QString& path, WorkProgress* progress = nullptr);
    // The text at the head of every printed page: the tutor, the school and the year.
    virtual std::string PrintHeaderText() const;
    // Printed a title a page, what heads the pages of the title in the row ("Year 7" and the
    // date); lines end with CR LF. Nothing by default.
    virtual std::string PrintSectionHead(int titleRow) const {
        (void)titleRow;
        return {};
    }
    void SetPagePerTitle(bool on) { pagePerTitle_ = on; }
    bool PagePerTitle() const { return pagePerTitle_; }
    void SetLandscape(bool on);
    bool Landscape() const { return landscape_; }
    void PreviewFirstPage();
    void PreviewPriorPage();
    void PreviewNextPage();
    void PreviewLastPage();
    void PreviewZoomToWidth();
    void PreviewZoomToFit();
    int PreviewPageCount() const;
    int PreviewCurrentPage() const;
    // The name of what is printed: the title set, else the window's print title, else the page's
    // kind, the words of its class name between "TFrame" and "Grid" ("Planning Overview").
    QString ReportTitle() const;
    void SetPrintTitle(const QString& title) { printTitle_ = title; }

    TStringGrid& Grid() const { return *grid_; }
    CellEditor& Editor() const { return *editor_; }

protected:
    // Page building, used inside BuildPage.
    void BeginPage(int columns, int rows);
    void NextRow() { cells_.NextRow(); }
    void NextColumn() { cells_.NextColumn(); }
    void SetRowCell(int column, std::string markup) { cells_.SetRowCell(column, std::move(markup)); }
    void SetColumnCell(int row, std::string markup) { cells_.SetColumnCell(row, std::move(markup)); }
    const std::string& RowCell(int column) const { return cells_.RowCell(column); }
    void HeadingRow(int count, std::string_view text, const CellLink& link = {});
    void TitleRow(int count, std::string_view text, const CellLink& link = {});
    void EndPage(int fixedRows, int fixedColumns);
    int CurrentColumn() const { return cells_.CurrentColumn(); }
    int CurrentRow() const { return cells_.CurrentRow(); }
    void SetCurrentColumn(int column) { cells_.SetCursor(column, cells_.CurrentRow()); }
    void SetCurrentRow(int row) { cells_.SetCursor(cells_.CurrentColumn(), row); }
    // Walks the object's associations depth first and lists their members in the column, one row
    // each from the current row on, as name labels whose LEVEL is their depth. Only associations
    // named in the path (any, when it is empty) are walked, and only those named in the collection
    // (any, when it is empty) are listed, names matched as whole words; a listed association puts
    // its members one level deeper.
    // Hidden objects are left out with everything below them; an object already being walked is
    // not walked again, so a cycle in a damaged store ends.
    void AddAssociationTree(int column, bool aggregatesOnly, std::string_view collection, std::string_view path,
                            int depth, CStored* object);

    // The grid's click notification: a left press on a cell, or Enter or Space on the current
    // cell. The base runs nothing; choosers cycle checks here.
    virtual void StringGridClick() {}
    // A press on a column's heading makes the column's first cell the current one, so commands
    // on "the current column" can be aimed by the heading. Off by default.
    void SetHeadingPressSelectsColumn(bool on) { headingSelectsColumn_ = on; }

    // The caption of the cell's action as the words of a name: its first word, and the rest in
    // small letters ("Create", "lesson plan"); both empty when the window has no such action.
    struct ActionWords {
        std::string verb;
        std::string object;
    };
    ActionWords CellActionWords(const std::string& markup) const;

    // The share of the grid's client width the text takes in the grid's font, at most cap (and
    // cap while the grid has no width yet).
    double TextColumnShare(std::string_view text, double cap) const;

    const CFactory* Factory() const;
    const CFactorySettings& Settings() const;
    QFont GridFont() const;
    // Breaks text into lines in the grid's font; made again when the font changes.
    TextWrapper& Wrapper();

    // TStringGridHost.
    void GridPaintBegin() override;
    void DrawGridCell(QPainter& painter, int column, int row, const QRect& rect) override;
    QColor GridBackground() const override;
    QString GridCellText(int column, int row) const override;
    QString GridCellName(int column, int row) const override;
    QString GridCellToolTip(int column, int row, const QPoint& at) override;
    void GridMousePress(QMouseEvent& event) override;
    void GridMouseMove(QMouseEvent& event) override;
    void GridMouseRelease(QMouseEvent& event) override;
    void GridDoubleClick(QMouseEvent& event) override;
    void GridDragMove(QDragMoveEvent& event) override;
    void GridDrop(QDropEvent& event) override;
    void GridActivateCurrent() override;
    bool GridEditCurrent(const QString& typed) override;
    void GridCopy() override;
    void GridScrolled() override;
    void GridResized() override;

private:
    friend class GridPageReport;

    struct RowMeasure {
        int height = 0;
        bool turned = false;  // the row's column headings read upwards
    };
    RowMeasure MeasureRow(int row);
    bool RowTurned(int row) const { return row >= 0 && row < static_cast<int>(turnedRows_.size()) && turnedRows_[row]; }
    TextFlow FlowOf(const CellFacts& facts, int row) const;
    QString RunToolTip(int start, int end, int row);
    QString ChartToolTip(const std::string& markup, const CellFacts& facts, int column, int row, const QPoint& at);
    CellLayout LayOut(const CellFacts& facts, const QRect& rect) const;
    int ActionImage(const CellFacts& facts) const;
    bool IsTransientObject(const std::string& markup) const;
    void DrawRunEnd(CellPainter& painter, const CellFacts& facts, const CellLayout& layout, int column, int row);
    bool RunHasEnd(int column, int row) const;
    struct PageChartEntry {
        std::optional<Chart> chart;
        std::size_t key = 0;  // the markup hashed
    };
    const PageChartEntry& PageChart(const std::string& markup);
    void PressCell(int column, int row, Qt::MouseButton button, const QPoint& globalPosition, bool extend);
    void TakePressedCell(int column, int row);
    // Opens the editor on the first cell that takes it, going from the cell at `from` (an index
    // in reading order, itself included) by `step`; false when none does.
    bool EditCellFrom(int from, int step);
    bool OpenEditorOn(int column, int row);
    void TellValueTyped();
    void ShowCells(int mode, int savedLeft, int savedTop);
    bool MayTakeFocus() const;
    void ScrollToEnd();
    void ApplyColumnWidths();
    void ApplyRowHeights();
    void MemoEditChange();
    void PlaceEditor(const PixelRect& area);
    bool WriteEditorText();
    std::string EditorText() const;
    void WriteEditorDraft();
    void DropEditorDraft();
    bool StoreTyping();
    bool AcceptsDrop(const QMimeData* data, const QPoint& position, TFrameGridAncestor** source) const;
    bool EditorDrop(const QMimeData* data, bool drop);
    void UpdatePointer(const QPoint& position);
    void PreparePreview(QPrinter* printer);
    QPrinter& Printer();

    CellPage cells_;
    TStringGrid* grid_ = nullptr;
    CellEditor* editor_ = nullptr;
    QPrintPreviewWidget* preview_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    QString printTitle_;
    CellImages images_;
    // The charts of the page's chart cells by their markup, read once rather than at every paint.
    std::unordered_map<std::string, PageChartEntry> charts_;
    std::unique_ptr<GridPalette> palette_;  // resolved at the start of each paint
    std::unique_ptr<TextWrapper> wrapper_;

    std::vector<char> turnedRows_;  // by row, measured with the row heights
    bool rebuilding_ = false;
    bool buildingCells_ = false;
    int savedLeftColumn_ = 0;
    int savedTopRow_ = 0;
    bool allowClear_ = false;
    bool headingSelectsColumn_ = false;
    bool dragSourceMode_ = false;
    bool editorDropsOnly_ = false;

    std::string pressedMarkup_;
    int pressedColumn_ = -1;
    int pressedRow_ = -1;
    QPoint dragStart_;
    bool dragArmed_ = false;
    bool selecting_ = false;
    QPointer<TFrameGridAncestor> dropSource_;

    int editColumn_ = -1;
    int editRow_ = -1;
    // The object and attribute an attribute cell's editor writes to, held from the start of the
    // edit: a rebuild or a save that renumbers objects does not send the text elsewhere.
    StoredRef editObject_;
    std::string editAttribute_;
    EditorDraftKeeper* drafts_ = nullptr;
    StoredRef draftOf_;  // the object whose text has a draft in the journal
    bool unstoredTold_ = false;
    bool valueTyped_ = false;  // a typed value was stored and the page not rebuilt since
    bool growing_ = false;
    bool ending_ = false;
    bool storing_ = false;

    bool pagePerTitle_ = false;
    bool landscape_ = false;
    bool tooWideWarned_ = false;
};

}  // namespace vantaro
