// bench_damaged_files: every damaged file of a table, made from the class-size store, answered by
// `vantaro-store info` under /usr/bin/time -v: the peak memory and the wall time of each against
// their budgets (256 MB, 5 s), and the exit status, which must be the tool's own (0, 1 or 2),
// never a signal.

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "factory/DataStoreReader.h"
#include "factory/StoreArchive.h"
#include "store/BenchSupport.h"
#include "store/StoreFiles.h"
#include "support/DamagedArchives.h"

namespace vantaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kMemoryBudgetMB = 256;
constexpr double kTimeBudgetSeconds = 5;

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
    return {
        {"bomb-4gib.ods", test::LhaBombArchive(0xFFFFFF00u, 200)},
        {"bomb-1gib.ods", test::LhaBombArchive(static_cast<std::uint32_t>(kMaxStoreSize), 200)},
        {"bomb-short-lines.ods", PackStoreText(ShortLineBomb(plain))},
        {"truncated-archive.ods", packed.substr(0, packed.size() / 2)},
        {"flipped-byte.ods", flipped},
        {"broken-header.ods", test::WithBrokenHeaderChecksum(packed)},
        {"truncated-text.ods", plain.substr(0, plain.size() / 2)},
        {"root-names-nothing.ods", rootless},
        {"damaged-line.ods", cutLine},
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
};

Answer Measure(const fs::path& file, const fs::path& report) {
    const std::string command = "/usr/bin/time -v -o " + Quote(report.string()) + " " + Quote(VANTARO_STORE_TOOL) +
                                " info " + Quote(file.string()) + " >/dev/null 2>&1";
    (void)std::system(command.c_str());
    Answer answer;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        const auto value = [&](const char* label) { return line.substr(line.find(label) + std::string(label).size()); };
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
    return answer;
}

int Run(int, char**) {
    if (!fs::exists("/usr/bin/time")) {
        std::fprintf(stderr, "bench_damaged_files: /usr/bin/time is missing (scripts/deps.sh installs it)\n");
        return 1;
    }
    const StoreFiles files = GeneratedStoreFiles(*ShapeNamed("class"));
    const ScratchFolder scratch;
    std::vector<std::string> names;
    for (const auto& [name, content] : DamagedContents(files)) {
        WriteBytes(scratch / name, content);
        names.push_back(name);
    }
    MakeSpecial(scratch.Path());
    for (const char* name : {"pipe.ods", "folder.ods", "zero-link.ods", "huge-sparse.ods"}) names.emplace_back(name);

    for (const std::string& name : names) {
        const Answer answer = Measure(scratch / name, scratch / "time.txt");
        const bool answered = answer.exitStatus >= 0 && answer.exitStatus <= 2;
        char goal[96];
        std::snprintf(goal, sizeof goal, "<= %g MB, <= %g s, exit %d", kMemoryBudgetMB, kTimeBudgetSeconds,
                      answer.exitStatus);
        PrintFigure("info " + name, answer.peakMB, "MB", "wall", answer.seconds, "s",
                    {goal, answered && answer.peakMB <= kMemoryBudgetMB && answer.seconds <= kTimeBudgetSeconds});
    }
    return 0;
}

}  // namespace
}  // namespace vantaro::bench

int main(int argc, char** argv) { return vantaro::bench::RunBenchmark("bench_damaged_files", vantaro::bench::Run, argc, argv); }
