#pragma once

// A grid page printed as a banded report: a page header with the tutor, school and year (or what
// the page puts there); one detail band per grid row, repeating the row's cells with their style
// colours, indentation and pictures; a page-number footer. A page printed a title a page (each
// pupil's report) heads each title's pages with what the page gives for it and numbers them
// within the title ("Ann Lee - page 2 of 3"). Measurements are in tenths of a millimetre, on A4
// with 12.7 mm margins.
//
// Each column has a guide (its left edge and width on paper, from the page's column fractions)
// and, per band, a cell box over the guide and a text box inside the box:
//
//   guide:    |<------------------ W ------------------>|
//   box:        |<-- W - 4 - 40 x level -->|   (runs overlap their neighbours by 0.2 mm)
//   text box:     0.8 mm in, 1.2 mm narrower, 0.2 mm down, 0.4 mm lower
//
// A band stretches to fit its text; one taller than a page continues on the next pages, cut
// between lines, so pagination always ends. A heading band never ends a page: it goes to the next
// page unless the band after it fits below it (or, for a band taller than a page, its first
// lines); a band of text leaves a gap before the heading that follows it. Column headings wrap
// or turn on paper as on screen, by the same choice made at the paper's widths.

#include <QFont>
#include <QString>

#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace vantaro {

class TFrameGridAncestor;
class WorkProgress;
struct CellFacts;

class GridPageReport {
public:
    explicit GridPageReport(TFrameGridAncestor& frame);

    // Whether some column's right edge passes the page width less 12.7 mm.
    bool IsTooWide(QPrinter& printer) const;
    // Renders every row, telling the progress row by row; the number of pages. Told to stop, it
    // ends the document where it is and Stopped() says so.
    int Render(QPrinter& printer, WorkProgress* progress = nullptr);
    bool Stopped() const { return stopped_; }

    QString HeaderText() const { return header_; }
    int BandCount() const { return static_cast<int>(bandPages_.size()); }
    // The page (from 1) on which a row's band begins, and where on it, in tenths of a millimetre
    // from the top of the page's bands.
    int PageOfRow(int row) const { return bandPages_.at(row); }
    double TopOfRow(int row) const { return bandTops_.at(row); }

private:
    struct Guide {
        double left = 0;   // tenths of a millimetre
        double width = 0;
    };
    struct Units;
    struct Span {
        double left = 0;  // tenths of a millimetre
        double width = 0;
    };

    static Span BoxSpan(const CellFacts& facts, const Guide& guide);
    static Span TextSpan(const CellFacts& facts, const Guide& guide, double runRight);

    struct Band {
        double height = 0;   // tenths
        bool turned = false; // its column headings read upwards
        bool heading = false;
        bool text = false;   // it holds a text cell with text
    };
    // A band, or the slice of a band taller than a page, where it goes.
    struct Piece {
        int row = 0;
        int page = 0;
        double top = 0;    // tenths, from the top of the page
        double shown = 0;  // how much of the band went on earlier pages
        double part = 0;   // how much of it goes on this page
    };
    // The pages of one title's part of a page printed a title a page (a pupil's report).
    struct Section {
        int titleRow = 0;
        int firstPage = 1;
        int lastPage = 1;
    };

    std::vector<Guide> Guides(double bandWidth) const;
    std::vector<Piece> Paginate(const std::vector<Band>& bands, const Units& units);
    QString SectionHead(int titleRow) const;
    QString SectionTitle(int titleRow) const;
    static int LineCount(const QString& text);
    Band MeasureBand(int row, const Units& units) const;
    // The room below a heading band that the bands after it need on the same page.
    double KeptRoom(const std::vector<Band>& bands, int row, double textTop, const Units& units) const;
    void DrawBand(QPainter& painter, int row, double top, const Band& band, const Units& units) const;
    enum class Pass { Boxes, Contents };
    // textRight: where a run's text ends (tenths), or -1 for the cell's own text box.
    void DrawCell(QPainter& painter, const CellFacts& facts, const std::string& markup, const Guide& guide,
                  double top, const Band& band, double textRight, Pass pass, const Units& units) const;
    double RunRight(int column, int row) const;
    void DrawPageFrame(QPainter& painter, int page, const Units& units) const;
    bool StartsTitlePage(int row) const;

    TFrameGridAncestor& frame_;
    QString header_;
    QFont font_;
    std::vector<double> fractions_;
    std::vector<Guide> guides_;
    std::vector<int> bandPages_;
    bool stopped_ = false;
    std::vector<double> bandTops_;
    std::vector<Section> sections_;
};

}  // namespace vantaro
