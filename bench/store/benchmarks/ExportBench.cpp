// bench_export: the marks of a generated year exported to an .xlsx workbook (read from the store,
// written with libxlsxwriter and put in place), with the CSV export of the same marks beside it
// (the format every peer offers). Goal: the school size's workbook within 1 s.
//
// Usage: bench_export [class|school|stress ...]   (default: class and school)

#include <filesystem>

#include "domain/CRovanFactory.h"
#include "export/MarksExport.h"
#include "store/BenchSupport.h"
#include "store/StoreFiles.h"

namespace vantaro::bench {
namespace {

constexpr double kWorkbookGoalSeconds = 1.0;

void MeasureExport(const StoreShape& shape) {
    const StoreFiles files = GeneratedStoreFiles(shape);
    CRovanFactory factory;
    factory.Open(files.packed.string());
    const CYear& year = *factory.Year();
    const int runs = RunsFor(shape);
    const double csv = BestTime(runs, [&] { ExportMarks(year, "Marks.csv", {}); });
    if (!CanWriteXlsx()) {
        PrintFigure("export CSV " + shape.name, csv, "s", "size", std::filesystem::file_size("Marks.csv") / 1e6, "MB");
        return;
    }
    const double xlsx = BestTime(runs, [&] { ExportMarks(year, "Marks.xlsx", {}); });
    Goal goal;
    if (shape.name == "school") goal = {"< 1 s", xlsx < kWorkbookGoalSeconds};
    PrintRow("export .xlsx " + shape.name, xlsx, "s", "CSV", csv, goal);
    PrintFigure("workbook size " + shape.name, std::filesystem::file_size("Marks.xlsx") / 1e6, "MB", "CSV",
                std::filesystem::file_size("Marks.csv") / 1e6, "MB");
}

int Run(int argc, char** argv) {
    std::optional<std::vector<StoreShape>> shapes;
    if (argc > 1) {
        shapes = ShapesFromArguments(argc, argv);
    } else {
        shapes = std::vector<StoreShape>{*ShapeNamed("class"), *ShapeNamed("school")};
    }
    if (!shapes) return 2;
    const ScratchFolder scratch;
    for (const StoreShape& shape : *shapes) MeasureExport(shape);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_export", vantaro::bench::Run, argc, argv); }
