#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QImage>

#include "app/ProgramRun.h"
#include "app/TFormStartup.h"
#include "domain/CRovanFactory.h"
#include "domain/Periods.h"
#include "routines/SystemFiles.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "windows/FileDialogs.h"
#include "windows/main/TFormMain.h"

namespace vantaro::test {
namespace {

// Answers the file dialogs with a prepared name and counts them.
class ScriptedFileDialogs final : public FileDialogs {
public:
    QString ChooseFileToOpen(QWidget*, const QString&) override {
        ++opens;
        return answer;
    }
    QStringList ChooseFilesToOpen(QWidget*, const QString&) override {
        ++opens;
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    }
    QString ChooseFileToSave(QWidget*, const QString&, const QString& initialName) override {
        ++saves;
        lastInitialName = initialName;
        return answer;
    }
    QString answer;
    QString lastInitialName;
    int opens = 0;
    int saves = 0;
};

class ProgramRunTest : public ::testing::Test {
protected:
    ProgramRun::Services Services() { return {&settings_, &dialogs_, &prompts_, {}}; }

    // A seeded store saved packed, as the program writes it with its default settings.
    void WritePackedStore(const std::filesystem::path& path) {
        CRovanFactory factory;
        CFactory::SetMainFactory(&factory);
        MemorySettingsStore defaults;
        const ScopedPlatform platform({nullptr, nullptr, &prompts_, nullptr, nullptr, &defaults});
        factory.ReadSettings();
        factory.NewDataStore(true);
        factory.Save(path.string());
        CFactory::SetMainFactory(nullptr);
    }

    static QStringList Arguments(const std::filesystem::path& path) {
        return {QStringLiteral("vantaro"), QString::fromStdString(path.string())};
    }

