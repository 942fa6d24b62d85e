// The object map: the ownership tree, its count and copy, and Check RI with its report and Fix.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "domain/Periods.h"
#include "support/TempDir.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "routines/Errors.h"
#include "windows/store/HideListGuard.h"
#include "windows/store/IntegrityReport.h"
#include "windows/store/TFormObjectMapControler.h"
#include "windows/store/TFrameObjectMapGrid.h"

namespace vantaro::test {
namespace {

// The fixture gives the year a form described "Year 1" and a pupil Ann Lee, hides the form through
// the factory's hidden IDs, and names a store file so the integrity check has a folder for its
// log.
class ObjectMapTest : public ControllerTest {
protected:
    ObjectMapTest() {
        form->SetAttributeValue("DESCRIPTION", "Year 1");
        ann->SetAttributeValue("FIRST_NAME", "Ann");
        ann->SetAttributeValue("LAST_NAME", "Lee");
        // The hidden-ID list is a string of IDs; tests check that opening, cancelling or failing
        // the map leaves it unchanged.
        factory.SetHiddenIDs(std::to_string(form->ID()));
        factory.SetFileName((folder.path() / "Year.ods").string());  // the check's log goes beside it
    }
    // Shows the map; the user acts on it, then presses OK.
    void RunMap(std::function<void(TFormObjectMapControler&)> user) {
        // Capturing user by reference holds because the callback runs during ShowObjectMap, before
        // RunMap returns.
        WhenModal([&](QWidget&) {
            // Looks the map window up among the modal windows; the assert leaves only the callback
            // if it is absent.
            auto* map = ModalWindow<TFormObjectMapControler>();
            ASSERT_NE(map, nullptr);
            user(*map);
            QTest::mouseClick(&map->ButtonOK(), Qt::LeftButton);
        });
        // Built once per test as a member, so tests can read StoreChanged after the map has
        // closed.
        EXPECT_TRUE(mapWindow.ShowObjectMap(factory, &window));
    }
    // Counts rows whose first cell targets the object, starting at row 1 to pass the headings.
    static int RowsOf(const TFrameGridAncestor& page, const CStored* object) {
        int rows = 0;
        for (int row = 1; row < page.Grid().RowCount(); ++row) rows += CellTarget(page.Cell(0, row)) == object;
        return rows;
    }
    // The most recent prompt shown; tests script the answers through platform.prompts.answers
    // before each click.
    const RecordingPrompts::Prompt& LastPrompt() const { return platform.prompts.prompts.back(); }

