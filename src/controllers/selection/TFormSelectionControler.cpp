/*
 * A modal chooser window: a TFrameSelectionGrid with a column of buttons to its right, ending in a
 * stretch. Callers add levels and an initial choice, then Execute sets the grid's modes and runs
 * the window modally. Once it returns, ChosenIds and ChosenObject read the ticks back off the
 * grid. OK runs an optional confirmation before closing. Escape cancels, and Return or Enter click
 * OK when it is enabled.
 */
#include "controllers/selection/TFormSelectionControler.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "controllers/selection/TFrameSelectionGrid.h"
#include "factory/CFactory.h"
#include "routines/IdentifierCaption.h"
#include "routines/NumberText.h"
#include "routines/XMLRoutines.h"

namespace vantaro {

TFormSelectionControler::TFormSelectionControler(QWidget* parent)
    : TFormControlerAncestor("TFormSelectionControler", QSize(420, 520), parent) {
    setObjectName(QStringLiteral("FormSelectionControler"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    page_ = new TFrameSelectionGrid(central);
    page_->setObjectName(QStringLiteral("ViewSelectionGrid"));
    layout->addWidget(page_, 1);
    buttons_ = new QVBoxLayout;
    // Captions reach Qt as Latin-1 text.
    ok_ = new QPushButton(QString::fromLatin1(IdentifierCaption("OK")), central);
    ok_->setObjectName(QStringLiteral("ButtonOK"));
    cancel_ = new QPushButton(QString::fromLatin1(IdentifierCaption("CANCEL")), central);
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    buttons_->addWidget(ok_);
    buttons_->addWidget(cancel_);
    buttons_->addStretch(1);
    layout->addLayout(buttons_);
    setCentralWidget(central);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Without a confirmation OK closes at once with true; a confirmation that returns false
        // leaves the window open.
        if (!confirm_ || confirm_()) CloseWith(true);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { CloseWith(false); });
    AddAction("ActionSelectionCancel", "Cancel", -1, QKeySequence(Qt::Key_Escape), [this] { CloseWith(false); });
    // Space ticks the item under the cursor (the grid's own key); Enter confirms, as OK does.
    QAction* confirm = AddAction("ActionSelectionConfirm", "OK", -1, QKeySequence(Qt::Key_Return), [this] {
        if (ok_->isEnabled()) ok_->click();
    });
    // Replacing the single Return shortcut with both keys lets keypad Enter confirm as well.
    confirm->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    ok_->setDefault(true);
}

void TFormSelectionControler::Clear() { page_->Clear(); }

QPushButton& TFormSelectionControler::AddButton(const QString& caption, const QString& objectName) {
    auto* button = new QPushButton(caption, centralWidget());
    button->setObjectName(objectName);
    // Inserting before the last entry keeps the stretch at the bottom, so added buttons stack
    // under Cancel in the order they were added.
    buttons_->insertWidget(buttons_->count() - 1, button);  // above the stretch
    return *button;
}

void TFormSelectionControler::AddLevel(CStored* root, const std::string& heading, const std::string& newAction,
                                       const std::string& collection, const std::string& path,
                                       const std::string& name) {
    page_->AddLevel(root, heading, newAction, collection, path, name);
}

void TFormSelectionControler::SetInitialChoice(std::string_view ids) { page_->SetInitialChoice(ids); }

bool TFormSelectionControler::Execute(bool multipleChoice, bool columnPerLevel, bool allowClear, QWidget* owner) {
    // The title is set again on every Execute, so a caption given between runs takes effect.
    setWindowTitle(QString::fromLatin1(caption_.empty() ? IdentifierCaption("SELECT") : caption_));
    page_->SetMultipleChoice(multipleChoice);
    page_->SetColumnPerLevel(columnPerLevel);
    page_->SetAllowClear(allowClear);
    SetCurrentView(page_);
    return ExecModal(owner);
}

std::string TFormSelectionControler::ChosenIds() const { return page_->AllChoices(); }

// Takes the last ID of AllChoices, which lists columns from last to first. For example, "12,40"
// gives object 40. An empty list, an unreadable last item or a missing factory gives null. The ID
// is narrowed to 32 bits.
CStored* TFormSelectionControler::ChosenObject() const {
    const std::string ids = ChosenIds();
    const int count = ListCount(ids);
    if (ids.empty() || count == 0) return nullptr;
    long long id = 0;
    if (!TryReadInteger(ListItem(ids, count - 1), id)) return nullptr;
    const CFactory* factory = Factory();
    return factory ? factory->FindObject(static_cast<std::int32_t>(id)) : nullptr;
}

void TFormSelectionControler::NewObjectKept(CStored& object) { page_->ChooseOnRebuild(object); }

void TFormSelectionControler::ShowCellMenu(int x, int y, const std::string& markup) {
    TFormControlerAncestor::ShowCellMenu(x, y, markup);
    // Under Qt's QMenu::exec the point is global, and the call blocks until the menu closes.
    PopupMenu().exec(QPoint(x, y));
}

}  // namespace vantaro
