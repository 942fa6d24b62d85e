#pragma once

#include <QString>

#include "export/MarksBook.h"

class QWidget;

namespace vantaro {

class CYear;
class MainWindowCommands;

// "Export Marks...": asks for the file, a workbook (.xlsx) or CSV, offering "<year> Marks.xlsx"
// beside the store, and writes the chosen marks to it behind a progress window with Cancel. A
// Cancel leaves no file (and an older one as it was). The store is only read. False when the
// user cancels or the file cannot be written (after a message).
bool ExportMarksCommand(MainWindowCommands& main, const CYear& year, const MarksChoice& choice, QWidget* owner);

// The file filters of the dialog: the workbook first where this build writes one.
QString MarksFileFilters();

}  // namespace vantaro
