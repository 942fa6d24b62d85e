#pragma once

#include <string>
#include <vector>

#include "controllers/data/TFormDataControler.h"
#include "grid/TFrameGridAncestor.h"
#include "grid/markup/CellMarkup.h"
#include "ui/controllers/ControllerTestSupport.h"

namespace vantaro::test {

// A page of one link per object, built from the objects each time.
class ObjectsPage : public TFrameGridAncestor {
public:
    using TFrameGridAncestor::TFrameGridAncestor;
    double ColumnWidth(int column) override { return column == 0 ? 1.0 : 0.0; }
    void BuildPage() override {
        BeginPage(1, 1);
        bool first = true;
        for (CStored* object : ObjectList()) {
            if (!first) NextRow();
            first = false;
            SetRowCell(0, LinkCell(object, {.target = object}));
        }
        EndPage(0, 0);
    }
};

// A data window over the objects it was opened on.
class ListWindow : public TFormDataControler {
public:
    ListWindow(MainWindowCommands& main, const std::vector<CStored*>& objects)
        : TFormDataControler("TFormListTest", main) {
        SetCaption(QStringLiteral("List"));
        page = new ObjectsPage(this);
        page->SetObjectList(objects);
        AddView(page, "ActionViewList", "List");
        SetupViews();
        ActionView(FindAction("ACTIONVIEWLIST"));
    }
    ObjectsPage* page;
};

// A data window showing the cells it is given, one per row.
class CellsWindow : public TFormDataControler {
public:
    CellsWindow(MainWindowCommands& main, std::vector<std::string> rows) : TFormDataControler("TFormCellsTest", main) {
        SetCaption(QStringLiteral("Cells"));
        page = new CellsPage(this);
        page->rows = std::move(rows);
        AddView(page, "ActionViewCells", "Cells");
        SetupViews();
        ActionView(FindAction("ACTIONVIEWCELLS"));
    }
    CellsPage* page;
};

}  // namespace vantaro::test
