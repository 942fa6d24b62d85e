/*
 * Runs the trash of a factory as a modal window. ShowTrash records how many items the trash holds
 * and shows the page for the factory's root. Restore and Empty act on the factory and then refresh
 * the page. Closing, by the Close button or by the window manager, goes through CloseAfterCheck,
 * which asks before leaving when the trash held items at opening and its count has not changed. In
 * this file, CloseWith(true) is the only way the modal run ends.
 */
#include "windows/store/TFormTrashCanControler.h"

#include <QCloseEvent>
#include <QPushButton>

#include "factory/CFactory.h"
#include "routines/IdentifierCaption.h"
#include "routines/Platform.h"
#include "windows/store/TFrameTrashCanGrid.h"

namespace vantaro {
namespace {

constexpr int kTrashImage = 3;

// The deleted objects the page lists.
int DeletedInTrash(const CFactory& factory) {
    int count = 0;
    // Only items with the Deleted status are counted, each comparison adding 0 or 1, so the number
    // may be less than Trash().Count().
    for (int i = 0; i < factory.Trash().Count(); ++i) count += factory.Trash().Item(i)->Status() == StoredStatus::Deleted;
    return count;
}

}  // namespace

TFormTrashCanControler::TFormTrashCanControler(CFactory& factory, QWidget* parent)
    : TFormSideButtonsControler("TFormTrashCanControler", QSize(520, 440), parent), factory_(factory) {
    page_ = new TFrameTrashCanGrid;
    page_->setObjectName(QStringLiteral("ViewTrashCanGrid"));
    AddPage(page_);
    buttonClose_ = AddButton("ButtonClose", IdentifierCaption("CLOSE"));
    connect(buttonClose_, &QPushButton::clicked, this, [this] { CloseAfterCheck(); });
    AddAction("ActionTrashEmpty", "ActionTrashEmpty", kTrashImage, {}, [this] { EmptyTrash(); });
    AddAction("ActionTrashRestore", "ActionTrashRestore", -1, {}, [this] { RestoreTarget(); });
}

bool TFormTrashCanControler::ShowTrash(QWidget* owner) {
    setWindowTitle(QString::fromLatin1(IdentifierCaption("TRASH_CAN")));
    // Kept for CloseAfterCheck, which compares the count at closing against it.
    countAtOpening_ = factory_.Trash().Count();
    page_->SetObject(factory_.Root());
    SetCurrentView(page_);
    return ExecModal(owner);
}

void TFormTrashCanControler::RestoreTarget() {
    CStored* target = CurrentTarget();
    // With no current target there is nothing to restore.
    if (!target) return;
    factory_.RestoreFromTrash(target);
    page_->Refresh(1);
}

// Destroying cannot be undone, so it is asked first, with the number of items that go.
void TFormTrashCanControler::EmptyTrash() {
    const int items = DeletedInTrash(factory_);
    // With nothing deleted the trash is emptied without asking; otherwise 1 item reads "The 1
    // Item" and 3 read "The 3 Items".
    if (items > 0 &&
        !Platform::Prompts().Ask("Empty Trash Can",
                                 "Are You Sure You Wish To Destroy The " + std::to_string(items) +
                                     (items == 1 ? " Item" : " Items") +
                                     " In The Trash Can?\r\nThey can not be restored afterwards.",
                                 MessageButtons::OkCancel))
        return;
    factory_.EmptyTrash();
    page_->Refresh(1);
}

void TFormTrashCanControler::CloseAfterCheck() {
    // The help names the gesture that restores an item under the teacher's click setting.
    const bool singleClick = factory_.Settings().SingleClick;
    const std::string help = std::string("Are You Sure You Wish To Close The Trash Can?\r\nTo restore an item, ") +
                             (singleClick ? "click" : "double-click") + " its name, then click Close.";
    // Closes without asking when the trash was empty at opening or its count has changed since, by
    // a restore or by emptying.
    if (countAtOpening_ != 0 && factory_.Trash().Count() == countAtOpening_ &&
        !Platform::Prompts().Ask("No Items Restored", help, MessageButtons::OkCancel))
        return;
    CloseWith(true);
}

// The window manager's close button is the Close button, with its question.
void TFormTrashCanControler::closeEvent(QCloseEvent* event) {
    // Outside a modal run the base class handles the close as usual.
    if (!IsRunningModal()) {
        TFormSideButtonsControler::closeEvent(event);
        return;
    }
    // Ignored so the window stays open if the teacher cancels; CloseAfterCheck closes the window
    // itself otherwise.
    event->ignore();
    CloseAfterCheck();
}

}  // namespace vantaro
