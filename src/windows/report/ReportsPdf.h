#pragma once

#include <QString>

#include <vector>

namespace vantaro {

class CStored;
class MainWindowCommands;
class WorkProgress;

// Writes the annual reports of the pupils to one PDF file, in the given order, each pupil from a
// new page under the header every printed page has, telling the progress page band by band.
// False (after a message) when nothing was written, and silently when the progress stopped it,
// leaving no file behind. The document is titled as given, else by the page's kind.
bool WriteReportsPdf(const std::vector<CStored*>& pupils, const QString& path, WorkProgress* progress = nullptr,
                     const QString& title = {});

// "Save All Reports as PDF": asks for the file, offering "<title>.pdf", and writes the pupils'
// reports to it behind a progress window with Cancel; pupils whose reports hold no text are left
// out, and the user is told which. False when there is nothing to write, the user cancels, or the
// file cannot be written.
bool SaveAllReportsAsPdf(MainWindowCommands& main, const std::vector<CStored*>& pupils, const QString& title);

}  // namespace vantaro
