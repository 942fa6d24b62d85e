#include "grid/GridPageReport.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>

#include "factory/CFactory.h"
#include "factory/CStored.h"
#include "grid/CellPainter.h"
#include "grid/CellText.h"
#include "grid/ChartPainter.h"
#include "grid/GridColors.h"
#include "grid/ImageList.h"
#include "grid/TFrameGridAncestor.h"
#include "routines/NumberText.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

constexpr double kMinimumBand = 89;     // 8.9 mm
constexpr double kGuideTop = 1;         // 0.1 mm
constexpr double kTextLeft = 8;         // 0.8 mm
constexpr double kTextTop = 2;          // 0.2 mm
constexpr double kTextNarrower = 12;    // 1.2 mm
constexpr double kTextShorter = 4;      // 0.4 mm
constexpr double kPrintLevelIndent = 40;     // 4 mm
constexpr double kPageMargin = 127;     // 12.7 mm
constexpr double kTypeImage = 45;       // a type image 4.5 mm square, with 0.5 mm after it
constexpr double kCheckImage = 35;
constexpr double kImageGap = 5;
constexpr double kPicture = 32 * 254.0 / 96;  // a 32-pixel picture at the screen's 96 dots per inch
constexpr double kHeaderGap = 30;
constexpr double kLeastLinesBeforeBreak = 3;  // of a band taller than a page, to start it on the current page
constexpr double kHeadingGap = 40;     // 4 mm between a text and the heading after it
constexpr double kScreenPixel = 254.0 / 96;  // tenths of a millimetre in a pixel at 96 dots per inch

QFont HeaderFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

}  // namespace

// Device pixels per tenth of a millimetre, and the page's bands in tenths.
struct GridPageReport::Units {
    explicit Units(QPrinter& printer, const QFont& font)
        : device(&printer), wrapper(std::make_shared<TextWrapper>(font, &printer)) {
        scale = printer.resolution() / 254.0;
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
        bandWidth = paint.width() * 10;
        pageWidth = paper.width() * 10;
        pageHeight = paint.height() * 10;
    }
    double Px(double tenths) const { return tenths * scale; }
    double Tenths(double pixels) const { return pixels / scale; }

    double scale = 1;
    double bandWidth = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    double headerHeight = 0;
    double detailTop = 0;
    double detailBottom = 0;
    double lineHeight = 0;  // tenths
    QPaintDevice* device;
    std::shared_ptr<TextWrapper> wrapper;
};

GridPageReport::GridPageReport(TFrameGridAncestor& frame)
    : frame_(frame), header_(Paragraphs(FromStoredText(frame.PrintHeaderText())).join(QLatin1Char('\n'))),
      font_(frame.GridFont()) {
    for (int column = 0; column < frame_.grid_->ColumnCount(); ++column)
        fractions_.push_back(frame_.ColumnWidth(column));
}

std::vector<GridPageReport::Guide> GridPageReport::Guides(double bandWidth) const {
    std::vector<Guide> guides;
    double left = 0;
    for (double fraction : fractions_) {
        const double width = std::isfinite(fraction) ? std::max(std::round(bandWidth * fraction), 0.0) : 0;
        guides.push_back({left, width});
        left += width;
    }
    return guides;
}

bool GridPageReport::IsTooWide(QPrinter& printer) const {
    const Units units(printer, font_);
    for (const Guide& guide : Guides(units.bandWidth))
        if (guide.left + guide.width > units.pageWidth - kPageMargin) return true;
    return false;
}

bool GridPageReport::StartsTitlePage(int row) const {
    if (!frame_.pagePerTitle_ || row == 0) return false;
    for (int column = 0; column < frame_.grid_->ColumnCount(); ++column)
        if (CellValue(frame_.Cell(column, row), cell::kStyle) == cell::kTitle) return true;
    return false;
}

