/*
 * Builds the annual reports page in one column. BuildPage gathers the year's shown assessments
 * once, keyed by pupil, then writes each of the frame's pupils through PupilRows. PupilRows adds
 * the title, subject reports, optional flight paths, comments and the two absence lists. Report
 * texts and non-transient comments become drop-target cells, transient ones read-only, and each
 * carries the synchronise action. The print header comes from the year's school attributes; each
 * section head comes from the pupil's form and today's date.
 */
#include "windows/report/TFrameReportGrid.h"

#include "domain/Assessments.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PupilRecords.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "factory/CFactory.h"
#include "factory/FactorySettings.h"
#include "grid/markup/CellMarkup.h"
#include "grid/markup/CellReaders.h"
#include "routines/DateTime.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"
#include "windows/FrameObjects.h"
#include "windows/ProgressCharts.h"

namespace vantaro {
namespace {

// The action carried by report and comment cells, so a click updates the information panel.
constexpr std::string_view kSynchronise = "ActionSynchroniseInfoPanel";

// Transient objects are shown but not edited.
bool IsTransient(const CStored& object) { return object.Status() == StoredStatus::Transient; }

}  // namespace

TFrameReportGrid::TFrameReportGrid(QWidget* parent) : TFrameGridAncestor(parent) {}

// Column 0 takes all the width; any other column takes none.
double TFrameReportGrid::ColumnWidth(int column) { return column == 0 ? 1.0 : 0.0; }

// A report goes to a family: its pages are headed by the school's name and contact details, as
// far as the year holds them, and each pupil's pages by the pupil's form and the date.
std::string TFrameReportGrid::PrintHeaderText() const {
    const CFactory* factory = Factory();
    const CStored* year = factory ? factory->Root() : nullptr;
    if (!year) return {};
    std::string text;
    // Each non-empty trimmed line is joined by CRLF. A name with empty contact details gives just
    // the name.
    for (const char* attribute : {"SCHOOL_NAME", "SCHOOL_CONTACT_DETAILS"}) {
        const std::string line = Trim(year->GetAttributeText(attribute));
        if (!line.empty()) text += (text.empty() ? "" : "\r\n") + line;
    }
    return text;
}

std::string TFrameReportGrid::PrintSectionHead(int titleRow) const {
    std::string text;
    // The title row's target is the pupil (set in PupilRows); the form line is added only when the
    // pupil has a FORM.
    if (const CStored* pupil = CellTarget(Cell(0, titleRow), Factory()))
        if (const CStored* form = pupil->GetRelation("FORM")) text = form->DisplayText() + "\r\n";
    const Locale& locale = Platform::CurrentLocale();
    // The date is today's, in the locale's long date format.
    return text + FormatDateTime(locale.longDateFormat, DateOf(Platform::CurrentClock().Now()), locale);
}

void TFrameReportGrid::BuildPage() {
    BeginPage(1, 1);
    const std::vector<CPupil*> pupils = FrameObjectsAs<CPupil>(*this);
    const AssessmentsByPupil assessments = ShownAssessments();
    // Shared empty list for pupils with no assessments.
    const std::vector<SubjectAssessment> none;
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        // Each pupil after the first starts on a new row; the first uses the row BeginPage opened.
        if (i > 0) NextRow();
        const auto found = assessments.find(pupils[i]);
        // find is used because the map is const and has no usable operator[] here.
        PupilRows(*pupils[i], found == assessments.end() ? none : found->second);
    }
    EndPage(0, 0);
}

// Every pupil's assessments in the shown subjects, in subject order, found in one pass over the
// year rather than once per pupil.
TFrameReportGrid::AssessmentsByPupil TFrameReportGrid::ShownAssessments() const {
    AssessmentsByPupil byPupil;
    const CFactory* factory = Factory();
    const CStored* year = factory ? factory->Root() : nullptr;
    if (!year) return byPupil;
    // Walking subjects in order puts each pupil's list in subject order. Assessments without a
    // PUPIL relation are left out.
    for (CSubject* subject : ShownMembers<CSubject>(*year, "SUBJECTS"))
        for (CAssessment* assessment : ShownMembers<CAssessment>(*subject, "ASSESSMENTS"))
            if (const CStored* pupil = assessment->GetRelation("PUPIL")) byPupil[pupil].push_back({subject, assessment});
    return byPupil;
}

