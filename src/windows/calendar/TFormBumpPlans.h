#pragma once

#include <string>
#include <vector>

#include "windows/TFormSideButtonsControler.h"

class QPushButton;

namespace vantaro {

class CDay;
class CSubject;
class CYear;
class TFrameBumpGrid;

// The window of "Lose This Day..." and "Lose This Lesson...": its page (TFrameBumpGrid) chooses
// the subjects and the direction and previews the moves; "Move" agrees, "Cancel", Esc or the
// close button leave everything as it was. Made for one use, without a parent.
class TFormBumpPlans : public TFormSideButtonsControler {
    Q_OBJECT

public:
    TFormBumpPlans();

    // Runs modally over the owner on the day, listing the subjects and ticking some; true when
    // the teacher chose Move. The page's Bump() then says what to do.
    bool Execute(CYear& year, CDay& day, const std::vector<CSubject*>& listed, const std::vector<CSubject*>& ticked,
                 const std::string& title, QWidget* owner);

    TFrameBumpGrid& Page() const { return *page_; }
    QPushButton& ButtonMove() const { return *buttonMove_; }
    QPushButton& ButtonCancel() const { return *buttonCancel_; }

private:
    void Agree();

    TFrameBumpGrid* page_ = nullptr;
    QPushButton* buttonMove_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};

}  // namespace vantaro
