/*
 * Turns stored 8-bit text with character references into QString and back, and measures, wraps and
 * draws cell text. TextWrapper measures one font on one device and keeps two memos, word widths
 * and wrapped lines keyed by text and width. Lines calls WrapText, which wraps each paragraph word
 * by word through WrapParagraph, breaking a word too long for a line in BreakWord. Width,
 * LineCount, ShortestWrap and WordsFit serve the checks for cut text and turned headings. Turned
 * text joins its paragraphs into one line and wraps it against the area's height, stacking its
 * lines across the width.
 */
#include "grid/CellText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "routines/CharacterReferences.h"

namespace vantaro {
namespace {

constexpr char16_t kEllipsis = u'\u2026';

}  // namespace

QString FromStoredText(std::string_view text) {
    // With no reference, each byte is taken as one Latin-1 character.
    if (!HasCharacterReference(text)) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const std::u32string characters = DecodeCharacters(text);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

std::string ToStoredText(const QString& text) {
    std::u32string characters;
    characters.reserve(static_cast<std::size_t>(text.size()) + 8);
    const QList<uint> codes = text.toUcs4();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i];
        // Every line break form becomes "\r\n", with "\r\n" itself counted once: "a\r\nb\nc"
        // becomes "a\r\nb\r\nc".
        if (code == u'\r' || code == u'\n' || code == 0x2028 || code == 0x2029) {
            characters += U"\r\n";
            if (code == u'\r' && i + 1 < codes.size() && codes[i + 1] == u'\n') ++i;
        } else {
            characters += code;
        }
    }
    return EncodeCharacters(characters);
}

QStringList Paragraphs(const QString& text) {
    QString unified = text;
    // "\r\n" is replaced before lone "\r", or "a\r\nb" would give an empty paragraph between a and
    // b. Empty text gives one empty paragraph.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

TextWrapper::TextWrapper(const QFont& font, QPaintDevice* device)
    : font_(font), device_(device), metrics_(font, device), lineHeight_(metrics_.height()),
      space_(metrics_.horizontalAdvance(QLatin1Char(' '))) {}

qreal TextWrapper::Advance(const QString& word) {
    const auto found = advances_.constFind(word);
    if (found != advances_.constEnd()) return *found;
    // A page's words repeat; a page of unusual text must not make the memory grow without end.
    if (advances_.size() > 50000) advances_.clear();
    const qreal advance = metrics_.horizontalAdvance(word);
    advances_.insert(word, advance);
    return advance;
}

// A word wider than the whole width is cut after the last character that fits (at least one).
void TextWrapper::BreakWord(const QString& word, qreal width, QStringList& lines, QString& line, qreal& used) {
    QString rest = word;
    while (!rest.isEmpty()) {
        // Starting at one character, every piece holds at least one even when that character alone
        // is wider than the width. For example, if four letters of "abcdef" fit, "abcd" is
        // appended and "ef" goes on.
        qsizetype fits = 1;
        while (fits < rest.size() && metrics_.horizontalAdvance(rest.left(fits + 1)) <= width) ++fits;
        if (fits == rest.size()) {
            // The last piece is not appended; it becomes the current line, so following words can
            // join it.
            line = rest;
            used = metrics_.horizontalAdvance(rest);
            return;
        }
        lines.append(rest.left(fits));
        rest = rest.mid(fits);
    }
}

// Lines are filled word by word, the widths of words adding up to a line's: each word is measured
// once for every text it appears in, where measuring whole texts would shape each new one afresh.
void TextWrapper::WrapParagraph(const QString& paragraph, qreal width, QStringList& lines) {
    QString line;
    qreal used = 0;
    bool lineStarted = false;
    // Split on single spaces, so a run of spaces yields empty words of width 0, each still adding
    // a space's width.
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        const qreal advance = word.isEmpty() ? 0 : Advance(word);
        // The first word of a line is never joined to the line before it; lineStarted is false
        // only before the first word.
        if (lineStarted && used + space_ + advance <= width) {
            line += QLatin1Char(' ');
            line += word;
            used += space_ + advance;
            continue;
        }
        if (lineStarted) lines.append(line);
        lineStarted = true;
        if (advance <= width) {
            line = word;
            used = advance;
        } else {
            BreakWord(word, width, lines, line, used);
        }
    }
    // The last line is always appended, so an empty paragraph still gives one empty line.
    lines.append(line);
}

