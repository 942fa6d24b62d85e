#include <algorithm>
#include <string>
#include <vector>

#include "domain/DomainFixture.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilListImport.h"
#include "routines/CsvText.h"
#include "routines/DateTime.h"
#include "routines/Errors.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

// A loaded year with the form "Year 7" and the pupil Cal Dee, and a scratch year to build in.
class PupilListImportTest : public DomainTest {
protected:
    PupilListImportTest() {
        year7->SetAttributeValue("DESCRIPTION", "Year 7");
        CPupil* cal = year->NewPupil();
        cal->SetAttributeValue("FIRST_NAME", "Cal");
        cal->SetAttributeValue("LAST_NAME", "Dee");
        CGender* female = year->NewGender();
        female->SetAttributeValue("DESCRIPTION", "Female");
    }
    std::vector<std::string> Build(const std::vector<std::string>& lines) {
        std::vector<NumberedLine> numbered;
        for (std::size_t i = 0; i < lines.size(); ++i) numbered.push_back({static_cast<int>(i) + 1, lines[i]});
        return BuildScratchPupils(*scratch, numbered);
    }
    std::vector<CStored*> NewInScratch() const {
        std::vector<CStored*> fresh;
        for (const char* association : {"FORMS", "PUPILS"})
            for (CStored* object : scratch->AssociationItems(association))
                if (object->Status() == StoredStatus::New) fresh.push_back(object);
        return fresh;
    }

    CForm* year7 = year->NewForm();
    CRovanFactory scratchFactory;
    CYear* scratch = scratchFactory.NewDataStore(false);
};

// Each pupil the file gives, as "name / gender / stored date of birth / form".
std::vector<std::string> Summaries(const CYear& scratch) {
    std::vector<std::string> pupils;
    for (const CStored* pupil : scratch.AssociationItems("PUPILS")) {
        const CStored* gender = pupil->GetRelation("GENDER");
        const CStored* form = pupil->GetRelation("FORM");
        pupils.push_back(pupil->DisplayText() + " / " + (gender ? gender->DisplayText() : "") + " / " +
                         pupil->GetAttributeValue("DATE_OF_BIRTH") + " / " + (form ? form->DisplayText() : ""));
    }
    return pupils;
}

// The class list LibreOffice Calc exported (tests/data/pupil-lists/make-fixtures.sh), read back.
const std::vector<std::string> kClassList = {
    "Zo\xEB Ashworth / Female / 20100506 / Year 7 Oak",
    "\xC9mile J B\xE9ranger / Male / 20090907 / Year 7 Oak",
    "Lee, Jr A O'Brien / Male / 20091231 / Year 7 Ash, Room 4",
    "Robert \"Bob\" Smith / Male / 20100201 / Year 7 Ash",
    "Si\xE2n M Llwyd / Female / -2 / Year 7 Oak",
    "&#321;ukasz Nowak / Male / 20100315 / Year 7 Ash",  // kept as its reference
    "Ann Lee / Female / 20100201 / ",
};

// The list as the five-column export gives it: no genders, and Windows-1252 has no L with
// stroke, so that export wrote "?".
std::vector<std::string> AsFiveColumns1252(std::vector<std::string> pupils) {
    for (std::string& pupil : pupils) {
        const std::size_t gender = pupil.find(" / ") + 3;
        pupil.erase(gender, pupil.find(" / ", gender) - gender);
        if (pupil.starts_with("&#321;")) pupil.replace(0, 6, "?");
    }
    return pupils;
}

// A file as the wizard reads it: its lines, its layout decided once from them, its pupils built;
// or the reason it is refused. A case names a LibreOffice fixture or gives the file's bytes.
struct ListFile {
    const char* name;
    std::string fixture;
    std::string bytes;
    bool header = true;
    std::vector<std::string> pupils;
    std::string refusal;  // part of the message, for a file that is refused
};

