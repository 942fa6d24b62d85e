/*
 * Reads a pupil list file into a scratch year and copies the chosen pupils into the loaded year.
 * FindPupilListFormat decides the separator and each field's column once for the whole file.
 * ReadPupilListRecords then groups lines into records, joining the lines a quoted field's line
 * breaks took in, and names why each record cannot be read. BuildScratchPupils makes pupils, forms
 * and genders in the scratch year, DropExistingFromScratch trashes those the loaded year already
 * has, and CopyChosenIntoYear copies the chosen new ones across, forms first so pupils can link to
 * them. Matching is by display text, through maps built once per call.
 */
#include "domain/PupilListImport.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>

#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "routines/CsvText.h"
#include "routines/DateTime.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// The width of the layout without a Gender column: such a line is read as first name, initials,
// last name, date of birth and form.
constexpr std::size_t kFiveColumns = 5;

// Only the Deleted status counts as gone; objects of any other status are treated as live.
bool IsDeleted(const CStored& object) { return object.Status() == StoredStatus::Deleted; }

// The live members of an association by display text, the first of each text kept: a list of
// thousands is matched in one pass rather than once per line.
template <class T>
class LiveByName {
public:
    // try_emplace skips a text already in the map, so the first live member of a text wins;
    // deleted members are never entered.
    LiveByName(const CStored& owner, std::string_view association) {
        for (T* member : MembersAs<T>(owner, association))
            if (!IsDeleted(*member)) byName_.try_emplace(member->DisplayText(), member);
    }
    // Null when no live member has exactly this text; the lookup is case-sensitive.
    T* Find(const std::string& text) const {
        const auto found = byName_.find(text);
        return found == byName_.end() ? nullptr : found->second;
    }
    // Registers a member made during the import so later lines of the same name find it; an
    // earlier member of the same text stays.
    void Add(T* member) { byName_.try_emplace(member->DisplayText(), member); }

private:
    std::unordered_map<std::string, T*> byName_;
};

// Compared after trimming and lower-casing, so only whole words count: "Fem" matches neither list.
constexpr std::string_view kFemaleWords[] = {"f", "female", "girl"};
constexpr std::string_view kMaleWords[] = {"m", "male", "boy"};

template <std::size_t N>
bool OneOf(const std::string& word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// A gender's kind from its name: 1 female, 2 male, 0 neither.
int GenderKind(std::string_view name) {
    // Trimmed and lower-cased first, so " Girl " and "GIRL" are both kind 1.
    const std::string word = LowerCase(Trim(name));
    return OneOf(word, kFemaleWords) ? 1 : OneOf(word, kMaleWords) ? 2 : 0;
}

// Column names of a header, understood in any case and without blanks, underscores or dots.
struct ColumnName {
    std::string_view name;
    PupilField field;
};
// Keys are already lower-cased and stripped, to match the key FieldNamed builds; a header cell not
// in the table becomes an unused column.
constexpr ColumnName kColumnNames[] = {
    {"firstname", kFirstName},    {"forename", kFirstName},      {"forenames", kFirstName},
    {"first", kFirstName},        {"givenname", kFirstName},     {"initial", kInitials},
    {"initials", kInitials},      {"middleinitial", kInitials},  {"middleinitials", kInitials},
    {"middlename", kInitials},    {"middlenames", kInitials},    {"lastname", kLastName},
    {"surname", kLastName},       {"familyname", kLastName},     {"last", kLastName},
    {"gender", kGender},          {"sex", kGender},              {"dob", kDateOfBirth},
    {"dateofbirth", kDateOfBirth}, {"birthdate", kDateOfBirth},  {"born", kDateOfBirth},
    {"form", kForm},              {"class", kForm},              {"tutorgroup", kForm},
    {"registrationgroup", kForm}, {"reggroup", kForm},
};

// Lower-cases the header and drops blanks, underscores, dots and hyphens, so "Date of Birth"
// becomes "dateofbirth" and "Reg_Group" becomes "reggroup"; the first table entry equal to that
// key gives the field.
std::optional<PupilField> FieldNamed(std::string_view header) {
    std::string key;
    for (const char c : LowerCase(header))
        if (c != ' ' && c != '_' && c != '.' && c != '-') key += c;
    for (const ColumnName& column : kColumnNames)
        if (column.name == key) return column.field;
    return std::nullopt;
}

// Column indices count from 0 but the user counts from 1: index 6 reads "column 7".
std::string ColumnNumber(std::size_t column) { return "column " + std::to_string(column + 1); }

// The text as InputToStored converts it under the "LINE" kind, converted in place on the copy
// taken by value.
std::string Stored(std::string text) {
    InputToStored("LINE", text);
    return text;
}

// A run with more digits than this is no date part, so "20100506", a single run of eight digits,
// is not read as numeric.
constexpr std::size_t kMostDigits = 4;

// The numbers of a date written as three runs of up to four digits with one mark between them,
// "2010-05-06" or "6.5.10"; none for any other text.
std::optional<std::array<std::string_view, 3>> NumericDate(std::string_view text, char& mark) {
    std::array<std::string_view, 3> parts;
    std::size_t part = 0, start = 0;
    mark = 0;
    // The loop runs one past the end so that the last run is closed at i == size. Each non-digit
    // ends a run, and the search fails on an empty run, a run over four digits, a fourth run, or a
    // mark unlike the first. "6.5.10" gives the runs "6", "5" and "10" with the mark '.'.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') continue;
        if (i == start || i - start > kMostDigits || part == parts.size()) return std::nullopt;
        parts[part++] = text.substr(start, i - start);
        if (i == text.size()) break;
        if (mark && text[i] != mark) return std::nullopt;
        mark = text[i];
        start = i + 1;
    }
    // Exactly three runs are required, with '-', '.' or '/' as the mark: "6 5 10" and "2010,05,06"
    // give none.
    if (part != parts.size() || (mark != '-' && mark != '.' && mark != '/')) return std::nullopt;
    return parts;
}

