// bench_damaged_files: damaged and crafted data store files answered by `vantaro-store info`
// under /usr/bin/time -v, the peak memory and the wall time of each against their budgets
// (256 MB, 5 s) and the exit status, which must be the tool's own (0, 1 or 2), never a signal:
//   - a table of crafted files made from the class-size store;
//   - every prefix of a seeded year's packed store;
//   - single-byte flips of the school-size packed store, at seeded random places;
//   - single-byte flips of the class-size plain store, where a flip the tool answers with status
//     0, nothing on standard error and other objects than the sound file's is a silent loss.
// Each sweep prints its worst figures. The largest store the program accepts is measured too,
// beside the budgets rather than against them: it is no damaged file.
//
// Usage: bench_damaged_files [--prefixes N] [--flips N] [--plain-flips N]   (default: all of the
// seeded store's prefixes, 2000 flips, 500 plain flips)

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "domain/CRovanFactory.h"
#include "factory/DataStoreReader.h"
#include "factory/StoreArchive.h"
#include "store/BenchSupport.h"
#include "store/SeededRandom.h"
#include "store/StoreFiles.h"
#include "support/DamagedArchives.h"

namespace vantaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kMemoryBudgetMB = 256;
constexpr double kTimeBudgetSeconds = 5;
constexpr std::uint64_t kFlipSeed = 20261213;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A text of lines that each mean something, one attribute set over and over: a bomb of short
// lines, which a reader holding the whole text would have to keep.
std::string ShortLineBomb(const std::string& plain) {
    const std::string head = plain.substr(0, plain.find("<OBJECT ID="));
    const std::string line = "  <ATTRIBUTE NAME=\"NOTE\" FORMAT=\"STRING\">again</ATTRIBUTE>\r\n";
    std::string text = head + "<OBJECT ID=\"1\" CLASS=\"CYear\">\r\n";
    const std::size_t repeats = (std::size_t{200} << 20) / line.size();
    text.reserve(text.size() + repeats * line.size() + 64);
    for (std::size_t i = 0; i < repeats; ++i) text += line;
    return text + "</OBJECT>\r\n</OBJECT_STORE>\r\n";
}

// The store's text with `count` empty notes before its end: a few megabytes packed, for any
// number of objects.
std::string WithEmptyNotes(const std::string& plain, int count) {
    const std::size_t end = plain.find("</OBJECT_STORE>");
    std::string text = plain.substr(0, end);
    text.reserve(text.size() + static_cast<std::size_t>(count) * 48 + 64);
    for (int i = 0; i < count; ++i) text += "<OBJECT ID=\"" + std::to_string(10000000 + i) + "\" CLASS=\"CNote\">\r\n</OBJECT>\r\n";
    return text + plain.substr(end);
}

int ObjectsIn(const fs::path& store) {
    CRovanFactory factory;
    factory.CFactory::Open(store.string());
    return factory.Objects().Count();
}

// The table: file name and content. Files that are not plain content are made by MakeSpecial.
std::vector<std::pair<std::string, std::string>> DamagedContents(const StoreFiles& files) {
    const std::string packed = ReadBytes(files.packed);
    const std::string plain = ReadBytes(files.plain);
    std::string flipped = packed;
    flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x55);
    std::string crOnly;
    for (std::size_t at = 0, next; at < plain.size(); at = next + 2) {
        next = plain.find("\r\n", at);
        crOnly += plain.substr(at, next - at) + "\r";
    }
    const std::size_t root = plain.find("ROOT_OBJECT_ID=\"");
    std::string rootless = plain;
    rootless.replace(root, plain.find('"', root + 16) - root + 1, "ROOT_OBJECT_ID=\"987654\"");
    const std::string attribute = "</ATTRIBUTE>";
    std::string cutLine = plain;
    cutLine.erase(cutLine.find(attribute), attribute.size());
    std::string objectLine = plain;
    objectLine[plain.rfind("<OBJECT ID=", plain.size() / 2) + 5] ^= 0x40;  // <OBJECT -> <OBJEcT
    const int objects = ObjectsIn(files.plain);
    return {
        {"bomb-4gib.ods", test::LhaBombArchive(0xFFFFFF00u, 200)},
        {"bomb-at-the-ceiling.ods", test::LhaBombArchive(static_cast<std::uint32_t>(kMaxStoreSize), 200)},
        {"bomb-short-lines.ods", PackStoreText(ShortLineBomb(plain))},
        {"notes-2-million.ods", PackStoreText(WithEmptyNotes(plain, 2000000))},
        {"notes-past-the-limit.ods", PackStoreText(WithEmptyNotes(plain, kMaxStoreObjects + 1 - objects))},
        {"truncated-archive.ods", packed.substr(0, packed.size() / 2)},
        {"flipped-byte.ods", flipped},
        {"broken-header.ods", test::WithBrokenHeaderChecksum(packed)},
        {"truncated-text.ods", plain.substr(0, plain.size() / 2)},
        {"root-names-nothing.ods", rootless},
        {"damaged-line.ods", cutLine},
        {"damaged-object-line.ods", objectLine},
        {"cr-line-ends.ods", crOnly},
        {"one-endless-line.ods", Replaced(plain, "</OBJECT_STORE>", std::string(kMaxStoreLineLength + 10, 'x'))},
        {"not-a-store.ods", "Dear parents,\r\nthe school trip is on Friday.\r\n"},
        {"empty.ods", ""},
        {"garbage.ods", std::string(4096, '\xA5')},
    };
}

