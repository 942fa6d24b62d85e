/*
 * Checks how the factory's settings are read from and written to the settings store of a fake
 * platform. The fixture points the shared program folder at /opt/vantaro and puts the earlier
 * folder back in its destructor. Each test then drives ReadSettings or WriteSettings on a test
 * factory and inspects the settings key directly. Together the tests pin the defaults used when
 * the key is absent and the fallback for values of the wrong type. They also pin the round trip
 * into a fresh factory, the font size range and the rule that the default data store path is not
 * stored.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "factory/TestClasses.h"
#include "support/FakePlatform.h"

namespace vantaro::test {
namespace {

// Several defaults below share these values, among them the background, label and data colours and
// the font colour.
constexpr TColor kWindowBackground = 0x80000005;
constexpr TColor kWindowText = 0x80000008;

class SettingsTest : public ::testing::Test {
protected:
    // The program folder is set through a static call, so it outlives one test; fixing it here
    // gives the expected default file /opt/vantaro/Default.ods, and the destructor restores the
    // folder.
    SettingsTest() { CFactory::SetProgramFolder("/opt/vantaro"); }
    ~SettingsTest() override { CFactory::SetProgramFolder(previousFolder_); }

    // Member initialisers run before the constructor body, so previousFolder_ captures the folder
    // before the constructor overwrites it.
    const std::string key_ = CFactory::SettingsKey();
    std::string previousFolder_ = CFactory::ProgramFolder();
    FakePlatform platform_;
    CTestFactory factory_;
};

TEST_F(SettingsTest, WithoutAKeyEverySettingTakesItsDefaultAndTheKeyIsCreated) {
    EXPECT_EQ(key_, "\\Software\\Corvale\\Vantaro\\Factory\\");
    ASSERT_FALSE(platform_.settings.KeyExists(key_));
    // Reading with no key present creates the key but stores no values in it, so the count stays
    // at zero.
    factory_.ReadSettings();
    EXPECT_TRUE(platform_.settings.KeyExists(key_));
    EXPECT_EQ(platform_.settings.ValueCount(key_), 0);

    const CFactorySettings& s = factory_.Settings();
    EXPECT_FALSE(s.SingleClick);
    EXPECT_TRUE(s.SimpleView);
    EXPECT_TRUE(s.CompressDatastore);
    EXPECT_TRUE(s.AnnualReportFullTitle);
    EXPECT_FALSE(s.OpenLastDataStore);
    // With no stored FileName, the file name falls back to Default.ods in the fixture's program
    // folder.
    EXPECT_EQ(factory_.FileName(), "/opt/vantaro/Default.ods");
    EXPECT_FALSE(s.BackupPath.empty());
    // Each pair is the read value and then its expected default; the index in the failure message
    // counts entries of this table from zero.
    const std::pair<TColor, TColor> colours[] = {
        {s.BackgroundColor, kWindowBackground},    {s.SelectionBackgroundColor, 0xC7A096},
        {s.SelectionTextColor, kWindowText},       {s.TitleBackgroundColor, 0xC7A096},
        {s.TitleTextColor, kWindowText},           {s.HeadingBackgroundColor, 0xDDC6BF},
        {s.HeadingTextColor, 0x845346},            {s.LinkBackgroundColor, 0xE1FFFF},
        {s.LinkTextColor, 0x845346},               {s.LabelBackgroundColor, kWindowBackground},
        {s.LabelTextColor, kWindowText},           {s.DataBackgroundColor, kWindowBackground},
        {s.DataTextColor, kWindowText},            {s.DataBorderColor, 0xC0C0C0},
        {s.DragBackgroundColor, 0xF3EBE9},         {s.InfoBackgroundColor, 0xF3EBE9},
        {s.InfoTextColor, kWindowText},
    };
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        EXPECT_EQ(colours[i].first, colours[i].second) << "colour " << i;
    }
    EXPECT_EQ(s.Font.Name, "Tahoma");
    EXPECT_EQ(s.Font.Color, kWindowText);
    EXPECT_EQ(s.Font.Size, 10);
    EXPECT_FALSE(s.Font.Bold || s.Font.Italic || s.Font.Underline || s.Font.StrikeOut);
}

TEST_F(SettingsTest, AValueOfTheWrongTypeIsIgnoredAndTheOthersAreStillRead) {
    // Booleans, colours and the size are taken only when stored as integers, and BackupPath only
    // as a string. So the string SingleClick, the integer BackupPath, the string colour and the
    // string Size keep their defaults, while the integer SimpleView 0 and the two integer values
    // are read.
    platform_.settings.WriteString(key_, "SingleClick", "1");
    platform_.settings.WriteInteger(key_, "SimpleView", 0);
    platform_.settings.WriteInteger(key_, "BackupPath", 7);
    platform_.settings.WriteString(key_, "DataBorderColor", "red");
    platform_.settings.WriteInteger(key_, "InfoTextColor", 0x123456);
    platform_.settings.WriteString(key_, "Size", "12");
    platform_.settings.WriteInteger(key_, "Style Italic", 5);  // any non-zero value is true
    factory_.ReadSettings();
    const CFactorySettings& s = factory_.Settings();
    EXPECT_FALSE(s.SingleClick);
    EXPECT_FALSE(s.SimpleView);
    EXPECT_FALSE(s.BackupPath.empty());
    EXPECT_EQ(s.DataBorderColor, 0xC0C0C0u);
    EXPECT_EQ(s.InfoTextColor, 0x123456u);
    EXPECT_EQ(s.Font.Size, 10);
    EXPECT_TRUE(s.Font.Italic);
}

TEST_F(SettingsTest, WrittenSettingsReadBackIntoAnotherFactory) {
    factory_.ReadSettings();
    // Settings returns a mutable reference, so these edits go straight into the factory's settings
    // before WriteSettings stores them.
    CFactorySettings& s = factory_.Settings();
    s.SingleClick = true;
    s.CompressDatastore = false;
    s.BackupPath = "/backups/";
    s.DataBorderColor = 0x010203;
    s.DataTextColor = 0x0A0B0C;
    s.LinkBackgroundColor = kWindowText;
    s.Font = CFontDescription{"Comic Sans MS", 0x845346, 12, false, false, false, true};
    s.CheckSpelling = false;
    s.AnnualReportFlightPaths = true;
    s.Dictionary = "en_US";
    factory_.SetFileName("/home/teacher/Year 7.ods");
    factory_.WriteSettings();

    // ReadInteger yields a signed 32-bit value, so the expected colour is cast to that type before
    // comparing.
    EXPECT_EQ(platform_.settings.ReadInteger(key_, "LinkBackgroundColor"), static_cast<std::int32_t>(kWindowText));
    EXPECT_EQ(platform_.settings.ReadString(key_, "FileName"), "/home/teacher/Year 7.ods");
    // A full write stores 34 values under the key, so adding or dropping a stored setting changes
    // this count.
    EXPECT_EQ(platform_.settings.ValueCount(key_), 34);

    // The second factory reads the same fake settings, so it sees exactly what the first one
    // wrote.
    CTestFactory next;
    next.ReadSettings();
    const CFactorySettings& r = next.Settings();
    EXPECT_TRUE(r.SingleClick);
    EXPECT_FALSE(r.CheckSpelling);
    EXPECT_TRUE(r.AnnualReportFlightPaths);
    EXPECT_EQ(r.Dictionary, "en_US");
    EXPECT_FALSE(r.CompressDatastore);
    EXPECT_EQ(r.BackupPath, "/backups/");
    EXPECT_EQ(r.DataBorderColor, 0x010203u);
    EXPECT_EQ(r.DataTextColor, 0x0A0B0Cu);
    EXPECT_EQ(r.LinkBackgroundColor, kWindowText);
    EXPECT_EQ(r.Font.Name, "Comic Sans MS");
    EXPECT_EQ(r.Font.Color, 0x845346u);
    EXPECT_EQ(r.Font.Size, 12);
    EXPECT_TRUE(r.Font.StrikeOut);
    EXPECT_FALSE(r.Font.Bold);
    EXPECT_EQ(next.FileName(), "/home/teacher/Year 7.ods");
}

TEST_F(SettingsTest, TheFontSizeIsKeptWithinReadableSizes) {
    // Stored sizes are clamped to 6..72: 0 and -3 read as 6, 400 reads as 72, and both bounds pass
    // unchanged. The same factory is read on every pass, so each ReadSettings must overwrite the
    // previous size.
    for (const auto& [stored, read] : std::vector<std::pair<int, int>>{{0, 6}, {-3, 6}, {6, 6}, {72, 72}, {400, 72}}) {
        platform_.settings.WriteInteger(key_, "Size", stored);
        factory_.ReadSettings();
        EXPECT_EQ(factory_.Settings().Font.Size, read) << stored;
    }
}

TEST_F(SettingsTest, TheDefaultDataStorePathIsNeverStored) {
    factory_.ReadSettings();
    ASSERT_EQ(factory_.FileName(), CFactory::DefaultDataStorePath());
    // Writing while the file name is the default clears the factory's file name and stores an
    // empty FileName, so the next read derives the default again.
    factory_.WriteSettings();
    EXPECT_EQ(factory_.FileName(), "");
    EXPECT_EQ(platform_.settings.ReadString(key_, "FileName"), "");

    CTestFactory next;
    next.ReadSettings();
    EXPECT_EQ(next.FileName(), "/opt/vantaro/Default.ods");
}

}  // namespace
}  // namespace vantaro::test