// Only the digit runs NumericDate found reach here, at most four digits, so the value stays within
// 0 to 9999.
int Number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

// Blank text means no date and returns true with stored empty. On false, stored is also left
// empty.
bool ReadDateOfBirth(std::string_view field, std::string& stored) {
    stored.clear();
    const std::string_view text = TrimView(field);
    if (text.empty()) return true;
    char mark = 0;
    const auto parts = NumericDate(text, mark);
    DateTime value = kNoDate;
    // Only the ISO order is encoded directly, with four digits first and '-' between: "2010-05-06"
    // gives 6 May 2010, and an impossible month or day fails in TryEncodeDate.
    if (parts && mark == '-' && (*parts)[0].size() == 4) {  // ISO: year, month, day
        if (!TryEncodeDate(Number((*parts)[0]), Number((*parts)[1]), Number((*parts)[2]), value)) return false;
    } else {
        // Any other text goes through the typed-date parser. A numeric date first has its mark
        // swapped for the locale's date separator, so "6.5.10" is parsed like a date typed with
        // that separator.
        std::string typed(text);
        if (parts) std::replace(typed.begin(), typed.end(), mark, Platform::CurrentLocale().dateSeparator);
        if (!TryParseStoredDate(ParseTypedDate(typed, true, false), value) || !IsRealDate(value)) return false;
        // A pupil is born in the past: a two-digit year that lands in the future is a century back.
        const bool twoDigitYear =
            parts && std::all_of(parts->begin(), parts->end(), [](std::string_view part) { return part.size() <= 2; });
        // Only when all three runs have at most two digits is the year two-digit. A date that then
        // lies in the future is moved back a hundred years, so "6.5.30" read as 2030 becomes 1930
        // while 2030 is still ahead. A four-digit year or a month written as a name is never
        // moved.
        const DateParts date = DecodeDate(value);
        if (twoDigitYear && value > Platform::CurrentClock().Now() &&
            !TryEncodeDate(date.year - 100, date.month, date.day, value))
            return false;
    }
    stored = FormatStoredDate(value);
    return true;
}

