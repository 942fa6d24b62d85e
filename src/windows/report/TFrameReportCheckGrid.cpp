/*
 * Turns the report checker's findings into a page of links. BuildPage reruns Check, which calls
 * CheckReports over the stored pupils, drops findings whose key is dismissed, and keeps the rest
 * as Slips holding references. Shown filters slips by kind and heading, and BuildPage writes the
 * title and optional spelling notice. Under pupil and holder headings it writes one line per shown
 * slip, recording in slipOfRow_ which slip each row shows so that SlipAt can answer. Dismiss only
 * writes the key to the settings, so it takes effect at the next build.
 */
#include "windows/report/TFrameReportCheckGrid.h"

#include <algorithm>

#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/ReportDismissals.h"
#include "factory/CFactory.h"
#include "factory/CStored.h"
#include "grid/markup/CellMarkup.h"

namespace vantaro {
namespace {

// Short and long reports are one kind to the teacher: a report's length.
bool SameKind(ReportFault a, ReportFault b) {
    // Short and Long both count as a length fault, so filtering on Short (listed as "Short or long
    // reports") also shows Long.
    const auto length = [](ReportFault fault) { return fault == ReportFault::Short || fault == ReportFault::Long; };
    return a == b || (length(a) && length(b));
}

std::string Counted(std::size_t count, const char* one, const char* many) {
    // For example, (1, "pupil", "pupils") gives "1 pupil" and (0, ...) gives "0 pupils".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

TFrameReportCheckGrid::TFrameReportCheckGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

const std::vector<TFrameReportCheckGrid::Kind>& TFrameReportCheckGrid::Kinds() {
    // Built once on first call; this order is the order the kind chooser lists.
    static const std::vector<Kind> kinds{
        {ReportFault::Misspelt, "Misspelt words"},
        {ReportFault::Placeholder, "Placeholders"},
        {ReportFault::OtherPupilsName, "Other pupils' names"},
        {ReportFault::MisspeltName, "The pupil's name misspelt"},
        {ReportFault::WrongPronoun, "Pronouns"},
        {ReportFault::PronounOfOther, "Pronouns probably about someone else"},
        {ReportFault::RepeatedWord, "Repeated words"},
        {ReportFault::SmallLetter, "Names written small"},
        {ReportFault::NoGender, "Pupils without a gender"},
        {ReportFault::Empty, "Empty reports"},
        {ReportFault::Short, "Short or long reports"},
        {ReportFault::DoubleSpace, "Two spaces"},
        {ReportFault::NoCapital, "Sentences without a capital"},
        {ReportFault::NoEndMark, "Texts without an end mark"},
    };
    return kinds;
}

void TFrameReportCheckGrid::SetPupils(const std::vector<CStored*>& pupils) {
    pupils_.clear();
    // Kept as references, so a pupil deleted later is seen as gone rather than dangling.
    for (CStored* pupil : pupils) pupils_.emplace_back(pupil);
}

// The pupils' reports as they are now, spelt when spelling is on, without the dismissed slips.
void TFrameReportCheckGrid::Check() {
    // Cleared before the early return, so a missing year leaves no slips, no dismissals and no
    // notice.
    slips_.clear();
    dismissed_ = 0;
    spellingNotice_.clear();
    const CFactory* factory = Factory();
    // The check needs the factory's root to be a year; any other root gives an empty result.
    const auto* year = factory ? dynamic_cast<const CYear*>(factory->Root()) : nullptr;
    if (!year) return;
    std::vector<CPupil*> pupils;
    for (const StoredRef& ref : pupils_)
        if (auto* pupil = dynamic_cast<CPupil*>(ref.Get()); pupil && pupil->Status() != StoredStatus::Deleted)
            pupils.push_back(pupil);
    // Spelling is checked only when the factory setting is on; the notice then says what was not
    // spelt.
    const Spelling* spelling = factory->Settings().CheckSpelling ? &Platform::CurrentSpelling() : nullptr;
    if (spelling) spellingNotice_ = spelling->Unchecked();
    const ReportDismissals dismissals(Platform::Settings());
    for (const ReportFinding& finding : CheckReports(*year, pupils, spelling)) {
        // A dismissed finding is counted for the title and otherwise dropped.
        if (dismissals.Contains(finding.key)) {
            ++dismissed_;
            continue;
        }
        // hasHolder records whether the finding had a holder, so BuildPage can tell a holder that
        // has since gone from a pupil-level slip. Length faults get length 0 because they concern
        // the whole text, not a found piece.
        slips_.push_back({StoredRef(finding.pupil), StoredRef(finding.holder), finding.holder != nullptr,
                          finding.heading, finding.fault, ReportFindingText(finding), finding.position,
                          finding.fault == ReportFault::Short || finding.fault == ReportFault::Long ? 0 : finding.found.size(),
                          finding.key});
    }
}

// slips_ is untouched; the slip disappears when the next Check runs.
void TFrameReportCheckGrid::Dismiss(const Slip& slip) { ReportDismissals(Platform::Settings()).Add(slip.key); }

bool TFrameReportCheckGrid::Shown(const Slip& slip) const {
    // Both filters must pass; a null kind or an empty heading lets every slip through.
    return (!shownKind_ || SameKind(*shownKind_, slip.fault)) && (shownHeading_.empty() || slip.heading == shownHeading_);
}

// Headings come in order of first appearance, each once; slips with no heading are skipped.
std::vector<std::string> TFrameReportCheckGrid::Headings() const {
    std::vector<std::string> headings;
    for (const Slip& slip : slips_)
        if (!slip.heading.empty() && std::find(headings.begin(), headings.end(), slip.heading) == headings.end())
            headings.push_back(slip.heading);
    return headings;
}

const TFrameReportCheckGrid::Slip* TFrameReportCheckGrid::SlipAt(int row) const {
    // Rows out of range and heading rows (-1) give null.
    if (row < 0 || row >= static_cast<int>(slipOfRow_.size()) || slipOfRow_[row] < 0) return nullptr;
    return &slips_[slipOfRow_[row]];
}

// The page has one column, taking the whole width.
double TFrameReportCheckGrid::ColumnWidth(int) { return 1.0; }

void TFrameReportCheckGrid::BuildPage() {
    // The check runs again at every build, so mended slips vanish and new ones appear.
    Check();
    BeginPage(1, 1);
    slipOfRow_.clear();
    // Moves to a new row and records the slip it shows, padding any skipped rows with -1.
    const auto next = [this](int slip) {
        NextRow();
        slipOfRow_.resize(CurrentRow() + 1, -1);
        slipOfRow_[CurrentRow()] = slip;
    };
    const std::size_t count = slips_.size();
    // Counts the slips that pass the filters only; slips whose objects have gone are still
    // counted. For example, 30 pupils with 12 slips, 5 shown and 2 dismissed read "30 pupils
    // checked: 5 of 12 things to look at, 2 dismissed as not a slip".
    const auto shown = static_cast<std::size_t>(std::count_if(slips_.begin(), slips_.end(), [this](const Slip& slip) { return Shown(slip); }));
    SetRowCell(0, TitleCell(Counted(pupils_.size(), "pupil", "pupils") + " checked: " +
                            (shown == count ? Counted(count, "thing", "things")
                                            : std::to_string(shown) + " of " + Counted(count, "thing", "things")) +
                            " to look at" + (dismissed_ > 0 ? ", " + std::to_string(dismissed_) + " dismissed as not a slip" : "")));
    // Row 0 is the title and shows no slip.
    slipOfRow_.assign(1, -1);
    if (!spellingNotice_.empty()) {
        next(-1);
        SetRowCell(0, HeadingCell(spellingNotice_, {.level = 1}));
    }
    // A heading is written only when the pupil, holder or heading differs from the previous shown
    // slip's.
    const CStored* lastPupil = nullptr;
    const CStored* lastHolder = nullptr;
    std::string lastHeading;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const Slip& slip = slips_[i];
        const CStored* pupil = slip.pupil.Get();
        const CStored* holder = slip.holder.Get();
        const auto gone = [](const CStored* object) { return !object || object->Status() == StoredStatus::Deleted; };
        // Skipped when the pupil has gone, when a holder existed and has gone, or when the filters
        // reject the slip.
        if (gone(pupil) || (slip.hasHolder && gone(holder)) || !Shown(slip)) continue;
        if (pupil != lastPupil) {
            next(-1);
            SetRowCell(0, HeadingCell(pupil->DisplayText(), {.target = pupil, .level = 1}));
            lastPupil = pupil;
            // A new pupil resets holder and heading, so its first holder heading is always
            // written.
            lastHolder = nullptr;
            lastHeading.clear();
        }
        if (holder != lastHolder || slip.heading != lastHeading) {
            // A pupil-level slip has no holder and gets no level-2 heading, though the last values
            // still move on.
            if (holder) {
                next(-1);
                SetRowCell(0, HeadingCell(slip.heading, {.target = holder, .source = pupil, .level = 2}));
            }
            lastHolder = holder;
            lastHeading = slip.heading;
        }
        next(i);
        // The link opens the holder, or the pupil when the slip has none.
        const CStored* opened = holder ? holder : pupil;
        SetRowCell(0, LinkTextCell(slip.text, {.action = "ActionOpenFinding", .target = opened, .source = pupil, .level = 3}));
    }
    EndPage(1, 0);
}

}  // namespace vantaro
