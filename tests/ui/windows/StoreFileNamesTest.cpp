// The names a year is saved under and the files File > Open and Append are given: a year saved
// under any name opens again, and a file that is not opened is answered with the reason.

#include <sys/stat.h>

#include <algorithm>

#include "domain/People.h"
#include "support/TempDir.h"
#include "ui/windows/MainWindowFixture.h"

namespace vantaro::test {
namespace {

// Each test starts with one pupil, Ann, so a year that was opened again, or one left loaded, shows
// as exactly one pupil.
class StoreFileNamesTest : public MainWindowFixture {
protected:
    StoreFileNamesTest() { Year().NewPupil()->SetAttributeValue("FIRST_NAME", "Ann"); }

    // The captions of every prompt the fake platform recorded, in the order they were asked.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& prompt : platform.prompts.prompts) captions.push_back(prompt.caption);
        return captions;
    }
    std::size_t Pupils() { return Year().AssociationItems("PUPILS").size(); }
};

TEST_F(StoreFileNamesTest, AYearSavedUnderAnyNameOpensAgain) {
    const struct {
        const char* typed;
        const char* saved;
    } names[] = {{"YEAR.ODS", "YEAR.ODS"}, {"Year7.2024", "Year7.2024.ods"}};
    for (const auto& name : names) {
        SCOPED_TRACE(name.typed);
        dialogs.save = QString::fromStdString(Path(name.typed));
        ASSERT_TRUE(main->ActionFileSaveAsExecute());
        EXPECT_EQ(factory.FileName(), Path(name.saved));

        factory.NewDataStore(false);
        main->ActionFileDisplayFactoryExecute();
        // Cleared so the check below counts only the prompts raised by this open.
        platform.prompts.prompts.clear();
        platform.prompts.answer = false;  // no saving of the empty year first
        dialogs.open = QString::fromStdString(Path(name.saved));
        main->RunAction(main->FindAction("ACTIONFILEOPEN"));
        const std::vector<std::string> captions = Captions();
        EXPECT_EQ(std::count(captions.begin(), captions.end(), "Open Error"), 0);
        EXPECT_EQ(factory.FileName(), Path(name.saved));
        EXPECT_EQ(Pupils(), 1u);
    }

    // Kept so the check at the end can show that the declined save left the file untouched.
    const std::string before = ReadFileBytes(Path("Year7.2024.ods"));
    Year().NewPupil();
    dialogs.save = QString::fromStdString(Path("Year7.2024"));
    // The answer is still false from the loop above, so the prompt to replace the existing
    // "Year7.2024.ods" is answered No.
    EXPECT_FALSE(main->ActionFileSaveAsExecute()) << "No to replacing the file the name was completed to";
    EXPECT_EQ(Captions().back(), "Replace File");
    EXPECT_EQ(ReadFileBytes(Path("Year7.2024.ods")), before);
}

TEST_F(StoreFileNamesTest, AFileThatIsNotOpenedIsAnsweredWithWhyAndTheYearStays) {
    // Four kinds of wrong file: a file without the .ods ending, a folder and a named pipe that
    // both carry .ods names, and "Gone.ods", which is never created.
    WriteFileBytes(Path("report.pdf"), "%PDF-1.4");
    std::filesystem::create_directory(Path("Folder.ods"));
    ASSERT_EQ(::mkfifo(Path("Pipe.ods").c_str(), 0600), 0);
    const struct {
        const char* command;
        const char* file;
        const char* caption;
        const char* reason;
    } cases[] = {{"ACTIONFILEOPEN", "report.pdf", "Open Error", "\".ods\""},
                 {"ACTIONFILEOPEN", "Gone.ods", "Open Error", "no such file"},
                 {"ACTIONFILEOPEN", "Folder.ods", "Open Error", "it is a folder"},
                 {"ACTIONFILEOPEN", "Pipe.ods", "Open Error", "not a file"},
                 {"ACTIONFILEAPPEND", "report.pdf", "Append Error", "\".ods\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.file);
        // Cleared for each case, so back() is the prompt raised by this case alone.
        platform.prompts.prompts.clear();
        platform.prompts.answer = false;  // no saving first
        dialogs.open = QString::fromStdString(Path(c.file));
        main->RunAction(main->FindAction(c.command));
        ASSERT_EQ(Captions().back(), c.caption);
        EXPECT_NE(platform.prompts.prompts.back().text.find(Path(c.file)), std::string::npos);
        // Each answer must name both the file given and the reason it was not opened.
        EXPECT_NE(platform.prompts.prompts.back().text.find(c.reason), std::string::npos);
        EXPECT_EQ(Pupils(), 1u) << "the loaded year stays";
    }
}

}  // namespace
}  // namespace vantaro::test
