// The main window driven as a teacher would: its views and cells, the file commands and their
// questions, the data window list, and the end of the program.

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "controllers/data/TFormDataControler.h"
#include "domain/CRovanFactory.h"
#include "domain/Lookups.h"
#include "domain/PeriodBuilding.h"
#include "domain/Periods.h"
#include "domain/Plans.h"
#include "domain/Subjects.h"
#include "e2e/WindowDriving.h"
#include "grid/CellEditor.h"
#include "grid/LocalPath.h"
#include "grid/markup/CellMarkup.h"
#include "routines/Words.h"
#include "support/TempDir.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "ui/windows/MainWindowFixture.h"
#include "ui/windows/TestDataWindows.h"
#include "windows/assessment/TFrameAssessmentNoteEditor.h"
#include "windows/assessment/TFramePupilNotes.h"
#include "windows/main/TFormMain.h"
#include "windows/notes/TFormNotesControler.h"
#include "windows/store/TFormFilterControler.h"
#include "windows/store/TFormObjectMapControler.h"
#include "windows/store/TFormTrashCanControler.h"
#include "windows/store/TFrameObjectMapGrid.h"
#include "windows/store/TFrameTrashCanGrid.h"

namespace vantaro::test {
namespace {

// The maker for Plans windows is replaced so that each request to open plans is recorded in opened
// before a ListWindow is built. Tests read opened to see which plans were opened, how many times,
// and in what order.
class MainWindowTest : public MainWindowFixture {
protected:
    MainWindowTest() {
        main->SetDataWindowMaker(DataWindowKind::Plans, [this](TFormMain& owner, const std::vector<CStored*>& objects) {
            opened.push_back(objects);
            return new ListWindow(owner, objects);
        });
    }

    // View 0 is the planning organiser, the view the main window shows first.
    TFrameGridAncestor& Planning() { return *main->Views()[0]; }
    // Presses a cell of the current view as the mouse would.
    void Press(TFrameGridAncestor& view, int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        // The cell is scrolled into view first, so that its rectangle lies inside the viewport
        // where the click lands.
        view.Grid().ScrollIntoView(column, row);
        const QPoint at = view.Grid().CellRect(column, row).center();
        QTest::mouseClick(view.Grid().viewport(), button, {}, at);
    }
    // A week of days and one subject taught in it: the planning organiser's lesson cells.
    CSubject* PrepareLessons() {
        // The start and end span five days, so the first week ends up with five day rows. The
        // range test relies on this when it selects first to first + 4.
        CTerm* term = Year().NewTerm();
        term->SetAttributeValue("START_DATE", "20070903");
        term->SetAttributeValue("END_DATE", "20070907");
        BuildWeeks(*term);
        for (CStored* week : term->AssociationItems("WEEKS")) BuildDays(*static_cast<CWeek*>(week), Year());
        // This relies on the seeded year already holding a subject. front() on an empty list would
        // be undefined.
        auto* subject = static_cast<CSubject*>(Year().AssociationItems("SUBJECTS").front());
        // The views are rebuilt so that the new weeks and days appear as rows.
        main->RefreshAfterChange();
        return subject;
    }
    // The search scans columns from 1 for one whose row-2 cell targets the subject. In that
    // column, it returns the first row from 3 whose column-0 cell targets a CDay. If no column
    // matches, it returns {-1, -1}.
    std::pair<int, int> LessonCell(const CSubject* subject) {
        TFrameGridAncestor& page = Planning();
        for (int column = 1; column < page.Grid().ColumnCount(); ++column) {
            if (CellTarget(page.Cell(column, 2)) != subject) continue;
            for (int row = 3; row < page.Grid().RowCount(); ++row)
                if (IsA(CellTarget(page.Cell(0, row)), "CDay")) return {column, row};
        }
        return {-1, -1};
    }
    // A null object counts as "not of the class".
    static bool IsA(const CStored* object, const char* cls) { return object && object->ClassName() == cls; }

