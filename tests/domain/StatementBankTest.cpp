// The teacher's statement bank: its file read and written, import, export and merge without
// duplicates, a damaged or foreign file answered with nothing lost, and the statements offered for
// a report.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "domain/Assessments.h"
#include "domain/CRovanFactory.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/StatementBankFile.h"
#include "domain/StatementChoice.h"
#include "domain/StatementBankText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

StatementBank SampleBank() {
    StatementBank bank;
    bank.Insert(0, {"Maths", "Expected", "<Name> adds fractions.", {"fractions", "adding"}});
    bank.Insert(1, {"Maths", "Greater depth", "<They> <explains/explain> <their> reasoning.", {}});
    bank.Insert(2, {"", "Expected", "<Name> is kind to \xC5&#322;ukasz and Zo\xEB.", {"kind"}});
    bank.Insert(3, {"Maths", "Expected", "<Name> counts in tens.", {}});
    return bank;
}

std::vector<std::string> Texts(const StatementBank& bank) {
    std::vector<std::string> texts;
    for (const BankStatement& statement : bank.Statements()) texts.push_back(statement.text);
    return texts;
}

// Written in the bank's order, with characters beyond ISO-8859-1 as themselves in UTF-8, and
// read back the same.
TEST(StatementBankTest, TheFileReadsBackAsWrittenAndACollegueCanReadIt) {
    const StatementBank bank = SampleBank();
    const std::string file = FormatStatementBank(bank);
    EXPECT_NE(file.find("Bands: Working towards | Expected | Greater depth\r\n"), std::string::npos);
    EXPECT_NE(file.find("Subject: Maths\r\nBand: Expected\r\n- <Name> adds fractions.\r\n  Keywords: fractions, adding\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("Subject: Any subject\r\n"), std::string::npos);
    EXPECT_NE(file.find("\xC3\x85\xC5\x82ukasz and Zo\xC3\xAB"), std::string::npos) << "UTF-8 for every letter";
    const BankReading reading = ReadStatementBank(file);
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.bank, bank);
}

// A bank typed by hand elsewhere: a byte-order mark, LF line ends, a line in Windows' own
// encoding, a band not listed, "Any subject" and keywords.
TEST(StatementBankTest, AHandWrittenBankIsReadAsItMeans) {
    const std::string file =
        "\xEF\xBB\xBFVantaro statement bank, version 1\n# our department's\nbands: Emerging | Secure\n\n"
        "SUBJECT: Science\nBand: Secure\n- <Name> plans a fair test.\n   keywords: tests , fair, \n"
        "Band: Mastery\n-  \x93<They>\x94 predict.  \nSubject: any subject\n- <Name> listens.\n";
    const BankReading reading = ReadStatementBank(file);
    EXPECT_TRUE(reading.problems.empty());
    EXPECT_EQ(reading.bank.Bands(), (std::vector<std::string>{"Emerging", "Secure", "Mastery"}));
    ASSERT_EQ(reading.bank.Size(), 3u);
    EXPECT_EQ(reading.bank.At(0), (BankStatement{"Science", "Secure", "<Name> plans a fair test.", {"tests", "fair"}}));
    EXPECT_EQ(reading.bank.At(1).text, "&#8220;<They>&#8221; predict.");
    EXPECT_EQ(reading.bank.At(2), (BankStatement{"", "Mastery", "<Name> listens.", {}}));
}

// Merging by text: the same words for the same subject are one statement, whatever their case
// and blanks; its keywords are joined; the same text for another subject is another statement.
TEST(StatementBankTest, MergingAddsOnlyWhatIsNotThere) {
    StatementBank mine = SampleBank();
    StatementBank theirs;
    theirs.SetBands({"Expected", "Beyond"});
    theirs.Insert(0, {"maths", "Expected", "<name>  ADDS fractions. ", {"Adding", "sums"}});
    theirs.Insert(1, {"English", "Beyond", "<Name> adds fractions.", {}});
    theirs.Insert(2, {"Any subject", "", "<Name> reads widely.", {}});
    theirs.Insert(3, {"English", "", "<Name> reads widely.", {}});
    EXPECT_EQ(mine.Merge(theirs), 3u);
    EXPECT_EQ(mine.Size(), 7u);
    EXPECT_EQ(mine.At(0).keywords, (std::vector<std::string>{"fractions", "adding", "sums"}));
    EXPECT_EQ(mine.Bands(), (std::vector<std::string>{"Working towards", "Expected", "Greater depth", "Beyond"}));
    EXPECT_EQ(mine.Merge(theirs), 0u) << "merging twice adds nothing";
}

class StatementBankFileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (folder / name).string(); }

    FakePlatform platform;
    TempDir folder;
};

