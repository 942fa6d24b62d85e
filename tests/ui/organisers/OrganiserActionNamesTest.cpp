// Every organiser cell that runs an action is named for a screen reader, on a generated class
// year in the main window as the program shows it.

#include <QAccessible>

#include "domain/Lookups.h"
#include "domain/Plans.h"
#include "routines/TextBasics.h"
#include "store/GeneratedStore.h"
#include "ui/organisers/OrganiserTestSupport.h"
#include "ui/windows/ScriptedDialogs.h"
#include "windows/main/TFormMain.h"

namespace vantaro::test {
namespace {

// The class shape for one term and a few pupils, so the suite stays quick under the sanitizers.
const bench::StoreShape kSmallClass{"class", 1, 6, 11, 11, 3, 1};

TEST(OrganiserActionNamesTest, EveryCellThatRunsAnActionIsNamed) {
    FakePlatform platform;
    CRovanFactory factory;
    CRovanFactory scratch;
    ScriptedDialogs dialogs;
    bench::GenerateStore(factory, kSmallClass);
    factory.ReadSettings();
    factory.SetDeletedCountsAsHidden(true);
    // A day whose lessons of four subjects went to the trash: their cells create lessons again.
    CYear& year = *factory.Year();
    CStored* firstDay = year.AssociationItem("TERMS", 0)->AssociationItem("WEEKS", 0)->AssociationItem("DAYS", 0);
    const std::vector<CStored*> subjects = year.AssociationItems("SUBJECTS");
    for (std::size_t i = 1; i <= 4; ++i)
        factory.MoveToTrash(LessonPlanFor(static_cast<CSubject&>(*subjects[i]), static_cast<CDay*>(firstDay), false));
    CFactory* previous = CFactory::MainFactory();
    CFactory::SetMainFactory(&factory);
    {
        TFormMain main(factory, scratch, dialogs);
        main.ActionFileDisplayFactoryExecute();
        main.resize(1280, 900);
        main.show();
        for (const int view : {kPlanningView, kAssessmentView, kReportView, kCurriculumView}) {
            main.ShowView(view);
            TFrameGridAncestor& page = *main.Views()[view];
            SCOPED_TRACE(page.objectName().toStdString());
            int actions = 0;
            for (int row = 0; row < page.Grid().RowCount(); ++row)
                for (int column = 0; column < page.Grid().ColumnCount(); ++column) {
                    const std::string& markup = page.Cell(column, row);
                    const std::string action = CellValue(markup, cell::kAction);
                    if (action.empty()) continue;
                    ++actions;
                    EXPECT_FALSE(page.Grid().CellName(column, row).trimmed().isEmpty())
                        << "column " << column << ", row " << row << ": " << markup;
                }
            EXPECT_GT(actions, 0);
        }
    }
    CFactory::SetMainFactory(previous);
}

}  // namespace
}  // namespace vantaro::test
