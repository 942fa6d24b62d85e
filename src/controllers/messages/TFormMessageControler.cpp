/*
 * Builds a modal question box: a question grid beside a column of up to three buttons, with
 * captions taken from keywords for each MessageButtons mode. Ask and AskOrCancel put one choice
 * question into the grid, set the buttons and run ExecModal. The first button, Return or Enter
 * answers true; the second button or Escape answers false; the third, shown only by AskOrCancel,
 * also sets cancelled_, which turns the answer into Cancel. A box already running modally is not
 * reused: a nested question goes to a new box made on the heap and deleted later.
 */
#include "controllers/messages/TFormMessageControler.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "routines/IdentifierCaption.h"

namespace vantaro {
namespace {

constexpr int kButtonWidth = 96;
constexpr int kToolBarMargin = 8;

// The keywords of the two button captions of a mode; a mode of one button has no first.
std::pair<const char*, const char*> ButtonKeywords(MessageButtons mode) {
    switch (mode) {
        case MessageButtons::Close:
            return {"CLOSE", "CLOSE"};
        case MessageButtons::OkCancel:
            return {"OK", "CANCEL"};
        case MessageButtons::YesNo:
            return {"YES", "NO"};
        case MessageButtons::FixCancel:
            return {"FIX", "CANCEL"};
        case MessageButtons::MaleFemale:
            return {"MALE", "FEMALE"};
    }
    // Reached only by a value outside the listed modes.
    return {"OK", "CANCEL"};
}

QString Caption(const char* keyword) { return QString::fromLatin1(IdentifierCaption(keyword)); }

QPushButton* NewButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(kButtonWidth);
    // Return always answers with the first button; a focused second button must not seem to
    // take Return for itself.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TFormMessageControler::TFormMessageControler(QWidget* parent)
    : TFormControlerAncestor("TFormMessageControler", QSize(480, 220), parent) {
    setWindowTitle(QString::fromLatin1(IdentifierCaption("VANTARO_MESSAGE")));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    viewQuestionGrid_ = new TFrameQuestionGrid(central);
    // The stretch factor gives the grid all the spare width.
    layout->addWidget(viewQuestionGrid_, 1);

    shapeToolBar_ = new QFrame(central);
    shapeToolBar_->setObjectName(QStringLiteral("ShapeToolBar"));
    auto* tools = new QVBoxLayout(shapeToolBar_);
    tools->setContentsMargins(kToolBarMargin, kToolBarMargin, kToolBarMargin, kToolBarMargin);
    buttonOK_ = NewButton("ButtonOK", shapeToolBar_);
    buttonCancel_ = NewButton("ButtonCancel", shapeToolBar_);
    buttonThird_ = NewButton("ButtonThird", shapeToolBar_);
    // The third button is always captioned Cancel; ShowButtons changes only its visibility.
    buttonThird_->setText(Caption("CANCEL"));
    buttonThird_->hide();
    tools->addWidget(buttonOK_);
    tools->addWidget(buttonCancel_);
    tools->addWidget(buttonThird_);
    tools->addStretch(1);
    layout->addWidget(shapeToolBar_);
    setCentralWidget(central);

    connect(buttonOK_, &QPushButton::clicked, this, [this] { CloseWith(true); });
    connect(buttonCancel_, &QPushButton::clicked, this, [this] { CloseWith(false); });
    connect(buttonThird_, &QPushButton::clicked, this, [this] {
        // cancelled_ is set before closing so AskOrCancel can tell this from the second button.
        cancelled_ = true;
        CloseWith(false);
    });
    QAction* first = AddAction("ActionMessageFirstButton", "First Button", -1, QKeySequence(Qt::Key_Return),
                               [this] { CloseWith(true); });
    first->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    QAction* second = AddAction("ActionMessageSecondButton", "Second Button", -1, QKeySequence(Qt::Key_Escape),
                                [this] {
                                    // Escape counts as Cancel only when the third button shows;
                                    // otherwise it is the plain second answer.
                                    cancelled_ = buttonThird_->isVisible();
                                    CloseWith(false);
                                });
    second->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Pause)});
    SetCurrentView(viewQuestionGrid_);
}

bool TFormMessageControler::Ask(const std::string& title, const std::string& text, QWidget* owner,
                                MessageButtons mode) {
    // While this box is already showing, the question goes to a new box whose owner is this one.
    if (IsRunningModal()) return AskOnce(title, text, this, mode);
    return Run(title, text, owner, mode, false);
}

Answer TFormMessageControler::AskOrCancel(const std::string& title, const std::string& text, QWidget* owner,
                                          MessageButtons mode) {
    if (IsRunningModal()) return AskOrCancelOnce(title, text, this, mode);
    const bool first = Run(title, text, owner, mode, true);
    // cancelled_ is checked first because the third button also closes with false. Third button:
    // Cancel. Escape without a third button: Second.
    if (cancelled_) return Answer::Cancel;
    return first ? Answer::First : Answer::Second;
}

bool TFormMessageControler::Run(const std::string& title, const std::string& text, QWidget* owner,
                                MessageButtons mode, bool withCancel) {
    // Reset for each run so an earlier Cancel cannot leak into this answer.
    cancelled_ = false;
    viewQuestionGrid_->SetMultipleChoice(true);
    // The grid is cleared, then holds one question built from title and text.
    viewQuestionGrid_->ResetQuestion();
    viewQuestionGrid_->AddChoiceQuestion(title, text, false, {});
    ShowButtons(mode, withCancel);
    return ExecModal(owner);
}

// With a Cancel button the window's close button cancels; otherwise it answers the second button.
bool TFormMessageControler::CloseButtonAnswer() {
    cancelled_ = buttonThird_->isVisible();
    return false;
}

Answer TFormMessageControler::AskOrCancelOnce(const std::string& title, const std::string& text, QWidget* owner,
                                              MessageButtons mode) {
    // QPointer becomes null if the box is destroyed during its modal run, so deleteLater is called
    // only on a box that still exists.
    QPointer<TFormMessageControler> box = new TFormMessageControler;
    const Answer answer = box->AskOrCancel(title, text, owner, mode);
    if (box) box->deleteLater();
    return answer;
}

// A box for each question, belonging to no window (its owner may be closed while it shows): made
// on the heap and let go once it has answered.
bool TFormMessageControler::AskOnce(const std::string& title, const std::string& text, QWidget* owner,
                                    MessageButtons mode) {
    QPointer<TFormMessageControler> box = new TFormMessageControler;
    const bool answer = box->Ask(title, text, owner, mode);
    if (box) box->deleteLater();
    return answer;
}

void TFormMessageControler::ShowButtons(MessageButtons mode, bool withCancel) {
    const auto [first, second] = ButtonKeywords(mode);
    buttonOK_->setText(Caption(first));
    buttonCancel_->setText(Caption(second));
    // The second button always shows; the first is hidden only in Close mode.
    buttonOK_->setVisible(mode != MessageButtons::Close);
    buttonThird_->setVisible(withCancel);
}

}  // namespace vantaro
