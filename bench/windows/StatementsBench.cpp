// bench_statements: the teacher's statement bank at the size of a department's, 5,000 statements.
// A statement written for a pupil (every statement of the bank for a boy, a girl and a pupil who
// uses "they", the mean per statement); the bank's file read (best of several readings); and, on
// Qt's offscreen platform, the report window's Statements tab narrowed by a keystroke in its
// filter box until the list is painted again (the median of typing a phrase and taking it away
// again, on the first pupil of a class-size year).
//
// Usage: bench_statements

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "domain/Assessments.h"
#include "domain/CRovanFactory.h"
#include "domain/Lookups.h"
#include "domain/Periods.h"
#include "domain/StatementBankFile.h"
#include "domain/StatementCodes.h"
#include "domain/Subjects.h"
#include "grid/OffscreenPlatform.h"
#include "grid/TFrameGridAncestor.h"
#include "grid/markup/CellReaders.h"
#include "store/BenchSupport.h"
#include "store/SampleStatements.h"
#include "store/StoreFiles.h"
#include "windows/StandInMain.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"
#include "windows/report/TFrameStatements.h"
#include "windows/report/TFrameStatementsGrid.h"

namespace vantaro::bench {
namespace {

constexpr int kStatements = 5000;
constexpr double kRenderBudget = 0.1;     // milliseconds per statement written for a pupil
constexpr double kReadBudget = 100;       // milliseconds to read the bank's file
constexpr double kKeystrokeBudget = 16;   // milliseconds to narrow the tab by a keystroke
constexpr int kReadings = 5;

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void TimeRendering(const StatementBank& bank) {
    const StatementWords pupils[] = {StatementWordsFor({"Tom", "he", "his", "Tom Reed"}),
                                     StatementWordsFor({"Ann", "she", "her", "Ann Lee"}),
                                     StatementWordsFor({"Sam", "they", "their", "Sam Cole"})};
    std::size_t written = 0;
    std::size_t characters = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const StatementWords& pupil : pupils)
        for (const BankStatement& statement : bank.Statements()) {
            characters += RenderStatement(statement.text, pupil).size();
            ++written;
        }
    const double each = Milliseconds(start) / static_cast<double>(written);
    if (characters == 0) throw std::runtime_error("nothing was written");
    PrintAgainstBudget("a statement written for a pupil (mean of 15,000)", each, kRenderBudget);
}

void TimeReading(const StatementBank& bank) {
    ScratchFolder folder;
    const std::string path = (folder / "statement-bank.txt").string();
    StatementBankFile(path).Change(bank);
    double best = 1e30;
    for (int i = 0; i < kReadings; ++i) {
        StatementBankFile file(path);
        const auto start = std::chrono::steady_clock::now();
        const std::size_t read = file.Bank().Size();
        best = std::min(best, Milliseconds(start));
        if (read != bank.Size()) throw std::runtime_error("the bank did not read back whole");
    }
    PrintAgainstBudget("a bank of 5,000 statements read from its file (best of 5)", best, kReadBudget);
}

// The report window on the first pupil with a Maths report, its editor open on that report and
// the Statements tab showing; each keystroke typed into the filter box is timed until the tab is
// painted again.
void TimeKeystrokes() {
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("class"));
    OpenedMainFactory opened(files.packed);
    StandInMain main;
    main.widget.resize(1400, 900);
    main.widget.show();
    const CYear& year = *opened.factory.Year();
    auto* maths = dynamic_cast<CSubject*>(year.FindInAssociation("SUBJECTS", "Maths"));
    if (!maths) throw std::runtime_error("the year has no Maths");
    CStored* pupil = nullptr;
    for (CStored* candidate : PupilsOfFirstForm(year))
        if (!pupil && AssessmentFor(*maths, candidate, false)) pupil = candidate;
    if (!pupil) throw std::runtime_error("no pupil of the first form has a Maths report");
    CAssessment* report = AssessmentFor(*maths, pupil, false);

    QPointer<TFormReportData> window = TFormReportData::Open(main, {pupil});
    window->resize(1400, 900);
    window->show();
    QApplication::processEvents();
    TFrameGridAncestor& reports = window->ReportGrid();
    for (int row = 0; row < reports.Grid().RowCount() && !reports.IsEditing(); ++row)
        if (CellObject(reports.Cell(0, row)) == report && CellHas(reports.Cell(0, row), cell::kDragTarget))
            reports.BeginEdit(0, row);
    if (!reports.IsEditing()) throw std::runtime_error("the Maths report did not open");
    window->Information().Tabs().setCurrentIndex(3);
    QApplication::processEvents();
    TFrameStatements& tab = window->Information().Statements();
    tab.BandBox().setCurrentIndex(0);
    emit tab.BandBox().activated(0);
    QApplication::processEvents();

    const QString phrase = QStringLiteral("progress in fractions");
    std::vector<double> times;
    const auto stroke = [&](const std::function<void()>& press) {
        const auto start = std::chrono::steady_clock::now();
        press();
        tab.Grid().Grid().viewport()->repaint();
        times.push_back(Milliseconds(start));
    };
    for (const QChar letter : phrase) stroke([&] { QTest::keyClick(&tab.Filter(), letter.toLatin1()); });
    if (tab.Filter().text() != phrase || tab.Grid().Grid().RowCount() > 20)
        throw std::runtime_error("the filter box did not narrow the statements");
    for (qsizetype i = 0; i < phrase.size(); ++i) stroke([&] { QTest::keyClick(&tab.Filter(), Qt::Key_Backspace); });
    if (!tab.Filter().text().isEmpty()) throw std::runtime_error("the filter box did not take the typing");
    const double worst = *std::max_element(times.begin(), times.end());
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    PrintAgainstBudget("the Statements tab narrowed by a keystroke, 5,000 statements (median)", times[times.size() / 2],
                       kKeystrokeBudget);
    PrintAgainstBudget("the Statements tab narrowed by a keystroke, 5,000 statements (slowest)", worst, kKeystrokeBudget);
    window->CloseWithoutAsking();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Run(int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    NoPrompts prompts;
    PlatformServices services = Platform::Installed();
    services.prompts = &prompts;
    const ScopedPlatform platform(services);
    const StatementBank bank = SampleStatementBank(kStatements);
    TimeRendering(bank);
    TimeReading(bank);
    StatementBankFile inMemory{std::string()};
    inMemory.Change(bank);
    StatementBankFile::Install(&inMemory);
    TimeKeystrokes();
    StatementBankFile::Install(nullptr);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_statements", vantaro::bench::Run, argc, argv); }