    const std::string factoryKey_ = "\\Software\\Corvale\\Vantaro\\Factory\\";
    TempDir folder_;
    MemorySettingsStore settings_;
    ScriptedFileDialogs dialogs_;
    RecordingPrompts prompts_;
};

// Without any font Qt draws boxes silently, so the screenshots would mean nothing.
TEST(UiEnvironment, HasAFont) { EXPECT_FALSE(QFontDatabase::families().isEmpty()); }

TEST_F(ProgramRunTest, WithoutArgumentsStartsAnEmptyYearWithoutFileName) {
    settings_.WriteString(factoryKey_, "FileName", "/somewhere/Last.ods");
    {
        ProgramRun run(Services());
        run.Start({QStringLiteral("vantaro")});
        EXPECT_EQ(run.MainFactory().Objects().Count(), 1);
        ASSERT_NE(run.MainFactory().Year(), nullptr);
        EXPECT_TRUE(run.MainFactory().FileName().empty());
        EXPECT_TRUE(run.FormMain().isVisible());
        EXPECT_FALSE(run.FormStartup().isVisible());
        EXPECT_EQ(run.FormMain().windowTitle(), QStringLiteral("Untitled[*] - Vantaro"));
        EXPECT_FALSE(QApplication::windowIcon().isNull()) << "the program's own icon";
        EXPECT_EQ(run.FormMain().VersionPanelText(), QStringLiteral("Version 1.12 (Build 1)"));
        EXPECT_EQ(run.FormMain().FileNamePanelText(), QString());
        EXPECT_EQ(run.FormMain().YearText(), QStringLiteral("<New Year>"));
        EXPECT_TRUE(run.FormMain().grab().toImage().save(
            QStringLiteral(VANTARO_BINARY_DIR "/TFormMain.png")));
        run.Shutdown();
    }
    EXPECT_EQ(settings_.ReadString(factoryKey_, "FileName"), "");
    EXPECT_TRUE(prompts_.prompts.empty());
}

TEST_F(ProgramRunTest, OpensThePackedStoreNamedOnTheCommandLine) {
    // A name outside ASCII reaches the same file it was given as; the extension counts in any case.
    for (const char* name : {"Ann\u00e9e 7.ods", "YEAR 7.ODS"}) {
        SCOPED_TRACE(name);
        const auto path = folder_ / name;
        WritePackedStore(path);

        ProgramRun run(Services());
        run.Start(Arguments(path) << QStringLiteral("ignored.ods"));
        EXPECT_EQ(run.MainFactory().FileName(), path.string());
        EXPECT_EQ(run.FormMain().FileNamePanelText(), QString::fromStdString(path.string()));
        EXPECT_GT(run.MainFactory().Objects().Count(), 400);
        EXPECT_FALSE(run.MainFactory().HasStatus(StoredStatus::New));
        EXPECT_FALSE(run.FormStartup().isVisible());
        EXPECT_TRUE(prompts_.prompts.empty());
    }
}

// Each file that is not opened is answered with a message naming it.
TEST_F(ProgramRunTest, AStoreThatCannotBeOpenedGivesANewStoreAndIsLeftAlone) {
    const auto packed = folder_ / "Packed.ods";
    WritePackedStore(packed);
    const auto notAStore = folder_ / "report.pdf";
    std::filesystem::copy_file(packed, notAStore);
    const auto corrupt = folder_ / "Corrupt.ods";
    std::string bytes = ReadFileBytes(packed);
    bytes[bytes.size() / 2] ^= 0x55;
    WriteFileBytes(corrupt, bytes);

    for (const std::filesystem::path& path : {notAStore, corrupt, folder_ / "Missing.ods"}) {
        SCOPED_TRACE(path.string());
        prompts_.prompts.clear();
        const std::string before = std::filesystem::exists(path) ? ReadFileBytes(path) : std::string();
        {
            ProgramRun run(Services());
            run.Start(Arguments(path));
            EXPECT_TRUE(run.MainFactory().FileName().empty());
            ASSERT_NE(run.MainFactory().Year(), nullptr);
            EXPECT_GT(run.MainFactory().Objects().Count(), 400) << "a new seeded store";
            ASSERT_EQ(prompts_.prompts.size(), 1u);
            EXPECT_NE(prompts_.prompts[0].text.find(path.string()), std::string::npos);
        }
        if (!before.empty()) {
            EXPECT_EQ(ReadFileBytes(path), before);
        }
    }
}

TEST_F(ProgramRunTest, ASettingChangedDuringARunIsKeptOnlyByANormalEnd) {
    {
        ProgramRun run(Services());
        run.Start({QStringLiteral("vantaro")});
        EXPECT_FALSE(run.MainFactory().Settings().AnnualReportFlightPaths);
        run.MainFactory().Settings().AnnualReportFlightPaths = true;
        EXPECT_NE(settings_.ReadInteger(factoryKey_, "AnnualReportFlightPaths"), 1) << "written only at the end";
        run.Shutdown();
    }
    ProgramRun next(Services());
    EXPECT_TRUE(next.MainFactory().Settings().AnnualReportFlightPaths);
}

TEST_F(ProgramRunTest, ExitOnANeverSavedStoreOffersToSaveThroughTheSaveDialog) {
    ProgramRun run(Services());
    run.Start({QStringLiteral("vantaro")});
    run.MainFactory().Year()->SetAttributeValue("SCHOOL_NAME", "Hillside");
    dialogs_.answer = QString::fromStdString((folder_ / "Saved.ods").string());
    run.FormMain().Action(QStringLiteral("ActionFileExit"))->trigger();

    ASSERT_EQ(prompts_.prompts.size(), 1u) << "one question";
    EXPECT_EQ(prompts_.prompts[0].caption, "Save Before Exit");
    EXPECT_EQ(dialogs_.saves, 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "Saved.ods"));
    EXPECT_FALSE(run.FormMain().isVisible());
}

}  // namespace
}  // namespace vantaro::test

