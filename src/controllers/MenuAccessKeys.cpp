/*
 * Adds keyboard access keys to a menu bar's titles and to the entries of each of its menus. The
 * existing "&" markers are collected first, so that new ones avoid their letters. A caption
 * without a marker gets a '&' before the first free letter that starts a word, or else before any
 * free letter. Each menu's entries are redone every time it is about to show.
 */
#include "controllers/MenuAccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace vantaro {
namespace {

// Marks a menu whose aboutToShow is already connected, so that repeated calls do not connect it
// twice.
constexpr const char* kKeptProperty = "vantaroAccessKeysKept";

// The position of a caption's access key marker, or -1; "&&" is a literal ampersand.
qsizetype AccessKeyMarker(const QString& text) {
    // In "A&&B &C" the pair at 1 is skipped and 5 is returned; a '&' at the very end is never a
    // marker.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return i;
        ++i;
    }
    return -1;
}

// Where a new marker goes: the first free letter starting a word, else any free letter.
qsizetype FreeKeyPosition(const QString& text, const QSet<QChar>& used) {
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool startsWord = i == 0 || text[i - 1].isSpace();
            if (!text[i].isLetterOrNumber() || (wordStartsOnly && !startsWord)) continue;
            // Letters compare lower-cased: with 's' used, "Save As" gets its marker at 5, before
            // the 'A'.
            if (!used.contains(text[i].toLower())) return i;
        }
    }
    return -1;
}

void GiveAccessKeys(const QList<QAction*>& entries) {
    QSet<QChar> used;
    for (const QAction* entry : entries) {
        const qsizetype marker = AccessKeyMarker(entry->text());
        // The keys of every entry count, hidden ones too, so a new key never clashes with one that
        // shows later.
        if (marker >= 0) used.insert(entry->text()[marker + 1].toLower());
    }
    for (QAction* entry : entries) {
        if (entry->isSeparator() || !entry->isVisible()) continue;
        QString text = entry->text();
        if (text.isEmpty() || AccessKeyMarker(text) >= 0) continue;
        const qsizetype position = FreeKeyPosition(text, used);
        // When every letter is taken, the entry is left without a key.
        if (position < 0) continue;
        used.insert(text[position].toLower());
        text.insert(position, QLatin1Char('&'));
        entry->setText(text);
    }
}

}  // namespace

void KeepAccessKeys(QMenuBar& bar) {
    GiveAccessKeys(bar.actions());
    for (QAction* title : bar.actions()) {
        QMenu* menu = title->menu();
        if (!menu || menu->property(kKeptProperty).toBool()) continue;
        menu->setProperty(kKeptProperty, true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { GiveAccessKeys(menu->actions()); });
    }
}

}  // namespace vantaro
