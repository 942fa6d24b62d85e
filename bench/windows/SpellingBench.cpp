// bench_spelling: the in-place editor's spelling on Qt's offscreen platform, with the system's
// British English dictionary. A report of 300 words in one paragraph (so every keystroke checks
// every word of it again) is put in the editor, and a letter is typed at its end and taken away
// again; each keystroke is timed until the underlines are drawn on the document, the median of
// 200. The dictionary is read before the timing, as the program reads it at the first word.
//
// Usage: bench_spelling

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "grid/CellEditor.h"
#include "grid/OffscreenPlatform.h"
#include "spelling/HunspellChecker.h"
#include "store/BenchSupport.h"

namespace vantaro::bench {
namespace {

constexpr double kKeystrokeBudget = 5;  // milliseconds to underline a 300-word text again
constexpr int kWords = 300;
constexpr int kKeystrokes = 200;

QString ReportOfWords(int count) {
    const char* words[] = {"Amelia", "has",   "worked", "hard", "in", "maths",  "this",     "year",
                           "and",    "shows", "real",   "care", "in", "her",    "writing.", "She",
                           "recieves", "praise", "for", "her", "neat", "presentation", "and", "effort."};
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += QLatin1Char(' ');
        text += QString::fromLatin1(words[i % std::size(words)]);
    }
    return text;
}

int Run(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    HunspellChecker spelling("en_GB", HunspellChecker::SystemFolders(), {});
    if (!spelling.HasDictionary()) {
        std::printf("bench_spelling: no en_GB dictionary on this machine\n");
        return 0;
    }
    PlatformServices services = Platform::Installed();
    services.spelling = &spelling;
    const ScopedPlatform withSpelling(services);

    QWidget host;
    host.resize(900, 600);
    CellEditor editor(&host);
    editor.setGeometry(0, 0, 900, 600);
    host.show();
    editor.show();
    editor.Prepare(ReportOfWords(kWords), true, QFont(), Qt::white);
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    QApplication::processEvents();

    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(&editor, i % 2 == 0 ? Qt::Key_S : Qt::Key_Backspace);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kKeystrokes / 2, times.end());
    PrintAgainstBudget("a keystroke at the end of a 300-word report, underlined again (median)",
                       times[kKeystrokes / 2], kKeystrokeBudget);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_spelling", vantaro::bench::Run, argc, argv); }