namespace {

constexpr std::size_t kMostLinesInAField = 5;  // a quoted field holds at most this many line breaks

// Empty for a pupil without a form, which PupilsByNameAndForm treats as matching any form.
std::string FormText(const CStored& pupil) {
    const CStored* form = pupil.GetRelation("FORM");
    return form ? form->DisplayText() : std::string();
}

// Pupils by name, with the names of their forms: one of the same name is the same pupil when it
// is in a form of the same name, or either has no form.
class PupilsByNameAndForm {
public:
    // Deleted pupils are left out, so a trashed pupil of the same name does not stop an import.
    explicit PupilsByNameAndForm(const CStored& year) {
        for (const CPupil* pupil : MembersAs<CPupil>(year, "PUPILS"))
            if (!IsDeleted(*pupil)) Add(pupil->DisplayText(), FormText(*pupil));
    }
    // Names may repeat: each call adds one more form under the name, an empty one included.
    void Add(const std::string& name, const std::string& form) { forms_[name].push_back(form); }
    // An empty form on either side matches any form: Ann Lee in 7B is found for a line giving Ann
    // Lee without a form, and the reverse holds too.
    bool Has(const std::string& name, const std::string& form) const {
        const auto found = forms_.find(name);
        return found != forms_.end() && std::any_of(found->second.begin(), found->second.end(), [&](const std::string& other) {
                   return other == form || other.empty() || form.empty();
               });
    }

private:
    std::unordered_map<std::string, std::vector<std::string>> forms_;
};

// Why a name of the line is too long to be one, or empty.
std::string LongNameProblem(const PupilListLine& line) {
    // Fields are checked in this order and only the first over-long one is reported; a field of
    // exactly kLongestListName characters passes.
    const std::pair<const char*, const std::string*> names[] = {
        {"first name", &line.firstName}, {"initials", &line.initials}, {"last name", &line.lastName},
        {"gender", &line.gender},        {"form", &line.form}};
    for (const auto& [what, name] : names) {
        if (name->size() <= kLongestListName) continue;
        return std::string("the ") + what + " is " + std::to_string(name->size()) + " characters long, longer than any (" +
               std::to_string(kLongestListName) + ")";
    }
    return {};
}

// Why a record (its line breaks aside) cannot be read as a pupil as it stands, or empty.
std::string RecordProblem(std::string_view text, const PupilListFormat& format) {
    // Fields past the list's count are a problem only when one of them holds text, so empty fields
    // left by trailing separators are allowed. With six fields, "Ann,,Lee,F,,7B,UPN1" has a filled
    // seventh field and is refused.
    const std::vector<std::string> fields = SplitCsvFields(text, format.separator);
    const auto filled = [](const std::string& field) { return !field.empty(); };
    if (fields.size() > format.fields && std::any_of(fields.begin() + static_cast<long>(format.fields), fields.end(), filled))
        return "it has " + std::to_string(fields.size()) + " fields where the list's lines have " +
               std::to_string(format.fields) + " (a name holding the separator needs quotes)";
    // The name, its lengths and the date are checked in the order BuildScratchPupils meets them,
    // and only the first problem is kept.
    const PupilListLine line = ReadPupilListLine(text, format);
    if (PupilNameText(line.firstName, line.initials, line.lastName).empty()) return "no name";
    if (std::string tooLong = LongNameProblem(line); !tooLong.empty()) return tooLong;
    std::string stored;
    if (!ReadDateOfBirth(line.dateOfBirth, stored)) return "the date of birth \"" + line.dateOfBirth + "\" is not a date";
    return {};
}

// The last line of a quoted field that the line at first opens and a line break continues: the
// first later line whose quote closes it as a field closes, within kMostLinesInAField lines.
std::optional<std::size_t> QuotedFieldEnd(const std::vector<std::string>& lines, std::size_t first, char separator) {
    // Looks at most kMostLinesInAField lines past the first and stops at the file's end. Text
    // after a closing quote ends the search with no result; the first line that leaves no quote
    // open is the field's last.
    for (std::size_t next = first + 1; next < lines.size() && next <= first + kMostLinesInAField; ++next) {
        const CsvQuotes quotes = ScanCsvQuotes(lines[next], separator, true);
        if (quotes.textAfterClose) return std::nullopt;
        if (!quotes.open) return next;
    }
    return std::nullopt;
}

template <class T, class Make>
T* FindOrMake(LiveByName<T>& existing, const std::string& name, Make make) {
    if (name.empty()) return nullptr;
    if (T* found = existing.Find(name)) return found;
    T* made = make();
    made->SetAttributeValue("DESCRIPTION", Stored(name));
    existing.Add(made);
    return made;
}

}  // namespace

