/*
 * Writes a StatementBank as UTF-8 text and reads such text back into a bank, noting each line it
 * cannot use. FormatStatementBank emits a heading line, a comment guide and a Bands line. It then
 * writes Subject and Band lines wherever they change, each statement after "- ", and its keywords
 * on an indented line. BankReader walks the lines holding the current subject, band and last
 * statement as state, so each Subject or Band line applies to the statements below it until the
 * next one. Every value passes through the bank's Insert, Replace and AddBand, so it comes back
 * normalised.
 */
#include "domain/StatementBankText.h"

#include <optional>

#include "routines/CsvText.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

constexpr std::string_view kHeading = "Vantaro statement bank";
constexpr std::string_view kVersion = ", version 1";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBandSeparator = " | ";
constexpr std::string_view kStatementMark = "- ";
constexpr std::string_view kKeywordsIndent = "  ";

constexpr std::string_view kGuide =
    "# A teacher's statements for pupils' reports, one a line after \"- \", under the subject and the\r\n"
    "# band they are for. Codes name the pupil: <Name>, <Full name>, <They> (he, she or they), <them>,\r\n"
    "# <their>, <theirs>, <themselves>, and verbs as <is/are>, <has/have>, <enjoys/enjoy> (the form\r\n"
    "# after he or she, then after they).\r\n";

// The key of a line "Subject: Maths", "Band: ...", ... and what follows it; none for a line of
// another kind.
std::optional<std::string_view> AfterKey(std::string_view line, std::string_view key) {
    // The match ignores letter case and returns the rest trimmed. So the heading line matches with
    // its ", version 1" ignored, and "subject:Maths" reads as a Subject line.
    if (line.size() < key.size() || LowerCase(line.substr(0, key.size())) != LowerCase(key)) return std::nullopt;
    return TrimView(line.substr(key.size()));
}

bool HoldsControlCharacters(std::string_view line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
    return false;
}

std::string ToFile(std::string_view text) { return StoredTextToUtf8(text); }

std::string FromFile(std::string_view line) {
    // Text that is not valid UTF-8 is read as Windows-1252.
    return IsUtf8(line) ? Utf8ToStoredText(line) : Windows1252ToStoredText(line);
}

// Reads the lines one by one into the bank, noting those it cannot read.
class BankReader {
public:
    BankReading Read(std::string_view bytes) {
        if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
        // Starting with no bands means only the file's bands are listed. The three usual ones are
        // put back only if the file names none.
        reading_.bank.SetBands({});
        int number = 0;
        for (std::string_view raw : SplitTextLines(bytes)) ReadLine(++number, raw);
        // Only a file with no heading and no usable line, but at least one content line, is
        // refused; an empty or comment-only file reads as an empty bank. Example: a file holding
        // only "hello" raises ENotStatementBank.
        if (!headingSeen_ && !anythingRead_ && firstLine_ > 0)
            throw ENotStatementBank("it does not begin with the line \"" + std::string(kHeading) + "\"");
        if (reading_.bank.Bands().empty()) reading_.bank.SetBands(StatementBank().Bands());
        return std::move(reading_);
    }

private:
    void Problem(int number, std::string reason) { reading_.problems.push_back({number, std::move(reason)}); }