namespace vantaro::test {
namespace {

// A run that ends without its normal end (killed, the power gone) leaves its changes in the
// journal; the next run on the store offers them back, and No sets them aside.
class RecoveryTest : public ProgramRunTest {
protected:
    // A run on the store that renames the year through its property line and then stops dead.
    void RunAndStop(const std::filesystem::path& store, const std::string& schoolName) {
        ProgramRun run(Services());
        run.Start(Arguments(store));
        {
            const CStepScope typing(run.MainFactory(), "Typing");
            run.MainFactory().Year()->SetAttributeValue("SCHOOL_NAME", schoolName);
        }
        ASSERT_TRUE(std::filesystem::exists(folder_.path() / ".Year.ods.journal"));
    }  // no Shutdown after a save question: the journal stays
};

// After a crash, the teacher's own lock (this user, this machine and boot, its process gone) is
// taken back without a question: the first question is the offer of her unsaved work.
TEST_F(RecoveryTest, AfterACrashTheOwnLockIsTakenBackAndTheWorkOfferedFirst) {
    const std::filesystem::path store = folder_.path() / "Year.ods";
    WritePackedStore(store);
    RunAndStop(store, "Hillside");
    const sys::RunIdentity& self = sys::ThisRun();
    std::ofstream(folder_.path() / ".Year.ods.lock")
        << "USER=" << self.user << "\nHOST=" << self.host << "\nMACHINE=" << self.machine << "\nBOOT=" << self.boot
        << "\nRUN=killed\nPID=99999999\nSTARTED=1\nSINCE=46000.5\nINTERVAL=30\nSIGN=3\n";
    prompts_.prompts.clear();
    prompts_.answers = {true};
    ProgramRun run(Services());
    run.Start(Arguments(store));
    ASSERT_FALSE(prompts_.prompts.empty());
    EXPECT_EQ(prompts_.prompts.front().caption, "Unsaved Changes Found");
    EXPECT_FALSE(run.MainFactory().ReadOnly());
    EXPECT_EQ(run.MainFactory().Year()->GetAttributeValue("SCHOOL_NAME"), "Hillside");
    run.Shutdown();
}

// A journal that cannot be made (a folder in its place) is told at the first change, typed or not,
// as soon as the program is idle.
TEST_F(RecoveryTest, AJournalThatCannotBeWrittenIsToldAtTheFirstChange) {
    const std::filesystem::path store = folder_.path() / "Year.ods";
    WritePackedStore(store);
    std::filesystem::create_directory(folder_.path() / ".Year.ods.journal");
    ProgramRun run(Services());
    run.Start(Arguments(store));
    prompts_.prompts.clear();
    {
        const CStepScope typing(run.MainFactory(), "Typing");
        run.MainFactory().Year()->SetAttributeValue("SCHOOL_NAME", "Hillside");
    }
    QApplication::processEvents();
    ASSERT_EQ(prompts_.prompts.size(), 1u);
    EXPECT_EQ(prompts_.prompts[0].caption, "Changes Not Journaled");
    run.Shutdown();
}

TEST_F(RecoveryTest, TheNextRunOffersTheUnsavedChangesBack) {
    const std::filesystem::path store = folder_.path() / "Year.ods";
    WritePackedStore(store);
    RunAndStop(store, "Hillside");
    prompts_.prompts.clear();
    prompts_.answers = {true};
    {
        ProgramRun run(Services());
        run.Start(Arguments(store));
        ASSERT_FALSE(prompts_.prompts.empty());
        EXPECT_EQ(prompts_.prompts.back().caption, "Unsaved Changes Found");
        EXPECT_EQ(prompts_.prompts.back().text.rfind("1 change to \"Year.ods\" made on ", 0), 0u)
            << prompts_.prompts.back().text;
        EXPECT_EQ(run.MainFactory().Year()->GetAttributeValue("SCHOOL_NAME"), "Hillside");
        EXPECT_TRUE(run.MainFactory().HasChanges()) << "recovered, not saved";
        run.FormMain().RunAction(run.FormMain().FindAction("ACTIONEDITUNDO"));
        EXPECT_EQ(run.MainFactory().Year()->GetAttributeValue("SCHOOL_NAME"), "") << "the recovered change undoes";
    }  // stops dead again: the journal holds the recovered change and its undo

    prompts_.answers = {false};
    {
        ProgramRun run(Services());
        run.Start(Arguments(store));
        EXPECT_EQ(prompts_.prompts.back().caption, "Unsaved Changes Found");
        EXPECT_EQ(run.MainFactory().Year()->GetAttributeValue("SCHOOL_NAME"), "");
        EXPECT_FALSE(std::filesystem::exists(folder_.path() / ".Year.ods.journal"));
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            setAside = setAside || entry.path().filename().string().find("unsaved changes set aside") != std::string::npos;
        EXPECT_TRUE(setAside) << "No keeps the journal, renamed";
        run.Shutdown();
    }
}

}  // namespace
}  // namespace vantaro::test