    TempDir folder;
    CForm* form = year->NewForm();
    CPupil* ann = year->NewPupil();
    TFormObjectMapControler mapWindow{&window};
};

TEST_F(ObjectMapTest, TheTreeShowsHiddenObjectsCountsEachRowAndKeepsTheFilter) {
    // Ann joins STAFF while still in the year's pupils, so the tree gives her a row under each
    // owner.
    year->AddToAssociation("STAFF", ann);  // owned twice: a row under each owner
    const std::string hidden = factory.GetHiddenIDs();
    RunMap([&](TFormObjectMapControler& map) {
        EXPECT_EQ(map.windowTitle(), QStringLiteral("Object Map"));
        const TFrameGridAncestor& page = map.MapPage();
        EXPECT_EQ(CellDisplayText(page.Cell(4, 0)), "Unique Identifier");
        EXPECT_EQ(RowsOf(page, form), 1) << "the hidden form is there";
        EXPECT_EQ(RowsOf(page, ann), 2);
        // Takes the row of Ann's first listing; columns 1 to 5 hold type, ID, status, path and
        // parent ID.
        const int annRow = CellTargeting(page, ann).y();
        EXPECT_EQ(CellDisplayText(page.Cell(1, annRow)), "Pupil");
        EXPECT_EQ(CellDisplayText(page.Cell(2, annRow)), std::to_string(ann->ID()));
        EXPECT_EQ(CellDisplayText(page.Cell(3, annRow)), "New");
        EXPECT_EQ(CellDisplayText(page.Cell(4, annRow)), ann->PathText());
        EXPECT_EQ(CellDisplayText(page.Cell(5, annRow)), std::to_string(year->ID()));
        // Row 1 is the year, the tree's root, so its parent cell reads "nil".
        EXPECT_EQ(CellDisplayText(page.Cell(5, 1)), "nil") << "the year has no parent";
        const int objects = map.MapPage().ObjectCount();
        // ObjectCount counts rows, so a store of N objects with Ann listed twice gives N + 1.
        EXPECT_EQ(objects, factory.Objects().Count() + 1) << "Ann counts twice";
        EXPECT_EQ(map.LabelObjectCount().text(), QString::number(objects) + QStringLiteral(" Objects"));
        EXPECT_EQ(factory.GetHiddenIDs(), hidden) << "the filter stays while the map is open";

        QTest::keyClick(&map.MapPage().Grid(), Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C copies the grid as tab-separated text, heading row first.
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Name\tType\tID\t")));
        EXPECT_TRUE(map.grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/object-map.png")));
    });
    EXPECT_EQ(factory.GetHiddenIDs(), hidden);
}

// The map is built behind a progress window before it shows; Cancel there shows no map.
TEST_F(ObjectMapTest, TheMapIsBuiltBehindAProgressWindowThatMayStopIt) {
    const std::string hidden = factory.GetHiddenIDs();
    // The callback runs while the map is still being built; pressing Cancel makes ShowObjectMap
    // return false without ever showing the window.
    WhenProgress([&](TFormProgress& progress) {
        EXPECT_EQ(progress.LabelCaption().text(), QStringLiteral("Building The Object Map"));
        EXPECT_FALSE(mapWindow.isVisible()) << "the map shows once it is built";
        EXPECT_TRUE(progress.grab().toImage().save(QStringLiteral(VANTARO_BINARY_DIR "/progress-object-map.png")));
        ASSERT_NE(progress.ButtonCancel(), nullptr);
        QTest::mouseClick(progress.ButtonCancel(), Qt::LeftButton);
    });
    EXPECT_FALSE(mapWindow.ShowObjectMap(factory, &window));
    EXPECT_FALSE(mapWindow.isVisible());
    EXPECT_EQ(factory.GetHiddenIDs(), hidden);
}

// The trash is emptied before the check, after a question only when it holds something.
TEST_F(ObjectMapTest, ACleanStoreReportsFourZeroCountsWithOnlyAClose) {
    CPupil* trashed = year->NewPupil();
    factory.MoveToTrash(trashed);
    RunMap([&](TFormObjectMapControler& map) {
        // Cancel on the trash question; the check must then not run at all.
        platform.prompts.answers = {false};
        QTest::mouseClick(&map.ButtonCheck(), Qt::LeftButton);
        EXPECT_EQ(LastPrompt().text, "The Trash Will be emptied before the check is completed");
        EXPECT_FALSE(map.StoreChanged()) << "Cancel checks nothing";
        platform.prompts.answers = {true};
        QTest::mouseClick(&map.ButtonCheck(), Qt::LeftButton);
        // Answering yes empties the trash, and the check goes on to its report.
        EXPECT_EQ(LastPrompt().caption, "Referential Integrity Check");

        // Cleared so the count below covers only the third check, when the trash is already empty.
        platform.prompts.prompts.clear();
        QString progress;
        WhenProgress([&](TFormProgress& shown) { progress = shown.LabelCaption().text(); });
        QTest::mouseClick(&map.ButtonCheck(), Qt::LeftButton);
        EXPECT_EQ(progress, QStringLiteral("Checking The Data Store"));
        ASSERT_EQ(platform.prompts.prompts.size(), 1u) << "an empty trash is not asked about";
        EXPECT_EQ(LastPrompt().caption, "Referential Integrity Check");
        // With nothing found the report offers only Close, no Fix.
        EXPECT_EQ(LastPrompt().buttons, MessageButtons::Close);
        // Report lines end in "\r\n", and each count is preceded by a tab.
        EXPECT_NE(LastPrompt().text.find("\tOrphan Count:\t0\r\n"), std::string::npos);
        EXPECT_EQ(LastPrompt().text.find("Fix will remove"), std::string::npos);
    });
    // A check that finds nothing writes no log beside the store file.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DebugLog.txt")) << "nothing to log";
}

// One error of each kind: a form whose PARENT is not its owner, a pupil owned twice, a pupil
// no one owns, and two forms of one name.
TEST_F(ObjectMapTest, FixIsOfferedAfterTheReportListsWhatItRemoves) {
    CForm* adopted = year->NewForm();
    adopted->SetAttributeValue("DESCRIPTION", "Year 2");
    // The form stays in the year's FORMS, yet its PARENT now names Ann: the adoption case.
    adopted->SetRelation("PARENT", ann);
    year->AddToAssociation("STAFF", ann);
    CPupil* orphan = year->NewPupil();
    orphan->SetAttributeValue("LAST_NAME", "Nobody");
    // Keeps only Ann in PUPILS, which leaves the new pupil with no owner.
    year->SetAssociationIDs("PUPILS", std::to_string(ann->ID()));
    // A second form with the same description as the first makes the duplicate case.
    year->NewForm()->SetAttributeValue("DESCRIPTION", "Year 1");
    // StoredRef tracks whether an object still exists once Fix may have removed it; paths are
    // taken now because the objects will be gone.
    const StoredRef annRef(ann), orphanRef(orphan);
    const std::string annPath = ann->PathText(), orphanPath = orphan->PathText();

    RunMap([&](TFormObjectMapControler& map) {
        platform.prompts.answers = {false};  // Cancel on the report
        QTest::mouseClick(&map.ButtonCheck(), Qt::LeftButton);
        const std::string report = LastPrompt().text;
        EXPECT_EQ(LastPrompt().buttons, MessageButtons::FixCancel);
        EXPECT_NE(report.find("Fix will remove these objects"), std::string::npos) << report;
        // Removals are listed as a tab, the type, a tab and the object's path.
        EXPECT_NE(report.find("\tPupil\t" + annPath + "\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("\tPupil\t" + orphanPath + "\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find("written to " + (folder.path() / "DebugLog.txt").string()), std::string::npos) << report;
        EXPECT_TRUE(annRef.IsAlive() && orphanRef.IsAlive()) << "Cancel repairs nothing";

        platform.prompts.answers = {true};  // Fix
        // The check runs again, and the yes answer picks Fix on its report.
        QTest::mouseClick(&map.ButtonCheck(), Qt::LeftButton);
        // After Fix the count label is rebuilt to match the grid's rows.
        EXPECT_EQ(map.LabelObjectCount().text(), QString::number(map.MapPage().ObjectCount()) + QStringLiteral(" Objects"));
    });
    EXPECT_FALSE(annRef.IsAlive());
    EXPECT_FALSE(orphanRef.IsAlive());
    // Fix sets the adopted form's PARENT back to the year that owns it.
    EXPECT_EQ(adopted->GetRelation("PARENT"), year);
    // The duplicate form keeps its description with its own ID appended, so the two no longer
    // clash.
    EXPECT_EQ(year->AssociationItems("FORMS").back()->GetAttributeValue("DESCRIPTION"),
              "Year 1" + std::to_string(year->AssociationItems("FORMS").back()->ID()));
    EXPECT_TRUE(mapWindow.StoreChanged());
}

TEST_F(ObjectMapTest, ACheckWhoseLogCannotBeWrittenStillReportsAndSaysSo) {
    year->SetAssociationIDs("PUPILS", "");  // Ann is an orphan now
    // A directory under the log's name makes writing the log fail, while the check still runs.
    std::filesystem::create_directory(folder.path() / "DebugLog.txt");
    RunMap([&](TFormObjectMapControler& map) {
        platform.prompts.answers = {false};
        QTest::mouseClick(&map.ButtonCheck(), Qt::LeftButton);
        EXPECT_EQ(LastPrompt().buttons, MessageButtons::FixCancel);
        // Emptying PUPILS leaves Ann without an owner, so one orphan is counted.
        EXPECT_NE(LastPrompt().text.find("\tOrphan Count:\t1\r\n"), std::string::npos);
        EXPECT_NE(LastPrompt().text.find("could not be written to " + (folder.path() / "DebugLog.txt").string()), std::string::npos)
            << LastPrompt().text;
    });
}

TEST_F(ObjectMapTest, TheHideListComesBackHoweverTheListingEnds) {
    const std::string hidden = factory.GetHiddenIDs();
    // The guard clears the hidden IDs for as long as it lives and restores them when destroyed,
    // even while an exception leaves the block.
    EXPECT_THROW(
        {
            HideListGuard shownWhole(factory);
            EXPECT_EQ(factory.GetHiddenIDs(), "");
            throw EInOutError("a listing failed");
        },
        EInOutError);
    EXPECT_EQ(factory.GetHiddenIDs(), hidden);
}

TEST(IntegrityReportTest, ListsTheFirstRemovalsAndWhereTheDetailsWent) {
    // 120 objects checked, 12 orphans, no log failure, an empty removal list filled below, and the
    // log path.
    IntegrityFindings findings{120, {.orphans = 12, .logFailure = {}}, {}, "/school/DebugLog.txt"};
    for (int i = 1; i <= 12; ++i) findings.removals.push_back("Note\tNote " + std::to_string(i));
    std::string text = IntegrityReportText(findings);
    // The counts block ends at the first blank line, one tab-indented line per kind.
    EXPECT_EQ(text.substr(0, text.find("\r\n\r\n")),
              "120 Objects Verified\r\n\tAdoption Count:\t0\r\n\tSurrogate Count:\t0\r\n\tOrphan Count:\t12\r\n"
              "\tDuplicate Count:\t0");
    // Only the first ten removals are listed; the two left over are summed as "and 2 more".
    EXPECT_NE(text.find("\tNote 10\r\n\tand 2 more\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Note 11"), std::string::npos);
    EXPECT_TRUE(text.ends_with("The details were written to /school/DebugLog.txt."));

    // With a log failure set, the closing line names the path and then the failure's text.
    findings.counts.logFailure = "Cannot write DebugLog.txt";
    text = IntegrityReportText(findings);
    EXPECT_TRUE(text.ends_with("could not be written to /school/DebugLog.txt: Cannot write DebugLog.txt."));
}

}  // namespace
}  // namespace vantaro::test
