#include "windows/calendar/TFormBumpPlans.h"

#include <QPushButton>

#include "windows/calendar/TFrameBumpGrid.h"

namespace vantaro {

TFormBumpPlans::TFormBumpPlans() : TFormSideButtonsControler("TFormBumpPlans", QSize(720, 560)) {
    setObjectName(QStringLiteral("FormBumpPlans"));
    page_ = new TFrameBumpGrid(this);
    AddPage(page_);
    buttonMove_ = AddButton("ButtonMove", "Move");
    buttonCancel_ = AddButton("ButtonCancel", "Cancel");
    connect(buttonMove_, &QPushButton::clicked, this, [this] { Agree(); });
    connect(buttonCancel_, &QPushButton::clicked, this, [this] { CloseWith(false); });
    // Return and Space turn the current tick over, as on every page; Esc cancels.
    AddAction("ActionBumpCancel", "Cancel", -1, QKeySequence(Qt::Key_Escape), [this] { CloseWith(false); });
    // Nothing moves until the teacher agrees: the page's choices are no steps of the history.
    connect(page_, &TFrameBumpGrid::BumpChanged, this,
            [this] { buttonMove_->setEnabled(page_->Bump().MoveCount() > 0); });
}

bool TFormBumpPlans::Execute(CYear& year, CDay& day, const std::vector<CSubject*>& listed,
                             const std::vector<CSubject*>& ticked, const std::string& title, QWidget* owner) {
    setWindowTitle(QString::fromLatin1(title));
    page_->Setup(year, day, listed, ticked, title);
    return ExecModal(owner);
}

void TFormBumpPlans::Agree() {
    if (page_->Bump().MoveCount() > 0) CloseWith(true);
}

}  // namespace vantaro