    std::vector<std::vector<CStored*>> opened;
};

// View index 4 is the pupil list, the same index the later tests use for the pupils page.
TEST_F(MainWindowTest, TheViewsAreSwitchedByTheirActionsAndOnlyOneIsTicked) {
    EXPECT_EQ(main->CurrentViewIndex(), 0) << "the planning organiser first";
    main->RunAction(main->FindAction("ACTIONVIEWPUPILS"));
    EXPECT_EQ(main->CurrentViewIndex(), 4);
    // Each checked action adds 1. Exactly one of the six view actions may be checked.
    int ticked = 0;
    for (const char* name : {"ACTIONVIEWPLANNINGOVERVIEW", "ACTIONVIEWASSESSMENTOVERVIEW", "ACTIONVIEWREPORTOVERVIEW",
                             "ACTIONVIEWCURRICULUMOVERVIEW", "ACTIONVIEWPUPILS", "ACTIONVIEWAPTITUDES"})
        ticked += main->FindAction(name)->isChecked();
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(main->VersionPanelText().toStdString(), "Version 1.12 (Build 1)");
}

TEST_F(MainWindowTest, ALessonIsCreatedFromItsEmptyCellAndOpenedInAPlanWindow) {
    // The first pass uses double clicks and the second uses single clicks. The first pass tidies
    // up after itself, so the second starts again from an empty lesson cell.
    for (const bool singleClick : {false, true}) {
        SCOPED_TRACE(singleClick ? "single clicks" : "double clicks");
        // This setting decides whether one click is enough to activate a cell.
        factory.Settings().SingleClick = singleClick;
        CSubject* subject = PrepareLessons();
        const auto [column, row] = LessonCell(subject);
        ASSERT_GE(column, 0);
        const auto click = [&] {
            Planning().Grid().ScrollIntoView(column, row);
            const QPoint at = Planning().Grid().CellRect(column, row).center();
            if (singleClick) QTest::mouseClick(Planning().Grid().viewport(), Qt::LeftButton, {}, at);
            else QTest::mouseDClick(Planning().Grid().viewport(), Qt::LeftButton, {}, at);
        };
        // The first activation of an empty lesson cell asks "Create New Plan". Once the fake
        // platform answers, the cell carries the open-plan action.
        click();
        EXPECT_EQ(platform.prompts.prompts.back().caption, "Create New Plan");
        ASSERT_EQ(CellValue(Planning().Cell(column, row), cell::kAction), "ACTIONOPENLESSONPLAN");
        // The second activation runs that action, which goes through the recording maker from the
        // fixture.
        click();
        // Only after the double-click pass, the plan window is closed and its deferred deletion is
        // flushed. The term is trashed and the trash is emptied. PrepareLessons then builds a
        // fresh term whose lesson cell has no plan yet.
        if (!singleClick) {
            ASSERT_EQ(opened.size(), 1u);
            opened.clear();
            main->DataWindows()[0]->CloseWithoutAsking();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Year().AssociationItems("TERMS").front()->GetFactory()->MoveToTrash(Year().AssociationItems("TERMS").front());
            factory.EmptyTrash();
        }
    }
    // The double-click pass cleared opened, so the one entry here comes from the single-click
    // pass.
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(main->DataWindows().size(), 1u);
    EXPECT_FALSE(main->isVisible()) << "the plan window takes the main window's place";
    // This action closes the plan window and brings the main window back. Posted deletions are
    // flushed so that the window list is checked after deleteLater has taken effect.
    main->DataWindows()[0]->RunAction(main->DataWindows()[0]->FindAction("ACTIONFORMSHOWMAINPLANNING"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->DataWindows().empty());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTest, ARangeOpensEachPlanOnceInColumnOrder) {
    CSubject* subject = PrepareLessons();
    std::vector<CStored*> plans;
    // One plan is made per day of the first week, in day order. This is the order the opened list
    // must match.
    for (CStored* day : Year().AssociationItems("TERMS").front()->AssociationItems("WEEKS").front()->AssociationItems("DAYS"))
        plans.push_back(LessonPlanFor(*subject, static_cast<CDay*>(day), true));
    main->RefreshAfterChange();
    const auto [column, first] = LessonCell(subject);
    // The range runs from the day headings in column 0 to the lesson column, over five day rows.
    // The action must skip the heading cells and list each plan once, so opened[0] must equal the
    // five plans in column order.
    Planning().Grid().SelectCell(0, first);
    Planning().Grid().SelectCell(column, first + 4, true);
    // This gives the open-plans action the cell it was invoked from.
    main->SetCellContext(Planning().Cell(column, first));
    main->RunAction(main->FindAction("ACTIONOPENPLANS"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], plans) << "the day headings are not plans; each plan once";
}

TEST_F(MainWindowTest, SaveAsSuggestsANameAndSaveOpenRoundTrips) {
    // The tutor's name holds a hyphen and a byte outside ASCII. The suggestion turns "Price-Jones"
    // into "Price Jones" and keeps every other letter and its case.
    Year().SetAttributeValue("TUTOR_NAME", "Mrs Zo\xEB Price-Jones");
    dialogs.save = QString::fromStdString(Path("Year 7.ods"));
    ASSERT_TRUE(main->ActionFileSaveAsExecute());
    EXPECT_EQ(dialogs.initialName, QString::fromLatin1(FileNameWords(Year().DisplayText()) + " Mrs Zo\xEB Price Jones"))
        << "the tutor's name keeps its accented letters and its case";
    // The panel shows the full path of the saved file.
    EXPECT_EQ(main->FileNamePanelText().toStdString(), Path("Year 7.ods"));
    Year().NewPupil()->SetAttributeValue("FIRST_NAME", "Ann");
    // The store now has a file name, so Save writes to it without a dialog and dialogs.saves stays
    // at 1.
    ASSERT_TRUE(main->ActionFileSaveExecute());
    EXPECT_EQ(dialogs.saves, 1) << "Save with a file name asks for none";

    // The store is replaced and the views are refreshed on it. The file opened next must then
    // bring back the one pupil added before the save.
    factory.NewDataStore(false);
    main->ActionFileDisplayFactoryExecute();
    dialogs.open = QString::fromStdString(Path("Year 7.ods"));
    platform.prompts.answer = false;  // no saving of the empty year first
    main->ActionFileOpenExecute();
    ASSERT_NE(factory.Year(), nullptr);
    EXPECT_EQ(factory.Year()->AssociationItems("PUPILS").size(), 1u);
}

// Nothing is thrown away without a question, not even a year that was never saved; the year as
// made at start-up holds nothing to lose.
TEST_F(MainWindowTest, NewAndOpenOfferToSaveAnyUnsavedYearAndCancelStopsThem) {
    // When the event loop next runs, this closes whatever modal window is up, which is the
    // properties window that New shows for the new year.
    QTimer::singleShot(0, [] {
        if (QWidget* properties = QApplication::activeModalWidget()) properties->close();
    });
    main->ActionFileNewExecute();
    dialogs.open.clear();
    main->ActionFileOpenExecute();
    EXPECT_TRUE(platform.prompts.prompts.empty()) << "the untouched year is replaced without a question";
    EXPECT_EQ(dialogs.opens, 1);

    // Adding a pupil is an unsaved change, so Open must now ask "Save Work". Cancel stops it
    // before the open dialog.
    Year().NewPupil();
    platform.prompts.cancel = true;
    main->ActionFileOpenExecute();
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Save Work");
    EXPECT_EQ(dialogs.opens, 1) << "cancelled before the dialog";
    platform.prompts.cancel = false;
    platform.prompts.answer = true;
    // Yes on a year that was never saved needs a file name. With this dialog answer the save is
    // abandoned, so New must leave the store as it was.
    dialogs.save.clear();
    // New would replace the store and change this count, so an equal count after it shows that New
    // did not go ahead.
    const int objects = factory.Objects().Count();
    main->ActionFileNewExecute();
    EXPECT_EQ(dialogs.saves, 1) << "Yes to a never-saved year asks for a name";
    EXPECT_EQ(factory.Objects().Count(), objects) << "a cancelled save cancels New";
}

TEST_F(MainWindowTest, TheEndCommitsAsksWithCancelAndEndsOnlyAfterASaveOrNo) {
    main->RunAction(main->FindAction("ACTIONVIEWPUPILS"));
    CPupil* pupil = Year().NewPupil();
    main->RefreshAfterChange();
    TFrameGridAncestor& pupils = *main->Views()[4];
    // The search looks for the editable cell of the new pupil in column 2. That cell has the pupil
    // as its object but no link target.
    const int row = [&] {
        for (int r = 0; r < pupils.Grid().RowCount(); ++r)
            if (CellTarget(pupils.Cell(2, r)) == nullptr && CellObject(pupils.Cell(2, r)) == pupil) return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    Press(pupils, 2, row);
    ASSERT_TRUE(pupils.IsEditing());
    QTest::keyClicks(&pupils.Editor(), QStringLiteral("Ann"));

    // The close comes while the editor is still open. The typed name must be committed before the
    // question, even though Cancel is the answer.
    platform.prompts.cancel = true;
    main->close();
    EXPECT_EQ(pupil->GetAttributeText("FIRST_NAME"), "Ann") << "committed before the question";
    EXPECT_TRUE(main->isVisible()) << "cancelled";
    platform.prompts.cancel = false;
    platform.prompts.answer = true;
    dialogs.save.clear();
    // Three closes are tried in turn. Cancel keeps the program open, and so does Yes followed by a
    // cancelled dialog. Only Yes with a path saves the file and ends the program.
    main->close();
    EXPECT_TRUE(main->isVisible()) << "Yes, but the save dialog was cancelled";
    dialogs.save = QString::fromStdString(Path("End.ods"));
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(std::filesystem::exists(Path("End.ods")));
}

TEST_F(MainWindowTest, ExitFromADataWindowAsksOnceAndClosesEveryWindow) {
    CSubject* subject = PrepareLessons();
    CStored* plan = LessonPlanFor(*subject, static_cast<CDay*>(Year().AssociationItems("TERMS").front()
                                                                   ->AssociationItems("WEEKS").front()
                                                                   ->AssociationItems("DAYS").front()),
                                  true);
    // The target is set before each run, so both runs open the same plan, in two data windows.
    main->SetCurrentTarget(plan);
    main->RunAction(main->FindAction("ACTIONOPENLESSONPLAN"));
    main->SetCurrentTarget(plan);
    main->RunAction(main->FindAction("ACTIONOPENLESSONPLAN"));
    ASSERT_EQ(main->DataWindows().size(), 2u);
    platform.prompts.cancel = true;
    // Exit from the first data window with Cancel produces one prompt, and both windows stay open.
    main->DataWindows()[0]->RunAction(main->DataWindows()[0]->FindAction("ACTIONFORMEXIT"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Save Before Exit") << "one question, about the changes";
    EXPECT_EQ(main->DataWindows().size(), 2u) << "Cancel: everything stays open";

    platform.prompts.cancel = false;
    platform.prompts.answer = true;
    platform.prompts.prompts.clear();
    dialogs.save = QString::fromStdString(Path("Exit.ods"));
    // With Yes and a path, the program is asked once and then every data window and the main
    // window close. The file is written.
    main->DataWindows()[0]->RunAction(main->DataWindows()[0]->FindAction("ACTIONFORMEXIT"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform.prompts.prompts.size(), 1u) << "asked once, not again by the other window";
    EXPECT_TRUE(main->DataWindows().empty());
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(std::filesystem::exists(Path("Exit.ods")));
}

TEST_F(MainWindowTest, SavingRefreshesOpenWindowsOnTheirObjectsNewIds) {
    CSubject* subject = PrepareLessons();
    CDay* day = static_cast<CDay*>(Year().AssociationItems("TERMS").front()->AssociationItems("WEEKS").front()
                                       ->AssociationItems("DAYS").front());
    CStored* plan = LessonPlanFor(*subject, day, true);
    // The plan's ID before the first save is kept, to compare against the ID the save assigns.
    const std::int32_t temporary = plan->ID();
    main->SetCurrentTarget(plan);
    main->RunAction(main->FindAction("ACTIONOPENLESSONPLAN"));
    ASSERT_EQ(main->DataWindows().size(), 1u);
    dialogs.save = QString::fromStdString(Path("Ids.ods"));
    ASSERT_TRUE(main->DataWindows()[0]->FindAction("ACTIONFORMSAVEAS"));
    main->DataWindows()[0]->RunAction(main->DataWindows()[0]->FindAction("ACTIONFORMSAVEAS"));
    EXPECT_GT(plan->ID(), 0);
    EXPECT_NE(plan->ID(), temporary);
    // The fixture's maker builds a ListWindow for every plan request, so this cast matches the
    // window that is open.
    auto* window = static_cast<ListWindow*>(main->DataWindows()[0].data());
    EXPECT_EQ(CellTarget(window->page->Cell(0, 0)), plan) << "the page was rebuilt on the new ID";
    // This answers No to any save question New asks. The modal properties window is closed by the
    // timer below.
    platform.prompts.answer = false;
    QTimer::singleShot(0, [] {
        QWidget* properties = QApplication::activeModalWidget();
        ASSERT_NE(properties, nullptr) << "New shows the new year's properties";
        properties->close();
    });
    main->ActionFileNewExecute();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->DataWindows().empty()) << "New closes every data window first";
}

// A save from a data window: Yes to the trash question opens the trash window, where Ben is
// restored; Ann is destroyed, and another data window that listed both drops her at once,
// though the file dialog that follows is cancelled.
TEST_F(MainWindowTest, SaveOffersTheTrashAndEveryWindowDropsWhatItDestroys) {
    CPupil* ann = Year().NewPupil();
    CPupil* ben = Year().NewPupil();
    ben->SetAttributeValue("FIRST_NAME", "Ben");
    auto* list = new ListWindow(*main, {ann, ben});
    auto* other = new ListWindow(*main, {ann, ben});
    list->show();
    other->show();
    factory.MoveToTrash(ann);
    factory.MoveToTrash(ben);
    // annRef lets the test ask whether Ann still exists after she has been destroyed, without
    // touching the freed pointer.
    const StoredRef annRef(ann);
    bool restored = false;
    // This timer fires inside the trash window's modal loop. It restores Ben by activating his
    // cell, records whether he left the Deleted status, and closes the window, which leaves Ann to
    // be destroyed.
    QTimer::singleShot(0, [&] {
        auto* trash = qobject_cast<TFormTrashCanControler*>(QApplication::activeModalWidget());
        ASSERT_NE(trash, nullptr);
        EXPECT_EQ(trash, &main->TrashWindow()) << "the one trash window of the program";
        Activate(trash->TrashPage(), CellTargeting(trash->TrashPage(), ben));
        restored = ben->Status() != StoredStatus::Deleted;
        trash->ButtonClose().click();
    });
    // The save first asks about the trash and then shows the file dialog. A single save dialog
    // call is expected.
    list->RunAction(list->FindAction("ACTIONFORMSAVE"));
    EXPECT_EQ(platform.prompts.prompts.front().caption, "There Are Items In The Trash");
    EXPECT_TRUE(restored);
    EXPECT_FALSE(annRef.IsAlive());
    // The other window listed Ann and Ben. It must now have one row, Ben's, even though no save
    // happened.
    ASSERT_EQ(other->page->Grid().RowCount(), 1) << "the page dropped Ann";
    EXPECT_EQ(CellTarget(other->page->Cell(0, 0)), ben);
    EXPECT_EQ(dialogs.saves, 1);
}

// The session ending: no "Exit Application" question, but unsaved work is still offered for saving.
TEST_F(MainWindowTest, AnEndRequestedFromOutsideAsksOnlyAboutUnsavedWork) {
    // The new pupil is unsaved work, so the end request has something to ask about.
    Year().NewPupil();
    platform.prompts.cancel = true;
    // An end requested with Cancel asks one question and keeps the program. With No, the next
    // request closes it without saving.
    main->EndOnRequest();
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Save Before Exit");
    EXPECT_TRUE(main->isVisible()) << "Cancel keeps the program";
    platform.prompts.cancel = false;
    platform.prompts.answer = false;  // no saving
    main->EndOnRequest();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, TheStoreWindowsAreMadeOnceAndOpenFromTheMenus) {
    // The filter and object map windows are taken before either action runs. Seeing the same
    // objects afterwards shows the actions reuse them and do not make new ones.
    main->CreateSharedWindows();
    TFormFilterControler* filter = &main->FilterWindow();
    TFormObjectMapControler* map = &main->ObjectMapWindow();
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), filter);
        filter->ButtonCancel().click();
    });
    main->RunAction(main->FindAction("ACTIONVIEWFILTER"));
    AfterProgress([&] {
        EXPECT_EQ(QApplication::activeModalWidget(), map);
        map->ButtonOK().click();
    });
    main->RunAction(main->FindAction("ACTIONSHOWOBJECTSTORE"));
    EXPECT_EQ(&main->FilterWindow(), filter);
    // The map window is parented to the main window.
    EXPECT_EQ(map->parentWidget(), main.get());
}

// A right-click on an object in the map shows the cell menu the organisers show; what its entry
// does shows in the map at once.
TEST_F(MainWindowTest, TheObjectMapsRightClickShowsTheCellMenuAndTheMapFollowsIt) {
    CPupil* pupil = Year().NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    std::vector<std::string> entries;
    int rowAfter = 0;
    // Inside the map's modal loop, the inner timer is set before the right-click, because the
    // popup menu runs its own loop during PressCell. The timer records the visible, non-separator
    // captions and then clicks Delete Pupil.
    AfterProgress([&] {
        auto* map = ModalWindow<TFormObjectMapControler>();
        ASSERT_NE(map, nullptr);
        TFrameGridAncestor& page = map->MapPage();
        const QPoint cell = CellTargeting(page, pupil);
        QTimer::singleShot(0, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* entry : menu->actions())
                if (entry->isVisible() && !entry->isSeparator()) entries.push_back(ReadCaption(*entry).toStdString());
            for (QAction* entry : menu->actions())
                if (ReadCaption(*entry) == QStringLiteral("Delete Pupil"))
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        });
        // A y of -1 from CellTargeting means the pupil has no row on the page. rowAfter relies on
        // the same rule.
        ASSERT_GE(cell.y(), 0);
        PressCell(page, cell, Qt::RightButton);
        rowAfter = CellTargeting(page, pupil).y();
        map->ButtonOK().click();
    });
    main->RunAction(main->FindAction("ACTIONSHOWOBJECTSTORE"));
    EXPECT_EQ(entries, (std::vector<std::string>{"Properties...", "Delete Pupil"}));
    EXPECT_EQ(pupil->Status(), StoredStatus::Deleted);
    EXPECT_EQ(rowAfter, -1) << "the map was built again, without the pupil";
}

