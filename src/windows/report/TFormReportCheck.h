#pragma once

#include <vector>

#include "controllers/data/TFormDataControler.h"

namespace vantaro {

class CStored;
class TFrameReportCheckGrid;

// "Check Reports": the slips the report checker finds in the pupils' subject reports and
// comments, on a page that prints like any other. A click on a slip opens the pupil's report
// with the text in its editor and the slip selected.
class TFormReportCheck : public TFormDataControler {
    Q_OBJECT

public:
    // Checks the pupils among the objects, spelling with the platform's spelling; without any
    // pupil it tells the user and makes no window.
    static TFormReportCheck* Open(MainWindowCommands& main, const std::vector<CStored*>& objects);

    TFrameReportCheckGrid& CheckGrid() const { return *page_; }

private:
    TFormReportCheck(MainWindowCommands& main, const std::vector<CStored*>& pupils);

    void OpenFinding();

    TFrameReportCheckGrid* page_ = nullptr;
};

}  // namespace vantaro
