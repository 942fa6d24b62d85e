/*
 * Reads a year's assessments into an in-memory marks book of sheets, one per set of a subject, for
 * export. ReadMarks asks a MarksReader for the subjects the MarksChoice selects, then has it add
 * each subject's sheets. Between subjects it reports progress, and it returns no book when
 * progress declines. Each sheet gets four pupil columns, three grading columns per attainment, a
 * percent column per assessed outcome and an average column. All text is converted from the shown
 * form, with its numeric character references, into UTF-8. Sheet names are cleaned and kept unique
 * across the whole book through usedNames_.
 */
#include "export/MarksBook.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/Curricula.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/Progress.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "routines/CsvText.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"

namespace vantaro {
namespace {

// Longest sheet name kept, counted in UTF-8 characters rather than bytes.
constexpr std::size_t kMostSheetCharacters = 31;
constexpr std::string_view kSheetForbidden = "[]:*?/\\";
// kGradingWords and kGradings pair up by index: heading word i labels the column filled from
// attribute i.
constexpr const char* kGradingWords[] = {"Initial", "Target", "Final"};
constexpr const char* kGradings[] = {"INITIAL_GRADING", "TARGET_GRADING", "FINAL_GRADING"};

// Encodes one code point as UTF-8, using one to four bytes by range. 0x42F falls under 0x800 and
// becomes 0xC0 | 0x10 = 0xD0, then 0x80 | 0x2F = 0xAF.
void AppendCodePoint(unsigned long code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// "&#1071;" (or "&#x42F;") at the start of the text: its code point and length; 0 for none.
std::size_t ReadReference(std::string_view text, unsigned long& code) {
    if (!text.starts_with("&#")) return 0;
    // Starts after "&#"; an optional x or X switches to hexadecimal digits.
    std::size_t at = 2;
    const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
    if (hex) ++at;
    code = 0;
    const std::size_t first = at;
    // At most seven digits are read, which keeps `code` far from overflowing. An eighth digit
    // stops the loop and then fails the ';' test.
    for (; at < text.size() && at - first < 7; ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c)) break;
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(std::isdigit(c) ? c - '0' : std::toupper(c) - 'A' + 10);
    }
    // Valid only with at least one digit, a ';' straight after, and a non-zero code up to 0x10FFFF
    // outside the surrogate range. "&#1071;" and "&#x42F;" both give length 7.
    const bool valid = at > first && at < text.size() && text[at] == ';' && code > 0 && code <= 0x10FFFF &&
                       (code < 0xD800 || code > 0xDFFF);
    return valid ? at + 1 : 0;
}

// The text cut to at most `most` UTF-8 characters.
std::string FirstCharacters(std::string_view utf8, std::size_t most) {
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < utf8.size(); ++end) {
        // Counts every byte that is not a continuation byte (10xxxxxx), and stops at the lead byte
        // of character most + 1, so the cut lands on a character boundary. "Größe" cut to 3 gives
        // "Grö".
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && ++characters > most) break;
    }
    return std::string(utf8.substr(0, end));
}

std::string Utf8(const std::string& shown) { return ShownTextAsUtf8(shown); }

// Names match after trimming and upper-casing, so " maths" equals "MATHS".
bool SameName(std::string_view a, std::string_view b) { return UpperCase(Trim(std::string(a))) == UpperCase(Trim(std::string(b))); }

