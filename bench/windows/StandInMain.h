#pragma once

#include <QPointer>
#include <QWidget>

#include "controllers/data/MainWindowCommands.h"
#include "controllers/data/TFormDataControler.h"

namespace vantaro::bench {

// The main window's part in a window benchmark, played by a plain widget: the data window last
// registered is the one refreshed after a change.
class StandInMain final : public MainWindowCommands {
public:
    QWidget& MainWidget() override { return widget; }
    bool SaveStore() override { return false; }
    bool SaveStoreAs() override { return false; }
    void RegisterDataWindow(TFormDataControler& window) override { open = &window; }
    void UnregisterDataWindow(TFormDataControler&) override {}
    void ShowOrganiser(Organiser) override {}
    bool CloseApplication() override { return true; }
    QString ChoosePdfFile(const QString&) override { return {}; }
    void RefreshAllWindows() override {
        if (open) open->RefreshAfterChange();
    }
    bool RunWizard(const std::string&, CStored*, QWidget*) override { return false; }
    QWidget widget;
    QPointer<TFormDataControler> open;
};

}  // namespace vantaro::bench