std::string GenderName(std::string_view field) {
    switch (GenderKind(field)) {
        case 1: return "Female";
        case 2: return "Male";
        default: return UpperFirst(LowerCase(field));
    }
}

namespace {

// The header's columns by name, when it names the pupils' first or last names.
bool ColumnsByName(const std::vector<std::string>& names, PupilListFormat& format) {
    // Every field starts at -1, meaning not given. A header cell names a field only the first
    // time, so a second "Surname" column is listed as unused; blank header cells are listed by
    // number.
    std::array<int, kPupilFields> columns;
    columns.fill(-1);
    std::vector<std::string> unused;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<PupilField> field = FieldNamed(names[i]);
        if (field && columns[*field] < 0) columns[*field] = static_cast<int>(i);
        else if (!TrimView(names[i]).empty()) unused.push_back("\"" + Trim(names[i]) + "\"");
        else unused.push_back(ColumnNumber(i));
    }
    // A header naming neither a first nor a last name column is not used for the layout. format is
    // left untouched, and the caller falls back to the positional layout.
    if (columns[kFirstName] < 0 && columns[kLastName] < 0) return false;
    format.columns = columns;
    format.unusedColumns = std::move(unused);
    return true;
}

}  // namespace

PupilListFormat FindPupilListFormat(const std::vector<std::string>& lines, bool header) {
    PupilListFormat format;
    // The separator is found first because every field count depends on it.
    format.separator = FindCsvSeparator(lines);
    const auto fields = [&](const std::string& line) { return CountCsvFields(line, format.separator); };
    if (header && !lines.empty() && ColumnsByName(SplitCsvFields(lines.front(), format.separator), format)) {
        format.fields = fields(lines.front());
        return format;
    }
    std::size_t widest = 0;
    bool withGender = true;
    // A header of five or more fields fixes the width, and exactly five fields means there is no
    // Gender column.
    if (header && !lines.empty() && fields(lines.front()) >= kFiveColumns) {
        format.fields = widest = fields(lines.front());
        withGender = format.fields > kFiveColumns;
    } else {
        // Without a usable header the data lines vote, blank lines skipped. Gender is assumed when
        // lines of six or more fields are at least as many as five-field lines, so a tie keeps six
        // columns.
        std::size_t five = 0, six = 0;
        std::map<std::size_t, std::size_t> linesByCount;
        for (std::size_t i = header ? 1 : 0; i < lines.size(); ++i) {
            if (TrimView(lines[i]).empty()) continue;
            const std::size_t count = fields(lines[i]);
            five += count == kFiveColumns;
            six += count > kFiveColumns;
            widest = std::max(widest, count);
            ++linesByCount[count];
        }
        withGender = five <= six;
        std::size_t most = 0;
        format.fields = 0;
        // The most common field count wins. The map runs through counts upward and >= lets a later
        // count take a tie, so 10 lines of 6 fields and 10 lines of 7 give 7.
        for (const auto& [count, number] : linesByCount)
            if (number >= most) most = number, format.fields = count;
        // The layout never has fewer fields than its columns: if most lines hold 3 fields, fields
        // becomes 6, or 5 without Gender.
        format.fields = std::max(format.fields, withGender ? kFiveColumns + 1 : kFiveColumns);
    }
    // Without Gender, the date of birth moves to column 3 and the form to column 4.
    if (!withGender) format.columns = {0, 1, 2, -1, 3, 4};
    const std::size_t used = withGender ? kPupilFields : kFiveColumns;
    const std::vector<std::string> names = header && !lines.empty() ? SplitCsvFields(lines.front(), format.separator)
                                                                     : std::vector<std::string>();
    // Each column past the layout's, up to the widest line, is reported as unused: by its header
    // name when it has one, else by number.
    for (std::size_t column = used; column < widest; ++column)
        format.unusedColumns.push_back(column < names.size() && !TrimView(names[column]).empty()
                                           ? "\"" + Trim(names[column]) + "\""
                                           : ColumnNumber(column));
    return format;
}