TEST_F(PupilListImportTest, FilesOfAnySpreadsheetGiveTheirPupilsOrAreRefusedWithAReason) {
    platform.clock.Set(EncodeDate(2026, 3, 15));  // "01/02/10" is a date of birth in 2010
    const ListFile files[] = {
        {"LibreOffice comma UTF-8", "comma-utf8.csv", "", true, kClassList, ""},
        {"LibreOffice semicolon UTF-8, texts quoted", "semicolon-utf8.csv", "", true, kClassList, ""},
        {"LibreOffice tab UTF-8", "tab-utf8.txt", "", true, kClassList, ""},
        {"LibreOffice comma UTF-16", "comma-utf16.csv", "", true, kClassList, ""},
        {"LibreOffice Unicode Text, tab UTF-16", "tab-utf16.txt", "", true, kClassList, ""},
        {"LibreOffice five columns, semicolon, Windows-1252", "five-columns-semicolon-1252.csv", "", true,
         AsFiveColumns1252(kClassList), ""},
        {"a short row keeps the meaning of the header's six columns", "",
         "First,Initial,Last,Gender,DOB,Form\nBo,,Ray,M,06/05/10,Year 8\nAnn,,Lee,F,01/02/2010\n", true,
         {"Bo Ray / Male / 20100506 / Year 8", "Ann Lee / Female / 20100201 / "}, ""},
        {"without a header most lines have five fields", "",
         "Bo,,Ray,6.5.2010,Year 8\r\nAnn,,Lee,01-02-2010,Year 8\r\nCy,,Orr,31/12/09\r\n", false,
         {"Bo Ray /  / 20100506 / Year 8", "Ann Lee /  / 20100201 / Year 8", "Cy Orr /  / 20091231 / "}, ""},
        {"semicolons with commas in the names", "", "Lee, Jr;A;Zoe;F;2010-05-06;Year 7\nKit;;Orr;M;;Year 7\n", false,
         {"Lee, Jr A Zoe / Female / 20100506 / Year 7", "Kit Orr / Male / -2 / Year 7"}, ""},
        {"UTF-16 big-endian", "", std::string("\xFE\xFF\0Z\0o\0\xEB\0,\0,\0L\0e\0e", 18), false,
         {"Zo\xEB Lee /  / -2 / "}, ""},
        {"NUL bytes outside UTF-16", "", std::string("Ann,,Lee\0,F,,Year 7\n", 20), false, {}, "NUL bytes"},
        // Its NUL bytes used to refuse it, with advice to save it as what it was.
        {"UTF-16 without its mark", "", std::string("A\0n\0n\0,\0,\0L\0e\0e\0\xEB\0", 18), false, {"Ann Lee\xEB /  / -2 / "}, ""},
        {"UTF-16 big-endian without its mark", "", std::string("\0A\0n\0n\0,\0,\0L\0e\0e", 16), false,
         {"Ann Lee /  / -2 / "}, ""},
        {"a picture", "", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), false, {}, "not a text file"},
        {"control characters", "", "Ann,,Lee\x01\x02,F\n", false, {}, "control characters"},
        {"over 10 MB", "", std::string(kMaxTextFileBytes + 1, 'a'), false, {}, "larger than 10 MB"},
    };
    TempDir folder;
    for (const ListFile& file : files) {
        SCOPED_TRACE(file.name);
        std::string path = std::string(VANTARO_TEST_DATA_DIR) + "/pupil-lists/" + file.fixture;
        if (file.fixture.empty()) {
            path = (folder.path() / "list.csv").string();
            WriteFileBytes(path, file.bytes);
        }
        TextFileLines text;
        try {
            text = ReadTextFileLines(path);
        } catch (const EInOutError& error) {
            EXPECT_NE(std::string(error.what()).find(file.refusal), std::string::npos) << error.what();
            EXPECT_FALSE(file.refusal.empty()) << error.what();
            continue;
        }
        ASSERT_TRUE(file.refusal.empty()) << "read, not refused";
        std::vector<NumberedLine> lines;
        for (std::size_t i = file.header ? 1 : 0; i < text.lines.size(); ++i)
            lines.push_back({static_cast<int>(i) + 1, text.lines[i]});
        CYear* list = scratchFactory.NewDataStore(false);
        EXPECT_TRUE(BuildScratchPupils(*list, lines, FindPupilListFormat(text.lines, file.header)).empty());
        EXPECT_EQ(Summaries(*list), file.pupils);
    }
}

