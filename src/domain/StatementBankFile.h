#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "domain/StatementBankText.h"

namespace vantaro {

// The teacher's own statement bank, kept outside every school year in a file of its own in the
// user's data folder (StatementBankText.h gives its format). The file is read when the bank is
// first wanted and written whole after every change, through a private file renamed over it, so
// it is always the old bank or the new one.
//
// A damaged file never costs a statement: what can be read is the bank, the teacher is told which
// lines could not be read, and the file as it was is first kept beside it under a name of its own
// ("statement-bank-damaged.txt"). A file that cannot be read at all (no permission, far too
// large, of another kind) is never written over: the bank starts empty for this run, changes to
// it are refused with the reason, and the teacher is told once.
class StatementBankFile {
public:
    // An empty path keeps the bank in memory only.
    explicit StatementBankFile(std::string path);

    const std::string& Path() const { return path_; }
    // The bank, read from the file the first time.
    const StatementBank& Bank();
    // Counts the changes of the bank, so a window can tell when what it shows is out of date.
    std::uint64_t Version() const { return version_; }
    // Puts the bank in the place of the one there and writes it. Raises EInOutError when it
    // cannot be written (or the file could not be read), leaving the bank unchanged.
    void Change(StatementBank bank);
    // Merges the statements of the bank file at path into this bank (StatementBank::Merge) and
    // writes it. Lines of the file that cannot be read are left out and listed; the file itself is
    // not touched. Raises EInOutError when the file cannot be read, ENotStatementBank when it is no
    // statement bank.
    struct Imported {
        std::size_t added = 0;
        std::vector<BankLineProblem> problems;
    };
    Imported Import(const std::string& path);
    // Merges this bank into the bank file at path (made when there is none) and writes that file
    // the safe way; the number of statements the file gained. A file there that is no statement
    // bank, or is damaged, is not written over.
    std::size_t Export(const std::string& path);

    // The program's bank: the one installed (by the application), or one in memory.
    static StatementBankFile& Current();
    // Installs a bank for the program (none: back to the one in memory); the caller keeps it
    // alive while installed.
    static void Install(StatementBankFile* file);

private:
    void Load();
    void Write(const StatementBank& bank) const;

    std::string path_;
    StatementBank bank_;
    bool loaded_ = false;
    std::uint64_t version_ = 0;
    std::string unreadable_;  // why the file could not be read; it is then never written
};

}  // namespace vantaro