// The pieces of the bands on their pages: each band whole, or one taller than a page in slices
// of whole text lines, the first filling what is left of its page, then a page each.
std::vector<GridPageReport::Piece> GridPageReport::Paginate(const std::vector<Band>& bands, const Units& units) {
    std::vector<Piece> pieces;
    bandPages_.clear();
    bandTops_.clear();
    sections_.clear();
    const double detailHeight = units.detailBottom - units.detailTop;
    // Whole text lines that fit in the room, below the text box's top offset.
    const double textTop = kGuideTop + kTextTop;
    const auto linesIn = [&](double room) { return std::max(std::floor((room - textTop) / units.lineHeight), 0.0); };
    const double linesPerPage = std::max(linesIn(detailHeight), 1.0);
    int page = 1;
    double y = units.detailTop;
    const auto newPage = [&] {
        ++page;
        y = units.detailTop;
    };
    for (int row = 0; row < static_cast<int>(bands.size()); ++row) {
        const Band& band = bands[row];
        const double height = band.height;
        const double gap = row > 0 && band.heading && bands[row - 1].text ? kHeadingGap : 0;
        // A band taller than a page starts on this page when a few of its lines fit, so a long
        // text does not leave its heading alone on an almost empty page.
        const bool tall = height > detailHeight;
        const double needed = gap + height + (band.heading ? KeptRoom(bands, row, textTop, units) : 0);
        const bool noRoom = tall ? linesIn(units.detailBottom - y - gap) < kLeastLinesBeforeBreak
                                 : y + needed > units.detailBottom;
        const bool titlePage = StartsTitlePage(row);
        if (y > units.detailTop && (titlePage || noRoom)) newPage();
        else if (y > units.detailTop) y += gap;
        if (row == 0 || titlePage) sections_.push_back({row, page, page});
        bandPages_.push_back(page);
        bandTops_.push_back(y - units.detailTop);
        if (!tall) {
            pieces.push_back({row, page, y, 0, height});
            y += height;
        } else {
            for (double shown = 0; shown < height;) {
                const double lines = shown == 0 ? std::max(linesIn(units.detailBottom - y), 1.0) : linesPerPage;
                const double part = std::min(lines * units.lineHeight + (shown == 0 ? textTop : 0), height - shown);
                pieces.push_back({row, page, y, shown, part});
                shown += part;
                y += part;
                if (shown < height) newPage();
            }
        }
        if (!sections_.empty()) sections_.back().lastPage = page;
    }
    return pieces;
}

int GridPageReport::Render(QPrinter& printer, WorkProgress* progress) {
    Units units(printer, font_);
    guides_ = Guides(units.bandWidth);
    stopped_ = false;
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    // The header (and each section's head) takes as many lines as its longest text.
    const QFontMetricsF headerMetrics(HeaderFont(), &printer);
    int headerLines = std::max(LineCount(header_), 1);
    if (frame_.pagePerTitle_)
        for (int row = 0; row < frame_.grid_->RowCount(); ++row)
            if (row == 0 || StartsTitlePage(row)) headerLines = std::max(headerLines, LineCount(SectionHead(row)));
    units.headerHeight = units.Tenths(headerMetrics.height()) * headerLines;
    units.detailTop = units.headerHeight + kHeaderGap;
    units.detailBottom = units.pageHeight - units.Tenths(headerMetrics.height()) - kHeaderGap;
    units.lineHeight = units.Tenths(units.wrapper->LineHeight());
    std::vector<Band> bands;
    const int rows = frame_.grid_->RowCount();
    for (int row = 0; row < rows; ++row) bands.push_back(MeasureBand(row, units));
    const std::vector<Piece> pieces = Paginate(bands, units);

    int page = 0;
    for (const Piece& piece : pieces) {
        if (piece.shown == 0 && progress && !progress->Advance(piece.row, rows)) {
            stopped_ = true;
            break;
        }
        if (piece.page != page) {
            if (page > 0) printer.newPage();
            page = piece.page;
            DrawPageFrame(painter, page, units);
        }
        const Band& band = bands[piece.row];
        if (piece.shown == 0 && piece.part >= band.height) {
            DrawBand(painter, piece.row, piece.top, band, units);
            continue;
        }
        painter.save();
        painter.setClipRect(QRectF(0, units.Px(piece.top), units.Px(units.bandWidth), units.Px(piece.part)));
        DrawBand(painter, piece.row, piece.top - piece.shown, band, units);
        painter.restore();
    }
    if (page == 0) DrawPageFrame(painter, page = 1, units);
    painter.end();
    return page;
}

// What the bands after a heading need below it: each heading that follows whole, then the first
// band of text whole, or the first lines of one taller than a page (which is cut between lines).
double GridPageReport::KeptRoom(const std::vector<Band>& bands, int row, double textTop, const Units& units) const {
    const double detailHeight = units.detailBottom - units.detailTop;
    double room = 0;
    for (int next = row + 1; next < static_cast<int>(bands.size()) && !StartsTitlePage(next); ++next) {
        if (bands[next].height > detailHeight) return room + textTop + kLeastLinesBeforeBreak * units.lineHeight;
        room += bands[next].height;
        if (!bands[next].heading) break;
    }
    return room;
}