// A header finds its columns by their names in any order; the columns the import does not use
// are named, never dropped without a word; F, Girl, Boy and the like are the year's genders.
TEST_F(PupilListImportTest, AHeaderFindsItsColumnsByNameAndWhatIsLeftOutIsNamed) {
    const std::vector<std::string> byName{"Surname,Forename,Sex,UPN,Class,Date of Birth",
                                          "Lee,Ann,girl,A123,Year 7,2010-05-06", "Ray,Bo,BOY,A124,Year 7,"};
    const PupilListFormat format = FindPupilListFormat(byName, true);
    EXPECT_EQ(format.unusedColumns, (std::vector<std::string>{"\"UPN\""}));
    CYear* list = scratchFactory.NewDataStore(false);
    EXPECT_TRUE(BuildScratchPupils(*list, {{2, byName[1]}, {3, byName[2]}}, format).empty());
    EXPECT_EQ(Summaries(*list), (std::vector<std::string>{"Ann Lee / Female / 20100506 / Year 7", "Bo Ray / Male / -2 / Year 7"}));

    const std::vector<std::string> seven{"Ann,,Lee,f,2010-05-06,Year 7,A123"};
    EXPECT_EQ(FindPupilListFormat(seven, false).unusedColumns, (std::vector<std::string>{"column 7"}));
    EXPECT_EQ(FindPupilListFormat({"First,Initial,Last,DOB,Form,UPN", seven[0]}, true).unusedColumns,
              (std::vector<std::string>{"\"UPN\""}));
    for (const char* written : {"F", "f", "FEMALE", "Girl"}) EXPECT_EQ(GenderName(written), "Female") << written;
    for (const char* written : {"M", "male", "BOY"}) EXPECT_EQ(GenderName(written), "Male") << written;
    EXPECT_EQ(GenderName("other"), "Other");

    // A year whose genders are named Girl and Boy takes them.
    CGender* girl = year->NewGender();
    girl->SetAttributeValue("DESCRIPTION", "Girl");
    factory.MoveToTrash(year->AssociationItems("GENDERS").front());
    DropExistingFromScratch(*list, *year);
    std::vector<CStored*> pupils;
    for (CStored* pupil : list->AssociationItems("PUPILS")) pupils.push_back(pupil);
    CopyChosenIntoYear(pupils, *year);
    EXPECT_EQ(year->AssociationItems("PUPILS").back()->GetRelation("GENDER"), nullptr) << "no Boy in the year";
    EXPECT_EQ(year->AssociationItems("PUPILS")[1]->GetRelation("GENDER"), girl);
}

TEST_F(PupilListImportTest, DatesOfBirthAreReadInEveryWayAFileWritesThem) {
    platform.clock.Set(EncodeDate(2026, 3, 15));
    const struct {
        const char* field;
        const char* stored;  // nullptr: not a date
    } dates[] = {
        {"2010-05-06", "20100506"}, {"06/05/2010", "20100506"}, {"6/5/10", "20100506"},
        {"06.05.10", "20100506"},   {"06-05-2010", "20100506"}, {"06/05/95", "19950506"},
        {"15/03/26", "20260315"},   {"16/03/26", "19260316"},  // tomorrow's two-digit year is a century back
        {"6 May 2010", "20100506"}, {" ", ""},                 {"2010-13-01", nullptr},
        {"31/02/2010", nullptr},    {"12345-1-1", nullptr},    {"not a date", nullptr},
    };
    for (const auto& date : dates) {
        std::string stored = "unchanged";
        EXPECT_EQ(ReadDateOfBirth(date.field, stored), date.stored != nullptr) << date.field;
        if (date.stored) {
            EXPECT_EQ(stored, date.stored) << date.field;
        }
    }
}