std::string IsoDate(DateTime date) {
    const DateParts parts = DecodeDate(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
    return text;
}

// The sheet's name made unique in the book, case aside, by a number in parentheses.
std::string UniqueSheetName(std::string name, std::set<std::string>& used) {
    std::string unique = name;
    // Upper-cased names go into `used`, so names differing only in case collide. If "Maths" is
    // taken, "Maths (2)" is tried, then "Maths (3)", and so on.
    for (int n = 2; !used.insert(UpperCase(unique)).second; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // Each attempt cuts the original name, not the previous attempt, leaving room for the
        // suffix. With " (2)", the name keeps at most 27 characters.
        unique = FirstCharacters(name, kMostSheetCharacters - suffix.size()) + suffix;
    }
    return unique;
}

class MarksReader {
public:
    MarksReader(const CYear& year, const MarksChoice& choice) : year_(year), choice_(choice) {}

    std::vector<const CSubject*> Subjects() const;
    void AddSheets(const CSubject& subject, MarksBook& book);

private:
    bool PupilChosen(const CPupil& pupil) const;
    void AddSheet(const CSubject& subject, const CStored* set, std::vector<const CAssessment*> assessments,
                  MarksBook& book);
    std::vector<const CStored*> Attainments(const CSubject& subject,
                                            const std::vector<const CAssessment*>& assessments) const;

    const CYear& year_;
    const MarksChoice& choice_;
    std::set<std::string> usedNames_;
};

std::vector<const CSubject*> MarksReader::Subjects() const {
    std::vector<const CSubject*> subjects;
    // An empty form choice needs no match. Otherwise some live form of the year must match by
    // name.
    bool formFound = choice_.form.empty();
    for (const CForm* form : MembersAs<CForm>(year_, "FORMS"))
        formFound = formFound || (Counts(year_, form, Counting::Live) && SameName(form->DisplayText(), choice_.form));
    if (!formFound) throw EUnknownChoice("no form \"" + choice_.form + "\" in the year");
    for (const CSubject* subject : MembersAs<CSubject>(year_, "SUBJECTS")) {
        if (!Counts(year_, subject, Counting::Live)) continue;
        // A non-empty subject list restricts the subjects by pointer identity.
        if (!choice_.subjects.empty() &&
            std::find(choice_.subjects.begin(), choice_.subjects.end(), subject) == choice_.subjects.end())
            continue;
        // A chosen subject name may match either the display text or the DESCRIPTION.
        if (!choice_.subject.empty() && !SameName(subject->DisplayText(), choice_.subject) &&
            !SameName(Shown(*subject, "DESCRIPTION"), choice_.subject))
            continue;
        if (!choice_.form.empty()) {
            const CStored* form = subject->GetRelation("FORM");
            // A subject with no FORM relation passes the form filter.
            if (form && !SameName(form->DisplayText(), choice_.form)) continue;
        }
        subjects.push_back(subject);
    }
    // Throws only when a subject was named and nothing matched. Other filters that leave no
    // subjects return an empty list.
    if (!choice_.subject.empty() && subjects.empty())
        throw EUnknownChoice("no subject \"" + choice_.subject + "\" in the year");
    return subjects;
}

bool MarksReader::PupilChosen(const CPupil& pupil) const {
    // A non-empty pupil list restricts by pointer identity. Unlike subjects, a pupil with no FORM
    // fails a form choice.
    if (!choice_.pupils.empty() &&
        std::find(choice_.pupils.begin(), choice_.pupils.end(), &pupil) == choice_.pupils.end())
        return false;
    if (choice_.form.empty()) return true;
    const CStored* form = pupil.GetRelation("FORM");
    return form && SameName(form->DisplayText(), choice_.form);
}

void MarksReader::AddSheets(const CSubject& subject, MarksBook& book) {
    std::vector<const CAssessment*> assessments;
    for (const CAssessment* assessment : MembersAs<CAssessment>(subject, "ASSESSMENTS")) {
        const auto* pupil = RelationAs<CPupil>(*assessment, "PUPIL");
        // Only live assessments of live, chosen pupils go into any sheet of the subject.
        if (Counts(subject, assessment, Counting::Live) && Counts(subject, pupil, Counting::Live) && PupilChosen(*pupil))
            assessments.push_back(assessment);
    }
    // Rows are ordered by the pupil's SortKey; the stable sort keeps ties in assessment order.
    std::stable_sort(assessments.begin(), assessments.end(), [](const CAssessment* a, const CAssessment* b) {
        return a->GetRelation("PUPIL")->SortKey() < b->GetRelation("PUPIL")->SortKey();
    });
    std::vector<const CStored*> sets;
    for (const CSet* set : MembersAs<CSet>(subject, "SETS"))
        if (Counts(subject, set, Counting::Live)) sets.push_back(set);
    // With no live sets, a single sheet holds every chosen pupil.
    if (sets.empty()) {
        AddSheet(subject, nullptr, assessments, book);
        return;
    }
    // Pupils whose set is gone or not the subject's are listed as having none.
    const auto setOf = [&](const CAssessment* assessment) -> const CStored* {
        const CStored* set = assessment->GetRelation("SET");
        return std::find(sets.begin(), sets.end(), set) != sets.end() ? set : nullptr;
    };
    // Each live set gets its own sheet, even when no pupil is in it.
    for (const CStored* set : sets) {
        std::vector<const CAssessment*> inSet;
        for (const CAssessment* assessment : assessments)
            if (setOf(assessment) == set) inSet.push_back(assessment);
        AddSheet(subject, set, inSet, book);
    }
    std::vector<const CAssessment*> withoutSet;
    for (const CAssessment* assessment : assessments)
        if (!setOf(assessment)) withoutSet.push_back(assessment);
    // The extra sheet appears only when some pupil has no live set of the subject.
    if (!withoutSet.empty()) AddSheet(subject, nullptr, withoutSet, book);
}

// The curriculum's attainments, then any other that a target grades, then the general target's
// place (null) when some target has no attainment.
std::vector<const CStored*> MarksReader::Attainments(const CSubject& subject,
                                                     const std::vector<const CAssessment*>& assessments) const {
    std::vector<const CStored*> attainments;
    if (const CCurriculum* curriculum = CurriculumOfSubject(subject))
        for (const CAttainment* attainment : MembersAs<CAttainment>(*curriculum, "ATTAINMENTS"))
            if (Counts(*curriculum, attainment, Counting::Live)) attainments.push_back(attainment);
    bool general = false;
    for (const CAssessment* assessment : assessments)
        for (const CAttainmentTarget* target : MembersAs<CAttainmentTarget>(*assessment, "ATTAINMENT_TARGETS")) {
            if (!Counts(*assessment, target, Counting::Live)) continue;
            const CStored* attainment = target->GetRelation("ATTAINMENT");
            // A target without an attainment marks the general place; one with an attainment
            // missing from the curriculum list is added once, in the order first met.
            if (!attainment) general = true;
            else if (std::find(attainments.begin(), attainments.end(), attainment) == attainments.end())
                attainments.push_back(attainment);
        }
    // The general place comes last, so its columns follow every named attainment.
    if (general) attainments.push_back(nullptr);
    return attainments;
}

void MarksReader::AddSheet(const CSubject& subject, const CStored* set, std::vector<const CAssessment*> assessments,
                           MarksBook& book) {
    MarksSheet sheet;
    sheet.subject = Utf8(subject.DisplayText());
    if (set) sheet.set = Utf8(set->DisplayText());
    else if (subject.AssociationCount("SETS") > 0) sheet.set = "No Set";
    const std::string wanted = sheet.set.empty() ? sheet.subject : sheet.subject + " - " + sheet.set;
    // The name is cleaned before it is made unique, and uniqueness spans every sheet in the book.
    sheet.name = UniqueSheetName(SheetName(wanted), usedNames_);

    sheet.headings = {kNameHeading, kFormHeading, kPupilIdHeading, kBirthHeading};
    // columnKinds runs parallel to headings, one kind per column.
    sheet.columnKinds = {MarkKind::Text, MarkKind::Text, MarkKind::Number, MarkKind::Date};
    const std::vector<const CStored*> attainments = Attainments(subject, assessments);
    for (const CStored* attainment : attainments)
        for (const char* word : kGradingWords) {
            // A named attainment gives headings such as "Reading Initial"; the general place gives
            // just "Initial".
            sheet.headings.push_back(attainment ? Utf8(attainment->DisplayText()) + " " + word : std::string(word));
            sheet.columnKinds.push_back(MarkKind::Text);
        }
    const std::vector<DatedOutcome> outcomes = AssessedOutcomes(subject, Counting::Live);
    for (const DatedOutcome& dated : outcomes) {
        const std::string description = Utf8(Shown(*dated.outcome, "DESCRIPTION"));
        const std::string aptitude = dated.outcome->GetRelation("APTITUDE") ? Utf8(dated.outcome->GetRelation("APTITUDE")->DisplayText()) : std::string();
        std::string heading = IsRealDate(dated.date) ? IsoDate(dated.date) : std::string();
        const std::string what = description.empty() ? aptitude : description;
        // The heading is the ISO date followed by the description, or by the aptitude when the
        // description is empty. With neither date nor text, the heading is "Outcome".
        if (!what.empty()) heading += (heading.empty() ? "" : " ") + what;
        sheet.headings.push_back(heading.empty() ? "Outcome" : heading);
        sheet.columnKinds.push_back(MarkKind::Percent);
    }
    sheet.headings.push_back(kAverageHeading);
    sheet.columnKinds.push_back(MarkKind::Percent);

    for (const CAssessment* assessment : assessments) {
        const CStored& pupil = *assessment->GetRelation("PUPIL");
        std::vector<MarkValue> row;
        row.push_back(MarkValue::Of(Utf8(pupil.DisplayText())));
        const CStored* form = pupil.GetRelation("FORM");
        row.push_back(form ? MarkValue::Of(Utf8(form->DisplayText())) : MarkValue{});
        row.push_back(MarkValue::Of(MarkKind::Number, pupil.ID()));
        DateTime birth = kNoDate;
        const bool born = TryParseStoredDate(pupil.GetAttributeValue("DATE_OF_BIRTH"), birth) && IsRealDate(birth);
        row.push_back(born ? MarkValue::Of(MarkKind::Date, DateOf(birth)) : MarkValue{});
        for (const CStored* attainment : attainments) {
            const CAttainmentTarget* found = nullptr;
            for (const CAttainmentTarget* target : MembersAs<CAttainmentTarget>(*assessment, "ATTAINMENT_TARGETS"))
                if (Counts(*assessment, target, Counting::Live) && target->GetRelation("ATTAINMENT") == attainment)
                    found = target;
            for (const char* grading : kGradings) {
                const std::string text = found ? Trim(Shown(*found, grading)) : std::string();
                // A grading that is empty after trimming gives an empty cell rather than empty
                // text.
                row.push_back(text.empty() ? MarkValue{} : MarkValue::Of(Utf8(text)));
            }
        }
        double sum = 0;
        int count = 0;
        for (const DatedOutcome& dated : outcomes) {
            const CCapability* capability = AchievementOf(*dated.outcome, *assessment, Counting::Live);
            if (!capability) {
                // An outcome with no achievement for this assessment gets an empty cell and is
                // left out of the average.
                row.emplace_back();
                continue;
            }
            row.push_back(MarkValue::Of(MarkKind::Percent, capability->Score()));
            sum += capability->Score();
            ++count;
        }
        // Averages only the scores present: 80 and 60, with a third missing, give 70. With none,
        // the cell is left empty.
        row.push_back(count > 0 ? MarkValue::Of(MarkKind::Percent, sum / count) : MarkValue{});
        sheet.rows.push_back(std::move(row));
    }
    book.sheets.push_back(std::move(sheet));
}

}  // namespace

