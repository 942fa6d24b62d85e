// The pupil selection window in both modes, driven as a teacher would.

#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "controllers/selection/TFrameSelectionGrid.h"
#include "domain/Assessments.h"
#include "domain/Lookups.h"
#include "domain/Subjects.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "windows/sets/TFormPupilSelection.h"

namespace vantaro::test {
namespace {

// Forms "Year 1", "Year 10B" and "Year 11" (hidden), a pupil in each and one without a form, all
// assessed in Maths.
class PupilSelectionTest : public ControllerTest {
protected:
    PupilSelectionTest() {
        // Set before the forms and pupils are made, so the hiding below applies to them.
        factory.SetDeletedCountsAsHidden(true);
        maths->SetAttributeValue("DESCRIPTION", "Maths");
        for (const char* name : {"Year 1", "Year 10B", "Year 11"}) {
            CForm* form = year->NewForm();
            form->SetAttributeValue("DESCRIPTION", name);
            forms.push_back(form);
        }
        // AssessmentFor with true gives each pupil a Maths assessment; Assessed below looks it up
        // with false and tests for null.
        for (const char* name : {"Ann", "Ben", "Cat", "Dan"}) {
            CPupil* pupil = year->NewPupil();
            pupil->SetAttributeValue("FIRST_NAME", name);
            pupil->SetAttributeValue("LAST_NAME", name);
            pupils.push_back(pupil);
            AssessmentFor(*maths, pupil, true);
        }
        // Dan, pupils[3], gets no form and so lands in the column of pupils without one.
        pupils[0]->SetRelation("FORM", forms[0]);
        pupils[1]->SetRelation("FORM", forms[1]);
        pupils[2]->SetRelation("FORM", forms[2]);
        // Only Year 11's ID is hidden, so Cat, its one pupil, should not be offered.
        factory.SetHiddenIDs(std::to_string(forms[2]->ID()));
    }
    // The columns of the chooser's page that list the pupil.
    static std::vector<QPoint> CellsOf(const TFrameGridAncestor& page, const CStored* pupil) {
        // Scans every cell and collects each (column, row) whose target is the pupil; the list is
        // empty when the pupil is not on the page, so callers that take front() rely on the pupil
        // being offered.
        std::vector<QPoint> cells;
        for (int row = 0; row < page.Grid().RowCount(); ++row)
            for (int column = 0; column < page.Grid().ColumnCount(); ++column)
                if (CellTarget(page.Cell(column, row)) == pupil) cells.emplace_back(column, row);
        return cells;
    }
    // False looks the assessment up without creating one, so a null result means the pupil is not
    // assessed.
    bool Assessed(CPupil* pupil) { return AssessmentFor(*maths, pupil, false) != nullptr; }