// The header at the top right; on the pages of a section (a pupil's report) its head at the top
// left and, at the foot, its title and "page 2 of 3", so a page that comes apart still says whose
// it is; on other pages the page number.
void GridPageReport::DrawPageFrame(QPainter& painter, int page, const Units& units) const {
    painter.save();
    painter.setFont(HeaderFont());
    painter.setPen(Qt::gray);
    const QRectF header(0, 0, units.Px(units.bandWidth), units.Px(units.headerHeight));
    painter.drawText(header, Qt::AlignRight | Qt::AlignTop, header_);
    const QRectF footer(0, units.Px(units.detailBottom + kHeaderGap), units.Px(units.bandWidth),
                        units.Px(units.pageHeight - units.detailBottom - kHeaderGap));
    QString foot = QString::number(page);
    if (frame_.pagePerTitle_) {
        for (const Section& section : sections_) {
            if (page < section.firstPage || page > section.lastPage) continue;
            painter.drawText(header, Qt::AlignLeft | Qt::AlignTop, SectionHead(section.titleRow));
            foot = SectionTitle(section.titleRow) + QStringLiteral(" - page %1 of %2")
                                                        .arg(page - section.firstPage + 1)
                                                        .arg(section.lastPage - section.firstPage + 1);
        }
    }
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, foot);
    painter.restore();
}

QString GridPageReport::SectionHead(int titleRow) const {
    return Paragraphs(FromStoredText(frame_.PrintSectionHead(titleRow))).join(QLatin1Char('\n'));
}

QString GridPageReport::SectionTitle(int titleRow) const {
    for (int column = 0; column < frame_.grid_->ColumnCount(); ++column) {
        const std::string& markup = frame_.Cell(column, titleRow);
        if (CellValue(markup, cell::kStyle) == cell::kTitle) return FromStoredText(CellDisplayText(markup, frame_.Factory()));
    }
    return {};
}

int GridPageReport::LineCount(const QString& text) {
    return text.isEmpty() ? 0 : static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
}

// The cell box across its guide: indented by level, and for the pieces of a run squared out to
// overlap their neighbours by 0.2 mm.
GridPageReport::Span GridPageReport::BoxSpan(const CellFacts& facts, const Guide& guide) {
    const double indent = kPrintLevelIndent * std::max(facts.level, 0);
    if (facts.effect.InRun()) return {guide.left - 2, guide.width + 4};
    if (facts.effect.StartsRun()) return {guide.left + 2 + indent, guide.width + 2 - indent};
    if (facts.effect.EndsRun()) return {guide.left - 2, guide.width - 2};
    return {guide.left + 2 + indent, guide.width - 4 - indent};
}

// The text inside the box, or across the whole run up to runRight (when not negative), as on
// screen; images placed at its left take their room from it.
GridPageReport::Span GridPageReport::TextSpan(const CellFacts& facts, const Guide& guide, double runRight) {
    const Span box = BoxSpan(facts, guide);
    const double left = box.left + kTextLeft;
    const double right = (runRight >= 0 ? runRight : box.left + box.width) - (kTextNarrower - kTextLeft);
    return {left, right - left};
}

// A band is as tall as its cells' wrapped text; turned column headings need the length of their
// longest text in the lines that fit across their columns, at most half a page.
GridPageReport::Band GridPageReport::MeasureBand(int row, const Units& units) const {
    Band band;
    band.height = kMinimumBand;
    const auto take = [&](double textHeight) {
        band.height = std::max(band.height, 2 * kGuideTop + 2 * kTextTop + kTextShorter / 2 + textHeight);
    };
    bool otherCells = false;
    std::vector<ColumnHeadingText> headings;
    for (int column = 0; column < static_cast<int>(guides_.size()); ++column) {
        const std::string& markup = frame_.Cell(column, row);
        if (markup.empty()) continue;
        const CellFacts facts = ReadCellFacts(markup);
        const bool heading = facts.style == cell::kTitle || facts.style == cell::kHeading || facts.style == cell::kInfo;
        band.heading = band.heading || heading;
        otherCells = otherCells || !heading;
        if (facts.style == cell::kImage) continue;
        if (facts.style == cell::kChart) {
            // A chart is as tall on paper as on screen; a sparkline takes a line.
            const int pixels = ChartHeight(ChartKindOf(markup));
            take(pixels > 0 ? pixels * kScreenPixel : units.lineHeight);
            continue;
        }
        QString text = FromStoredText(CellDisplayText(markup, frame_.Factory()));
        if (text.isEmpty()) continue;
        band.text = band.text || facts.IsEditableStyle();
        const double runRight = facts.effect.StartsRun() ? RunRight(column, row) : -1;
        double width = TextSpan(facts, guides_[column], runRight).width;
        if (facts.type != -1) width -= kTypeImage + kImageGap;
        if (facts.check != -1) width -= kCheckImage + kImageGap;
        const double pixels = std::max(units.Px(width), 1.0);
        if (facts.columnHeading) {
            headings.push_back({std::move(text), pixels, pixels});
            continue;
        }
        take(units.wrapper->LineCount(text, pixels) * units.lineHeight);
    }
    band.heading = band.heading && !otherCells;
    band.turned = HeadingsTurn(headings, *units.wrapper);
    const double turnedCap = (units.detailBottom - units.detailTop) / 2;
    for (const ColumnHeadingText& heading : headings) {
        if (band.turned)
            take(std::min(units.Tenths(TurnedLength(heading.text, heading.across, *units.wrapper)), turnedCap));
        else
            take(units.wrapper->LineCount(heading.text, heading.width) * units.lineHeight);
    }
    return band;
}

