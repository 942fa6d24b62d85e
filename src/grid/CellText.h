#pragma once

// Cell text between the core's ISO-8859-1 strings and Qt, and the one way it is broken into
// lines: painting, row heights, the in-place editor and printing all wrap alike.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class QRectF;
class QSizeF;

namespace vantaro {

// The space between a text area's edge and its text, on every side; the editor keeps the same.
inline constexpr int kTextPadding = 2;

// Text crosses between the core and Qt here, and only here. The core keeps ISO-8859-1, a
// character beyond it as its numeric reference (routines/CharacterReferences.h); Qt shows and
// edits the characters themselves. Nothing is lost either way.
QString FromStoredText(std::string_view text);
// Every lone line feed (or carriage return) becomes a CR LF pair, as typed line breaks are kept.
std::string ToStoredText(const QString& text);

// The text's lines as typed: split at CR LF, LF or CR.
QStringList Paragraphs(const QString& text);

// Breaks cell text into lines in one font on one device: at line breaks, and where a line would
// pass the width, after the last whole word that fits (or inside a word wider than the width).
// Painting, row heights and printing all break lines here, so a row is as tall as the text drawn
// in it. Word widths and the lines of each text are remembered, so measuring a page again costs
// little.
class TextWrapper {
public:
    explicit TextWrapper(const QFont& font, QPaintDevice* device = nullptr);

    QStringList Lines(const QString& text, qreal width);
    int LineCount(const QString& text, qreal width);
    // The width of the text's widest line as typed, unwrapped.
    qreal Width(const QString& text);
    // Whether every word of the text is at most the width, so wrapping breaks no word.
    bool WordsFit(const QString& text, qreal width);
    // The shortest length at which the text, wrapped, takes at most `lines` lines: between its
    // longest word and its whole width. Measured afresh, never remembered, since the lengths
    // tried are many.
    qreal ShortestWrap(const QString& text, int lines);
    qreal LineHeight() const { return lineHeight_; }
    const QFont& Font() const { return font_; }
    QPaintDevice* Device() const { return device_; }

private:
    using LinesKey = std::pair<QString, int>;  // the text and the width in 1/64 pixels

    QStringList WrapText(const QString& text, qreal width);
    qreal Advance(const QString& word);
    void WrapParagraph(const QString& paragraph, qreal width, QStringList& lines);
    void BreakWord(const QString& word, qreal width, QStringList& lines, QString& line, qreal& used);

    QFont font_;
    QPaintDevice* device_;
    QFontMetricsF metrics_;
    qreal lineHeight_;
    qreal space_;
    QHash<QString, qreal> advances_;
    QHash<LinesKey, QStringList> lines_;
};

// Draws the text in the wrapper's font and the painter's pen from the area's top left, one line
// per line height, clipped to the area. Wrapped, or else each paragraph on one line, cut with an
// ellipsis when `elide` is set.
void DrawCellText(QPainter& painter, const QRectF& area, const QString& text, bool wrap, bool elide,
                  TextWrapper& wrapper);

// Whether drawing the text in an area of that size, wrapped or each line as typed, cuts some of
// it off: a line wider than the area, or more lines than its height holds.
bool IsTextCut(const QString& text, const QSizeF& size, bool wrap, TextWrapper& wrapper);

// Column headings that do not fit across their columns turn on their side. A row's headings,
// each with the width its column gives its text, wrap onto lines when every word fits its
// column and no heading needs more than kMostHeadingLines lines; otherwise the whole row turns,
// so that its headings read alike.
inline constexpr int kMostHeadingLines = 3;
struct ColumnHeadingText {
    QString text;
    qreal width = 0;   // the width its lines may take
    qreal across = 0;  // the room across its column for turned lines
};
bool HeadingsTurn(const std::vector<ColumnHeadingText>& headings, TextWrapper& wrapper);

// Turned text reads upwards in as many lines as fit across its area, its line breaks read as
// blanks. The length a turned heading needs is the shortest at which its lines fit across.
int TurnedLinesAcross(qreal across, const TextWrapper& wrapper);
qreal TurnedLength(const QString& text, qreal across, TextWrapper& wrapper);
// Whether the text turned in an area of that size is cut: more lines than fit across it.
bool IsTurnedTextCut(const QString& text, const QSizeF& size, TextWrapper& wrapper);
// Draws the text turned, each line from the area's bottom upwards, the lines centred across the
// area; a text with more lines than fit ends in an ellipsis.
void DrawTurnedText(QPainter& painter, const QRectF& area, const QString& text, TextWrapper& wrapper);

}  // namespace vantaro