TEST_F(MainWindowTest, AStoreWithObjectsThatCannotBeReadOpensAndSaysWhatWasLeftOut) {
    dialogs.save = QString::fromStdString(Path("Whole.ods"));
    // Compression is turned off so that the saved store is plain text and the test can insert
    // lines before its closing tag.
    factory.Settings().CompressDatastore = false;
    ASSERT_TRUE(main->ActionFileSaveAsExecute());
    std::string text = ReadFileBytes(Path("Whole.ods"));
    // Three objects are inserted. One reuses ID 1, one names an unknown class, and one has a
    // property line with no closing tag. Each must be counted in the report, while the rest of the
    // store still opens.
    text.insert(text.find("</OBJECT_STORE>"), "<OBJECT ID=\"1\" CLASS=\"CYear\">\r\n</OBJECT>\r\n"
                                              "<OBJECT ID=\"99999\" CLASS=\"CLetter\">\r\n</OBJECT>\r\n"
                                              "<OBJECT ID=\"99998\" CLASS=\"CForm\">\r\n"
                                              "<ATTRIBUTE NAME=\"DESCRIPTION\" TYPE=\"STRING\">5B\r\n</OBJECT>\r\n");
    WriteFileBytes(Path("Damaged.ods"), text);
    platform.prompts.prompts.clear();
    dialogs.open = QString::fromStdString(Path("Damaged.ods"));
    main->ActionFileOpenExecute();
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts.prompts[0].caption, "Objects Left Out");
    EXPECT_NE(platform.prompts.prompts[0].text.find("1 object of the unknown class CLetter"), std::string::npos);
    EXPECT_NE(platform.prompts.prompts[0].text.find("1 object with an ID already used"), std::string::npos);
    EXPECT_NE(platform.prompts.prompts[0].text.find("1 damaged line (line "), std::string::npos)
        << "a property line without its closing tag";
    EXPECT_EQ(factory.FileName(), Path("Damaged.ods"));
    ASSERT_NE(factory.Year(), nullptr);

    // The file would hold less than it did: the first save over it asks, and No keeps it.
    platform.prompts.prompts.clear();
    // The answers are queued: No to the first question leaves the file byte-for-byte as it was.
    // Yes then rewrites it and keeps the old bytes as "Damaged.~ods". A third save asks nothing.
    platform.prompts.answers = {false};
    EXPECT_FALSE(main->ActionFileSaveExecute());
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_EQ(platform.prompts.prompts[0].caption, "Save Over Damaged File");
    EXPECT_EQ(ReadFileBytes(Path("Damaged.ods")), text);
    platform.prompts.answers = {true};
    EXPECT_TRUE(main->ActionFileSaveExecute());
    EXPECT_NE(ReadFileBytes(Path("Damaged.ods")), text);
    EXPECT_EQ(ReadFileBytes(Path("Damaged.~ods")), text);
    platform.prompts.prompts.clear();
    EXPECT_TRUE(main->ActionFileSaveExecute());
    EXPECT_TRUE(platform.prompts.prompts.empty()) << "asked once";
}