// A field beyond the line's own count reads as empty, so a short line yields empty trailing fields
// instead of failing. Gender is normalised here, so every caller sees "Female" or "Male" for the
// recognised words.
PupilListLine ReadPupilListLine(std::string_view line, const PupilListFormat& format) {
    std::vector<std::string> fields = SplitCsvFields(line, format.separator);
    // A line break a quoted field took in is a blank in a name.
    for (std::string& field : fields) std::replace(field.begin(), field.end(), '\n', ' ');
    const auto field = [&](PupilField which) {
        const int column = format.columns[which];
        return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? fields[column] : std::string();
    };
    return {field(kFirstName),   field(kInitials),   field(kLastName), GenderName(field(kGender)),
            field(kDateOfBirth), field(kForm)};
}

std::vector<PupilListRecord> ReadPupilListRecords(const std::vector<std::string>& lines, bool header,
                                                  const PupilListFormat& format, WorkProgress* progress) {
    std::vector<PupilListRecord> records;
    for (std::size_t i = header ? 1 : 0; i < lines.size(); ++i) {
        if (progress && !progress->Advance(i, lines.size())) break;
        if (TrimView(lines[i]).empty()) continue;
        PupilListRecord record{{static_cast<int>(i) + 1, lines[i]}, static_cast<int>(i) + 1, {}};
        const CsvQuotes quotes = ScanCsvQuotes(lines[i], format.separator);
        if (quotes.open) {
            if (const std::optional<std::size_t> last = QuotedFieldEnd(lines, i, format.separator)) {
                // The continuation lines are appended after '\n' and consumed. The loop leaves i
                // one past the last, and the decrement puts it back so that the outer ++i moves to
                // the next unread line.
                for (++i; i <= *last; ++i) record.line.text += "\n" + lines[i];
                record.lastNumber = static_cast<int>(--i) + 1;
                record.problem = "a quoted field holds a line break, which no name has";
            } else {
                // With no close in reach, the record is the opening line alone, and the following
                // lines are read as records of their own.
                record.problem = "a quote opens a field and never closes";
            }
        } else if (quotes.textAfterClose) {
            record.problem = "a quoted field has text after its closing quote";
        }
        // The field checks run only when the quotes are sound, so each record carries only the
        // first problem found.
        if (record.problem.empty()) record.problem = RecordProblem(record.line.text, format);
        records.push_back(std::move(record));
    }
    return records;
}

std::string RecordPlace(const PupilListRecord& record) {
    const std::string first = std::to_string(record.line.number);
    if (record.lastNumber <= record.line.number) return "Line " + first;
    return "Lines " + first + " to " + std::to_string(record.lastNumber);
}

std::vector<std::string> BuildScratchPupils(CYear& scratch, const std::vector<NumberedLine>& lines,
                                            const PupilListFormat& format, WorkProgress* progress) {
    std::vector<std::string> problems;
    // The maps start from the scratch year's live members and grow as lines add more, so repeats
    // within the file and against earlier builds are both caught.
    LiveByName<CGender> genders(scratch, "GENDERS");
    LiveByName<CForm> forms(scratch, "FORMS");
    PupilsByNameAndForm pupils(scratch);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (progress && !progress->Advance(i, lines.size())) break;
        const NumberedLine& numbered = lines[i];
        const std::string where = "Line " + std::to_string(numbered.number) + ": ";
        if (TrimView(numbered.text).empty()) continue;
        const PupilListLine line = ReadPupilListLine(numbered.text, format);
        const std::string name = PupilNameText(line.firstName, line.initials, line.lastName);
        if (name.empty()) {
            problems.push_back(where + "no name");
            continue;
        }
        if (const std::string tooLong = LongNameProblem(line); !tooLong.empty()) {
            problems.push_back(where + tooLong + "; no pupil is made of it");
            continue;
        }
        // The gender and form are found or made before the repeat check, so a repeated pupil's
        // line can still add a new form or gender.
        CGender* gender = FindOrMake(genders, line.gender, [&] { return scratch.NewGender(); });
        CForm* form = FindOrMake(forms, line.form, [&] { return scratch.NewForm(); });
        const std::string formText = form ? form->DisplayText() : std::string();
        // A repeat adds nothing and reports nothing; the first line of that name and form wins.
        if (pupils.Has(name, formText)) continue;
        std::string dateOfBirth;
        // A bad date does not refuse the line: the pupil is made without DATE_OF_BIRTH and the
        // problem is reported.
        if (!ReadDateOfBirth(line.dateOfBirth, dateOfBirth))
            problems.push_back(where + "the date of birth \"" + line.dateOfBirth + "\" is not a date; " + name +
                               " is imported without it");
        CPupil* pupil = scratch.NewPupil();
        pupil->SetAttributeValue("FIRST_NAME", Stored(line.firstName));
        pupil->SetAttributeValue("MIDDLE_INITIALS", Stored(line.initials));
        pupil->SetAttributeValue("LAST_NAME", Stored(line.lastName));
        if (!dateOfBirth.empty()) pupil->SetAttributeValue("DATE_OF_BIRTH", dateOfBirth);
        if (gender) pupil->SetRelation("GENDER", gender);
        if (form) pupil->SetRelation("FORM", form);
        // Registered after the pupil is made, so a later line of the same name and form counts as
        // a repeat.
        pupils.Add(name, formText);
    }
    return problems;
}

