// The curriculum window: its statements page, its menus and Clone Levels.

#include <QImage>
#include <QMenu>
#include <QPushButton>

#include "controllers/selection/TFormSelectionControler.h"
#include "controllers/selection/TFrameSelectionGrid.h"
#include "domain/Curricula.h"
#include "domain/Periods.h"
#include "grid/markup/CellMarkup.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "windows/curriculum/TFormCurriculumData.h"
#include "windows/curriculum/TFrameCurriculumStatementListingGrid.h"

namespace vantaro::test {
namespace {

// Described sets the DESCRIPTION attribute and returns the same pointer, so an object can be
// created and labelled in one expression, as the member initialisers below do.
template <class T>
T* Described(T* object, const std::string& text) {
    object->SetAttributeValue("DESCRIPTION", text);
    return object;
}

// "Maths" with the attainments "Number" (levels 1 to 3, a statement under level 1) and
// "Shape"; "English" with "Reading" (eight levels, the last in the trash).
class CurriculumWindowTest : public ControllerTest {
protected:
    CurriculumWindowTest() {
        // This is set before any window opens; the trashed eighth Reading level is the deleted
        // object this fixture relies on it for.
        factory.SetDeletedCountsAsHidden(true);

        main.widget.setGeometry(40, 40, 800, 600);
        main.widget.show();
        for (int i = 1; i <= 3; ++i) Described(number->NewCurriculumLevel(), "Number " + std::to_string(i));
        // Level(number, 0) is "Number 1", so the one statement sits under the first Number level.
        statement = Described(Level(number, 0)->NewCurriculumStatement(), "Counts to ten");
        for (int i = 1; i <= 8; ++i) Described(reading->NewCurriculumLevel(), "Reading " + std::to_string(i));
        // Index 7 is the eighth level, "Reading 8"; once it is trashed, Reading keeps seven live
        // levels.
        factory.MoveToTrash(Level(reading, 7));
    }
    ~CurriculumWindowTest() override {
        // The QPointer is null once the window has been destroyed, so the check keeps a closed
        // window from being touched; closing without asking means pending changes raise no prompt
        // at teardown.
        if (window) window->CloseWithoutAsking();
    }
    static CCurriculumLevel* Level(CAttainment* attainment, int index) {
        // The whole CURRICULUM_LEVELS association is indexed, trashed entries included; at()
        // throws on an index past the end.
        return static_cast<CCurriculumLevel*>(attainment->AssociationItems("CURRICULUM_LEVELS").at(index));
    }
    static std::vector<std::string> LiveLevels(const CAttainment* attainment) {
        // Only levels not marked Deleted are kept, in association order, so a trashed level drops
        // out even while it is still in the association.
        std::vector<std::string> levels;
        for (const CStored* level : attainment->AssociationItems("CURRICULUM_LEVELS"))
            if (level->Status() != StoredStatus::Deleted) levels.push_back(level->DisplayText());
        return levels;
    }
    void OpenOn(const std::vector<CStored*>& objects) {
        window = TFormCurriculumData::Open(main, objects);
        // Open returns null for a list holding no curriculum, as the first test shows; the ASSERT
        // stops the test before show() would be called on null.
        ASSERT_NE(window, nullptr);
        window->show();
    }
    // Clone Levels on the target attainment; the chooser is answered with `choice` (none: Cancel).
    void Clone(CAttainment* target, CAttainment* choice) {
        // The handler is registered before the right-click so it is waiting when the chooser comes
        // up modally; with no choice it clicks Cancel, otherwise it presses the chosen
        // attainment's cell and then OK.
        WhenModal([&](QWidget&) {
            auto* chooser = ModalWindow<TFormSelectionControler>();
            ASSERT_NE(chooser, nullptr);
            if (!choice) return chooser->ButtonCancel().click();
            PressCell(chooser->Page(), CellTargeting(chooser->Page(), choice));
            chooser->ButtonOK().click();
        });
        TFrameGridAncestor& page = window->StatementsPage();
        // The right-click on the target's row makes that attainment the popup menu's target, so
        // Clone Levels acts on it.
        PressCell(page, CellTargeting(page, target), Qt::RightButton);
        EXPECT_TRUE(ChooseMenuEntry(window->PopupMenu(), QStringLiteral("Clone Levels...")));
    }