void MakeSpecial(const fs::path& folder) {
    ::mkfifo((folder / "pipe.ods").c_str(), 0600);
    fs::create_directory(folder / "folder.ods");
    fs::create_symlink("/dev/zero", folder / "zero-link.ods");
    std::ofstream(folder / "huge-sparse.ods").close();
    fs::resize_file(folder / "huge-sparse.ods", kMaxStoreSize + 1);
}

struct Answer {
    double peakMB = -1;
    double seconds = -1;
    int exitStatus = -1;  // the command's; 128 + n for a signal
    int objects = -1;     // the "Objects:" line of what info printed
    bool saidSomething = false;  // anything on standard error
};

bool Answered(const Answer& answer) { return answer.exitStatus >= 0 && answer.exitStatus <= 2; }

// Runs `vantaro-store info FILE` under /usr/bin/time -v in the scratch folder.
Answer Measure(const fs::path& file) {
    const std::string command = "/usr/bin/time -v -o time.txt " + Quote(VANTARO_STORE_TOOL) + " info " +
                                Quote(file.string()) + " >out.txt 2>err.txt";
    (void)std::system(command.c_str());
    Answer answer;
    std::ifstream in("time.txt");
    for (std::string line; std::getline(in, line);) {
        const auto value = [&](const char* label) { return line.substr(line.find(label) + std::strlen(label)); };
        if (line.find("Maximum resident set size (kbytes): ") != std::string::npos)
            answer.peakMB = std::stod(value("Maximum resident set size (kbytes): ")) / 1024;
        if (line.find("Elapsed (wall clock) time (h:mm:ss or m:ss): ") != std::string::npos) {
            const std::string clock = value("Elapsed (wall clock) time (h:mm:ss or m:ss): ");
            double seconds = 0;
            std::size_t at = 0;
            for (std::size_t colon; (colon = clock.find(':', at)) != std::string::npos; at = colon + 1)
                seconds = seconds * 60 + std::stod(clock.substr(at, colon - at));
            answer.seconds = seconds * 60 + std::stod(clock.substr(at));
        }
        if (line.find("Exit status: ") != std::string::npos) answer.exitStatus = std::stoi(value("Exit status: "));
        if (line.find("Command terminated by signal ") != std::string::npos)
            answer.exitStatus = 128 + std::stoi(value("Command terminated by signal "));
    }
    std::ifstream out("out.txt");
    for (std::string line; std::getline(out, line);)
        if (line.rfind("Objects: ", 0) == 0) answer.objects = std::stoi(line.substr(9));
    answer.saidSomething = fs::file_size("err.txt") > 0;
    return answer;
}

Goal BudgetGoal(const Answer& worst, bool allAnswered) {
    char text[96];
    std::snprintf(text, sizeof text, "<= %g MB, <= %g s, exit 0-2", kMemoryBudgetMB, kTimeBudgetSeconds);
    return {text, allAnswered && worst.peakMB <= kMemoryBudgetMB && worst.seconds <= kTimeBudgetSeconds};
}

// The worst figures of many answers.
class Sweep {
public:
    void Add(const Answer& answer) {
        worst_.peakMB = std::max(worst_.peakMB, answer.peakMB);
        worst_.seconds = std::max(worst_.seconds, answer.seconds);
        allAnswered_ = allAnswered_ && Answered(answer);
        ++runs_;
    }
    void Print(const std::string& what) const {
        PrintFigure(what + " (" + std::to_string(runs_) + " files), worst", worst_.peakMB, "MB", "wall", worst_.seconds,
                    "s", BudgetGoal(worst_, allAnswered_));
    }

private:
    Answer worst_{0, 0, 0};
    bool allAnswered_ = true;
    int runs_ = 0;
};

