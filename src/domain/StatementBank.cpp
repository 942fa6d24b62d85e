/*
 * Keeps a teacher's statements and band names in normalised form and compares texts by their words
 * only. OneLine collapses whitespace, and every comparison also lowers letter case, so band
 * lookups, keyword repeats, subject equality and the merge key all treat "Greater  depth" and
 * "greater depth" as one. Every path that adds or replaces a statement goes through Normalised,
 * which also registers the statement's band. As a result, statements_ never holds a non-empty band
 * that is missing from bands_.
 */
#include "domain/StatementBank.h"

#include <algorithm>
#include <unordered_map>

#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// The text with line breaks and tabs as blanks and every run of blanks as one, trimmed.
std::string OneLine(std::string_view text) {
    // Trimming first means the result never starts or ends with a blank; for example, "
    // Adds\t\tfractions \n" becomes "Adds fractions".
    std::string line;
    line.reserve(text.size());
    for (char c : TrimView(text)) {
        if (IsBlank(c)) {
            if (line.empty() || line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}

bool SameWords(std::string_view a, std::string_view b) { return LowerCase(OneLine(a)) == LowerCase(OneLine(b)); }

std::string SubjectKey(std::string_view subject) {
    const std::string key = LowerCase(OneLine(subject));
    // "any SUBJECT" and " Any  subject " give the same empty key as an empty subject.
    return key == LowerCase(kAnySubject) ? std::string() : key;
}

// What makes two statements one: the subject and the words of the text.
std::string MergeKey(const BankStatement& statement) {
    // A newline cannot remain inside either OneLine part, so the subject and the text cannot run
    // together into one key.
    return SubjectKey(statement.subject) + '\n' + LowerCase(OneLine(statement.text));
}

}  // namespace

StatementBank::StatementBank() : bands_{"Working towards", "Expected", "Greater depth"} {}

void StatementBank::SetBands(std::vector<std::string> bands) {
    // Clearing the list and re-adding through AddBand drops empty and repeated names. Statements
    // are then respelt to the listed names, and a band used only by a statement is appended after
    // the given ones.
    bands_.clear();
    for (const std::string& band : bands) AddBand(band);
    for (BankStatement& statement : statements_) statement.band = AddBand(statement.band);
}

int StatementBank::BandIndex(std::string_view band) const {
    for (std::size_t i = 0; i < bands_.size(); ++i)
        if (SameWords(bands_[i], band)) return static_cast<int>(i);
    return -1;
}

// An existing band comes back in its listed spelling: with "Expected" listed, " expected " returns
// "Expected" and adds nothing.
std::string StatementBank::AddBand(std::string_view band) {
    const std::string name = OneLine(band);
    if (name.empty()) return name;
    const int index = BandIndex(name);
    if (index >= 0) return bands_[static_cast<std::size_t>(index)];
    bands_.push_back(name);
    return name;
}

BankStatement StatementBank::Normalised(BankStatement statement) {
    statement = NormalisedStatement(std::move(statement));
    // The band is mapped only here, since NormalisedStatement leaves bands as given.
    statement.band = AddBand(statement.band);
    return statement;
}

void StatementBank::Insert(std::size_t index, BankStatement statement) {
    // An index past the end is clamped, so the statement goes last.
    index = std::min(index, statements_.size());
    statements_.insert(statements_.begin() + static_cast<std::ptrdiff_t>(index), Normalised(std::move(statement)));
}

void StatementBank::Replace(std::size_t index, BankStatement statement) {
    // at throws std::out_of_range for an index past the end.
    statements_.at(index) = Normalised(std::move(statement));
}

void StatementBank::Remove(std::size_t index) {
    // An index out of range is ignored.
    if (index < statements_.size()) statements_.erase(statements_.begin() + static_cast<std::ptrdiff_t>(index));
}

void StatementBank::Move(std::size_t from, std::size_t to) {
    // to is the position after the move: moving from 0 to 2 in [a, b, c] gives [b, c, a].
    if (from >= statements_.size() || to >= statements_.size() || from == to) return;
    BankStatement moved = std::move(statements_[from]);
    statements_.erase(statements_.begin() + static_cast<std::ptrdiff_t>(from));
    statements_.insert(statements_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

std::size_t StatementBank::Merge(const StatementBank& other) {
    // Bands are added first, so Normalised finds each incoming band already listed, in the other
    // bank's order.
    for (const std::string& band : other.bands_) AddBand(band);
    std::unordered_map<std::string, std::size_t> here;
    // If this bank already holds two statements with one key, emplace keeps the first, and merged
    // keywords go to it.
    for (std::size_t i = 0; i < statements_.size(); ++i) here.emplace(MergeKey(statements_[i]), i);
    std::size_t added = 0;
    for (const BankStatement& statement : other.statements_) {
        // Emplacing the next index also records the new statements, so a repeat within the other
        // bank merges into the one just added.
        const auto [found, isNew] = here.emplace(MergeKey(statement), statements_.size());
        if (isNew) {
            statements_.push_back(Normalised(statement));
            ++added;
            continue;
        }
        std::vector<std::string>& keywords = statements_[found->second].keywords;
        // Keywords are compared by their words only and are appended in the other bank's spelling.
        for (const std::string& keyword : statement.keywords)
            if (std::none_of(keywords.begin(), keywords.end(), [&](const std::string& k) { return SameWords(k, keyword); }))
                keywords.push_back(keyword);
    }
    return added;
}

BankStatement NormalisedStatement(BankStatement statement) {
    statement.text = OneLine(statement.text);
    statement.subject = OneLine(statement.subject);
    if (SubjectKey(statement.subject).empty()) statement.subject.clear();
    statement.band = OneLine(statement.band);
    std::vector<std::string> keywords;
    // The first spelling of a repeated keyword is kept.
    for (const std::string& keyword : statement.keywords) {
        const std::string word = OneLine(keyword);
        if (!word.empty() && std::none_of(keywords.begin(), keywords.end(),
                                          [&](const std::string& k) { return SameWords(k, word); }))
            keywords.push_back(word);
    }
    statement.keywords = std::move(keywords);
    return statement;
}

bool SameSubject(std::string_view a, std::string_view b) { return SubjectKey(a) == SubjectKey(b); }

std::vector<std::string> KeywordList(std::string_view text) {
    std::vector<std::string> keywords;
    std::size_t start = 0;
    // Using <= gives one pass after the last comma, so "fractions, , adding," yields fractions and
    // adding, and empty text yields nothing.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string keyword = OneLine(text.substr(start, comma - start));
        if (!keyword.empty()) keywords.push_back(keyword);
        start = comma + 1;
    }
    return keywords;
}

std::string KeywordText(const std::vector<std::string>& keywords) {
    std::string text;
    for (const std::string& keyword : keywords) {
        if (!text.empty()) text += ", ";
        text += keyword;
    }
    return text;
}

}  // namespace vantaro
