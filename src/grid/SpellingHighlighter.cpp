/*
 * Underlines misspelt words in red in a text document. `highlightBlock` splits each block into
 * runs of letters, digits and apostrophes, trims each run with `Trimmed`, and asks `IsKnown`
 * whether to mark it. `IsKnown` passes words holding digits or characters beyond ISO-8859-1, and
 * sends the rest, converted to stored text, to the platform's current spelling. `WordAt` finds the
 * word around a position by the same rule.
 */
#include "grid/SpellingHighlighter.h"

#include <algorithm>

#include "grid/CellText.h"
#include "routines/Platform.h"

namespace vantaro {
namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('\''); }

// The word without apostrophes at its ends and without a possessive "'s".
SpellingHighlighter::WordSpan Trimmed(const QString& text, int start, int end) {
    while (start < end && text[start] == QLatin1Char('\'')) ++start;
    while (end > start && text[end - 1] == QLatin1Char('\'')) --end;
    // A possessive is cut only when a letter remains before it: "Ann's" gives "Ann"; "''tis'"
    // first loses its outer apostrophes and gives "tis".
    if (end - start > 2 && text[end - 2] == QLatin1Char('\'') && text[end - 1].toLower() == QLatin1Char('s')) end -= 2;
    return {start, end - start};
}

bool HasDigit(const QString& word) {
    for (const QChar c : word)
        if (c.isDigit()) return true;
    return false;
}

}  // namespace

SpellingHighlighter::SpellingHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

SpellingHighlighter::WordSpan SpellingHighlighter::WordAt(const QString& text, int position) {
    // A position past the end is clamped to the text's size, so the scan for the word starts from
    // the last character.
    int start = std::clamp(position, 0, static_cast<int>(text.size()));
    int end = start;
    while (start > 0 && IsWordChar(text[start - 1])) --start;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    return Trimmed(text, start, end);
}

bool SpellingHighlighter::IsKnown(const QString& word) {
    // A word with a character ISO-8859-1 cannot hold is left to the teacher.
    for (const QChar c : word)
        if (c.unicode() > 0xFF) return true;
    // A word with a digit, such as "Y7", is never marked.
    return HasDigit(word) || Platform::CurrentSpelling().IsKnown(ToStoredText(word));
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);
    for (int at = 0; at < text.size();) {
        if (!IsWordChar(text[at])) {
            ++at;
            continue;
        }
        int end = at;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        const WordSpan word = Trimmed(text, at, end);
        // A run of apostrophes alone trims to length 0 and is skipped; setting `at` to the run's
        // end keeps the scan moving forward.
        if (word.length > 0 && !IsKnown(text.mid(word.start, word.length))) setFormat(word.start, word.length, misspelt);
        at = end;
    }
}

}  // namespace vantaro