std::string ShownTextAsUtf8(std::string_view shown) {
    std::string out;
    out.reserve(shown.size());
    for (std::size_t at = 0; at < shown.size();) {
        unsigned long code = 0;
        // A valid reference is replaced by its code point and skipped whole.
        if (const std::size_t length = ReadReference(shown.substr(at), code)) {
            AppendCodePoint(code, out);
            at += length;
            continue;
        }
        // Any other byte is taken as the code point of its own value, so byte 0xE9 becomes the two
        // bytes 0xC3 0xA9.
        AppendCodePoint(static_cast<unsigned char>(shown[at]), out);
        ++at;
    }
    return out;
}

std::string SheetName(std::string_view utf8) {
    std::string name;
    // Characters in kSheetForbidden, and carriage returns, line feeds and tabs, each become '-'.
    for (const char c : utf8) name += kSheetForbidden.find(c) == std::string_view::npos && c != '\r' && c != '\n' && c != '\t' ? c : '-';
    name = Trim(name);
    while (!name.empty() && name.front() == '\'') name.erase(name.begin());
    name = FirstCharacters(name, kMostSheetCharacters);
    while (!name.empty() && (name.back() == '\'' || name.back() == ' ')) name.pop_back();
    // A name left empty falls back to "Subject".
    return name.empty() ? std::string("Subject") : name;
}

std::optional<MarksBook> ReadMarks(const CYear& year, const MarksChoice& choice, WorkProgress* progress) {
    MarksReader reader(year, choice);
    const std::vector<const CSubject*> subjects = reader.Subjects();
    MarksBook book;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        // Progress hears the index and total before each subject; when it returns false, reading
        // stops and no book is returned.
        if (progress && !progress->Advance(i, subjects.size())) return std::nullopt;
        reader.AddSheets(*subjects[i], book);
    }
    return book;
}

}  // namespace vantaro