// Pages repeat short texts in many cells (a capability in every pupil's row), so the lines of
// each text at each width are remembered too; the memo starts afresh when it grows large.
QStringList TextWrapper::Lines(const QString& text, qreal width) {
    constexpr qsizetype kMemoLimit = 8192;
    // The width is keyed in 64ths of a pixel: 100.0 and 100.005 both give 6400 and share their
    // lines.
    const LinesKey key{text, qRound(width * 64)};
    if (const auto found = lines_.constFind(key); found != lines_.constEnd()) return found.value();
    // Cleared whole once it holds 8192 texts.
    if (lines_.size() >= kMemoLimit) lines_.clear();
    return lines_.insert(key, WrapText(text, width)).value();
}

QStringList TextWrapper::WrapText(const QString& text, qreal width) {
    QStringList lines;
    QString expanded = text;
    expanded.replace(QLatin1Char('\t'), QStringLiteral("    "));
    // Tabs become four spaces, and a width under 1 is taken as 1, so each word or character still
    // lands on a line.
    for (const QString& paragraph : Paragraphs(expanded)) WrapParagraph(paragraph, std::max<qreal>(width, 1), lines);
    return lines;
}

int TextWrapper::LineCount(const QString& text, qreal width) { return static_cast<int>(Lines(text, width).size()); }

qreal TextWrapper::Width(const QString& text) {
    qreal widest = 0;
    // The widest paragraph, each measured whole through the word memo.
    for (const QString& paragraph : Paragraphs(text)) widest = std::max(widest, Advance(paragraph));
    return widest;
}

qreal TextWrapper::ShortestWrap(const QString& text, int lines) {
    qreal longestWord = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, Advance(word));
    qreal longest = Width(text);
    // Starts at the larger of the longest word and the whole width shared among the lines: a
    // 300-pixel text over 2 lines with an 80-pixel longest word starts at 150.
    qreal shortest = std::max(longestWord, longest / std::max(lines, 1));
    if (WrapText(text, shortest).size() <= lines) return shortest;
    // Halving the range until it is half a pixel wide: the shortest length known to fit.
    while (longest - shortest > 0.5) {
        const qreal middle = (shortest + longest) / 2;
        // longest only ever moves down to widths that fit, and shortest up to widths that do not.
        if (WrapText(text, middle).size() <= lines) longest = middle;
        else shortest = middle;
    }
    return longest;
}

bool TextWrapper::WordsFit(const QString& text, qreal width) {
    for (const QString& paragraph : Paragraphs(text))
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (Advance(word) > width) return false;
    return true;
}

void DrawCellText(QPainter& painter, const QRectF& area, const QString& text, bool wrap, bool elide,
                  TextWrapper& wrapper) {
    // Nothing is drawn for empty text or an area with no width or height.
    if (text.isEmpty() || area.width() <= 0 || area.height() <= 0) return;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(wrapper.Font());
    const QFontMetricsF metrics(wrapper.Font(), painter.device());
    // Wrapped text uses the memo; unwrapped text draws one line per paragraph.
    const QStringList lines = wrap ? wrapper.Lines(text, area.width()) : Paragraphs(text);
    qreal y = area.top();
    for (const QString& line : lines) {
        // Drawing stops at the first line starting at or below the bottom; a line partly inside is
        // clipped.
        if (y >= area.bottom()) break;
        QString shown = line;
        if (elide && metrics.horizontalAdvance(line) > area.width()) {
            shown = metrics.elidedText(line, Qt::ElideRight, area.width());
            // With no room for even one letter, the ellipsis alone is shown.
            if (shown.isEmpty()) shown = QString(kEllipsis);
        }
        painter.drawText(QPointF(area.left(), y + metrics.ascent()), shown);
        y += wrapper.LineHeight();
    }
    painter.restore();
}