void DropExistingFromScratch(CYear& scratch, const CYear& loaded) {
    // Without a factory nothing can be trashed, and the scratch year is left as it is.
    CFactory* factory = scratch.GetFactory();
    if (!factory) return;
    // The loaded maps skip deleted members, so a trashed form or pupil in the loaded year does not
    // hide a scratch one.
    const LiveByName<CForm> forms(loaded, "FORMS");
    const PupilsByNameAndForm pupils(loaded);
    for (CForm* form : MembersAs<CForm>(scratch, "FORMS"))
        if (forms.Find(form->DisplayText())) factory->MoveToTrash(form);
    for (CPupil* pupil : MembersAs<CPupil>(scratch, "PUPILS"))
        if (pupils.Has(pupil->DisplayText(), FormText(*pupil))) factory->MoveToTrash(pupil);
}

void CopyChosenIntoYear(const std::vector<CStored*>& chosen, CYear& loaded, WorkProgress* progress) {
    // Null entries and objects whose status is not New are skipped in both passes.
    const auto isNew = [](const CStored* object) { return object && object->Status() == StoredStatus::New; };
    // Each chosen object is counted once per pass, so with 10 objects steps is 20 and the pupil
    // pass reports from 10 to 19. Advance's answer is ignored.
    const std::size_t steps = 2 * chosen.size();
    std::size_t done = 0;
    for (CStored* object : chosen) {
        if (progress) progress->Advance(done++, steps);
        // Forms go first because the map of loaded forms is built after this pass, which lets a
        // pupil find a form copied from the same list.
        if (isNew(object) && dynamic_cast<CForm*>(object)) loaded.NewForm()->CopyAttributeValues(object);
    }
    const LiveByName<CForm> forms(loaded, "FORMS");
    const LiveByName<CGender> genders(loaded, "GENDERS");
    // The year's gender of the name, else the first of the same kind ("Girl" for "Female").
    const auto genderOf = [&](const CStored* gender) -> CGender* {
        if (!gender) return nullptr;
        if (CGender* same = genders.Find(gender->DisplayText())) return same;
        // A gender of kind 0 matches by exact name only. Otherwise the first live loaded gender of
        // the same kind is taken, in association order, so a scratch "Female" finds a loaded
        // "Girl". No gender is ever created in the loaded year.
        const int kind = GenderKind(gender->DisplayText());
        for (CGender* member : MembersAs<CGender>(loaded, "GENDERS"))
            if (kind != 0 && !IsDeleted(*member) && GenderKind(member->DisplayText()) == kind) return member;
        return nullptr;
    };
    for (CStored* object : chosen) {
        if (progress) progress->Advance(done++, steps);
        auto* from = dynamic_cast<CPupil*>(object);
        if (!isNew(from)) continue;
        // Relations are set apart from the copied attributes because the scratch form and gender
        // belong to the other year; a form with no loaded namesake leaves the pupil without a
        // form.
        CPupil* pupil = loaded.NewPupil();
        pupil->CopyAttributeValues(from);
        const CStored* form = from->GetRelation("FORM");
        const CStored* gender = from->GetRelation("GENDER");
        pupil->SetRelation("FORM", form ? forms.Find(form->DisplayText()) : nullptr);
        pupil->SetRelation("GENDER", genderOf(gender));
    }
}

}  // namespace vantaro