int Flag(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

void RunTable(const StoreFiles& files, const ScratchFolder& scratch) {
    std::vector<std::string> names;
    for (const auto& [name, content] : DamagedContents(files)) {
        WriteBytes(scratch / name, content);
        names.push_back(name);
    }
    MakeSpecial(scratch.Path());
    for (const char* name : {"pipe.ods", "folder.ods", "zero-link.ods", "huge-sparse.ods"}) names.emplace_back(name);
    for (const std::string& name : names) {
        const Answer answer = Measure(scratch / name);
        PrintFigure("info " + name, answer.peakMB, "MB", "wall", answer.seconds, "s",
                    BudgetGoal(answer, Answered(answer)));
    }
}

// The largest store the program opens, as empty notes (the most objects a few megabytes can hold):
// what it costs to read, beside the budgets of damaged files rather than against them.
void RunLargestAccepted(const StoreFiles& files, const ScratchFolder& scratch) {
    const std::string plain = ReadBytes(files.plain);
    const fs::path largest = scratch / "notes-at-the-limit.ods";
    WriteBytes(largest, PackStoreText(WithEmptyNotes(plain, kMaxStoreObjects - ObjectsIn(files.plain))));
    const Answer answer = Measure(largest);
    PrintFigure("info of the largest accepted (" + std::to_string(answer.objects) + " obj.)", answer.peakMB, "MB",
                "wall", answer.seconds, "s", {answer.exitStatus == 0 ? "opens" : "NOT OPENED", answer.exitStatus == 0});
}

void RunPrefixes(const ScratchFolder& scratch, int most) {
    CRovanFactory factory;
    factory.NewDataStore(true);
    factory.Settings().CompressDatastore = true;
    factory.Save((scratch / "seeded.ods").string());
    const std::string packed = ReadBytes(scratch / "seeded.ods");
    Sweep sweep;
    const fs::path file = scratch / "prefix.ods";
    for (std::size_t size = 0; size < packed.size() && static_cast<int>(size) < most; ++size) {
        WriteBytes(file, packed.substr(0, size));
        sweep.Add(Measure(file));
    }
    sweep.Print("info, every prefix of a seeded year");
}

void RunFlips(const fs::path& store, const ScratchFolder& scratch, int flips, const std::string& what, bool countLosses) {
    const std::string bytes = ReadBytes(store);
    const Answer intact = Measure(store);
    SeededRandom random(kFlipSeed);
    Sweep sweep;
    int losses = 0;
    const fs::path file = scratch / "flipped.ods";
    for (int i = 0; i < flips; ++i) {
        std::string flipped = bytes;
        const std::size_t at = static_cast<std::size_t>(random.Next() % bytes.size());
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << random.Below(8)));
        WriteBytes(file, flipped);
        const Answer answer = Measure(file);
        sweep.Add(answer);
        losses += answer.exitStatus == 0 && !answer.saidSomething && answer.objects != intact.objects;
    }
    sweep.Print(what);
    if (countLosses)
        PrintFigure(what + ", objects lost untold", losses, "files", "of", flips, "files", {"none", losses == 0});
}

int Run(int argc, char** argv) {
    if (!fs::exists("/usr/bin/time")) {
        std::fprintf(stderr, "bench_damaged_files: /usr/bin/time is missing (scripts/deps.sh installs it)\n");
        return 1;
    }
    const StoreFiles classFiles = GeneratedStoreFiles(*ShapeNamed("class"));
    const StoreFiles schoolFiles = GeneratedStoreFiles(*ShapeNamed("school"));
    const ScratchFolder scratch;
    RunTable(classFiles, scratch);
    RunLargestAccepted(classFiles, scratch);
    RunPrefixes(scratch, Flag(argc, argv, "--prefixes", 1 << 30));
    RunFlips(schoolFiles.packed, scratch, Flag(argc, argv, "--flips", 2000), "info, flips of the school store", false);
    RunFlips(classFiles.plain, scratch, Flag(argc, argv, "--plain-flips", 500), "info, flips of the plain class store",
             true);
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_damaged_files", vantaro::bench::Run, argc, argv); }
