// A teacher's round through the main window: pupils chosen for a subject, a set made and filled,
// a note written and an absence recorded and changed, each through its own window; then the year
// saved and opened again with all of it there.

#include <QImage>
#include <QMenu>

#include "e2e/WindowDriving.h"
#include "controllers/property/TFormPropertyControler.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "controllers/selection/TFrameSelectionGrid.h"
#include "domain/Assessments.h"
#include "domain/Lookups.h"
#include "domain/PupilRecords.h"
#include "domain/Subjects.h"
#include "grid/CellEditor.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "ui/windows/MainWindowFixture.h"
#include "windows/assessment/TFramePupilNotes.h"
#include "windows/notes/TFormAbsencesControler.h"
#include "windows/notes/TFormNotesControler.h"
#include "windows/notes/TFrameAbsenceGrid.h"
#include "windows/sets/TFormPupilSelection.h"
#include "windows/sets/TFormSetManager.h"
#include "windows/sets/TFrameSetManagerGrid.h"

namespace vantaro::test {
namespace {

// The constructor takes the year's first subject as the one under test and adds two pupils, Ann in
// Year 1 and Ben in Year 2, both surnamed Lee. It relies on the year already holding a subject and
// forms with those descriptions.
class PupilRecordsTest : public MainWindowFixture {
protected:
    PupilRecordsTest() {

        maths = static_cast<CSubject*>(Year().AssociationItems("SUBJECTS").front());
        for (const auto& [name, form] : {std::pair{"Ann", "Year 1"}, {"Ben", "Year 2"}}) {
            CPupil* pupil = Year().NewPupil();
            pupil->SetAttributeValue("FIRST_NAME", name);
            pupil->SetAttributeValue("LAST_NAME", "Lee");
            pupil->SetRelation("FORM", Named("FORMS", form));
        }
    }

    // Linear search that returns the first item whose DESCRIPTION matches, or null.
    CStored* Named(const char* association, const std::string& description) {
        for (CStored* item : Year().AssociationItems(association))
            if (item->GetAttributeValue("DESCRIPTION") == description) return item;
        return nullptr;
    }
    // Both pupils share the surname Lee, so the first name alone identifies them. The search runs
    // again on each call, so it stays valid after the store is reopened.
    CPupil* Pupil(const std::string& name) {
        for (CStored* pupil : Year().AssociationItems("PUPILS"))
            if (pupil->GetAttributeValue("FIRST_NAME") == name) return static_cast<CPupil*>(pupil);
        return nullptr;
    }
    // Shows the view before returning it, so its page is the current one when callers read or
    // press its cells.
    TFrameGridAncestor& Organiser(int index) {
        main->ShowView(index);
        return *main->Views()[index];
    }
    // Opens the context menu of the cell and chooses the entry.
    void ChooseFromMenu(TFrameGridAncestor& page, QPoint cell, const char* caption, TFormControlerAncestor& window) {
        PressCell(page, cell, Qt::RightButton);
        EXPECT_TRUE(ChooseMenuEntry(window.PopupMenu(), QString::fromLatin1(caption))) << caption;
    }
    // Queues the callback with a zero timer. It must therefore be armed before the call that opens
    // a modal window: that call blocks in the modal's own event loop, and the callback runs from
    // inside it. A failed ASSERT there leaves only the callback, not the test.
    static void WhenModal(std::function<void(QWidget&)> user) {
        QTimer::singleShot(0, [user = std::move(user)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no window runs modally";
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            user(*modal);
        });
    }
    // Column 1 of the pupil's row on the reports organiser. Judging by the expectations below, it
    // reads "authorised/unauthorised", for example "1/None".
    std::string AbsenceCellText(const std::string& name) {
        TFrameGridAncestor& reports = Organiser(2);
        const QPoint cell = CellOf(reports, Pupil(name));
        return CellDisplayText(reports.Cell(1, cell.y()));
    }