void TFrameReportGrid::PupilRows(CPupil& pupil, const std::vector<SubjectAssessment>& assessments) {
    std::string title = pupil.DisplayText();
    const CFactory* factory = Factory();
    // With the full title, the pupil's name is followed by the ANNUAL_REPORT caption and the
    // year's text, separated by spaces. With no year, the title ends in a space.
    if (factory && factory->Settings().AnnualReportFullTitle) {
        const CStored* year = factory->Root();
        title.append(" ").append(IdentifierCaption("ANNUAL_REPORT")).append(" ").append(year ? year->DisplayText() : "");
    }
    // The pupil as target is what PrintSectionHead reads back from this row.
    SetRowCell(0, TitleCell(title, {.target = &pupil}));
    SubjectReports(pupil, assessments);
    Comments(pupil);
    // Authorised absences are listed first, then unauthorised.
    Absences(pupil, true);
    Absences(pupil, false);
}

void TFrameReportGrid::SubjectReports(CPupil& pupil, const std::vector<SubjectAssessment>& assessments) {
    for (const auto& [subject, assessment] : assessments) {
        NextRow();
        SetRowCell(0, HeadingCell(subject->GetAttributeLineText("DESCRIPTION"),
                                  {.target = assessment, .source = &pupil, .level = 1}));
        NextRow();
        // The target is the assessment and the source the pupil, so a click names both to the
        // panel.
        const CellLink link{.action = kSynchronise, .target = assessment, .source = &pupil, .level = 2};
        SetRowCell(0, IsTransient(*assessment) ? ReadOnlyDataCell(assessment, "SUBJECT_REPORT", link)
                                               : DropTargetDataCell(assessment, "SUBJECT_REPORT", link));
        const CFactory* factory = Factory();
        // The setting is read per assessment; when it is on, each report is followed by its flight
        // paths.
        if (factory && factory->Settings().AnnualReportFlightPaths) FlightPaths(*assessment);
    }
}

// A flight path per attainment of the subject, named for a reader of the report.
void TFrameReportGrid::FlightPaths(CAssessment& assessment) {
    for (const CAttainmentTarget* target : ShownMembers<CAttainmentTarget>(assessment, "ATTAINMENT_TARGETS")) {
        const CStored* attainment = target->GetRelation("ATTAINMENT");
        // A target with no attainment is named by the GRADINGS caption.
        const std::string name = attainment ? attainment->DisplayText() : IdentifierCaption("GRADINGS");
        NextRow();
        SetRowCell(0, LineTextCell(name, {.target = &assessment, .level = 2}));
        NextRow();
        SetRowCell(0, ChartCell(FlightPathChart(*target, name), {.target = &assessment, .level = 2}));
    }
}

void TFrameReportGrid::Comments(CPupil& pupil) {
    const std::vector<CComment*> comments = ShownMembers<CComment>(pupil, "COMMENTS");
    // Two passes put transient comments first, keeping their relative order in each pass.
    for (bool transient : {true, false})
        for (CComment* comment : comments) {
            if (IsTransient(*comment) != transient) continue;
            NextRow();
            SetRowCell(0, HeadingCell(comment->GetAttributeLineText("TITLE"), {.target = comment, .level = 1}));
            NextRow();
            // The link names the pupil as both target and source, so the panel treats it as a
            // comment on the pupil.
            const CellLink link{.action = kSynchronise, .target = &pupil, .source = &pupil, .level = 2};
            SetRowCell(0, transient ? ReadOnlyDataCell(comment, "DESCRIPTION", link)
                                    : DropTargetDataCell(comment, "DESCRIPTION", link));
        }
}

void TFrameReportGrid::Absences(CPupil& pupil, bool authorised) {
    bool headed = false;
    for (CAbsence* absence : ShownMembers<CAbsence>(pupil, "ABSENCES")) {
        const auto* duration = RelationAs<CDuration>(*absence, "DURATION");
        // Absences with no duration are skipped. AUTHORIZED must be exactly "TRUE" or "FALSE", so
        // any other value appears in neither list.
        if (!duration || absence->GetAttributeValue("AUTHORIZED") != (authorised ? "TRUE" : "FALSE")) continue;
        // The heading is written only once an absence of that kind is found.
        if (!headed) {
            NextRow();
            SetRowCell(0, HeadingCell(IdentifierCaption(authorised ? "AUTHORISED_ABSENCES" : "UNAUTHORISED_ABSENCES"),
                                      {.level = 1}));
            headed = true;
        }
        // Reads as "date, duration", with the absence's own description added in brackets when it
        // has one.
        std::string text = absence->GetAttributeText("DATE") + ", " + duration->GetAttributeLineText("DESCRIPTION");
        const std::string description = absence->GetAttributeLineText("DESCRIPTION");
        if (!description.empty()) text.append(" (").append(description).append(")");
        NextRow();
        SetRowCell(0, LineTextCell(text, {.target = &pupil, .level = 2}));
    }
}

}  // namespace vantaro
