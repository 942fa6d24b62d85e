/*
 * Ties a StatementBank to one file. Bank loads the file lazily, Change writes before it takes the
 * new bank, and Import and Export merge with another bank file in one direction or the other. Load
 * sets loaded_ before anything can fail and records in unreadable_ why the file could not be
 * trusted. Write refuses to write while that is set, so a file read only in part, or not at all,
 * is not written over. Writes go through ReplaceFileSafely with a check that reads the written
 * file back, and a process-wide pointer chooses which object Current returns.
 */
#include "domain/StatementBankFile.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "factory/SafeFileReplace.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"
#include "routines/Words.h"

namespace vantaro {
namespace {

constexpr std::string_view kCaption = "Statement Bank";
constexpr std::size_t kProblemsListed = 10;

StatementBankFile*& Installed() {
    static StatementBankFile* installed = nullptr;
    return installed;
}

// The file's bytes; raises EInOutError naming the file when it cannot be read or is too large.
std::string ReadBankBytes(const std::string& path) {
    // errno is cleared so the message reports only this read's error. Reading one byte past the
    // limit shows that a file is too large without reading it whole.
    errno = 0;
    std::optional<std::string> bytes = sys::ReadStart(path, kMaxStatementBankBytes + 1);
    if (!bytes) throw EInOutError("The file " + path + " cannot be read: " + std::strerror(errno) + ".", errno);
    // Shifting by 20 turns the byte limit into megabytes for the message.
    if (bytes->size() > kMaxStatementBankBytes)
        throw EInOutError("The file " + path + " is larger than " + std::to_string(kMaxStatementBankBytes >> 20) +
                          " MB, far too large for a statement bank.");
    return std::move(*bytes);
}

// Writes a bank file the safe way, checking that it reads back as the bank written.
void WriteBankFile(const std::string& path, const StatementBank& bank) {
    ReplaceFileSafely(path, FormatStatementBank(bank), "", [&bank](const std::string& written) {
        // Only the statements are compared, so a difference in band names alone passes the check.
        const BankReading reading = ReadStatementBank(ReadBankBytes(written));
        if (!reading.problems.empty() || reading.bank.Statements() != bank.Statements())
            throw EInOutError("the statement bank written to " + written + " does not read back as written");
    });
}

std::string ProblemList(const std::vector<BankLineProblem>& problems) {
    std::vector<std::string> lines;
    for (const BankLineProblem& problem : problems)
        lines.push_back("line " + std::to_string(problem.line) + ": " + problem.reason);
    // Passes ListedLines the limit of 10 and an indent of two blanks.
    return ListedLines(lines, kProblemsListed, "  ");
}

// "statement-bank-damaged.txt" beside "statement-bank.txt", or the first of "-damaged-2", ...
// that is not there yet.
std::string DamagedCopyName(const std::string& path) {
    const std::filesystem::path native = sys::NativePath(path);
    const std::string stem = sys::PathText(native.stem());
    const std::string extension = sys::PathText(native.extension());
    // Example: for statement-bank.txt the names tried are statement-bank-damaged.txt, then
    // statement-bank-damaged-2.txt and upward, until one is not there.
    for (int number = 1;; ++number) {
        const std::string suffix = number == 1 ? "-damaged" : "-damaged-" + std::to_string(number);
        const std::string name = sys::PathText(native.parent_path() / sys::NativePath(stem + suffix + extension));
        if (!sys::LinkFactsOf(name).exists) return name;
    }
}

}  // namespace

StatementBankFile::StatementBankFile(std::string path) : path_(std::move(path)) {}

StatementBankFile& StatementBankFile::Current() {
    // The in-memory bank has an empty path, so Write never touches a file for it.
    static StatementBankFile inMemory{std::string()};
    return Installed() ? *Installed() : inMemory;
}

void StatementBankFile::Install(StatementBankFile* file) { Installed() = file; }

const StatementBank& StatementBankFile::Bank() {
    if (!loaded_) Load();
    return bank_;
}

void StatementBankFile::Load() {
    // Set first so that Bank and Change do not retry a failed load. A missing file or an empty
    // path leaves a new bank with the three usual bands.
    loaded_ = true;
    if (path_.empty() || !sys::FactsOf(path_).exists) return;
    std::string bytes;
    BankReading reading;
    try {
        bytes = ReadBankBytes(path_);
        reading = ReadStatementBank(bytes);
    } catch (const EVantaro& error) {
        // With unreadable_ set, the bank holds no statements and every later Write throws.
        unreadable_ = error.what();
        Platform::Prompts().Ask(std::string(kCaption),
                                "Your statement bank " + path_ + " cannot be read: " + unreadable_ +
                                    "\r\nIt is left as it is. Until it can be read, the bank is empty and nothing is "
                                    "written to it.",
                                MessageButtons::Close);
        return;
    }
    if (!reading.problems.empty()) {
        const std::string copy = DamagedCopyName(path_);
        try {
            // The damaged bytes are copied before the bank is taken, so the original text is kept
            // before any change can write over the file.
            ReplaceFileSafely(copy, bytes, "", [](const std::string&) {});
        } catch (const EVantaro& error) {
            // Without a copy, the readable statements are still used, but unreadable_ blocks
            // writing so the unread lines stay in the file.
            unreadable_ = "lines of it are damaged, and no copy of it could be kept (" + std::string(error.what()) + ")";
            Platform::Prompts().Ask(std::string(kCaption),
                                    "Some lines of your statement bank " + path_ + " cannot be read:\r\n" +
                                        ProblemList(reading.problems) +
                                        "No copy of the file could be kept (" + error.what() +
                                        "), so it is left as it is and nothing is written to it in this run.",
                                    MessageButtons::Close);
            bank_ = std::move(reading.bank);
            return;
        }
        Platform::Prompts().Ask(std::string(kCaption),
                                "Some lines of your statement bank " + path_ + " cannot be read:\r\n" +
                                    ProblemList(reading.problems) + "The " + std::to_string(reading.bank.Size()) +
                                    " statements that could be read are in your bank. The file as it was is kept as " +
                                    copy + ", so nothing in it is lost.",
                                MessageButtons::Close);
    }
    bank_ = std::move(reading.bank);
}

void StatementBankFile::Write(const StatementBank& bank) const {
    // A bank with an empty path is kept in memory only.
    if (path_.empty()) return;
    if (!unreadable_.empty())
        throw EInOutError("The statement bank " + path_ + " is not written: it could not be read (" + unreadable_ +
                          "), and writing it would lose the statements in it.");
    sys::CreateFolders(sys::PathText(sys::FolderOf(path_)));
    WriteBankFile(path_, bank);
}

void StatementBankFile::Change(StatementBank bank) {
    if (!loaded_) Load();
    // Writing before the assignment means a throw leaves bank_ and version_ as they were. The Load
    // above makes sure unreadable_ is known before the write.
    Write(bank);
    bank_ = std::move(bank);
    ++version_;
}

StatementBankFile::Imported StatementBankFile::Import(const std::string& path) {
    // Reading errors propagate before anything changes. The count comes from merging into a copy,
    // which Change writes and takes over only if the write succeeds.
    BankReading reading = ReadStatementBank(ReadBankBytes(path));
    StatementBank merged = Bank();
    Imported imported{merged.Merge(reading.bank), std::move(reading.problems)};
    Change(std::move(merged));
    return imported;
}

std::size_t StatementBankFile::Export(const std::string& path) {
    StatementBank theirs;
    // Starting with no bands gives a new file exactly this bank's bands, without the three usual
    // ones ahead of them.
    theirs.SetBands({});
    if (sys::FactsOf(path).exists) {
        const std::string bytes = ReadBankBytes(path);
        BankReading reading;
        try {
            reading = ReadStatementBank(bytes);
        } catch (const ENotStatementBank& error) {
            throw EInOutError("The file " + path + " is not a statement bank (" + error.what() +
                              "); it is left as it is.");
        }
        if (!reading.problems.empty())
            throw EInOutError("Some lines of the statement bank " + path + " cannot be read:\r\n" +
                              ProblemList(reading.problems) + "It is left as it is.");
        theirs = std::move(reading.bank);
    }
    // Merging into theirs keeps the file's order and appends this bank's new statements at its
    // end.
    const std::size_t added = theirs.Merge(Bank());
    WriteBankFile(path, theirs);
    return added;
}

}  // namespace vantaro