TEST_F(MainWindowTest, TheContextMenuOffersWhatTheViewAndTargetAllow) {
    CSubject* subject = PrepareLessons();
    // The popup is hidden after it is read, so that each right-click below starts from a closed
    // menu.
    const auto visible = [this] {
        std::vector<std::string> entries;
        for (QAction* entry : main->PopupMenu().actions())
            if (entry->isVisible() && !entry->isSeparator()) entries.push_back(entry->text().toStdString());
        main->PopupMenu().hide();
        return entries;
    };
    // The top-left cell targets the year. It offers the year's commands but neither Properties nor
    // Delete.
    Press(Planning(), 0, 0, Qt::RightButton);
    EXPECT_EQ(visible(), (std::vector<std::string>{"Select Teaching Days...", "New Subject...", "New Term...", "Build Days",
                                                   "Timetable", "Show All Lessons"}))
        << "the year: its commands, neither Properties nor Delete";
    const auto [column, row] = LessonCell(subject);
    // The row above the first day row is that day's week heading, so the menu offers the week's
    // commands.
    Press(Planning(), 0, row - 1, Qt::RightButton);
    EXPECT_EQ(visible(), (std::vector<std::string>{"Properties...", "Delete Week", "Build Days"}));
    // With a 2x2 range of lesson cells selected, a right press inside it offers the range commands
    // instead of single-plan ones.
    Planning().Grid().SelectCell(column, row);
    Planning().Grid().SelectCell(column + 1, row + 1, true);
    QTest::mousePress(Planning().Grid().viewport(), Qt::RightButton, {}, Planning().Grid().CellRect(column, row).center());
    EXPECT_EQ(visible(), (std::vector<std::string>{"Open Plans", "Delete Plans"})) << "a range";
}

