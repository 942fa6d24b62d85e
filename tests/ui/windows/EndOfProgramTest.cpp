// The end of the program and the failures around it, driven as a teacher (or the session ending)
// would: whatever is answered, and whatever goes wrong, the work stays in the program until it
// is saved or the teacher says to leave it.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <new>
#include <system_error>

#include "controllers/messages/TFormDateSelector.h"
#include "controllers/property/TFormPropertyControler.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/People.h"
#include "ui/windows/MainWindowFixture.h"
#include "ui/windows/TestDataWindows.h"

namespace vantaro::test {
namespace {

class EndOfProgramTest : public MainWindowFixture {
protected:
    EndOfProgramTest() { pupil->SetAttributeValue("FIRST_NAME", "Ann"); }

    int Count(const char* caption) const {
        return static_cast<int>(std::count_if(platform.prompts.prompts.begin(), platform.prompts.prompts.end(),
                                              [&](const auto& prompt) { return prompt.caption == caption; }));
    }
    bool AnnIsThere() { return StoredRef(pupil).IsAlive() && pupil->GetAttributeText("FIRST_NAME") == "Ann"; }

    CPupil* pupil = Year().NewPupil();
};

// Exit from one of two data windows, and then no save: every window stays open on the unsaved
// work. The only question is "Save Before Exit".
TEST_F(EndOfProgramTest, ExitFromADataWindowWithoutASaveKeepsEveryWindowAndTheWork) {
    auto* first = new ListWindow(*main, {pupil});
    auto* second = new ListWindow(*main, {pupil});
    first->show();
    second->show();
    const struct {
        const char* way;
        bool cancel;
        std::string saveAs;
    } ways[] = {{"Cancel to Save Before Exit", true, ""},
                {"Yes, then the save dialog cancelled", false, ""},
                {"Yes, then a save that fails", false, Path("no such folder/Year.ods")}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        platform.prompts.prompts.clear();
        platform.prompts.answer = true;
        platform.prompts.cancel = way.cancel;
        dialogs.save = QString::fromStdString(way.saveAs);
        first->RunAction(first->FindAction("ACTIONFORMEXIT"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Count("Exit Application"), 0);
        EXPECT_EQ(Count("Save Before Exit"), 1);
        ASSERT_EQ(main->DataWindows().size(), 2u);
        EXPECT_TRUE(first->isVisible());
        EXPECT_TRUE(second->isVisible());
        EXPECT_TRUE(AnnIsThere());
        EXPECT_TRUE(factory.HasChanges());
    }
}

// An error of any kind while the program opens its file or saves at the end is told, and the
// program goes on with a year.
TEST_F(EndOfProgramTest, AnyErrorOpeningAtStartOrSavingAtTheEndIsToldAndTheProgramGoesOn) {
    dialogs.save = QString::fromStdString(Path("Year.ods"));
    ASSERT_TRUE(main->ActionFileSaveAsExecute());
    pupil->SetAttributeValue("LAST_NAME", "Hale");

    platform.prompts.prompts.clear();
    FailingProgress outOfFiles([] { throw std::system_error(EMFILE, std::generic_category(), "too many open files"); });
    {
        const ScopedPlatform failing = platform.With(outOfFiles);
        main->close();  // Yes to "Save Before Exit"
    }
    EXPECT_EQ(Count("Save Error"), 1);
    EXPECT_TRUE(main->isVisible()) << "the end is cancelled by the failed save";
    EXPECT_EQ(pupil->GetAttributeText("LAST_NAME"), "Hale");

    platform.prompts.prompts.clear();
    FailingProgress outOfMemory([] { throw std::bad_alloc(); });
    {
        const ScopedPlatform failing = platform.With(outOfMemory);
        main->ActionFileOpenDefaultExecute();  // what the start does with a file named on the command line
    }
    ASSERT_EQ(Count("Open Error"), 1);
    EXPECT_NE(platform.prompts.prompts[0].text.find(Path("Year.ods")), std::string::npos);
    EXPECT_NE(factory.Year(), nullptr);

    // File > Open and Append: the same, and the loaded year stays with its work.
    ASSERT_NE(factory.Year(), nullptr);
    CPupil* zoe = factory.Year()->NewPupil();
    const StoredRef zoeRef(zoe);
    dialogs.open = QString::fromStdString(Path("Year.ods"));
    platform.prompts.answer = false;  // no saving first
    {
        const ScopedPlatform failing = platform.With(outOfMemory);
        main->RunAction(main->FindAction("ACTIONFILEOPEN"));
        main->RunAction(main->FindAction("ACTIONFILEAPPEND"));
    }
    EXPECT_EQ(Count("Open Error"), 2);
    EXPECT_EQ(Count("Append Error"), 1);
    EXPECT_TRUE(zoeRef.IsAlive()) << "the loaded year stays";
}

enum class ModalKind { Chooser, Properties, DateSelector };

void PrintTo(ModalKind kind, std::ostream* out) { *out << static_cast<int>(kind); }

class EndRequestTest : public EndOfProgramTest, public ::testing::WithParamInterface<ModalKind> {};

// The session ends (SIGTERM, SIGINT) while a chooser, a property window or a date selector runs
// over a data window: the modal window closes as its close button would, then the data window and
// the program, each window freed once.
TEST_P(EndRequestTest, WhileAWindowRunsModallyOverADataWindowClosesEveryWindowOnce) {
    std::string cell;
    switch (GetParam()) {
        case ModalKind::Chooser: cell = LinkCell(pupil, {.action = "ActionChooseGender", .target = pupil}); break;
        case ModalKind::Properties: cell = LinkCell(pupil, {.action = "ActionTargetProperties", .target = pupil}); break;
        case ModalKind::DateSelector:
            cell = ParameterDataCell(pupil, "DATE_OF_BIRTH", {.action = "ActionChooseDate", .target = pupil});
            break;
    }
    QPointer<CellsWindow> window = new CellsWindow(*main, {cell});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    platform.prompts.answer = false;  // no saving at the end
    QPointer<QWidget> modal;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget();
        opened = qobject_cast<TFormSelectionControler*>(modal) || qobject_cast<TFormPropertyControler*>(modal) ||
                 qobject_cast<TFormDateSelector*>(modal);
        ASSERT_TRUE(opened);
        main->EndOnRequest();
    });
    QTest::mouseDClick(window->page->Grid().viewport(), Qt::LeftButton, {}, window->page->Grid().CellRect(0, 0).center());
    EXPECT_TRUE(opened) << "the cell opened its window";
    EXPECT_TRUE(modal.isNull()) << "made for this use, and gone with it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isVisible() && main->DataWindows().empty(); }));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(Count("Save Before Exit"), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, EndRequestTest,
                         ::testing::Values(ModalKind::Chooser, ModalKind::Properties, ModalKind::DateSelector),
                         [](const ::testing::TestParamInfo<ModalKind>& info) {
                             switch (info.param) {
                                 case ModalKind::Chooser: return "Chooser";
                                 case ModalKind::Properties: return "PropertyWindow";
                                 case ModalKind::DateSelector: return "DateSelector";
                             }
                             return "Unknown";
                         });

}  // namespace
}  // namespace vantaro::test