    CSubject* maths = year->NewSubject();
    std::vector<CForm*> forms;
    std::vector<CPupil*> pupils;
};

// From the keyboard, as in every chooser: Space ticks or unticks the pupil under the cursor,
// Enter presses OK.
TEST_F(PupilSelectionTest, SpaceTogglesAndEnterConfirms) {
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormPupilSelection>();
        ASSERT_NE(chooser, nullptr);
        TFrameGridAncestor& page = chooser->Page();
        // Ann appears in one cell only, so front() is her tick box.
        const QPoint ann = CellsOf(page, pupils[0]).front();
        page.Grid().SelectCell(ann.x(), ann.y());
        // The grid takes focus so that the keys below reach it through the focus widget.
        page.Grid().setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // unticks Ann
        // Three presses from ticked end unticked: ticked, unticked, ticked, unticked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // ticks her again
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // unticks her
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // SelectPupils runs the chooser modally, with the handler above driving it; it returns true
    // when the chooser closes through OK.
    EXPECT_TRUE(TFormPupilSelection(&window).SelectPupils(*maths, &window)) << "Enter is OK";
    EXPECT_FALSE(Assessed(pupils[0]));
    EXPECT_TRUE(Assessed(pupils[1]));
}

TEST_F(PupilSelectionTest, EachShownFormIsAColumnAndOnlyOfferedPupilsChange) {
    bool shown = false;
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormPupilSelection>();
        ASSERT_NE(chooser, nullptr);
        shown = true;
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Pupil Selector"));
        TFrameGridAncestor& page = chooser->Page();
        // Year 11 is hidden, so three forms exist but only two of them get a column, after the
        // column of pupils without a form.
        EXPECT_EQ(page.Grid().ColumnCount(), 3) << "no form, Year 1, Year 10B";
        EXPECT_EQ(CellDisplayText(page.Cell(1, 0)), "Year 1");
        EXPECT_EQ(CellDisplayText(page.Cell(2, 0)), "Year 10B") << "a form's name as it is written";
        EXPECT_EQ(CellsOf(page, pupils[3]).front().x(), 0) << "the pupils without a form come first";
        ASSERT_EQ(CellsOf(page, pupils[0]).size(), 1u) << "Year 1 does not also collect Year 10B";
        EXPECT_TRUE(CellsOf(page, pupils[2]).empty()) << "a hidden form's pupil is not offered";
        PressCell(page, CellsOf(page, pupils[0]).front());  // untick Ann
        // The picture is written to the build folder; the test fails if it cannot be saved.
        EXPECT_TRUE(chooser->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/pupil-selection.png")));
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    // Only Ann was unticked, so Ben and Dan keep their assessments below.
    EXPECT_TRUE(TFormPupilSelection(&window).SelectPupils(*maths, &window));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Assessed(pupils[0]));
    EXPECT_TRUE(Assessed(pupils[1]));
    EXPECT_TRUE(Assessed(pupils[3]));
    // Clearing the hidden IDs makes Cat visible again, so the check below sees whether her
    // assessment survived the choice.
    factory.SetHiddenIDs("");
    EXPECT_TRUE(Assessed(pupils[2])) << "the hidden form's pupil keeps the assessment";
}

// Unticking pupils whose assessments hold work asks first, saying how many lose it: No keeps the
// window open on the choice; Yes puts the assessments in the trash, from where they come back.
// Select All ticks the column of the current cell, by the button or the cell menu; Select None
// unticks it; the other columns keep their ticks.
TEST_F(PupilSelectionTest, SelectAllAndSelectNoneActOnTheCurrentFormsColumn) {
    // Eve starts in Year 1 without a Maths assessment, so only Select All can give her one.
    CPupil* eve = year->NewPupil();
    eve->SetAttributeValue("FIRST_NAME", "Eve");
    eve->SetRelation("FORM", forms[0]);
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormPupilSelection>();
        ASSERT_NE(chooser, nullptr);
        TFrameGridAncestor& page = chooser->Page();
        // Pressing the heading makes Year 1's column the current one before Select All is clicked.
        PressCell(page, {1, 0});  // the heading of Year 1
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("ButtonSelectAll")), Qt::LeftButton);
        std::vector<std::string> entries;
        // Queued before the right-click, so it runs once the cell menu is open; it records the
        // visible entries, separators left out, and then chooses Select None.
        QTimer::singleShot(0, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* entry : menu->actions())
                if (entry->isVisible() && !entry->isSeparator()) entries.push_back(ReadCaption(*entry).toStdString());
            ChooseMenuEntry(*menu, QStringLiteral("Select None"));
        });
        // Right-clicking Dan makes the column of pupils without a form current and opens the cell
        // menu.
        PressCell(page, CellsOf(page, pupils[3]).front(), Qt::RightButton);  // Dan, without a form
        EXPECT_EQ(entries.back(), "Select None");
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    EXPECT_TRUE(TFormPupilSelection(&window).SelectPupils(*maths, &window));
    EXPECT_TRUE(Assessed(pupils[0]));
    EXPECT_TRUE(Assessed(eve)) << "Select All on Year 1";
    EXPECT_TRUE(Assessed(pupils[1])) << "Year 10B keeps its ticks";
    EXPECT_FALSE(Assessed(pupils[3])) << "Select None on the pupils without a form";
}