TEST_F(StatementBankFileTest, ChangesAreWrittenAndReadInTheNextRun) {
    const std::string path = Path("data/statement-bank.txt");
    {
        StatementBankFile file(path);
        EXPECT_EQ(file.Bank().Size(), 0u) << "no file yet: a new bank";
        file.Change(SampleBank());
    }
    StatementBankFile again(path);
    EXPECT_EQ(again.Bank(), SampleBank());
    EXPECT_TRUE(platform.prompts.prompts.empty());
}

// Lines that cannot be read are named; the rest is the bank; the file as it was is kept first,
// so a later change loses nothing of it.
TEST_F(StatementBankFileTest, ADamagedFileIsReadAsFarAsItCanBeAndKept) {
    const std::string path = Path("statement-bank.txt");
    std::string damaged = FormatStatementBank(SampleBank());
    damaged.insert(damaged.find("- <Name> counts"), std::string("- <Name> ") + '\0' + "\x01 garbled\r\nhalf a line cut\r\n");
    WriteFileBytes(path, damaged);
    StatementBankFile file(path);
    EXPECT_EQ(Texts(file.Bank()), Texts(SampleBank()));
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    const std::string told = platform.prompts.prompts[0].text;
    EXPECT_NE(told.find(": it holds characters that are not text"), std::string::npos) << told;
    EXPECT_NE(told.find(": it is not a statement"), std::string::npos) << told;
    EXPECT_NE(told.find("The 4 statements that could be read are in your bank"), std::string::npos) << told;
    EXPECT_NE(told.find(Path("statement-bank-damaged.txt")), std::string::npos) << told;
    EXPECT_EQ(ReadFileBytes(Path("statement-bank-damaged.txt")), damaged);

    StatementBank changed = file.Bank();
    changed.Remove(0);
    file.Change(changed);
    EXPECT_EQ(ReadFileBytes(Path("statement-bank-damaged.txt")), damaged) << "the copy stays as it was";
    EXPECT_EQ(StatementBankFile(path).Bank(), changed);
}

// A file of another kind in the bank's place is never written over.
TEST_F(StatementBankFileTest, AFileThatIsNoBankIsLeftAsItIs) {
    const std::string path = Path("statement-bank.txt");
    const std::string list = "Name,Form\r\nAnn Lee,Year 4\r\n";
    WriteFileBytes(path, list);
    StatementBankFile file(path);
    EXPECT_EQ(file.Bank().Size(), 0u);
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_NE(platform.prompts.prompts[0].text.find("cannot be read"), std::string::npos);
    EXPECT_THROW(file.Change(SampleBank()), EInOutError);
    EXPECT_EQ(ReadFileBytes(path), list);
}

// A department shares one bank: each teacher exports into it and imports from it, and no
// statement is there twice.
TEST_F(StatementBankFileTest, ExportAndImportMergeThroughASharedFile) {
    const std::string shared = Path("department.txt");
    StatementBankFile first(Path("first.txt"));
    first.Change(SampleBank());
    EXPECT_EQ(first.Export(shared), 4u);
    EXPECT_EQ(first.Export(shared), 0u);

    StatementBank own;
    own.Insert(0, {"Maths", "Expected", "<Name> ADDS fractions.", {"sums"}});
    own.Insert(1, {"History", "Expected", "<Name> uses sources well.", {}});
    StatementBankFile second(Path("second.txt"));
    second.Change(own);
    EXPECT_EQ(second.Export(shared), 1u);
    const StatementBankFile::Imported imported = second.Import(shared);
    EXPECT_EQ(imported.added, 3u);
    EXPECT_TRUE(imported.problems.empty());
    EXPECT_EQ(StatementBankFile(Path("second.txt")).Bank().Size(), 5u) << "the import is written at once";

    const std::string list = "Name,Form\r\n";
    WriteFileBytes(Path("list.csv"), list);
    EXPECT_THROW(first.Export(Path("list.csv")), EInOutError);
    EXPECT_EQ(ReadFileBytes(Path("list.csv")), list);
    EXPECT_THROW(first.Import(Path("list.csv")), ENotStatementBank);
    EXPECT_THROW(first.Import(Path("missing.txt")), EInOutError);
}

}  // namespace
}  // namespace vantaro::test

