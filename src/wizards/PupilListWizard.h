#pragma once

#include <string>
#include <vector>

#include "domain/PupilListImport.h"
#include "wizards/TFormWidzardControler.h"

namespace vantaro {

// LOAD_PUPIL_LIST_WIZARD: pupils, with their forms, from a file of comma-, semicolon- or
// tab-separated values. Page 1 names the file, page 2 offers its lines (those that cannot be read
// as pupils unticked, each with its reason, told in a summary too), page 3 the forms and pupils the
// loaded year does not have yet (built in the scratch store, so nothing touches the year before
// Finish), and Finish copies the ticked ones into the year.
class PupilListWizard final : public Wizard {
public:
    explicit PupilListWizard(TFormWidzardControler& window) : window_(window) {}
    std::vector<PWidzardEvent> Steps() override;

private:
    void ChooseFile();
    void ChooseLines();
    void ChooseFormsAndPupils();
    void Import();

    TFormWidzardControler& window_;
    std::string fileName_;
    PupilListFormat format_;                 // of the file read for page 2
    std::vector<PupilListRecord> offered_;  // the records of page 2, option by option
};

}  // namespace vantaro
