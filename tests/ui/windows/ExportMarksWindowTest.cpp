// File > Export Marks... from the main window: the file is offered beside the store under the
// year's name, written in the format its name asks for, and a name typed without one takes the
// workbook's; the store itself does not change.

#include "domain/Assessments.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/Subjects.h"
#include "export/MarksExport.h"
#include "routines/SystemFiles.h"
#include "ui/windows/MainWindowFixture.h"

namespace vantaro::test {
namespace {

// Each test starts from a year with one subject named Maths and one pupil with an assessment for
// it, saved as "Year 7.ods" in the test folder. Because the store is saved here, the later
// HasChanges check sees only what the export itself changed, and the folder holds no xlsx or csv
// file yet.
class ExportMarksWindowTest : public MainWindowFixture {
protected:
    ExportMarksWindowTest() {
        CSubject* maths = Year().NewSubject();
        maths->SetAttributeValue("DESCRIPTION", "Maths");
        CPupil* pupil = Year().NewPupil();
        pupil->SetAttributeValue("FIRST_NAME", "Zo\xEB");
        pupil->SetAttributeValue("LAST_NAME", "Ash");
        // This gives the export a row that ties Maths to the pupil, which is what the CSV checks
        // below look for.
        AssessmentFor(*maths, pupil, true);
        factory.Save(Path("Year 7.ods"));
    }
    // The save dialog is scripted with the chosen name, and the export action runs as the menu
    // would run it. The return value is the name the dialog was offered, not the file that was
    // written. The cancel test passes an empty QString.
    std::string Exported(const QString& chosen) {
        dialogs.save = chosen;
        main->RunAction(main->FindAction("ACTIONEXPORTMARKS"));
        return dialogs.initialName.toStdString();
    }
};

TEST_F(ExportMarksWindowTest, TheChosenFileIsWrittenInItsFormatAndTheStoreIsOnlyRead) {
    const std::string offered = Exported(QString::fromStdString(Path("Marks.csv")));
    // The offered extension follows the writer that is available: .xlsx when CanWriteXlsx() is
    // true, .csv otherwise.
    EXPECT_EQ(offered, Path(CanWriteXlsx() ? "New Year Marks.xlsx" : "New Year Marks.csv"))
        << "beside the store, named after the year";
    // Up to 1 << 20 bytes (1,048,576) are read, which is far more than this one-row file needs. An
    // empty optional means the file could not be read.
    const std::optional<std::string> csv = sys::ReadStart(Path("Marks.csv"), 1 << 20);
    ASSERT_TRUE(csv);
    // The header columns must appear in exactly this order, end with CRLF, and follow a fixed
    // leading byte sequence.
    EXPECT_TRUE(csv->starts_with("\xEF\xBB\xBF" "Subject,Set,Pupil ID,Name,Form,Date of Birth,Column,Value\r\n"));
    EXPECT_NE(csv->find("Maths"), std::string::npos);
    EXPECT_NE(csv->find("Zo\xC3\xAB" " Ash"), std::string::npos) << "every letter, in UTF-8";
    EXPECT_FALSE(factory.HasChanges());

    // Everything below needs the workbook writer.
    if (!CanWriteXlsx()) return;
    Exported(QString::fromStdString(Path("Department")));
    const std::optional<std::string> workbook = sys::ReadStart(Path("Department.xlsx"), 1 << 20);
    ASSERT_TRUE(workbook) << "a name without an extension takes the workbook's";
    // An xlsx workbook is a zip archive, so its bytes start with the zip signature "PK".
    EXPECT_TRUE(workbook->starts_with("PK"));
    EXPECT_TRUE(platform.prompts.prompts.empty());
}

TEST_F(ExportMarksWindowTest, CancellingTheDialogWritesNothing) {
    Exported(QString());
    // A count of 1 shows that the dialog was shown and answered, not skipped.
    EXPECT_EQ(dialogs.saves, 1);
    std::size_t files = 0;
    // Each bool adds 0 or 1. The fixture only ever saved an .ods file, so any exported file would
    // make the count nonzero.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        files += entry.path().extension() == ".xlsx" || entry.path().extension() == ".csv";
    EXPECT_EQ(files, 0u);
}

}  // namespace
}  // namespace vantaro::test