    void ReadLine(int number, std::string_view raw) {
        if (HoldsControlCharacters(raw)) return Problem(number, "it holds characters that are not text");
        const std::string decoded = FromFile(raw);
        const std::string_view line = TrimView(decoded);
        if (line.empty() || line.front() == '#') return;
        // When the first content line is not the heading, its problem is noted and the line is
        // still read below.
        if (firstLine_ == 0) {
            firstLine_ = number;
            if (AfterKey(line, kHeading)) {
                headingSeen_ = true;
                return;
            }
            Problem(number, "the heading line \"" + std::string(kHeading) + "\" is missing");
        }
        if (std::optional<std::string_view> bands = AfterKey(line, "Bands:")) {
            // Splitting at every bar, with <=, reads the last name too. AddBand trims each piece
            // and skips empty ones.
            for (std::size_t start = 0; start <= bands->size();) {
                std::size_t bar = bands->find('|', start);
                if (bar == std::string_view::npos) bar = bands->size();
                reading_.bank.AddBand(bands->substr(start, bar - start));
                start = bar + 1;
            }
            anythingRead_ = true;
        } else if (std::optional<std::string_view> subject = AfterKey(line, "Subject:")) {
            // The subject is kept as written; Insert later turns "Any subject" into empty.
            subject_ = *subject;
            anythingRead_ = true;
        } else if (std::optional<std::string_view> band = AfterKey(line, "Band:")) {
            band_ = reading_.bank.AddBand(*band);
            anythingRead_ = true;
        } else if (std::optional<std::string_view> keywords = AfterKey(line, "Keywords:")) {
            // Keywords attach to the statement just above. Replace normalises it again, dropping
            // repeated keywords.
            if (!lastStatement_) return Problem(number, "its keywords belong to no statement");
            BankStatement statement = reading_.bank.At(*lastStatement_);
            for (std::string& keyword : KeywordList(*keywords)) statement.keywords.push_back(std::move(keyword));
            reading_.bank.Replace(*lastStatement_, std::move(statement));
        } else if (line.front() == '-') {
            const std::string_view text = TrimView(line.substr(1));
            // Reset first, so a keywords line after an empty "-" line is a problem rather than
            // joining an earlier statement.
            lastStatement_.reset();
            if (text.empty()) return;
            reading_.bank.Insert(reading_.bank.Size(), {subject_, band_, std::string(text), {}});
            lastStatement_ = reading_.bank.Size() - 1;
            anythingRead_ = true;
        } else {
            // Reset here too, so keywords after an unreadable line are not given to an earlier
            // statement.
            lastStatement_.reset();
            Problem(number, "it is not a statement (\"- \"), a heading or a keywords line");
        }
    }

    BankReading reading_;
    std::string subject_;
    std::string band_;
    std::optional<std::size_t> lastStatement_;
    int firstLine_ = 0;
    bool headingSeen_ = false;
    bool anythingRead_ = false;
};

}  // namespace

std::string FormatStatementBank(const StatementBank& bank) {
    std::string text;
    text.reserve(bank.Size() * 96 + 1024);
    text.append(kHeading).append(kVersion).append(kLineEnd).append(kGuide);
    text += "Bands: ";
    for (std::size_t i = 0; i < bank.Bands().size(); ++i) {
        if (i > 0) text += kBandSeparator;
        text += ToFile(bank.Bands()[i]);
    }
    text += kLineEnd;
    const BankStatement* previous = nullptr;
    for (const BankStatement& statement : bank.Statements()) {
        // Statements keep their order, so a subject that comes back later gets a Subject line
        // again.
        const bool newSubject = !previous || previous->subject != statement.subject;
        if (newSubject) {
            text.append(kLineEnd).append("Subject: ");
            // An empty subject is written as "Any subject", which the reader maps back to empty.
            text += statement.subject.empty() ? std::string(kAnySubject) : ToFile(statement.subject);
            text += kLineEnd;
        }
        // Each subject block restates its band. An empty band is written as "Band: ", which reads
        // back as empty.
        if (newSubject || previous->band != statement.band) text.append("Band: ").append(ToFile(statement.band)).append(kLineEnd);
        text.append(kStatementMark).append(ToFile(statement.text)).append(kLineEnd);
        if (!statement.keywords.empty())
            text.append(kKeywordsIndent).append("Keywords: ").append(ToFile(KeywordText(statement.keywords))).append(kLineEnd);
        previous = &statement;
    }
    return text;
}

BankReading ReadStatementBank(std::string_view bytes) { return BankReader().Read(bytes); }

}  // namespace vantaro
