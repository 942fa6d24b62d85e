#include "windows/calendar/TFormBumpPlans.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "windows/calendar/TFrameBumpGrid.h"

namespace vantaro {
namespace {

constexpr int kButtonWidth = 96;
constexpr int kMargin = 8;

QPushButton* NewButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(kButtonWidth);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TFormBumpPlans::TFormBumpPlans() : TFormControlerAncestor("TFormBumpPlans", QSize(720, 560)) {
    setObjectName(QStringLiteral("FormBumpPlans"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    page_ = new TFrameBumpGrid(central);
    layout->addWidget(page_, 1);
    auto* buttons = new QFrame(central);
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    buttonMove_ = NewButton("ButtonMove", "Move", buttons);
    buttonCancel_ = NewButton("ButtonCancel", "Cancel", buttons);
    column->addWidget(buttonMove_);
    column->addWidget(buttonCancel_);
    column->addStretch(1);
    layout->addWidget(buttons);
    setCentralWidget(central);

    connect(buttonMove_, &QPushButton::clicked, this, [this] { Agree(); });
    connect(buttonCancel_, &QPushButton::clicked, this, [this] { CloseWith(false); });
    // Return and Space turn the current tick over, as on every page; Esc cancels.
    AddAction("ActionBumpCancel", "Cancel", -1, QKeySequence(Qt::Key_Escape), [this] { CloseWith(false); });
    // Nothing moves until the teacher agrees: the page's choices are no steps of the history.
    connect(page_, &TFrameBumpGrid::BumpChanged, this,
            [this] { buttonMove_->setEnabled(page_->Bump().MoveCount() > 0); });
    SetCurrentView(page_);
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
