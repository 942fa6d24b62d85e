/*
 * Builds the grid page for one pupil's absences. A title row names the pupil, a row of captions
 * follows, and then there is one row per shown absence with its authorised picture, date, duration
 * and notes. The cells carry the actions and targets that the absence window's commands act on,
 * such as ActionSwapAuthorization on the picture cell and ActionNewAbsence on the title's end
 * cell.
 */
#include "windows/notes/TFrameAbsenceGrid.h"

#include "domain/People.h"
#include "domain/PupilRecords.h"
#include "domain/StoredAccess.h"
#include "grid/ImageList.h"
#include "grid/markup/CellMarkup.h"
#include "routines/IdentifierCaption.h"

namespace vantaro {
namespace {

// An index into the tick pictures set in the constructor.
constexpr int kAuthorisedPicture = 0;
constexpr int kUnauthorisedPicture = 1;  // an empty box, so the column shows where to tick

}  // namespace

TFrameAbsenceGrid::TFrameAbsenceGrid(QWidget* parent) : TFrameGridAncestor(parent) {
    SetPictures(&grid_images::TickPictures());
}

// The date gets the room of a long month's name on one line.
double TFrameAbsenceGrid::ColumnWidth(int column) {
    // The four shares add up to 1.0 (0.2 + 0.3 + 0.2 + 0.3). A column outside 0 to 3 gets 0.
    static constexpr double kWidths[] = {0.2, 0.3, 0.2, 0.3};
    return column >= 0 && column < 4 ? kWidths[column] : 0;
}

void TFrameAbsenceGrid::BuildPage() {
    BeginPage(4, 1);
    // A root object that is not a pupil gives a page with no rows.
    if (auto* pupil = dynamic_cast<CPupil*>(Object())) AbsenceRows(*pupil);
    // The title row and the caption row stay fixed above the absences.
    EndPage(2, 0);
}

void TFrameAbsenceGrid::AbsenceRows(CPupil& pupil) {
    NextRow();
    SetRowCell(0, TitleCellStart(pupil.DisplayText(), {.target = &pupil}));
    SetRowCell(1, TitleCellMiddle({}, {.target = &pupil}));
    SetRowCell(2, TitleCellMiddle({}, {.target = &pupil}));
    // The new-absence action sits on the title's last cell and targets the pupil.
    SetRowCell(3, TitleCellEnd({}, {.action = "ActionNewAbsence", .target = &pupil}));
    NextRow();
    SetRowCell(0, InfoCell(IdentifierCaption("AUTHORIZED"), {.level = 1}));
    SetRowCell(1, InfoCell(IdentifierCaption("DATE")));
    SetRowCell(2, InfoCell(IdentifierCaption("DURATION")));
    SetRowCell(3, InfoCell(IdentifierCaption("NOTES")));
    for (CAbsence* absence : ShownMembers<CAbsence>(pupil, "ABSENCES")) {
        NextRow();
        // Only the exact text "TRUE" counts as authorised, the same test SwapAuthorization uses.
        const bool authorised = absence->GetAttributeValue("AUTHORIZED") == "TRUE";
        SetRowCell(0, PictureCell(authorised ? kAuthorisedPicture : kUnauthorisedPicture,
                                  {.action = "ActionSwapAuthorization", .target = absence, .level = 1}));
        SetRowCell(1, SetParameter(ReadOnlyDataLineCell(absence, "DATE", {.action = "ActionChooseDate", .target = absence}),
                                   "DATE"));
        const CStored* duration = absence->GetRelation("DURATION");
        // An absence without a duration still gets an empty cell that carries
        // ActionChooseDuration, so a duration can be picked from it.
        SetRowCell(2, duration ? ReadOnlyDataLineCell(duration, "DESCRIPTION",
                                                      {.action = "ActionChooseDuration", .target = absence})
                               : LineTextCell({}, {.action = "ActionChooseDuration", .target = absence}));
        SetRowCell(3, DataCell(absence, "DESCRIPTION"));
    }
}

}  // namespace vantaro