    FakeMain main;
    // These initialisers run in declaration order before the constructor body, so Number and
    // Reading already exist when the constructor adds their levels.
    CCurriculum* maths = Described(year->NewCurriculum(), "Maths");
    CAttainment* number = Described(maths->NewAttainment(), "Number");
    CAttainment* shape = Described(maths->NewAttainment(), "Shape");
    CCurriculum* english = Described(year->NewCurriculum(), "English");
    CAttainment* reading = Described(english->NewAttainment(), "Reading");
    CCurriculumStatement* statement = nullptr;
    QPointer<TFormCurriculumData> window;
};

TEST_F(CurriculumWindowTest, EachCurriculumIsListedUnderItsTitleWithoutWhatIsHidden) {
    factory.SetHiddenIDs(std::to_string(shape->ID()));
    // year is listed beside the two curricula; opening on year alone yields no window further
    // down.
    OpenOn({maths, english, year});
    EXPECT_EQ(window->Caption(), QStringLiteral("Curriculum"));
    EXPECT_EQ(window->FindAction("ACTIONFORMCLOSE")->text(), QStringLiteral("Curriculum"));
    const TFrameGridAncestor& page = window->StatementsPage();
    EXPECT_EQ(CellValue(page.Cell(0, 0), cell::kStyle), "TITLE");
    // CellTargeting returns y = -1 when no row shows the object, so the ASSERT guards the row
    // lookups that follow.
    const QPoint text = CellTargeting(page, statement);
    ASSERT_GE(text.y(), 0);
    EXPECT_EQ(CellValue(page.Cell(0, text.y()), cell::kLevel), "3");
    EXPECT_EQ(CellSource(page.Cell(0, text.y())), maths);
    EXPECT_EQ(CellTargeting(page, shape).y(), -1) << "a hidden attainment is not listed";
    EXPECT_GT(CellTargeting(page, english).y(), text.y()) << "English follows Maths under its own title";
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/curriculum-window.png")));

    // With no curriculum in the list, no window opens and a "Missing Curriculum" prompt is
    // recorded.
    EXPECT_EQ(TFormCurriculumData::Open(main, {year}), nullptr);
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Missing Curriculum");
}

TEST_F(CurriculumWindowTest, TheMenuOffersWhatTheTargetTakesAndRunsTheStatementsWizard) {
    OpenOn({maths});
    TFrameGridAncestor& page = window->StatementsPage();
    PressCell(page, CellTargeting(page, maths), Qt::RightButton);
    EXPECT_TRUE(window->FindAction("ACTIONNEWATTAINMENT")->isVisible());
    EXPECT_FALSE(window->PopupItemDelete()->isVisible()) << "a curriculum is not deleted from here";
    // The popup is hidden so the second right-click shows it afresh for the level's row.
    window->PopupMenu().hide();
    PressCell(page, CellTargeting(page, Level(number, 1)), Qt::RightButton);
    EXPECT_TRUE(window->FindAction("ACTIONNEWCURRICULUMSTATEMENT")->isVisible());
    EXPECT_TRUE(ChooseMenuEntry(window->PopupMenu(), QStringLiteral("Build Statements Wizard...")));
    EXPECT_EQ(main.wizards, (std::vector<std::string>{"BUILD_STATEMENTS"}));
}

TEST_F(CurriculumWindowTest, CloneLevelsReplacesTheLevelsThroughTheTrashOnlyForAnotherAttainment) {
    OpenOn({maths, english});
    const std::vector<std::string> before = LiveLevels(number);
    // These three attempts must all leave Number unchanged: Cancel, choosing Number itself, and
    // then No to the question for Reading.
    Clone(number, nullptr);
    Clone(number, number);
    platform.prompts.answer = false;
    Clone(number, reading);
    EXPECT_EQ(LiveLevels(number), before) << "Cancel, the same attainment, or No to the question: no change";
    EXPECT_EQ(platform.prompts.prompts.size(), 1u) << "the question comes only for another attainment";

    platform.prompts.answer = true;
    // With Yes, Number's levels are replaced by copies of Reading's seven live levels.
    Clone(number, reading);
    EXPECT_EQ(LiveLevels(number), (std::vector<std::string>{"Reading 1", "Reading 2", "Reading 3", "Reading 4",
                                                            "Reading 5", "Reading 6", "Reading 7"}))
        << "the trashed eighth level stays behind";
    // Level reads the association unfiltered, trashed levels included; the level at index 3 must
    // hold no statements after the clone.
    EXPECT_EQ(Level(number, 3)->AssociationCount("CURRICULUM_STATEMENTS"), 0);
    // The four items in the trash are Reading 8 and the three old Number levels.
    EXPECT_EQ(factory.Trash().Count(), 4) << "the three old levels can be restored";
    // The statement's PARENT is the old "Number 1" level; restoring that level from the trash must
    // bring the statement back as well.
    factory.RestoreFromTrash(statement->GetRelation("PARENT"));
    EXPECT_NE(statement->Status(), StoredStatus::Deleted) << "with their statements";
}

}  // namespace
}  // namespace vantaro::test
