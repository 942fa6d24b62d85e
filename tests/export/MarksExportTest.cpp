/*
 * Checks the marks export end to end: a generated store, with a few pupils and subjects added by
 * hand, is read once into a MarksBook. The tests compare that book with the store, and with what
 * an external Python reader script prints for the workbook and CSV files ExportMarks writes. The
 * Expected*Lines helpers rebuild, from the book alone, the tab-separated lines the script is
 * expected to print, and ExpectSameLines compares them line by line. The platform, store and book
 * are built once per suite and shared read-only, while each test writes into its own TempDir;
 * read-back checks are skipped where Python or openpyxl cannot run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "domain/Assessments.h"
#include "domain/CRovanFactory.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "export/MarksCsv.h"
#include "export/MarksExport.h"
#include "routines/DateTime.h"
#include "routines/Platform.h"
#include "routines/XMLRoutines.h"
#include "store/GeneratedStore.h"
#include "support/FakePlatform.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

using bench::StoreShape;

// One form of ten pupils for the autumn term, every lesson planned and assessed.
const StoreShape kSmallClass{"class", 1, 10, 11, 11, 3, 1};
// The two name parts are set on the pupil as stored bytes, while kFullNameUtf8 is what the export
// is expected to show for that pupil: first name, a space, then last name, in UTF-8.
constexpr const char* kFirstName = "Zo\xEB";                  // Zoë, in the store's ISO-8859-1
constexpr const char* kLastName = "Bront\xEB-\xD3'Neill";      // Brontë-Ó'Neill
constexpr const char* kFullNameUtf8 = "Zo\xC3\xAB Bront\xC3\xAB-\xC3\x93'Neill";
// Holds a comma, an ampersand and double quotes; the sets test looks its sheet up by exactly this
// text, so the sheet name must keep every one of them.
constexpr const char* kEmptySubject = "Latin, Greek & \"Classics\"";

// VANTARO_TEST_SOURCE_DIR comes from the build; the script is run from the test sources, not
// copied beside the binary.
std::string ReaderScript() { return std::string(VANTARO_TEST_SOURCE_DIR) + "/read_workbook.py"; }

// The shortest text that reads back as the number, as Python's repr() of a float writes it. A
// workbook keeps 16 significant digits (as spreadsheets show at most 15), so the number is first
// taken to those.
std::string NumberText(double number) {
    // Rounding through 16 significant digits first: 0.1 + 0.2 is 0.30000000000000004, "%.16G"
    // gives 0.3000000000000000, strtod reads back 0.3, and to_chars then writes "0.3".
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.16G", number);
    number = std::strtod(digits, nullptr);
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, number);
    std::string shown(text, result.ptr);
    // to_chars writes a whole number such as 2.0 as "2", so ".0" is added to match "2.0"; exponent
    // forms like "1e+20" already carry an 'e' and are left alone.
    if (shown.find_first_of(".e") == std::string::npos) shown += ".0";
    return shown;
}

// Spreadsheet column letters in bijective base 26; 0 gives an empty string.
std::string ColumnLetters(std::size_t column) {  // from 1
    std::string letters;
    // Each step takes the last letter from (column - 1) % 26 and moves on with (column - 1) / 26.
    // For 28: 27 % 26 = 1 gives 'B' and leaves 1; then 0 gives 'A', so the result is "AB". For 26
    // the result is "Z".
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

// Keeps a printed record on one line with its tab-separated fields intact; the expected lines must
// escape text exactly as the reader output does, or equal text compares unequal.
std::string Escaped(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        if (c == '\\') shown += "\\\\";
        else if (c == '\t') shown += "\\t";
        else if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n";
        else shown += c;
    }
    return shown;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, and a final newline produces no empty last element.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the reader script prints for the book written as a workbook, sheet after sheet.
std::vector<std::string> ExpectedWorkbookLines(const MarksBook& book) {
    std::vector<std::string> lines;
    const auto cell = [&](std::size_t row, std::size_t column, const std::string& rest) {
        lines.push_back("CELL\t" + std::to_string(row) + "\t" + std::to_string(column) + "\t" + rest);
    };
    for (const MarksSheet& sheet : book.sheets) {
        // The heading row is row 1, so the range spans rows + 1 rows; six headings and ten rows
        // give "A1:F11". "A2" is a fixed field of every SHEET line.
        lines.push_back("SHEET\t" + Escaped(sheet.name) + "\tA2\tA1:" + ColumnLetters(sheet.headings.size()) +
                        std::to_string(sheet.rows.size() + 1));
        for (std::size_t c = 0; c < sheet.headings.size(); ++c) cell(1, c + 1, "text\t" + Escaped(sheet.headings[c]) + "\tGeneral");
        // Data starts at spreadsheet row 2. Empty marks print no line at all. Numbers and percents
        // differ only in their format field ("0" against "0%"), and dates are compared through
        // MarkText.
        for (std::size_t r = 0; r < sheet.rows.size(); ++r)
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const MarkValue& value = sheet.rows[r][c];
                switch (value.kind) {
                    case MarkKind::Empty: break;
                    case MarkKind::Text: cell(r + 2, c + 1, "text\t" + Escaped(value.text) + "\tGeneral"); break;
                    case MarkKind::Number: cell(r + 2, c + 1, "number\t" + NumberText(value.number) + "\t0"); break;
                    case MarkKind::Percent: cell(r + 2, c + 1, "number\t" + NumberText(value.number) + "\t0%"); break;
                    case MarkKind::Date: cell(r + 2, c + 1, "date\t" + MarkText(value) + "\tyyyy-mm-dd"); break;
                }
            }
    }
    return lines;
}

// What the reader script prints for the book written as CSV: the heading row, then one row per
// mark (or per pupil without any).
std::vector<std::string> ExpectedCsvLines(const MarksBook& book) {
    std::vector<std::string> lines;
    // Shared with addRow and 1-based; the heading row is field row 1, so the first pupil's row is
    // 2.
    std::size_t row = 1;
    const auto addRow = [&](const std::vector<std::string>& fields) {
        for (std::size_t c = 0; c < fields.size(); ++c)
            lines.push_back("FIELD\t" + std::to_string(row) + "\t" + std::to_string(c + 1) + "\t" + Escaped(fields[c]));
        ++row;
    };
    addRow({"Subject", "Set", "Pupil ID", "Name", "Form", "Date of Birth", "Column", "Value"});
    for (const MarksSheet& sheet : book.sheets)
        for (const std::vector<MarkValue>& values : sheet.rows) {
            // The pupil columns of a sheet row are name, form, pupil ID and birth date, in that
            // order; here they are reordered to the CSV heading order: ID, then name, form and
            // date.
            const std::vector<std::string> pupil{sheet.subject, sheet.set, MarkText(values[2]), values[0].text,
                                                 values[1].text, MarkText(values[3])};
            bool any = false;
            // Every column from kPupilColumns on, including the closing Average column, becomes
            // its own CSV row, named by its heading.
            for (std::size_t c = kPupilColumns; c < values.size(); ++c) {
                if (values[c].kind == MarkKind::Empty) continue;
                any = true;
                std::vector<std::string> fields = pupil;
                fields.push_back(sheet.headings[c]);
                fields.push_back(MarkText(values[c]));
                addRow(fields);
            }
            // A pupil without any non-empty mark still gets one row, with empty Column and Value,
            // so every sheet row appears in the CSV.
            if (!any) {
                std::vector<std::string> fields = pupil;
                fields.insert(fields.end(), {"", ""});
                addRow(fields);
            }
        }
    return lines;
}

// Equal line for line; a difference is shown at its first line.
void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    // A size mismatch is reported but the common prefix is still compared, and only the first
    // differing line is shown so a shifted file does not flood the output.
    EXPECT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "line " << i + 1 << ":\n  read back: " << actual[i] << "\n  exported:  " << expected[i];
            return;
        }
}

// Advance returns false from its stopAt-th call on, which is how the export is asked to cancel.
// stopAt 1 stops at the very first call; stopAt 5 lets four calls pass and stops the fifth. The
// counts passed in are ignored.
class StoppingProgress final : public WorkProgress {
public:
    explicit StoppingProgress(std::uint64_t stopAt) : stopAt_(stopAt) {}
    bool Advance(std::uint64_t, std::uint64_t) override { return ++calls_ < stopAt_; }

private:
    std::uint64_t stopAt_;
    std::uint64_t calls_ = 0;
};

// A class's generated year with a pupil named beyond ASCII, a subject taught in two sets and a
// subject no one is assessed in.
class MarksExportTest : public ::testing::Test {
protected:
    // The fake platform is created first and torn down last, so it outlives the store and the
    // book. Pupil 0 gets the non-ASCII name and a birth date, and the first four pupils are
    // assessed in Choir. Even indices (0 and 2) are put in Set 1, odd ones in no set, giving two
    // rows per sheet. Each has a target grading but no attainment. Pupil 0 therefore sits in
    // "Choir - Set 1", where the name test looks.
    static void SetUpTestSuite() {
        platform_ = std::make_unique<FakePlatform>();
        factory_ = std::make_unique<CRovanFactory>();
        bench::GenerateStore(*factory_, kSmallClass);
        CYear& year = *factory_->Year();
        CPupil* pupil = MembersAs<CPupil>(year, "PUPILS").front();
        pupil->SetAttributeValue("FIRST_NAME", kFirstName);
        pupil->SetAttributeValue("LAST_NAME", kLastName);
        pupil->SetAttributeValue("DATE_OF_BIRTH", FormatStoredDate(EncodeDate(1995, 3, 2)));
        CSubject* music = year.NewSubject();
        music->SetAttributeValue("DESCRIPTION", "Choir");
        CSet* set = music->NewSet();
        set->SetAttributeValue("DESCRIPTION", "Set 1");
        const std::vector<CPupil*> pupils = MembersAs<CPupil>(year, "PUPILS");
        for (std::size_t i = 0; i < 4; ++i) {
            CAssessment* assessment = music->NewAssessment(pupils[i]);
            if (i % 2 == 0) assessment->SetRelation("SET", set);
            assessment->NewAttainmentTarget()->SetAttributeValue("TARGET_GRADING", "4B");
        }
        // The description is turned in place into its stored STRING form before being set, whereas
        // the pupil's names above are given already as stored bytes.
        std::string description = kEmptySubject;
        InputToStored("STRING", description);
        year.NewSubject()->SetAttributeValue("DESCRIPTION", description);
        // Read after every change, with an empty choice covering the whole year; the same empty
        // choice is passed to ExportMarks in the tests, so files and book describe the same data.
        book_ = std::make_unique<MarksBook>(*ReadMarks(year, {}));
    }
    static void TearDownTestSuite() {
        // Released in the reverse order of creation.
        book_.reset();
        factory_.reset();
        platform_.reset();
    }

    static const CYear& Year() { return *factory_->Year(); }
    static const MarksBook& Book() { return *book_; }

    // The reader script's lines for a file; none where Python's openpyxl cannot be run (without
    // the module, or under Windows, where the tests run in an emulator without Python).
    std::vector<std::string> ReadBack(const std::filesystem::path& file) {
#ifdef _WIN32
        (void)file;
        // Returning here leaves the rest of the function unreached under Windows, and callers
        // treat the empty result as a skip.
        return {};
#endif
        // Debian's Python, which python3-openpyxl installs into, before any other on the path.
        const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        const CommandResult result = RunCommand(python + " " + ShellQuote(ReaderScript()) + " " + ShellQuote(file.string()));
        // A missing module means a skip, not a failure; any other error shows up as a non-zero
        // exit with stderr attached.
        if (result.err.find("No module named 'openpyxl'") != std::string::npos) return {};
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return Lines(result.out);
    }

    // Fresh for each test object, so files from one test are never seen by another; the cancel
    // test counts its entries.
    TempDir dir;

    static std::unique_ptr<FakePlatform> platform_;
    static std::unique_ptr<CRovanFactory> factory_;
    static std::unique_ptr<MarksBook> book_;
};

std::unique_ptr<FakePlatform> MarksExportTest::platform_;
std::unique_ptr<CRovanFactory> MarksExportTest::factory_;
std::unique_ptr<MarksBook> MarksExportTest::book_;

// A file of each format this build writes.
std::vector<std::string> ExportNames() {
    // The CSV is always written; the workbook only where CanWriteXlsx reports support.
    if (CanWriteXlsx()) return {"Marks.xlsx", "Marks.csv"};
    return {"Marks.csv"};
}

const MarksSheet* SheetOf(const MarksBook& book, std::string_view name) {
    const auto sheet = std::find_if(book.sheets.begin(), book.sheets.end(), [&](const MarksSheet& s) { return s.name == name; });
    return sheet == book.sheets.end() ? nullptr : &*sheet;
}

TEST_F(MarksExportTest, SheetsHoldEveryPupilsGradingsAndScoresFromTheStore) {
    // The first subject's sheets, one per set, list its pupils between them.
    const CSubject* subject = MembersAs<CSubject>(Year(), "SUBJECTS").front();
    std::vector<const MarksSheet*> sheets;
    std::size_t rows = 0;
    for (const MarksSheet& s : Book().sheets)
        if (s.subject == ShownTextAsUtf8(subject->DisplayText())) {
            sheets.push_back(&s);
            rows += s.rows.size();
        }
    ASSERT_FALSE(sheets.empty());
    // Each assessment gives exactly one row across the subject's sheets, so the row counts add up
    // to the assessment count.
    EXPECT_EQ(rows, static_cast<std::size_t>(subject->AssociationCount("ASSESSMENTS")));
    // The fullest sheet is picked so that rows[0] exists for the checks below.
    const auto fullest = std::max_element(sheets.begin(), sheets.end(), [](const MarksSheet* a, const MarksSheet* b) {
        return a->rows.size() < b->rows.size();
    });
    const MarksSheet& sheet = **fullest;
    const std::vector<std::string> firstColumns(sheet.headings.begin(), sheet.headings.begin() + kPupilColumns);
    EXPECT_EQ(firstColumns, (std::vector<std::string>{"Name", "Form", "Pupil ID", "Date of Birth"}));
    EXPECT_EQ(sheet.headings.back(), "Average");
    // Every score is a capability's score of the store, every average the mean of its row.
    int scores = 0;
    for (const std::vector<MarkValue>& row : sheet.rows) {
        double sum = 0;
        int count = 0;
        // c + 1 < size stops before the last column, which is the Average being checked.
        for (std::size_t c = kPupilColumns; c + 1 < row.size(); ++c) {
            // Scores are fractions from 0 to 1, shown by the "0%" format, so 0.75 displays as 75%.
            if (row[c].kind != MarkKind::Percent) continue;
            EXPECT_GE(row[c].number, 0);
            EXPECT_LE(row[c].number, 1);
            sum += row[c].number;
            ++count;
        }
        scores += count;
        // A row without scores has its Average left unchecked.
        if (count == 0) continue;
        ASSERT_EQ(row.back().kind, MarkKind::Percent);
        EXPECT_DOUBLE_EQ(row.back().number, sum / count);
    }
    EXPECT_GT(scores, 0);
    // The gradings are the targets' texts: the first pupil's first attainment.
    const CAssessment* assessment = nullptr;
    for (const CAssessment* a : MembersAs<CAssessment>(*subject, "ASSESSMENTS"))
        if (ShownTextAsUtf8(a->GetRelation("PUPIL")->DisplayText()) == sheet.rows[0][0].text) assessment = a;
    ASSERT_NE(assessment, nullptr);
    const CStored* target = assessment->AssociationItem("ATTAINMENT_TARGETS", 0);
    ASSERT_NE(target, nullptr);
    // The first mark column holds the INITIAL_GRADING text of the assessment's first attainment
    // target.
    EXPECT_EQ(sheet.rows[0][kPupilColumns].text, target->GetAttributeText("INITIAL_GRADING"));
    EXPECT_EQ(sheet.rows[0][2].number, assessment->GetRelation("PUPIL")->ID());
}

TEST_F(MarksExportTest, WorkbookReadsBackCellByCell) {
    if (!CanWriteXlsx()) GTEST_SKIP() << "this build writes no workbooks";
    const std::filesystem::path file = dir / "Marks.xlsx";
    // The empty choice matches the one Book() was read with, so its expected lines apply.
    ASSERT_TRUE(ExportMarks(Year(), file.string(), {}));
    const std::vector<std::string> lines = ReadBack(file);
    if (lines.empty()) GTEST_SKIP() << "python3-openpyxl is needed to read the workbook back";
    ExpectSameLines(lines, ExpectedWorkbookLines(Book()));
}

TEST_F(MarksExportTest, CsvReadsBackFieldByField) {
    const std::filesystem::path file = dir / "Marks.csv";
    ASSERT_TRUE(ExportMarks(Year(), file.string(), {}));
    const std::string bytes = ReadFileBytes(file);
    // The file must begin with a fixed three-byte prefix, then the heading row ending in CRLF;
    // this is checked on the raw bytes, before and apart from the reader.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF" "Subject,Set,Pupil ID,Name,Form,Date of Birth,Column,Value\r\n"));
    const std::vector<std::string> lines = ReadBack(file);
    if (lines.empty()) GTEST_SKIP() << "python3-openpyxl is needed to read the file back";
    ExpectSameLines(lines, ExpectedCsvLines(Book()));
}

TEST_F(MarksExportTest, NamesBeyondAsciiAndDatesKeepEveryLetterInBothFiles) {
    // Pupil 0 is in Set 1, and its sheet row must carry the converted name.
    const MarksSheet& sheet = *SheetOf(Book(), "Choir - Set 1");
    const auto row = std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                  [](const std::vector<MarkValue>& values) { return values[0].text == kFullNameUtf8; });
    ASSERT_NE(row, sheet.rows.end());
    // Column 3 is the birth date, kept as a Date kind rather than as text.
    EXPECT_EQ((*row)[3].kind, MarkKind::Date);
    EXPECT_EQ(MarkText((*row)[3]), "1995-03-02");
    // Decimal and hexadecimal character references and a raw stored byte must all come out as
    // UTF-8.
    EXPECT_EQ(ShownTextAsUtf8("&#1071;&#x4E2D; Zo\xEB"), "\xD0\xAF\xE4\xB8\xAD Zo\xC3\xAB");
    for (const std::string& name : ExportNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ExportMarks(Year(), (dir / name).string(), {}));
        const std::vector<std::string> lines = ReadBack(dir / name);
        if (lines.empty()) continue;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            // A CSV FIELD line ends with the name, while a workbook CELL line has "\tGeneral"
            // after it, so either form satisfies the check.
            return line.ends_with(std::string("\t") + kFullNameUtf8) || line.find(std::string("\t") + kFullNameUtf8 + "\tGeneral") != std::string::npos;
        }));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("1995-03-02") != std::string::npos;
        }));
    }
}

TEST_F(MarksExportTest, SubjectWithSetsHasASheetPerSetAndEmptySubjectOnlyItsHeadings) {
    const MarksSheet* inSet = SheetOf(Book(), "Choir - Set 1");
    const MarksSheet* others = SheetOf(Book(), "Choir - No Set");
    ASSERT_TRUE(inSet && others);
    EXPECT_EQ(inSet->set, "Set 1");
    EXPECT_EQ(others->set, "No Set");
    // Two each, from the even/odd split of the four assessed pupils in SetUpTestSuite.
    EXPECT_EQ(inSet->rows.size(), 2u);
    EXPECT_EQ(others->rows.size(), 2u);
    // The target grading of a target without attainment, under the plain heading.
    const auto target = std::find(inSet->headings.begin(), inSet->headings.end(), "Target");
    ASSERT_NE(target, inSet->headings.end());
    // Both Set 1 pupils have the target grading "4B", so whichever comes first shows it.
    EXPECT_EQ(inSet->rows[0][static_cast<std::size_t>(target - inSet->headings.begin())].text, "4B");
    const MarksSheet* empty = SheetOf(Book(), "Latin, Greek & \"Classics\"");
    ASSERT_NE(empty, nullptr);
    // A subject with no assessments still gets a sheet, carrying only the pupil headings and
    // Average.
    EXPECT_TRUE(empty->rows.empty());
    EXPECT_EQ(empty->headings, (std::vector<std::string>{"Name", "Form", "Pupil ID", "Date of Birth", "Average"}));
}

TEST_F(MarksExportTest, OneSubjectOrOneFormAndUnknownNames) {
    const auto choose = [](std::string form, std::string subject) {
        MarksChoice choice;
        choice.form = std::move(form);
        choice.subject = std::move(subject);
        return choice;
    };
    // "choir" finds "Choir", so subject names match regardless of case; the Set 1 sheet comes
    // before the No Set sheet.
    const std::optional<MarksBook> one = ReadMarks(Year(), choose({}, "choir"));
    ASSERT_TRUE(one);
    ASSERT_EQ(one->sheets.size(), 2u);
    EXPECT_EQ(one->sheets[0].name, "Choir - Set 1");
    const std::string form = MembersAs<CForm>(Year(), "FORMS").front()->DisplayText();
    const std::optional<MarksBook> ofForm = ReadMarks(Year(), choose(form, {}));
    ASSERT_TRUE(ofForm);
    EXPECT_FALSE(ofForm->sheets.empty());
    // Unknown form or subject names throw rather than give an empty book.
    EXPECT_THROW(ReadMarks(Year(), choose({}, "Astrology")), EUnknownChoice);
    EXPECT_THROW(ReadMarks(Year(), choose("Year 99", {})), EUnknownChoice);
}

TEST_F(MarksExportTest, CancelLeavesNoFileAndAnOldFileAsItWas) {
    // The progress is told once per subject, then once more before the file is written.
    const auto beforeWriting = static_cast<std::uint64_t>(Year().AssociationCount("SUBJECTS") + 1);
    for (const std::string& name : ExportNames()) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = dir / name;
        for (std::uint64_t stopAt : {std::uint64_t{1}, std::uint64_t{5}, beforeWriting}) {  // at the start, while reading, before writing
            StoppingProgress stop(stopAt);
            EXPECT_FALSE(ExportMarks(Year(), file.string(), {}, &stop));
            // Cancelling at any of the three points leaves no file at all.
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        // An existing file must keep its old bytes when the export stops just before writing.
        WriteFileBytes(file, "old");
        StoppingProgress stop(beforeWriting);
        EXPECT_FALSE(ExportMarks(Year(), file.string(), {}, &stop));
        EXPECT_EQ(ReadFileBytes(file), "old");
    }
    // No staged or private file is left beside them.
    EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {})), ExportNames().size());
}

// Names map '/', ':', '[', ']', '*' and '?' to '-', drop the quote at either end, turn an empty
// name into "Subject" and cut the rest to 31 characters. In the last case each multi-byte UTF-8
// letter counts once, so 31 letters take more than 31 bytes.
TEST(SheetNameTest, SpreadsheetRulesForNames) {
    const struct {
        const char* given;
        const char* name;
    } cases[] = {
        {"Maths", "Maths"},
        {"Art/Design: [KS3]*?", "Art-Design- -KS3---"},
        {"'Quoted'", "Quoted"},
        {"", "Subject"},
        {"A very long subject name that goes on and on", "A very long subject name that g"},
        {"Fran\xC3\xA7" "ais et litt\xC3\xA9rature fran\xC3\xA7" "aise moderne", "Fran\xC3\xA7" "ais et litt\xC3\xA9rature fran\xC3\xA7" "ai"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(SheetName(c.given), c.name);
    }
}

}  // namespace
}  // namespace vantaro::test