namespace vantaro::test {
namespace {

// The band the gradings reached suggest against the targets: below, on or above them, the mean
// of several, a grading that names a band, and none without gradings to compare.
TEST(StatementChoiceTest, TheTargetsSuggestABand) {
    FakePlatform platform;
    CRovanFactory factory;
    CYear* year = factory.NewDataStore(false);
    CSubject* maths = year->NewSubject();
    CPupil* pupil = year->NewPupil();
    const std::vector<std::string> bands = StatementBank().Bands();
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> targets;  // initial, target, final
        int band;
    };
    const Case cases[] = {
        {"below", {{"2A", "3B", "3C"}}, 0},
        {"on it, by the initial grading", {{"3B", "3B", ""}}, 1},
        {"above", {{"3C", "3B", "4C"}}, 2},
        {"a plain level above", {{"", "3", "4"}}, 2},
        {"the mean of below and above", {{"", "3B", "2A"}, {"", "3B", "3A"}}, 1},
        {"a grading naming a band", {{"", "", "Greater depth"}}, 2},
        {"nothing to compare", {{"", "3B", ""}, {"", "", "W"}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAssessment* assessment = AssessmentFor(*maths, pupil, true);
        for (const auto& [initial, target, final] : c.targets) {
            CAttainmentTarget* made = assessment->NewAttainmentTarget();
            made->SetAttributeValue("INITIAL_GRADING", initial);
            made->SetAttributeValue("TARGET_GRADING", target);
            made->SetAttributeValue("FINAL_GRADING", final);
        }
        EXPECT_EQ(SuggestedBand(*assessment, bands), c.band);
        factory.MoveToTrash(assessment);
        factory.EmptyTrash();
    }
}

// The subject's statements before those for any subject, narrowed by every word typed, found by
// keywords too, in the band chosen, at most as many as asked and the rest counted.
TEST(StatementChoiceTest, TheFinderNarrowsByWordsAndBand) {
    StatementBank bank;
    bank.Insert(0, {"", "Expected", "<Name> listens well.", {}});
    bank.Insert(1, {"maths", "Expected", "<Name> adds fractions.", {"number"}});
    bank.Insert(2, {"Maths", "Greater depth", "<They> <explains/explain> fractions.", {}});
    bank.Insert(3, {"English", "", "<Name> reads fractions of books.", {}});
    bank.Insert(4, {"Maths", "", "<Name> counts in tens.", {}});
    const StatementFinder finder(bank, "Maths", StatementWordsFor({"Sam", "they", "their", "Sam Cole"}));
    std::vector<std::string> written;
    for (const StatementFinder::Offer& offer : finder.Offers()) written.push_back(offer.written);
    EXPECT_EQ(written, (std::vector<std::string>{"Sam adds fractions.", "They explain fractions.", "Sam counts in tens.",
                                                 "Sam listens well."}));
    std::size_t more = 0;
    EXPECT_EQ(finder.Matching("FRACT", "", 10, &more), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(finder.Matching("number", "", 10), std::vector<std::size_t>{0});
    EXPECT_EQ(finder.Matching("sam fractions", "", 10), std::vector<std::size_t>{0});
    EXPECT_EQ(finder.Matching("", "Expected", 10), (std::vector<std::size_t>{0, 2, 3})) << "no band: every band";
    EXPECT_EQ(finder.Matching("", "", 2, &more), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(more, 2u);
}

}  // namespace
}  // namespace vantaro::test
