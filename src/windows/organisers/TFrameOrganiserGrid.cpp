/*
 * Shared layout for the organiser pages. The year's subjects and pupils are grouped by form
 * through a CRelationManager and laid out as column headings or row headings. The same code draws
 * title and heading bands, names a cell's action from its subject and row heading, and sizes
 * subject columns. Subject columns are added with NextColumn and pupil rows with NextRow, so each
 * starts after the cursor. TitleBand spans only up to the current column, so it needs the columns
 * to exist first. Hidden asks the factory, and every grouping leaves out hidden items.
 */
#include "windows/organisers/TFrameOrganiserGrid.h"

#include <algorithm>

#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/Subjects.h"
#include "factory/CFactory.h"
#include "factory/CRelationManager.h"
#include "grid/ImageList.h"
#include "grid/markup/CellMarkup.h"
#include "grid/markup/CellReaders.h"
#include "routines/Words.h"

namespace vantaro {
namespace {

// The group name of items without a form; no label is written for it.
constexpr std::string_view kNoRelation = CRelationManager::kNoRelation;
// The row of subject headings; the form labels go in the row above it.
constexpr int kSubjectHeadingRow = 2;
// A subject column is as wide as this text in the grid's font.
constexpr char kTypicalHeading[] = "ABCDEFGHIJKLMNOPQ";

// The piece of a form's label band above the member at `position` of `count` members.
std::string FormLabel(int position, int count, std::string_view name) {
    // For three members the band is a start cell with the name, a middle cell and an end cell. A
    // single member gets one plain cell.
    if (count == 1) return InfoCell(name);
    if (position == 0) return InfoCellStart(name);
    return position == count - 1 ? InfoCellEnd({}) : InfoCellMiddle({});
}

}  // namespace

TFrameOrganiserGrid::TFrameOrganiserGrid(QWidget* parent) : TFrameGridAncestor(parent) {
    SetPictures(&grid_images::OrganiserPictures());
}

CYear* TFrameOrganiserGrid::Year() const { return dynamic_cast<CYear*>(Object()); }

bool TFrameOrganiserGrid::Hidden(const CStored* object) const {
    const CFactory* factory = Factory();
    // Without a factory, only a null object counts as hidden.
    return factory ? factory->IsHidden(object) : object == nullptr;
}

void TFrameOrganiserGrid::TitleBand(std::string_view title) {
    // The cursor row is saved and restored, so the caller goes on where it was after row 0 is
    // written.
    const int row = CurrentRow();
    SetCurrentRow(0);
    // CurrentColumn() + 1 covers every column added so far.
    TitleRow(CurrentColumn() + 1, title, {.target = Year()});
    SetCurrentRow(row);
}

void TFrameOrganiserGrid::HeadingBand(int columns, std::string_view text, const CStored* object,
                                      int level) {
    // One column takes a single cell. Otherwise there is a start cell, middle cells and an end
    // cell: 4 columns give a start at 0, middles at 1 and 2, and an end at 3, while 2 columns give
    // only a start and an end.
    if (columns == 1) {
        SetRowCell(0, HeadingCell(text, {.target = object, .level = level}));
        return;
    }
    SetRowCell(0, HeadingCellStart(text, {.target = object, .level = level}));
    for (int column = 1; column < columns - 1; ++column)
        SetRowCell(column, HeadingCellMiddle({}, {.target = object}));
    SetRowCell(columns - 1, HeadingCellEnd({}, {.target = object}));
}

void TFrameOrganiserGrid::StartFormGroups(CRelationManager& groups, const CYear& year) const {
    // Clears any groups left from earlier use of the manager.
    groups.ResetGroups();
    for (const CForm* form : MembersAs<CForm>(year, "FORMS")) groups.AddGroup(*form);
}

void TFrameOrganiserGrid::AddToFormGroup(CRelationManager& groups, CStored& item) const {
    const CStored* form = item.GetRelation("FORM");
    // An item with no form joins the null group. An item whose form is hidden is left out of every
    // group.
    if (!form || !Hidden(form)) groups.AddToGroup(&item, form);
}

std::vector<std::string> TFrameOrganiserGrid::GroupNames(CRelationManager& groups) {
    groups.SortAssociations("");
    std::vector<std::string> names;
    for (int line = 0; line < groups.PropertyCount(); ++line)
        names.push_back(groups.PropertyName(line));
    return names;
}

std::vector<TFrameOrganiserGrid::SubjectGroup> TFrameOrganiserGrid::SubjectsByForm(const CYear& year) const {
    CRelationManager groups;
    StartFormGroups(groups, year);
    for (CSubject* subject : MembersAs<CSubject>(year, "SUBJECTS")) {
        const StoredStatus status = subject->Status();
        // Subjects are read as all members and then filtered here: transient, deleted and hidden
        // ones are skipped.
        if (status == StoredStatus::Transient || status == StoredStatus::Deleted || Hidden(subject))
            continue;
        AddToFormGroup(groups, *subject);
    }
    std::vector<SubjectGroup> listed;
    // Empty groups are kept, unlike pupil groups. An empty form adds no columns because the
    // position loop below runs zero times.
    for (std::string& name : GroupNames(groups)) listed.push_back({name, MembersAs<CSubject>(groups, name)});
    return listed;
}

std::vector<TFrameOrganiserGrid::SubjectColumn> TFrameOrganiserGrid::SubjectColumnsByForm(
    const CYear& year) {
    std::vector<SubjectColumn> columns;
    for (const SubjectGroup& group : SubjectsByForm(year)) {
        const std::string& name = group.name;
        const std::vector<CSubject*>& members = group.subjects;
        const int count = static_cast<int>(members.size());
        for (int position = 0; position < count; ++position) {
            NextColumn();
            if (name != kNoRelation)
                SetColumnCell(kSubjectHeadingRow - 1, FormLabel(position, count, UnderscoresToSpaces(name)));
            const std::string heading = HeadingCell(members[position]->ShortDisplayText(), {.target = members[position]});
            SetColumnCell(kSubjectHeadingRow, AddColumnHeading(heading));
            // The column index is kept so the callers can place each subject's cells in its
            // column.
            columns.push_back({CurrentColumn(), members[position]});
        }
    }
    return columns;
}

std::vector<TFrameOrganiserGrid::PupilGroup> TFrameOrganiserGrid::PupilGroups(const CYear& year) const {
    CRelationManager groups;
    StartFormGroups(groups, year);
    for (CPupil* pupil : ShownMembers<CPupil>(year, "PUPILS")) AddToFormGroup(groups, *pupil);
    std::vector<PupilGroup> listed;
    for (std::string& name : GroupNames(groups)) {
        std::vector<CPupil*> members = MembersAs<CPupil>(groups, name);
        // An empty form is dropped, so no form row appears without pupils under it.
        if (!members.empty()) listed.push_back({std::move(name), std::move(members)});
    }
    return listed;
}

std::vector<CPupil*> TFrameOrganiserGrid::PupilsByForm(const CYear& year) const {
    std::vector<CPupil*> pupils;
    // The groups are joined in the same order PupilRowsByForm uses, which keeps the two in step.
    for (const PupilGroup& group : PupilGroups(year)) pupils.insert(pupils.end(), group.pupils.begin(), group.pupils.end());
    return pupils;
}

void TFrameOrganiserGrid::PupilRowsByForm(const CYear& year,
                                          const std::function<void(CPupil&)>& fillRow) {
    for (const PupilGroup& group : PupilGroups(year)) {
        // Formless pupils come without a label row.
        if (group.name != kNoRelation) {
            NextRow();
            SetRowCell(0, InfoCell(UnderscoresToSpaces(group.name)));
        }
        for (CPupil* pupil : group.pupils) {
            NextRow();
            SetRowCell(0, HeadingCell(pupil->DisplayText(), {.target = pupil, .level = 1}));
            // An empty fillRow leaves only the pupil's heading cell in the row.
            if (fillRow) fillRow(*pupil);
        }
    }
}

// "Create English lesson plan for Monday 04 Sep": a cell where a subject's column meets a row
// is named for the subject and the row's heading.
std::string TFrameOrganiserGrid::CellActionName(int column, int row) const {
    const ActionWords words = CellActionWords(Cell(column, row));
    // A subject is taken only for cells right of column 0 and below the heading row, from the
    // target of that column's heading cell.
    const auto* subject = column > 0 && row > kSubjectHeadingRow
                              ? dynamic_cast<const CSubject*>(CellTarget(Cell(column, kSubjectHeadingRow), Factory()))
                              : nullptr;
    const std::string rowHeading = CellDisplayText(Cell(0, row), Factory());
    // The ancestor's name is used when the cell has no verb, no subject or an empty row heading.
    if (words.verb.empty() || !subject || rowHeading.empty()) return TFrameGridAncestor::CellActionName(column, row);
    std::string name = words.verb + " " + subject->ShortDisplayText();
    if (!words.object.empty()) name += " " + words.object;
    return name + " for " + rowHeading;
}

double TFrameOrganiserGrid::SubjectColumnShare(double total, int sharedColumns) {
    // std::max turns a count of 0 or less into 1, so the share is never more than the total. For
    // example, 0.75 over 3 columns caps each at 0.25.
    return TextColumnShare(kTypicalHeading, total / std::max(sharedColumns, 1));
}

}  // namespace vantaro