bool IsTextCut(const QString& text, const QSizeF& size, bool wrap, TextWrapper& wrapper) {
    if (text.isEmpty()) return false;
    // Any text in an area without width or height counts as cut.
    if (size.width() <= 0 || size.height() <= 0) return true;
    // For example, 3 wrapped lines of 16 pixels in a height of 40 need 48, so the text is cut.
    if (wrap) return wrapper.LineCount(text, size.width()) * wrapper.LineHeight() > size.height();
    const QStringList lines = Paragraphs(text);
    return lines.size() * wrapper.LineHeight() > size.height() || wrapper.Width(text) > size.width();
}

bool HeadingsTurn(const std::vector<ColumnHeadingText>& headings, TextWrapper& wrapper) {
    for (const ColumnHeadingText& heading : headings) {
        if (heading.text.isEmpty()) continue;
        // Headings turn when any heading has a word too wide for its column, or wraps to more than
        // kMostHeadingLines.
        if (!wrapper.WordsFit(heading.text, heading.width)) return true;
        if (wrapper.LineCount(heading.text, heading.width) > kMostHeadingLines) return true;
    }
    return false;
}

namespace {

QString TurnedLine(const QString& text) { return Paragraphs(text).join(QLatin1Char(' ')); }

}  // namespace

int TurnedLinesAcross(qreal across, const TextWrapper& wrapper) {
    // Lines that fit side by side, at least one: 50 pixels across with 16-pixel lines gives 3.
    return std::max(static_cast<int>(across / wrapper.LineHeight()), 1);
}

qreal TurnedLength(const QString& text, qreal across, TextWrapper& wrapper) {
    return wrapper.ShortestWrap(TurnedLine(text), TurnedLinesAcross(across, wrapper));
}

bool IsTurnedTextCut(const QString& text, const QSizeF& size, TextWrapper& wrapper) {
    if (text.isEmpty()) return false;
    if (size.width() <= 0 || size.height() <= 0) return true;
    // The line is wrapped against the height, its length once turned, and the lines are compared
    // with those that fit across.
    return wrapper.LineCount(TurnedLine(text), size.height()) > TurnedLinesAcross(size.width(), wrapper);
}

void DrawTurnedText(QPainter& painter, const QRectF& area, const QString& text, TextWrapper& wrapper) {
    if (text.isEmpty() || area.width() <= 0 || area.height() <= 0) return;
    painter.save();
    painter.setFont(wrapper.Font());
    const QFontMetricsF metrics(wrapper.Font(), painter.device());
    const QString whole = TurnedLine(text);
    QStringList lines = wrapper.Lines(whole, area.height());
    const int fit = TurnedLinesAcross(area.width(), wrapper);
    if (lines.size() > fit) {
        QString last = lines.mid(fit - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, fit - 1);
        last = metrics.elidedText(last, Qt::ElideRight, area.height());
        lines.append(last.isEmpty() ? QString(kEllipsis) : last);
    }
    // A column narrower than a line lends the line the room beside the area, equally on each
    // side, rather than cut its letters.
    const qreal block = lines.size() * wrapper.LineHeight();
    // For example, 3 lines of 16 pixels (48) in a 40-pixel column borrow 4 pixels on each side.
    const qreal spare = std::max(block - area.width(), 0.0) / 2;
    painter.setClipRect(area.adjusted(-spare, 0, spare, 0), Qt::IntersectClip);
    // Turned a quarter anticlockwise about the area's bottom left, each line runs up the area and
    // the next line lies to its right.
    painter.translate(area.left() + (area.width() - block) / 2, area.bottom());
    painter.rotate(-90);
    qreal y = 0;
    for (const QString& line : lines) {
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += wrapper.LineHeight();
    }
    painter.restore();
}

}  // namespace vantaro