TEST_F(PupilListImportTest, RepeatedBlankAndNamelessLinesAddNoPupilAndAreReported) {
    const std::vector<std::string> problems =
        Build({"Ann,B,Lee,female,01/02/2001,Year 8", " Ann , B , Lee ,FEMALE,,Year 8", "", ",,,Male,,Year 8",
               "Bo,,Ray,m,not a date,Year 8"});
    EXPECT_EQ(MemberTexts(*scratch, "PUPILS"), (std::vector<std::string>{"Ann B Lee", "Bo Ray"}));
    EXPECT_EQ(MemberTexts(*scratch, "FORMS"), (std::vector<std::string>{"Year 8"}));
    EXPECT_EQ(MemberTexts(*scratch, "GENDERS"), (std::vector<std::string>{"Female", "Male"}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "Line 4: no name");
    EXPECT_EQ(problems[1].substr(0, 8), "Line 5: ");
    EXPECT_EQ(scratch->AssociationItems("PUPILS")[1]->GetAttributeValue("DATE_OF_BIRTH"), "-2")
        << "a date that is not one is left out";
}

// Lines the import cannot read as pupils used to become wrong pupils with no reason given: an
// unbalanced quote made the rest of its line a last name, a quoted line break two pupils, 2 KB of
// bytes one pupil of a 2,048-character name, and a 1 MB field a pupil that no save could write.
// Each such line is offered unticked with its reason; a name past the longest is refused even
// when ticked; and two pupils of one name in different forms are two pupils.
TEST_F(PupilListImportTest, LinesThatAreNoPupilAreToldWithTheirReasonAndLeftUnticked) {
    platform.clock.Set(EncodeDate(2026, 3, 15));
    const std::string lines[] = {
        "First,Initial,Last,Gender,DOB,Form",
        "John,,\"Smith, Jr,01/02/2010,Year 7",
        "Ann,,L\xC3\xA9" "e,F,01/02/2010,Year 7",
        "Ann,,L\xC3\xA9" "e,F,03/04/2010,Year 8",
        "\"Mary",
        "Ann\",,Jones,F,03/04/2010,Year 7",
        "Bo,,Ray,M,not a date,Year 7",
        "Cy,,Orr,M,01/02/2010,Year 7,Smith",
        std::string(2048, '\xA0'),
        "Dee,,Fox" + std::string(1 << 20, 'x') + ",F,,Year 7",
        ",,,M,,Year 7",
        "Zo\xEB,,Ash,F,01/02/2010,Year 7",  // not UTF-8 where the rest is
        "\xC3\x89mile,,Roy,M,01/02/2010,Year 7",
        "\"Kit\" Orr,,Roy,M,01/02/2010,Year 7",
    };
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    const TextFileLines file = DecodeTextLines(bytes);
    EXPECT_TRUE(file.utf8);
    EXPECT_EQ(file.otherEncodingLines, (std::vector<int>{9, 12}));
    const PupilListFormat format = FindPupilListFormat(file.lines, true);
    const std::vector<PupilListRecord> records = ReadPupilListRecords(file.lines, true, format);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Line 2", "a quote opens a field and never closes"},
        {"Line 3", ""},
        {"Line 4", ""},
        {"Lines 5 to 6", "a quoted field holds a line break"},
        {"Line 7", "the date of birth \"not a date\" is not a date"},
        {"Line 8", "it has 7 fields where the list's lines have 6"},
        {"Line 9", "the first name is 2048 characters long, longer than any (100)"},
        {"Line 10", "the last name is 1048579 characters long"},
        {"Line 11", "no name"},
        {"Line 12", ""},
        {"Line 13", ""},
        {"Line 14", "a quoted field has text after its closing quote"},
    };
    ASSERT_EQ(records.size(), expected.size());
    std::vector<NumberedLine> ticked, all;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(RecordPlace(records[i]), expected[i].first);
        EXPECT_EQ(records[i].problem.substr(0, expected[i].second.size()), expected[i].second) << records[i].problem;
        EXPECT_EQ(records[i].problem.empty(), expected[i].second.empty()) << records[i].problem;
        if (records[i].problem.empty()) ticked.push_back(records[i].line);
        all.push_back(records[i].line);
    }

    EXPECT_TRUE(BuildScratchPupils(*scratch, ticked, format).empty());
    EXPECT_EQ(Summaries(*scratch), (std::vector<std::string>{"Ann L\xE9" "e / Female / 20100201 / Year 7",
                                                            "Ann L\xE9" "e / Female / 20100403 / Year 8",
                                                            "Zo\xEB Ash / Female / 20100201 / Year 7",
                                                            "\xC9mile Roy / Male / 20100201 / Year 7"}));

    // Ticked all the same, a line is read as well as it can be; a name past the longest is not.
    CYear* anyway = scratchFactory.NewDataStore(false);
    const std::vector<std::string> problems = BuildScratchPupils(*anyway, all, format);
    EXPECT_EQ(MemberTexts(*anyway, "PUPILS"),
              (std::vector<std::string>{"John Smith, Jr,01/02/2010,Year 7", "Ann L\xE9" "e", "Ann L\xE9" "e", "Mary Ann Jones", "Bo Ray",
                                        "Cy Orr", "Zo\xEB Ash", "\xC9mile Roy", "Kit Orr Roy"}));
    for (const char* told : {"Line 9: the first name is 2048 characters long", "Line 10: the last name is 1048579",
                             "Line 11: no name"})
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.starts_with(told);
        })) << told;
}

