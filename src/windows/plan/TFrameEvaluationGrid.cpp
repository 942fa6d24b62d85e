/*
 * Builds the evaluation view. For each plan in the object list, one below the other, it writes a
 * title row and then a row with the plan's evaluation in column 0 and each shown outcome in
 * columns 1 onward. Each outcome cell shows the outcome's description with its average score and
 * is typed by that score. BuildPage sets the last column to the widest plan's.
 */
#include "windows/plan/TFrameEvaluationGrid.h"

#include <algorithm>

#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/Summaries.h"
#include "grid/markup/CellMarkup.h"
#include "routines/NumberText.h"
#include "windows/plan/PlanPages.h"

namespace vantaro {

TFrameEvaluationGrid::TFrameEvaluationGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

double TFrameEvaluationGrid::ColumnWidth(int column) {
    if (column == 0) return 0.4;
    // Column 0 takes 0.4 and the outcome columns share 0.6, each capped at 0.15; for example, 2
    // outcomes give 0.3, which is cut to 0.15.
    return std::min(0.15, 0.6 / std::max(Grid().ColumnCount() - 1, 1));
}

void TFrameEvaluationGrid::BuildPage() {
    BeginPage(1, 1);
    int lastColumn = 0;
    bool firstRow = true;
    for (CStored* object : ObjectList()) {
        auto* plan = dynamic_cast<CPlan*>(object);
        if (!plan) continue;
        lastColumn = std::max(lastColumn, AddPlan(*plan, firstRow));
        firstRow = false;
    }
    SetCurrentColumn(lastColumn);
    EndPage(0, 0);
}

int TFrameEvaluationGrid::AddPlan(CPlan& plan, bool firstRow) {
    // The first plan's title goes on the starting row, and each later plan moves down a row first.
    if (!firstRow) NextRow();
    const int outcomeCount = plan.AssociationCount("OUTCOMES");
    // The title spans every outcome, shown or hidden, plus the evaluation column.
    TitleRow(outcomeCount + 1, PlanHeading(plan, "EVALUATION"));
    NextRow();
    // Only a lesson has an evaluation: another plan's cell takes no typing.
    const bool evaluated = plan.IndexOfProperty("ATTRIBUTE", "EVALUATION") >= 0;
    SetRowCell(0, evaluated ? DataCell(&plan, "EVALUATION", {.level = 1})
                            : ReadOnlyDataCell(&plan, "EVALUATION", {.level = 1}));
    int column = 0;
    for (COutcome* outcome : ShownMembers<COutcome>(plan, "OUTCOMES")) {
        const double average = AverageScore(*outcome);
        std::string text = outcome->GetAttributeText("DESCRIPTION");
        // A negative average means no scores yet, so no percentage is added.
        if (average >= 0) text.append(" (").append(PercentText(average)).append(")");
        SetRowCell(++column, TypedTextCell(ScoreType(average), text, {.target = outcome}));
    }
    // Returning the full outcome count as well keeps the title's columns inside the page when some
    // outcomes are hidden.
    return std::max(column, outcomeCount);
}

}  // namespace vantaro
