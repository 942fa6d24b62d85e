/*
 * Tests chart cells. It checks how a Chart is written into one line of cell markup and read back,
 * the sentence that stands for a chart as display text, and the pixel layout and hit testing of
 * path, bar and line charts. FlightPath builds a three-point path on a scale of 3 to 5 with a
 * target. WeeklyLine builds a line chart whose NaN weeks carry neither a value nor a shown text.
 * The layout results feed ChartPointAt, so the hit tests depend on the marks and bars placed just
 * before them.
 */
#include "grid/markup/CellChart.h"

#include "grid/markup/CellReaders.h"
#include "markup/MarkupFixture.h"

namespace vantaro::test {
namespace {

// The points' values are set by the caller, while their shown grades are fixed, apart from the
// final one. The target's value equals the middle point's value.
Chart FlightPath(double initial, double target, double final, const char* finalShown) {
    Chart chart;
    chart.kind = ChartKind::Path;
    chart.title = "Number";
    chart.low = 3;
    chart.high = 5;
    chart.points = {{"Initial", initial, "3A"}, {"Target", target, "4B"}, {"Final", final, finalShown}};
    chart.target = target;
    chart.targetShown = "4B";
    return chart;
}

Chart WeeklyLine(std::vector<double> values) {
    Chart chart;
    chart.kind = ChartKind::Line;
    chart.title = "Scores by week";
    for (std::size_t i = 0; i < values.size(); ++i) {
        ChartPoint point;
        point.label = "week " + std::to_string(i + 1);
        // NaN leaves the point's value and shown text at their defaults, which marks a week
        // without a figure. For example, 0.25 becomes "25%".
        if (!std::isnan(values[i])) {
            point.value = values[i];
            point.shown = std::to_string(static_cast<int>(values[i] * 100)) + "%";
        }
        chart.points.push_back(point);
    }
    return chart;
}

class ChartCells : public MarkupTest {};

TEST_F(ChartCells, MarkupCarriesTheSeriesAndReadsBackWhole) {
    Chart chart = FlightPath(3 + 2.0 / 3, 4 + 1.0 / 3, 4, "4C");
    chart.title = "Reading <aloud>\tand \"writing\"";  // kept whole, its tab made a blank
    // The action is written in upper case, followed by the target's id and the level.
    const std::string markup = ChartCell(chart, {.action = "ActionViewTargetSetting", .target = pupil, .level = 1});
    EXPECT_TRUE(markup.starts_with("<GML ACTION=\"ACTIONVIEWTARGETSETTING\" TARGET=\"" + Id(pupil) +
                                   "\" LEVEL=\"1\" STYLE=\"CHART\" CONTENT=\"CHART\" CHART=\"PATH\">"));
    EXPECT_EQ(markup.find('\n'), std::string::npos);  // one line, as every cell
    const std::optional<Chart> back = ReadChart(markup);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, ChartKind::Path);
    // Angle brackets and quotes come back as written; only the tab is turned into a blank.
    EXPECT_EQ(back->title, "Reading <aloud> and \"writing\"");
    ASSERT_EQ(back->points.size(), 3u);
    EXPECT_DOUBLE_EQ(back->points[0].value, 3 + 2.0 / 3);
    EXPECT_EQ(back->points[2].shown, "4C");
    EXPECT_DOUBLE_EQ(back->target, 4 + 1.0 / 3);
    // Plain text markup holds no chart, so ReadChart returns nothing.
    EXPECT_FALSE(ReadChart(TextCell("not a chart")));
    EXPECT_EQ(ReadCellFacts(markup).level, 1);
}

TEST_F(ChartCells, DisplayTextReadsTheFiguresOut) {
    const struct {
        const char* name;
        Chart chart;
        const char* text;
    } cases[] = {
        {"target not met", FlightPath(3 + 2.0 / 3, 4 + 1.0 / 3, 4, "4C"),
         "Number: initial 3A, target 4B, final 4C, target not met"},
        {"target met", FlightPath(3 + 2.0 / 3, 4 + 1.0 / 3, 4 + 2.0 / 3, "4A"),
         "Number: initial 3A, target 4B, final 4A, target met"},
        {"no final yet", FlightPath(3 + 2.0 / 3, 4 + 1.0 / 3, NAN, ""), "Number: initial 3A, target 4B, final none"},
        {"rising line, weeks without figures left out", WeeklyLine({0.25, NAN, 0.5, 0.75}),
         "Scores by week: week 1 25%, week 3 50%, week 4 75%; trend rising"},
        {"falling line", WeeklyLine({0.75, 0.25}), "Scores by week: week 1 75%, week 2 25%; trend falling"},
        {"no figures", WeeklyLine({NAN, NAN}), "Scores by week: no figures yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellDisplayText(ChartCell(c.chart)), c.text);
    }
}

TEST_F(ChartCells, LayoutPlacesMarksOnTheScaleAndHitTestingFindsThem) {
    const PixelRect area{100, 10, 400, 82};  // a 300 by 72 text area
    const Chart path = FlightPath(3, 4, 5, "5C");
    const ChartLayout layout = LayOutChart(area, path);
    ASSERT_EQ(layout.marks.size(), 3u);
    // Marks in the middles of thirds, the lowest at the plot's bottom, the highest at its top.
    EXPECT_LT(layout.marks[0].x, layout.marks[1].x);
    EXPECT_LT(layout.marks[1].x, layout.marks[2].x);
    // Value 3 is the scale's low and 5 its high, so they land on the plot's bottom row and top
    // row.
    EXPECT_EQ(layout.marks[0].y, layout.plot.bottom - 1);
    EXPECT_EQ(layout.marks[2].y, layout.plot.top);
    // The target, 4, equals the middle point's value, so its line sits at that mark's height.
    EXPECT_EQ(layout.targetY, layout.marks[1].y);
    EXPECT_GE(layout.plot.left, area.left);
    EXPECT_LE(layout.plot.bottom, area.bottom);

    const struct {
        const char* name;
        int x, y;
        int point;
    } hits[] = {
        {"on the initial mark", layout.marks[0].x, layout.marks[0].y, 0},
        {"just beside the final mark", layout.marks[2].x + 3, layout.marks[2].y + 2, 2},
        {"between marks", (layout.marks[0].x + layout.marks[1].x) / 2, layout.plot.top, -1},
        {"outside the area", 0, 0, -1},
    };
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.name);
        EXPECT_EQ(ChartPointAt(layout, hit.x, hit.y), hit.point);
    }