// The second of two pupils of one name in different forms used to be dropped as a repeat. A
// pupil is the same as one of its name in a form of the same name, or where either has no form.
TEST_F(PupilListImportTest, PupilsOfOneNameInDifferentFormsAreTwoPupils) {
    CPupil* fox = year->NewPupil();
    fox->SetAttributeValue("FIRST_NAME", "Ben");
    fox->SetAttributeValue("LAST_NAME", "Fox");
    fox->SetRelation("FORM", year7);
    Build({"Ben,,Fox,,,Year 9", "Ben,,Fox,,,Year 7", "Ann,,Lee,,,Year 7", "Ann,,Lee,,,Year 8", "Ann,,Lee,,,",
           "Cal,,Dee,,,Year 8"});
    DropExistingFromScratch(*scratch, *year);
    std::vector<std::string> offered;
    for (const CStored* object : NewInScratch())
        if (const CStored* form = object->GetRelation("FORM")) offered.push_back(object->DisplayText() + " / " + form->DisplayText());
    EXPECT_EQ(offered, (std::vector<std::string>{"Ben Fox / Year 9", "Ann Lee / Year 7", "Ann Lee / Year 8"}))
        << "Ben Fox of Year 7 and Cal Dee (of no form) are the year's; Ann Lee of no form is one of the two";
}

TEST_F(PupilListImportTest, WhatTheYearHasIsNotOfferedAndTheRestJoinsItsForms) {
    CForm* trashed = year->NewForm();
    trashed->SetAttributeValue("DESCRIPTION", "Year 9");
    factory.MoveToTrash(trashed);
    Build({"Cal,,Dee,,,Year 7", "Ann,,Lee,female,,Year 7", "Ben,,Fox,male,,Year 9", "Kit,,Orr,,,Amp & Co"});
    DropExistingFromScratch(*scratch, *year);
    std::vector<std::string> offered;
    for (const CStored* object : NewInScratch()) offered.push_back(object->DisplayText());
    EXPECT_EQ(offered, (std::vector<std::string>{"Year 9", "Amp & Co", "Ann Lee", "Ben Fox", "Kit Orr"}))
        << "Year 7 and Cal Dee are the year's; the trashed Year 9 does not count";

    CopyChosenIntoYear(NewInScratch(), *year);
    const std::vector<CStored*> pupils = year->AssociationItems("PUPILS");
    ASSERT_EQ(pupils.size(), 4u);
    EXPECT_EQ(pupils[1]->GetRelation("FORM"), year7) << "Ann joins the year's own form";
    EXPECT_EQ(pupils[1]->GetRelation("GENDER")->DisplayText(), "Female");
    EXPECT_EQ(pupils[2]->GetRelation("GENDER"), nullptr) << "genders are never imported";
    const CStored* nine = pupils[2]->GetRelation("FORM");
    ASSERT_NE(nine, nullptr);
    EXPECT_NE(nine, trashed);
    EXPECT_EQ(nine->DisplayText(), "Year 9");
    EXPECT_EQ(pupils[3]->GetRelation("FORM")->GetAttributeValue("DESCRIPTION"), "Amp &amp; Co")
        << "stored escaped like every other text";
}

}  // namespace
}  // namespace vantaro::test
