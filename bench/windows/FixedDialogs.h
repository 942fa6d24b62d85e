#pragma once

#include "windows/FileDialogs.h"

namespace vantaro::bench {

// The file dialogs of a window benchmark: each answers with the prepared file, or is cancelled
// when there is none.
class FixedDialogs final : public FileDialogs {
public:
    QString ChooseFileToOpen(QWidget*, const QString&) override { return file; }
    QStringList ChooseFilesToOpen(QWidget*, const QString&) override { return file.isEmpty() ? QStringList() : QStringList{file}; }
    QString ChooseFileToSave(QWidget*, const QString&, const QString&) override { return file; }
    QString file;
};

}  // namespace vantaro::bench
