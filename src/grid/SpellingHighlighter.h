#pragma once

#include <QSyntaxHighlighter>

namespace vantaro {

// Underlines with a red wave the words of a text that the platform's spelling does not know, as
// the teacher types. Words holding digits are left alone, and a possessive "'s" is not part of
// the word.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit SpellingHighlighter(QTextDocument* document);

    // The word around a position of the text: its start and length (length 0 when there is no
    // word there).
    struct WordSpan {
        int start = 0;
        int length = 0;
    };
    static WordSpan WordAt(const QString& text, int position);
    // Whether the platform's spelling knows the word.
    static bool IsKnown(const QString& word);

protected:
    void highlightBlock(const QString& text) override;
};

}  // namespace vantaro
