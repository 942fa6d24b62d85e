/*
 * Builds the one wizard window under the main window, fills its table with a maker for each of six
 * named wizards, and hands the main window a runner that forwards a name, target and caller to
 * Start. Each maker is given the window and builds a fresh wizard object when its name is started,
 * so a wizard keeps nothing between runs.
 */
#include "wizards/Wizards.h"

#include "windows/main/TFormMain.h"
#include "wizards/BackupWizard.h"
#include "wizards/BuildStatementsWizard.h"
#include "wizards/FileDataWizard.h"
#include "wizards/OptionsWizard.h"
#include "wizards/PupilListWizard.h"
#include "wizards/SearchWizard.h"
#include "wizards/TFormWidzardControler.h"

namespace vantaro {

TFormWidzardControler& InstallWizards(TFormMain& main, CRovanFactory& loaded, CRovanFactory& scratch,
                                      FileDialogs& dialogs) {
    // Held only through this raw pointer, which the runner lambda captures, so the window must
    // outlive every call the main window makes through that runner.
    auto* wizards = new TFormWidzardControler(loaded, scratch, dialogs, &main);
    wizards->AddWizard("LOAD_PUPIL_LIST_WIZARD",
                       [](TFormWidzardControler& window) { return std::make_unique<PupilListWizard>(window); });
    wizards->AddWizard("FACTORY_OPTIONS",
                       [](TFormWidzardControler& window) { return std::make_unique<OptionsWizard>(window); });
    wizards->AddWizard("BUILD_STATEMENTS",
                       [](TFormWidzardControler& window) { return std::make_unique<BuildStatementsWizard>(window); });
    wizards->AddWizard("FILE_DATA", [](TFormWidzardControler& window) { return std::make_unique<FileDataWizard>(window); });
    // The one maker that captures the main window, by reference, because SearchWizard is built
    // over it as well as over the wizard window.
    wizards->AddWizard("SEARCH_ORGANISERS", [&main](TFormWidzardControler& window) {
        return std::make_unique<SearchWizard>(window, main);
    });
    wizards->AddWizard("BACKUP", [](TFormWidzardControler& window) { return std::make_unique<BackupWizard>(window); });
    main.SetWizardRunner([wizards](const std::string& name, CStored* target, QWidget* caller) {
        return wizards->Start(name, target, caller);
    });
    return *wizards;
}

}  // namespace vantaro