    // Twice the pixels per screen pixel (paper): the same picture, marks twice the size.
    const ChartLayout paper = LayOutChart({200, 20, 800, 164}, path, 2);
    EXPECT_EQ(paper.markSize, 2 * layout.markSize);
    // Offsets from each area's left edge double, allowing 2 pixels for rounding.
    EXPECT_NEAR(paper.marks[1].x - 200, 2 * (layout.marks[1].x - 100), 2);
}

TEST_F(ChartCells, BarsAndLinesLayOutTheirOwnParts) {
    Chart bars;
    bars.kind = ChartKind::Bars;
    bars.high = 4;
    bars.points = {{"Cannot yet", 0, "0 pupils"}, {"Can", 4, "4 pupils"}, {"Can teach", 2, "2 pupils"}};
    const ChartLayout layout = LayOutChart({0, 0, 300, 64}, bars);
    ASSERT_EQ(layout.bars.size(), 3u);
    // A value of 0 gives an empty bar rectangle.
    EXPECT_TRUE(layout.bars[0].IsEmpty());                    // no pupil: no bar
    EXPECT_EQ(layout.bars[1].top, layout.plot.top);           // the most: the full height
    // Bars are hit anywhere inside their column, even near the plot's bottom.
    EXPECT_EQ(ChartPointAt(layout, layout.bars[2].left + 1, layout.plot.bottom - 1), 2);
    EXPECT_EQ(ChartPointAt(layout, 1, 1), -1);

    const ChartLayout line = LayOutChart({0, 0, 300, 80}, WeeklyLine({0.25, NAN, 0.75}));
    // The NaN week keeps its slot on the line but has no visible mark.
    EXPECT_FALSE(line.marks[1].shown);
    EXPECT_EQ(line.marks.front().x, line.plot.left);
    EXPECT_EQ(line.marks.back().x, line.plot.right - 1);
    // Screen y grows downward, so a rising trend ends at a smaller y.
    EXPECT_GT(line.trendFromY, line.trendToY);  // rising: the trend ends higher up
    EXPECT_EQ(ChartHeight(ChartKind::Spark), 0);  // a sparkline takes a text line
}

}  // namespace
}  // namespace vantaro::test
