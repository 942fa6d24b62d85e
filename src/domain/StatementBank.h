#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantaro {

// How a statement for every subject is shown and written.
inline constexpr std::string_view kAnySubject = "Any subject";

// A statement of a teacher's bank: its text with the pupil's codes (StatementCodes.h), the
// subject it is for (empty: any subject), its band (empty: none) and the words it is found by.
// Texts are ISO-8859-1, with characters beyond it as numeric character references, on one line.
struct BankStatement {
    std::string subject;
    std::string band;
    std::string text;
    std::vector<std::string> keywords;

    bool operator==(const BankStatement&) const = default;
};

// A teacher's statements, in the order the teacher keeps them, and the bands the teacher names,
// lowest first ("Working towards", "Expected", "Greater depth"). A statement's band is one of
// them or empty; its subject is a subject's description or empty. Every statement is kept
// normalised: its fields trimmed, line breaks and tabs as blanks, "Any subject" as empty, its
// band spelt as listed (a band not listed yet is added), its keywords without empty or repeated
// ones.
class StatementBank {
public:
    // A new bank has the three usual bands.
    StatementBank();

    const std::vector<std::string>& Bands() const { return bands_; }
    // The bands, trimmed, without empty ones or one named twice (in any letter case).
    void SetBands(std::vector<std::string> bands);
    // The band as listed (added at the end when new); empty for an empty name.
    std::string AddBand(std::string_view band);
    // The band's place among the bands, or -1.
    int BandIndex(std::string_view band) const;

    const std::vector<BankStatement>& Statements() const { return statements_; }
    std::size_t Size() const { return statements_.size(); }
    const BankStatement& At(std::size_t index) const { return statements_.at(index); }
    // index may be Size(): at the end.
    void Insert(std::size_t index, BankStatement statement);
    void Replace(std::size_t index, BankStatement statement);
    void Remove(std::size_t index);
    // Takes the statement at `from` out and puts it back at `to`.
    void Move(std::size_t from, std::size_t to);

    // Adds the other bank's statements that are not here yet, in their order at the end; a
    // statement is here when one for the same subject has the same text, compared without letter
    // case and with every run of blanks as one. A statement found here gains the other's keywords
    // it lacks; the other's bands not here are added. The number of statements added.
    std::size_t Merge(const StatementBank& other);

    bool operator==(const StatementBank&) const = default;

private:
    BankStatement Normalised(BankStatement statement);

    std::vector<std::string> bands_;
    std::vector<BankStatement> statements_;
};

// The statement's fields as the bank keeps them (see StatementBank), bands left as given.
BankStatement NormalisedStatement(BankStatement statement);
// Whether two subjects are one: the same description without regard to letter case, "Any
// subject" being empty.
bool SameSubject(std::string_view a, std::string_view b);
// Keywords written as a list, "fractions, adding", read back; empty ones dropped.
std::vector<std::string> KeywordList(std::string_view text);
std::string KeywordText(const std::vector<std::string>& keywords);

}  // namespace vantaro