    // Reassigned after the year is reopened, because the pointer taken here belongs to the store
    // that is replaced.
    CSubject* maths = nullptr;
};

TEST_F(PupilRecordsTest, ChosenPupilsSetsNotesAndAbsencesSurviveSaveAndOpen) {
    // Both pupils chosen for the subject in the pupil selection window.
    TFrameGridAncestor& assessments = Organiser(1);
    // Armed first; the context-menu choice at the end of this block is what opens the chooser.
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormPupilSelection>();
        ASSERT_NE(chooser, nullptr);
        for (const char* name : {"Ann", "Ben"}) PressCell(chooser->Page(), CellOf(chooser->Page(), Pupil(name)));
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    ChooseFromMenu(assessments, CellOf(assessments, maths), "Select Pupils...", *main);
    ASSERT_NE(AssessmentFor(*maths, Pupil("Ann"), false), nullptr);
    ASSERT_NE(AssessmentFor(*maths, Pupil("Ben"), false), nullptr);

    // A set made in the set manager, and Ann put in it.
    const int sets = maths->AssociationCount("SETS");
    // The count is taken before the new set is made, so the new set is found at index sets.
    WhenModal([&](QWidget&) {
        auto* manager = ModalWindow<TFormSetManager>();
        ASSERT_NE(manager, nullptr);
        TFrameGridAncestor& page = manager->SetsPage();
        // A nested arm for the property window that New Set opens inside the set manager; OK
        // accepts it as it stands.
        WhenModal([&](QWidget&) {
            auto* properties = ModalWindow<TFormPropertyControler>();
            ASSERT_NE(properties, nullptr);
            QTest::mouseClick(&properties->ButtonCloseOK(), Qt::LeftButton);
        });
        ChooseFromMenu(page, CellOf(page, maths), "New Set...", *manager);
        EXPECT_EQ(maths->AssociationCount("SETS"), sets + 1);
        // Activating the cell where Ann's assessment row meets the new set's column puts her in
        // that set.
        Activate(page, CellOf(page, AssessmentFor(*maths, Pupil("Ann"), false), maths->AssociationItem("SETS", sets)));
        manager->ButtonClose().click();
    });
    ChooseFromMenu(assessments, CellOf(assessments, maths), "Sets...", *main);

    // A note written for Ann from the organiser's notes column.
    WhenModal([&](QWidget&) {
        auto* notes = ModalWindow<TFormNotesControler>();
        ASSERT_NE(notes, nullptr);
        TFrameGridAncestor& page = notes->PupilNotesPage();
        Activate(page, CellOf(page, Pupil("Ann")));
        // Activating Ann's row is expected to create exactly one note.
        ASSERT_EQ(Pupil("Ann")->AssociationCount("NOTES"), 1);
        // The cell one row below the note's own cell is the one that takes the note's text.
        PressCell(page, CellOf(page, Pupil("Ann")->AssociationItem("NOTES", 0)) + QPoint(0, 1));
        ASSERT_TRUE(page.IsEditing());
        QTest::keyClicks(&page.Editor(), QStringLiteral("Reads well"));
        // The screenshot is written to the build folder; a failed write only fails this
        // expectation.
        EXPECT_TRUE(notes->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/notes-window-pupil.png")));
        notes->ButtonClose().click();
    });
    // Activating the cell next to Ann's name opens the notes window armed above.
    Activate(Organiser(1), CellOf(Organiser(1), Pupil("Ann")) + QPoint(1, 0));
    EXPECT_EQ(CellDisplayText(Organiser(1).Cell(1, CellOf(Organiser(1), Pupil("Ann")).y())), "1");

    // An absence of one day, authorised and then not; the report organiser's totals follow.
    const auto swapAbsence = [&] {
        // On each call the absences window is armed and then opened from the reports organiser.
        // The branch runs only on the first call, when Ann has no absence yet; after that, only
        // the absence's own cell is activated.
        WhenModal([&](QWidget&) {
            auto* absences = ModalWindow<TFormAbsencesControler>();
            ASSERT_NE(absences, nullptr);
            TFrameGridAncestor& page = absences->AbsencesPage();
            if (Pupil("Ann")->AssociationCount("ABSENCES") == 0) {
                Activate(page, {3, 1});
                ASSERT_EQ(Pupil("Ann")->AssociationCount("ABSENCES"), 1);
                CStored* absence = Pupil("Ann")->AssociationItem("ABSENCES", 0);
                WhenModal([&](QWidget&) {
                    auto* chooser = ModalWindow<TFormSelectionControler>();
                    ASSERT_NE(chooser, nullptr);
                    // CellShowing finds the chooser cell whose text is "One Day".
                    PressCell(chooser->Page(), CellShowing(chooser->Page(), "One Day"));
                    QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
                });
                Activate(page, CellOf(page, absence) + QPoint(2, 0));
            }
            Activate(page, CellOf(page, Pupil("Ann")->AssociationItem("ABSENCES", 0)));
            absences->ButtonClose().click();
        });
        TFrameGridAncestor& reports = Organiser(2);
        Activate(reports, CellOf(reports, Pupil("Ann")) + QPoint(1, 0));
    };
    swapAbsence();  // made, and authorised
    EXPECT_EQ(AbsenceCellText("Ann"), "1/None");
    swapAbsence();  // made unauthorised
    EXPECT_EQ(AbsenceCellText("Ann"), "None/1");

    dialogs.save = QString::fromStdString(Path("records.ods"));
    ASSERT_TRUE(main->ActionFileSaveAsExecute());
    // The year is replaced by an empty store before the open, so everything checked afterwards
    // must come from the saved file.
    factory.NewDataStore(false);
    main->ActionFileDisplayFactoryExecute();
    dialogs.open = dialogs.save;
    // Answers No to any question the open asks first.
    platform.prompts.answer = false;
    main->ActionFileOpenExecute();
    ASSERT_NE(factory.Year(), nullptr);

    // Looked up again in the reopened year.
    maths = static_cast<CSubject*>(Year().AssociationItems("SUBJECTS").front());
    const CStored* annsMaths = AssessmentFor(*maths, Pupil("Ann"), false);
    ASSERT_NE(annsMaths, nullptr);
    EXPECT_NE(AssessmentFor(*maths, Pupil("Ben"), false), nullptr);
    ASSERT_EQ(maths->AssociationCount("SETS"), sets + 1);
    EXPECT_EQ(annsMaths->GetRelation("SET"), maths->AssociationItem("SETS", sets));
    ASSERT_EQ(Pupil("Ann")->AssociationCount("NOTES"), 1);
    EXPECT_EQ(Pupil("Ann")->AssociationItem("NOTES", 0)->GetAttributeValue("DESCRIPTION"), "Reads well");
    EXPECT_EQ(AbsenceCellText("Ann"), "None/1");
    // Ben never had an absence, so both of his totals read None.
    EXPECT_EQ(AbsenceCellText("Ben"), "None/None");
}

}  // namespace
}  // namespace vantaro::test