TEST_F(PupilSelectionTest, UntickingPupilsWithWorkAsksFirstAndTheirAssessmentsGoToTheTrash) {
    CAssessment* ann = AssessmentFor(*maths, pupils[0], false);
    // Ann's assessment holds a report and Ben's a note; Dan's holds nothing.
    ann->SetAttributeValue("SUBJECT_REPORT", "Ann works hard.");
    AssessmentFor(*maths, pupils[1], false)->NewNote(nullptr);
    bool stayedOpen = false;
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormPupilSelection>();
        ASSERT_NE(chooser, nullptr);
        for (CPupil* pupil : {pupils[0], pupils[1], pupils[3]}) PressCell(chooser->Page(), CellsOf(chooser->Page(), pupil).front());
        // The first confirmation is answered No.
        platform.prompts.answers = {false};
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
        // True only if the chooser is still running and Ann still has her assessment after the No.
        stayedOpen = chooser->IsRunningModal() && Assessed(pupils[0]);
        // The second press of OK asks again, and this time the answer is Yes.
        platform.prompts.answers = {true};
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    EXPECT_TRUE(TFormPupilSelection().SelectPupils(*maths, &window));
    EXPECT_TRUE(stayedOpen) << "No leaves the choice open and the year as it was";
    // One prompt per press of OK; the second one is read below.
    ASSERT_EQ(platform.prompts.prompts.size(), 2u);
    EXPECT_EQ(platform.prompts.prompts[1].caption, "Remove Pupils");
    // rfind with a start of 0 returns 0 only when the text begins with the sentence.
    EXPECT_EQ(platform.prompts.prompts[1].text.rfind("2 pupils lose their reports, notes or targets in Maths.", 0), 0u)
        << "Ben's note and Ann's report; Dan's empty assessment loses nothing";
    EXPECT_FALSE(Assessed(pupils[0]));
    EXPECT_FALSE(Assessed(pupils[3]));
    // Ann's assessment is found in the trash by its ID rather than being gone.
    ASSERT_NE(factory.Trash().Find(ann->ID()), nullptr);
    factory.RestoreFromTrash(ann);
    // Restoring brings back the same object, reachable again through the pupil and with its report
    // intact.
    EXPECT_EQ(AssessmentFor(*maths, pupils[0], false), ann);
    EXPECT_EQ(ann->GetAttributeValue("SUBJECT_REPORT"), "Ann works hard.");
}

TEST_F(PupilSelectionTest, CloningWaitsForASubjectAndCopiesOnlyLiveAssessments) {
    CSubject* art = year->NewSubject();
    art->SetAttributeValue("DESCRIPTION", "Art");
    // Ann has a live Art assessment; Ben's goes to the trash at once, and Dan never has one.
    AssessmentFor(*art, pupils[0], true);
    factory.MoveToTrash(AssessmentFor(*art, pupils[1], true));
    WhenModal([&](QWidget&) {
        auto* chooser = ModalWindow<TFormPupilSelection>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_FALSE(chooser->ButtonOK().isEnabled()) << "nothing to copy yet";
        // Art is offered as a cell on the chooser's page, so CellsOf finds it as it finds pupils.
        PressCell(chooser->Page(), CellsOf(chooser->Page(), art).front());
        EXPECT_TRUE(chooser->ButtonOK().isEnabled());
        EXPECT_TRUE(chooser->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/pupil-cloning.png")));
        QTest::mouseClick(&chooser->ButtonOK(), Qt::LeftButton);
    });
    // Maths takes Art's live selection: Ann keeps hers, while Ben and Dan lose their Maths
    // assessments.
    EXPECT_TRUE(TFormPupilSelection(&window).ClonePupilSelection(*maths, &window));
    EXPECT_TRUE(Assessed(pupils[0]));
    EXPECT_FALSE(Assessed(pupils[1])) << "Art's assessment of Ben is in the trash";
    EXPECT_FALSE(Assessed(pupils[3]));

    // The second run is closed through Cancel, and ClonePupilSelection reports false.
    WhenModal([&](QWidget&) { QTest::mouseClick(&ModalWindow<TFormPupilSelection>()->ButtonCancel(), Qt::LeftButton); });
    EXPECT_FALSE(TFormPupilSelection(&window).ClonePupilSelection(*maths, &window));
    EXPECT_TRUE(Assessed(pupils[0])) << "Cancel changes nothing";
}

}  // namespace
}  // namespace vantaro::test
