#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "domain/StatementBank.h"
#include "routines/Errors.h"

namespace vantaro {

// A statement bank as a plain text file, UTF-8 with CR LF line ends, for a colleague to read and
// to share:
//
//   Vantaro statement bank, version 1
//   # Lines that start with "#" are notes for the reader.
//   Bands: Working towards | Expected | Greater depth
//
//   Subject: Maths
//   Band: Expected
//   - <Name> adds fractions with different denominators.
//     Keywords: fractions, adding
//   - <They> <explains/explain> <their> reasoning clearly.
//
//   Subject: Any subject
//   Band: Greater depth
//   - <Name> is a thoughtful member of the class.
//
// Each statement is a line starting with "- ", under the latest "Subject:" and "Band:" lines
// before it ("Any subject" and an empty band stand for none); a "Keywords:" line gives the
// keywords of the statement above it. The statements are written in the bank's order, a
// "Subject:" or "Band:" line wherever the next one differs. Reading takes a line of UTF-8 as
// UTF-8 and any other as Windows' Western encoding, and any line end; a band named by a "Band:"
// line but not listed is added.

// A line that could not be read, numbered from 1.
struct BankLineProblem {
    int line = 0;
    std::string reason;
};

struct BankReading {
    StatementBank bank;
    std::vector<BankLineProblem> problems;
};

// A file that is no statement bank at all: the message says why.
class ENotStatementBank : public EVantaro {
public:
    using EVantaro::EVantaro;
};

// The largest file read as a statement bank: a bank of every statement a school could write is a
// small fraction of it.
inline constexpr std::size_t kMaxStatementBankBytes = 32 * 1024 * 1024;

std::string FormatStatementBank(const StatementBank& bank);
// Reads as much of the file's bytes as are a bank's lines, and lists the lines that are not:
// characters that are no text (NUL and other control characters), lines of no known kind,
// keywords before any statement, a missing heading line. Raises ENotStatementBank when nothing
// at all could be read and the heading line is missing (a file of another kind).
BankReading ReadStatementBank(std::string_view bytes);

}  // namespace vantaro
