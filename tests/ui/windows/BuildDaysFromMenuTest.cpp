// Build Days from the planning organiser's menu, as the guide tells it: on a term without weeks
// it builds them too, never a day outside the term, and says why when it cannot.

#include <QMenu>

#include "domain/Periods.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "ui/windows/MainWindowFixture.h"

namespace vantaro::test {
namespace {

class BuildDaysFromMenuTest : public MainWindowFixture {
protected:
    CTerm* Term(const char* name, const char* start, const char* end) {
        CTerm* term = Year().NewTerm();
        term->SetAttributeValue("DESCRIPTION", name);
        term->SetAttributeValue("START_DATE", start);
        term->SetAttributeValue("END_DATE", end);
        main->RefreshAfterChange();
        return term;
    }
    void BuildDaysOn(CTerm* term) {
        TFrameGridAncestor& planning = *main->Views()[kPlanningView];
        PressCell(planning, CellTargeting(planning, term), Qt::RightButton);
        ChooseMenuEntry(main->PopupMenu(), QStringLiteral("Build Days"));
    }
    std::vector<std::string> DayRows() const {
        std::vector<std::string> days;
        const TFrameGridAncestor& planning = *main->Views()[kPlanningView];
        for (int row = 0; row < planning.Grid().RowCount(); ++row)
            if (Is<CDay>(CellTarget(planning.Cell(0, row)))) days.push_back(CellDisplayText(planning.Cell(0, row)));
        return days;
    }
};

TEST_F(BuildDaysFromMenuTest, ATermWithoutWeeksGetsThemAndNoDayOutsideIt) {
    CTerm* autumn = Term("Autumn", "20260902", "20260910");  // a Wednesday to the Thursday after
    BuildDaysOn(autumn);
    EXPECT_EQ(DayRows(), (std::vector<std::string>{"Wednesday 02 Sep", "Thursday 03 Sep", "Friday 04 Sep",
                                                   "Monday 07 Sep", "Tuesday 08 Sep", "Wednesday 09 Sep",
                                                   "Thursday 10 Sep"}));
    EXPECT_TRUE(platform.prompts.prompts.empty());
}

TEST_F(BuildDaysFromMenuTest, ATermWithoutDatesSaysWhyNothingWasBuilt) {
    CTerm* spring = Term("Spring", "", "");
    BuildDaysOn(spring);
    ASSERT_FALSE(platform.prompts.prompts.empty());
    EXPECT_EQ(platform.prompts.prompts.back().caption, "Days Not Built");
    EXPECT_NE(platform.prompts.prompts.back().text.find("Spring"), std::string::npos);
    EXPECT_TRUE(DayRows().empty());
}

}  // namespace
}  // namespace vantaro::test