TEST_F(MainWindowTest, ANameTypedWithoutExtensionIsSavedAsADataStore) {
    // This uses a real dialog. The Qt-drawn form is set so that this callback can select a name
    // without an extension and accept it, and the Data Store filter then supplies ".ods".
    QtFileDialogs real;
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->selectFile(QString::fromStdString(Path("Typed")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = real.ChooseFileToSave(main.get(), QStringLiteral("Data Store (*.ods)"), {});
    EXPECT_EQ(chosen.toStdString(), Path("Typed.ods"));
}

TEST_F(MainWindowTest, APupilsNotesCellOpensTheNotesWindowOnThePupil) {
    CPupil* pupil = Year().NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    main->ShowView(1);
    TFrameGridAncestor& organiser = *main->Views()[1];
    // The search finds the row whose column-1 cell targets the pupil. Activating that cell must
    // open the notes window on her.
    int row = -1;
    for (int r = 0; r < organiser.Grid().RowCount() && row < 0; ++r)
        if (CellTarget(organiser.Cell(1, r)) == pupil) row = r;
    ASSERT_GE(row, 0);
    bool shown = false;
    // This runs inside the notes window's modal loop. It checks the title, checks that the pupil
    // page holds the pupil and the lesson page is hidden, then closes the window.
    QTimer::singleShot(0, [&] {
        auto* notes = qobject_cast<TFormNotesControler*>(QApplication::activeModalWidget());
        ASSERT_NE(notes, nullptr);
        shown = true;
        EXPECT_EQ(notes->windowTitle(), QStringLiteral("Pupil Notes"));
        EXPECT_EQ(notes->PupilNotesPage().Object(), pupil);
        EXPECT_FALSE(notes->LessonNotesPage().isVisible());
        notes->ButtonClose().click();
    });
    Activate(organiser, {1, row});
    EXPECT_TRUE(shown);
}

// A name typed into the pupil list shows at once in its row's heading, once the typing ends; a
// click into the next cell keeps that cell's editor open.
TEST_F(MainWindowTest, ATypedNameShowsInItsRowHeadingOnceTheTypingEnds) {
    CPupil* pupil = Year().NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    pupil->SetAttributeValue("LAST_NAME", "Lee");
    main->RunAction(main->FindAction("ACTIONVIEWPUPILS"));
    QCoreApplication::processEvents();  // the page is laid out
    TFrameGridAncestor& page = *main->CurrentView();
    const QPoint heading = CellTargeting(page, pupil);
    // The typed cells are found by offset from the pupil's row heading: two columns right for
    // "Zoe", four for "Lee". Typing into the second cell ends the first edit and leaves the second
    // editor open.
    TypeInto(page, heading + QPoint(2, 0), QStringLiteral("Zoe"));
    TypeInto(page, heading + QPoint(4, 0), QStringLiteral("Lee"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.IsEditing()) << "the next cell's editor stays open";
    // Ending the edit is what lets the heading pick up the new name, which it must then show in
    // full.
    page.EndEdit();
    QCoreApplication::processEvents();
    EXPECT_EQ(CellDisplayText(page.Cell(heading.x(), heading.y())), pupil->DisplayText());
    EXPECT_NE(pupil->DisplayText().find("Zoe"), std::string::npos);
}

}  // namespace
}  // namespace vantaro::test