// The right edge of the box of the last cell of the run a cell starts; -1 when the run has no end.
double GridPageReport::RunRight(int column, int row) const {
    const int end = frame_.cells_.RunEnd(column, row, static_cast<int>(guides_.size()));
    return end < 0 ? -1 : guides_[end].left + guides_[end].width - 4;
}

void GridPageReport::DrawBand(QPainter& painter, int row, double top, const Band& band, const Units& units) const {
    for (int column = 0; column < static_cast<int>(guides_.size()); ++column) {
        const std::string& markup = frame_.Cell(column, row);
        if (markup.empty() || guides_[column].width <= 0) continue;
        const CellFacts facts = ReadCellFacts(markup);
        DrawCell(painter, facts, markup, guides_[column], top, band, -1, Pass::Boxes, units);
    }
    // Texts after every box, so a run's text is not covered by the run's later boxes.
    for (int column = 0; column < static_cast<int>(guides_.size()); ++column) {
        const std::string& markup = frame_.Cell(column, row);
        if (markup.empty() || guides_[column].width <= 0) continue;
        const CellFacts facts = ReadCellFacts(markup);
        const double textRight = facts.effect.StartsRun() ? RunRight(column, row) : -1;
        DrawCell(painter, facts, markup, guides_[column], top, band, textRight, Pass::Contents, units);
    }
}

void GridPageReport::DrawCell(QPainter& painter, const CellFacts& facts, const std::string& markup,
                              const Guide& guide, double top, const Band& band, double textRight, Pass pass,
                              const Units& units) const {
    const double height = band.height;
    const Span span = BoxSpan(facts, guide);
    const QRectF box(units.Px(span.left), units.Px(top + kGuideTop), units.Px(span.width),
                     units.Px(height - 2 * kGuideTop));

    if (facts.style == cell::kImage) {
        long long index = -1;
        if (pass == Pass::Boxes) return;
        if (!TryReadInteger(TagContent(markup), index) || !frame_.images_.pictures) return;
        const QRectF slot(units.Px(guide.left), units.Px(top + 2 * kGuideTop), units.Px(guide.width),
                          units.Px(height - 4 * kGuideTop));
        const double size = units.Px(kPicture);
        frame_.images_.pictures->DrawScaled(
            painter, QRectF(slot.center().x() - size / 2, slot.center().y() - size / 2, size, size),
            static_cast<int>(index));
        return;
    }

    const CFactorySettings& settings = frame_.Settings();
    const QPalette& palette = QApplication::palette();
    TColor fill = 0;
    bool boxed = true;
    if (facts.style == cell::kTitle) fill = settings.TitleBackgroundColor;
    else if (facts.style == cell::kHeading || facts.style == cell::kLink) fill = settings.HeadingBackgroundColor;
    else if (facts.style == cell::kInfo) fill = settings.InfoBackgroundColor;
    else boxed = false;
    if (pass == Pass::Boxes) {
        if (boxed) painter.fillRect(box, ResolveColor(fill, palette));
        return;
    }

    const Span textSpan = TextSpan(facts, guide, textRight);
    QRectF text(units.Px(textSpan.left), box.top() + units.Px(kTextTop), units.Px(textSpan.width),
                box.height() - units.Px(kTextShorter));
    const auto drawImage = [&](const ImageList* images, int index, double size) {
        if (!images || index == -1) return;
        images->DrawScaled(painter, QRectF(text.left(), text.top(), units.Px(size), units.Px(size)), index);
        text.setLeft(text.left() + units.Px(size + kImageGap));
    };
    drawImage(frame_.images_.types, facts.type, kTypeImage);
    drawImage(frame_.images_.checks, facts.check, kCheckImage);
    if (!boxed) painter.fillRect(text, Qt::white);
    if (facts.style == cell::kChart) {
        // The picture the screen shows, laid out by the same chart layout at the paper's pixels.
        if (const std::optional<Chart> chart = ReadChart(markup)) {
            const double scale = units.Px(kScreenPixel);
            DrawChart(painter, *chart, LayOutChart(ToPixelRect(text.toRect()), *chart, scale), Qt::black,
                      units.wrapper->Font(), scale);
        }
        return;
    }
    painter.setPen(Qt::black);
    const QString shown = FromStoredText(CellDisplayText(markup, frame_.Factory()));
    if (band.turned && facts.columnHeading) DrawTurnedText(painter, text, shown, *units.wrapper);
    else DrawCellText(painter, text, shown, true, false, *units.wrapper);
}

}  // namespace vantaro