namespace vantaro::test {
namespace {

// A store open in another copy of the program (its lock held by a live process) opens read-only
// after asking: Save is off, Save As keeps the work under another name.
TEST_F(ProgramRunTest, AStoreInUseElsewhereOpensReadOnly) {
    const std::filesystem::path store = folder_.path() / "Year.ods";
    WritePackedStore(store);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::ofstream(folder_.path() / ".Year.ods.lock") << "USER=anna\nHOST=" << host << "\nPID=" << ::getppid()
                                                      << "\nSINCE=46000.5\n";
    prompts_.answers = {true};
    ProgramRun run(Services());
    run.Start(Arguments(store));
    ASSERT_FALSE(prompts_.prompts.empty());
    EXPECT_EQ(prompts_.prompts.front().caption, "Store In Use");
    EXPECT_TRUE(run.MainFactory().ReadOnly());
    EXPECT_TRUE(run.FormMain().FileNamePanelText().endsWith(QStringLiteral("(read-only)")));
    EXPECT_EQ(run.FormMain().windowTitle(), QStringLiteral("Year.ods[*] (Read-Only) - Vantaro"));
    EXPECT_FALSE(run.FormMain().FindAction("ACTIONFILESAVE")->isEnabled());

    run.MainFactory().Year()->SetAttributeValue("SCHOOL_NAME", "Mine");
    dialogs_.answer = QString::fromStdString((folder_.path() / "Mine.ods").string());
    EXPECT_TRUE(run.FormMain().ActionFileSaveAsExecute());
    EXPECT_FALSE(run.MainFactory().ReadOnly());
    EXPECT_TRUE(run.FormMain().FindAction("ACTIONFILESAVE")->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / ".Mine.ods.lock"));
    run.Shutdown();
}

// As in every desktop program the title names the file and marks unsaved changes, so two copies
// are told apart; a main window closed maximised comes back maximised.
TEST_F(ProgramRunTest, TheTitleNamesTheFileAndMarksChangesAndTheWindowComesBackMaximised) {
    const std::filesystem::path store = folder_.path() / "Year 7.ods";
    WritePackedStore(store);
    {
        ProgramRun run(Services());
        run.Start(Arguments(store));
        TFormMain& main = run.FormMain();
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Year 7.ods[*] - Vantaro"));
        EXPECT_FALSE(main.isWindowModified());
        run.MainFactory().Year()->SetAttributeValue("SCHOOL_NAME", "Hill School");
        main.RunAction(main.FindAction("ACTIONVIEWREFRESH"));
        EXPECT_TRUE(main.isWindowModified()) << "shown as \"Year 7.ods* - Vantaro\"";
        main.showMaximized();
        QApplication::processEvents();
        ASSERT_TRUE(main.isMaximized());
        prompts_.answers = {false};  // no save
        run.Shutdown();
    }
    ProgramRun again(Services());
    again.Start(Arguments(store));
    EXPECT_TRUE(again.FormMain().isMaximized());
    again.Shutdown();
}

// Exit from a read-only copy with changes says they would be lost, and Yes saves them under a
// new name offered beside the file in use.
TEST_F(ProgramRunTest, ExitFromAReadOnlyCopyOffersSaveAsUnderANewName) {
    const std::filesystem::path store = folder_.path() / "Year.ods";
    WritePackedStore(store);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::ofstream(folder_.path() / ".Year.ods.lock") << "USER=anna\nHOST=" << host << "\nPID=" << ::getppid()
                                                      << "\nSINCE=46000.5\n";
    prompts_.answers = {true};
    ProgramRun run(Services());
    run.Start(Arguments(store));
    ASSERT_TRUE(run.MainFactory().ReadOnly());
    run.MainFactory().Year()->SetAttributeValue("SCHOOL_NAME", "Mine");
    const std::filesystem::path copy = folder_.path() / "Year (copy).ods";
    dialogs_.answer = QString::fromStdString(copy.string());
    prompts_.prompts.clear();
    prompts_.answers = {true};
    run.FormMain().RunAction(run.FormMain().FindAction("ACTIONFILEEXIT"));
    ASSERT_FALSE(prompts_.prompts.empty());
    EXPECT_EQ(prompts_.prompts.front().caption, "Save Before Exit");
    EXPECT_NE(prompts_.prompts.front().text.find("read-only"), std::string::npos);
    EXPECT_NE(prompts_.prompts.front().text.find("lost"), std::string::npos);
    EXPECT_EQ(dialogs_.saves, 1);
    EXPECT_EQ(dialogs_.lastInitialName.toStdString(), copy.string()) << "a new name, not the file in use";
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_FALSE(run.FormMain().isVisible()) << "saved, the program ends";
    run.Shutdown();
}

}  // namespace
}  // namespace vantaro::test
