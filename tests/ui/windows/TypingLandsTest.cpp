// Where typing goes: every window opens with the cursor in its first field to type in, and keys
// that no field takes start editing the page rather than vanish.

#include <QMenu>

#include "domain/PupilRecords.h"
#include "factory/CChangeJournal.h"
#include "grid/CellEditor.h"
#include "grid/EditorDraftKeeper.h"
#include "support/TempDir.h"
#include "ui/plan/PlanWindowTestSupport.h"
#include "ui/windows/MainWindowFixture.h"
#include "windows/plan/TFormPlanData.h"
#include "windows/report/TFormReportData.h"
#include "windows/report/TFrameInformation.h"
#include "windows/report/TFrameReportGrid.h"

namespace vantaro::test {
namespace {

// Types as a keyboard does: into whatever has the focus (the active window when nothing has).
void TypeIntoFocus(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(focus, nullptr) << "no window takes the keys";
        QTest::keyClick(focus, c.toLatin1());
    }
}

void PressKey(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(focus, nullptr) << "no window takes the keys";
    QTest::keyClick(focus, key);
}

class TypingInDataWindowsTest : public ControllerTest {
protected:
    TypingInDataWindowsTest() {
        factory.SetDeletedCountsAsHidden(true);
        main.widget.setGeometry(40, 40, 1000, 640);
        main.widget.show();
    }
    ~TypingInDataWindowsTest() override {
        if (window) window->CloseWithoutAsking();
    }
    template <class Window>
    Window& Show(Window* opened) {
        window = opened;
        EXPECT_NE(opened, nullptr);
        opened->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
        QApplication::processEvents();
        return *opened;
    }
    CPupil* Anna() { return static_cast<CPupil*>(plans.Anna()->GetRelation("PUPIL")); }

    FakeMain main;
    PlanFixture plans{*year};
    QPointer<TFormDataControler> window;
};

// The plan opens with the cursor in its first objective, not on its title.
TEST_F(TypingInDataWindowsTest, APlanWindowOpensWithTheCursorInTheFirstObjective) {
    Show(TFormPlanData::Open(main, {plans.lesson}));
    TypeIntoFocus(QStringLiteral("Count to ten"));
    PressKey(Qt::Key_Tab);
    const CStored* objective = plans.lesson->AssociationItems("OBJECTIVES").front();
    EXPECT_EQ(objective->GetAttributeValue("DESCRIPTION"), "Count to ten");
}

// The cursor waiting in a field takes no key from the window: with nothing typed there, Ctrl+Z
// takes back the window's last step.
TEST_F(TypingInDataWindowsTest, UndoTakesBackTheLastStepWhileTheCursorWaitsInAField) {
    factory.EnableHistory(true);
    Show(TFormPlanData::Open(main, {plans.lesson}));
    TypeIntoFocus(QStringLiteral("Count"));
    PressKey(Qt::Key_Tab);
    const CStored* objective = plans.lesson->AssociationItems("OBJECTIVES").front();
    ASSERT_EQ(objective->GetAttributeValue("DESCRIPTION"), "Count");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(objective->GetAttributeValue("DESCRIPTION"), "") << "the typing is taken back";
}

// Text left in the open editor reaches the change journal after a pause in typing, so a crash
// does not take it.
TEST_F(TypingInDataWindowsTest, TextLeftInTheEditorSurvivesACrash) {
    TempDir folder;
    const std::string store = (folder.path() / "Year.ods").string();
    factory.EnableHistory(true);
    factory.EnableJournal((folder.path() / "unsaved").string());
    factory.Save(store);
    const std::int32_t lessonID = plans.lesson->ID();
    Show(TFormPlanData::Open(main, {plans.lesson}));
    TypeIntoFocus(QStringLiteral("Count to ten"));
    const CStored* objective = plans.lesson->AssociationItems("OBJECTIVES").front();
    ASSERT_EQ(objective->GetAttributeValue("DESCRIPTION"), "") << "still in the editor";
    QTest::qWait(EditorDraftKeeper::kPauseMs + 300);

    const auto recovered = [&] {
        CRovanFactory run;
        run.EnableHistory(true);
        run.EnableJournal((folder.path() / "unsaved").string());
        run.Open(store);
        const std::vector<CJournalFound> found = run.FindJournalsOfStore();
        if (found.empty()) return std::string("no journal");
        run.RecoverJournal(found.front());
        const CStored* lesson = run.FindObject(lessonID);
        const std::string text = lesson ? lesson->AssociationItems("OBJECTIVES").front()->GetAttributeValue("DESCRIPTION") : "";
        run.DiscardJournal();
        return text;
    };
    EXPECT_EQ(recovered(), "Count to ten");
}

// Keys typed while the information panel has the cursor go into the report being written,
// after its text.
TEST_F(TypingInDataWindowsTest, TypingWhereNoTextIsGoesIntoTheReport) {
    plans.Anna()->SetAttributeValue("SUBJECT_REPORT", "Works hard. ");
    auto& report = Show(TFormReportData::Open(main, {Anna()}));
    TFrameGridAncestor& panel = report.Information().CurrentFrame();
    QTest::mouseClick(panel.Grid().viewport(), Qt::LeftButton, {}, panel.Grid().CellRect(0, 0).center());
    ASSERT_EQ(QApplication::focusWidget(), &panel.Grid());
    TypeIntoFocus(QStringLiteral("Reads well."));
    report.ReportGrid().EndEdit();
    EXPECT_EQ(plans.Anna()->GetAttributeValue("SUBJECT_REPORT"), "Works hard. Reads well.");
}

class TypingInMainWindowTest : public MainWindowFixture {};

// New Term opens with the cursor in the name: the name typed, Enter to end it and Enter for OK
// make a named term.
TEST_F(TypingInMainWindowTest, NewTermTakesTheNameTypedAndEnter) {
    TFrameGridAncestor& planning = *main->Views()[kPlanningView];
    const int terms = Year().AssociationCount("TERMS");
    QTimer::singleShot(0, [] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ChooseMenuEntry(*menu, QStringLiteral("New Term..."));
    });
    bool named = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            QWidget* properties = QApplication::activeModalWidget();
            ASSERT_NE(properties, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(properties));
            QApplication::processEvents();
            // A window left open is closed after a while, so a failing test cannot hang.
            QTimer::singleShot(3000, properties, [properties] { properties->close(); });
            TypeIntoFocus(QStringLiteral("Autumn"));
            PressKey(Qt::Key_Return);  // ends the typing
            PressKey(Qt::Key_Return);  // presses OK
            named = !static_cast<TFormControlerAncestor*>(properties)->IsRunningModal();
        });
    });
    PressCell(planning, {0, 0}, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_TRUE(named) << "Enter pressed OK";
    ASSERT_EQ(Year().AssociationCount("TERMS"), terms + 1);
    EXPECT_EQ(Year().AssociationItems("TERMS").back()->GetAttributeValue("DESCRIPTION"), "Autumn");
}

}  // namespace
}  // namespace vantaro::test
