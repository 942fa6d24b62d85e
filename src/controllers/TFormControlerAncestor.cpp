/*
 * Base behaviour for every grid window: named actions with their handlers, a cell context that
 * sets the current target, source and action from a cell's markup, the cell pop-up menu, tool and
 * print bars, font size steps and modal running. Actions live in the parallel vectors actions_ and
 * handlers_, reached through actionIndex_ by upper-cased name. Triggers, cell runs and pop-up
 * entries all end in RunAction. ExecModal runs a nested event loop that CloseWith, closeEvent or
 * the destructor end, and the file-level ModalRuns list lets CloseModalRuns close every running
 * window, innermost first.
 */
#include "controllers/TFormControlerAncestor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

#include "controllers/ControllerImages.h"
#include "controllers/MenuAccessKeys.h"
#include "controllers/SharedActions.h"
#include "controllers/history/CommandSteps.h"
#include "controllers/property/TFormPropertyControler.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Periods.h"
#include "domain/ReportCheck.h"
#include "domain/StoredAccess.h"
#include "domain/Timetable.h"
#include "factory/CFactory.h"
#include "grid/GridColors.h"
#include "grid/GridErrors.h"
#include "grid/ImageList.h"
#include "grid/TFrameGridAncestor.h"
#include "grid/markup/CellReaders.h"
#include "routines/Platform.h"
#include "routines/TextBasics.h"
#include "routines/WindowPosition.h"
#include "routines/Words.h"

namespace vantaro {
namespace {

// A dynamic property on each action that holds its image index, which ActionImageIndex reads back.
const char* const kImageProperty = "imageIndex";
// Indices into ControllerImages for the two font size actions.
constexpr int kSmallerFontImage = 12;
constexpr int kLargerFontImage = 13;

// The windows running modally now, the innermost last; each stays listed until its loop has
// returned, after it was told to close.
std::vector<QPointer<TFormControlerAncestor>>& ModalRuns() {
    static std::vector<QPointer<TFormControlerAncestor>> runs;
    return runs;
}

}  // namespace

TFormControlerAncestor::TFormControlerAncestor(const char* windowClassName, QSize defaultSize, QWidget* parent)
    : TFormAncestor(windowClassName, defaultSize, parent) {
    // The first four entries stay at positions 0 to 3, which ShowCellMenu relies on when it hides
    // the rest.
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    popupDefault_ = popupMenu_->addAction(QString());
    popupDefault_->setObjectName(QStringLiteral("PopupItemDefaultAction"));
    QFont bold = popupDefault_->font();
    bold.setBold(true);
    popupDefault_->setFont(bold);
    // Runs whatever action_ holds at the moment of the trigger, which is the one the last
    // SetCellContext found.
    connect(popupDefault_, &QAction::triggered, this, [this] { RunAction(action_); });
    popupProperties_ = popupMenu_->addAction(QStringLiteral("Properties..."));
    popupProperties_->setObjectName(QStringLiteral("PopupItemProperties"));
    popupDelete_ = popupMenu_->addAction(QStringLiteral("Delete"));
    popupDelete_->setObjectName(QStringLiteral("PopupItemDelete"));
    popupSeparator_ = popupMenu_->addSeparator();
    popupSeparator_->setObjectName(QStringLiteral("PopupSeperatorDefaultAction"));
    AddSharedActions();
    // The actions are looked up when triggered, so a handler that a window set through SetHandler
    // is the one that runs.
    connect(popupProperties_, &QAction::triggered, this, [this] { RunAction(FindAction("ACTIONTARGETPROPERTIES")); });
    connect(popupDelete_, &QAction::triggered, this, [this] { RunAction(FindAction("ACTIONTARGETDELETE")); });
}

TFormControlerAncestor::~TFormControlerAncestor() {
    // Ends a modal loop still running on this window, so ExecModal returns and finds its QPointer
    // null.
    if (loop_) loop_->quit();
}

void TFormControlerAncestor::AddSharedActions() {
    AddObjectActions(*this);
    AddChooseActions(*this);
    AddSelectActions(*this);
    AddNewActions(*this);
    AddNoteActions(*this);
    AddAttributeActions(*this);
    AddPrintActions(*this);
}

const CFactory* TFormControlerAncestor::Factory() { return CFactory::MainFactory(); }

QAction* TFormControlerAncestor::AddAction(std::string_view name, std::string_view caption, int image,
                                           const QKeySequence& shortcut, Handler handler) {
    auto* action = new QAction(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())), this);
    action->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    action->setProperty(kImageProperty, image);
    if (image >= 0) action->setIcon(ControllerImages().Icon(image));
    // Only an action with a shortcut is added to the window, because a QAction's shortcut works
    // only on a widget it was added to.
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    // A later action of the same name does not hide the first, as in a search in order.
    actionIndex_.try_emplace(UpperCase(name), actions_.size());
    // actions_ and handlers_ grow together, so the index stored in actionIndex_ serves both.
    actions_.push_back(action);
    handlers_.push_back(std::move(handler));
    connect(action, &QAction::triggered, this, [this, action] { RunAction(action); });
    return action;
}

QAction* TFormControlerAncestor::FindAction(std::string_view name) const {
    // The name is not upper-cased here; callers pass it upper-cased, as the index holds it.
    const auto found = actionIndex_.find(std::string(name));
    return found == actionIndex_.end() ? nullptr : actions_[found->second];
}

void TFormControlerAncestor::SetHandler(std::string_view name, Handler handler) {
    const auto found = actionIndex_.find(UpperCase(name));
    // An unknown name changes nothing.
    if (found != actionIndex_.end()) handlers_[found->second] = std::move(handler);
}

void TFormControlerAncestor::RunAction(QAction* action) {
    if (!action) return;
    // The action is looked up by pointer, so only actions that belong to this window run.
    const auto found = std::find(actions_.begin(), actions_.end(), action);
    if (found == actions_.end()) return;
    // A copy, so the handler stays whole even if it calls SetHandler or AddAction, which may
    // replace or move the stored one.
    const Handler handler = handlers_[found - actions_.begin()];
    if (!handler) return;
    RunAsStep(*action, [&] { ReportErrors(handler); });
}

int TFormControlerAncestor::ActionImageIndex(const std::string& name) const {
    // Returns -1 both for an unknown name and for an action added without an image.
    const QAction* action = FindAction(UpperCase(name));
    return action ? action->property(kImageProperty).toInt() : -1;
}

const ImageList* TFormControlerAncestor::ActionImages() const { return &ControllerImages(); }

std::string TFormControlerAncestor::ActionDescription(const std::string& name) const {
    const QAction* action = FindAction(UpperCase(name));
    return action ? action->toolTip().toLatin1().toStdString() : std::string();
}

void TFormControlerAncestor::SetCellContext(const std::string& markup) {
    // Empty markup clears the whole context, so no earlier target, source or action lingers.
    if (markup.empty()) {
        target_ = {};
        source_ = {};
        action_ = nullptr;
        return;
    }
    target_ = StoredRef(CellTarget(markup, Factory()));
    source_ = StoredRef(CellSource(markup, Factory()));
    // When the cell's action name matches no action, action_ is null: RunCell then does nothing,
    // and the menu hides its default entry.
    action_ = FindAction(UpperCase(CellValue(markup, cell::kAction)));
}

void TFormControlerAncestor::RunCell(const std::string& markup) {
    SetCellContext(markup);
    if (action_) RunAction(action_);
}

void TFormControlerAncestor::ShowCellMenu(int, int, const std::string& markup) {
    SetCellContext(markup);
    // The default entry and its separator show only when the cell names an action, and they take
    // that action's caption and icon.
    popupDefault_->setVisible(action_ != nullptr);
    popupSeparator_->setVisible(action_ != nullptr);
    if (action_) {
        popupDefault_->setText(action_->text());
        popupDefault_->setIcon(action_->icon());
    }
    const CStored* target = CurrentTarget();
    // Properties and Delete are hidden when there is no target, or when the target is a year or a
    // teaching day.
    const bool deletable = target && !Is<CYear>(target) && !Is<CTeachingDay>(target);
    popupProperties_->setVisible(deletable);
    popupDelete_->setVisible(deletable);
    if (deletable) popupDelete_->setText(QString::fromLatin1("Delete " + ClassWords(target->ClassName())));
    const QList<QAction*> entries = popupMenu_->actions();
    // Every entry after the fixed four is hidden; a window then shows the ones it wants with
    // ShowMenuEntries.
    for (qsizetype i = 4; i < entries.size(); ++i) entries[i]->setVisible(false);
}

void TFormControlerAncestor::ShowMenuEntries(const std::vector<const char*>& names) {
    for (const char* name : names) {
        QAction* action = FindAction(name);
        // The cell's default action is skipped because it already heads the menu in bold.
        if (!action || action == CurrentAction()) continue;
        // An action is added only once; later calls just make it visible again after ShowCellMenu
        // hid it.
        if (!popupMenu_->actions().contains(action)) popupMenu_->addAction(action);
        action->setVisible(true);
    }
}

void TFormControlerAncestor::SetCurrentView(TFrameGridAncestor* view) {
    view_ = view;
    // The view takes this window as its controller, so its cells run and open their menus here.
    if (view) view->SetController(this);
}

void TFormControlerAncestor::Refresh(int mode) {
    if (view_) view_->Refresh(mode);
}

void TFormControlerAncestor::RefreshAfterChange() {
    // The names of the year are never misspelt, a name just typed among them.
    const CFactory* factory = Factory();
    if (const auto* year = factory ? dynamic_cast<const CYear*>(factory->Root()) : nullptr)
        for (const std::string& word : YearNameWords(*year)) Platform::CurrentSpelling().Accept(word, false);
    // The current view refreshes with mode 1, and every other visible property window or chooser
    // with mode 0; hidden windows and this one are skipped.
    if (view_) view_->Refresh(1);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == this || !widget->isVisible()) continue;
        if (auto* property = qobject_cast<TFormPropertyControler*>(widget)) property->Refresh(0);
        else if (auto* chooser = qobject_cast<TFormSelectionControler*>(widget)) chooser->Refresh(0);
    }
    ShowStoreInTitle();
}

bool TFormControlerAncestor::AddNewObject(CStored* parent, CStored* newObject) {
    if (!newObject) return false;
    TFormPropertyControler properties;
    // The new object is shown in a properties window; a true result means the user kept it.
    if (properties.ShowProperties(newObject, this, true)) {
        NewObjectKept(*newObject);
        RefreshAfterChange();
        return true;
    }
    // The command made the object and filed it: all it did is taken back, the parent's status too.
    CFactory* factory = newObject->GetFactory();
    // If CancelStep takes the step back, nothing more is needed; otherwise the object is removed
    // by hand, what RemoveObject returns is reset, and the parent's references are resolved again.
    if (factory && factory->CancelStep()) return false;
    if (factory) factory->RemoveObject(newObject).reset();
    if (parent) parent->ResolveReferences();
    return false;
}

QToolBar& TFormControlerAncestor::ToolBar() {
    // Made on first use, so a window that never asks for a tool bar has none.
    if (!toolBar_) {
        toolBar_ = addToolBar(QStringLiteral("Tools"));
        toolBar_->setObjectName(QStringLiteral("PanelToolBar"));
        toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return *toolBar_;
}

QToolBar& TFormControlerAncestor::PrintBar() {
    if (!printBar_) {
        printBar_ = addToolBar(QStringLiteral("Print"));
        printBar_->setObjectName(QStringLiteral("PanelPrintBar"));
        printBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Stays hidden until SetPrintMode shows it in place of the tool bar.
        printBar_->hide();
    }
    return *printBar_;
}

QMenu& TFormControlerAncestor::PrintMenu() {
    if (!printMenu_) {
        printMenu_ = new QMenu(QStringLiteral("Preview"), this);
        printMenu_->setObjectName(QStringLiteral("PrintMenu"));
    }
    return *printMenu_;
}

void TFormControlerAncestor::AddFontSizeActions() {
    AddAction("ActionViewSmallerFont", "Smaller Font", kSmallerFontImage, QKeySequence(Qt::CTRL | Qt::Key_Minus),
              [this] { ChangeFontSize(-1); });
    QAction* larger = AddAction("ActionViewLargerFont", "Larger Font", kLargerFontImage,
                                QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { ChangeFontSize(1); });
    // Ctrl+= is a second shortcut, which can be typed without Shift on keyboards where '+' shares
    // the '=' key.
    larger->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    UpdateFontSizeActions();
}

void TFormControlerAncestor::ChangeFontSize(int step) {
    CFactory* factory = CFactory::MainFactory();
    if (!factory) return;
    int& size = factory->Settings().Font.Size;
    // A step past a limit leaves the size where it is, and UpdateFontSizeActions disables that
    // direction.
    size = std::clamp(size + step, kSmallestFontSize, kLargestFontSize);
    UpdateFontSizeActions();
    RefreshAfterChange();
}

void TFormControlerAncestor::UpdateFontSizeActions() {
    QAction* smaller = FindAction("ACTIONVIEWSMALLERFONT");
    QAction* larger = FindAction("ACTIONVIEWLARGERFONT");
    const CFactory* factory = Factory();
    // A window without the font actions, or a run without a factory, is left alone.
    if (!smaller || !larger || !factory) return;
    const int size = factory->Settings().Font.Size;
    smaller->setEnabled(size > kSmallestFontSize);
    larger->setEnabled(size < kLargestFontSize);
}

void TFormControlerAncestor::AddViewSelector(QMenu& navigator) {
    QToolBar& bar = ToolBar();
    auto* spacer = new QWidget(&bar);
    // The expanding spacer pushes the selector to the right end of the bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar.addWidget(spacer);
    auto* selector = new QLabel(QStringLiteral("\u25BC"), &bar);
    selector->setObjectName(QStringLiteral("LabelViewSelector"));
    selector->setStyleSheet(QStringLiteral("color: rgb(70, 83, 132); padding: 0 6px;"));
    // The window filters the label's events, so the mouse entering the label opens the navigator.
    selector->installEventFilter(this);
    bar.addWidget(selector);
    viewSelector_ = selector;
    navigator_ = &navigator;
}

bool TFormControlerAncestor::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on, so the label behaves as it otherwise would.
    if (watched == viewSelector_ && navigator_ && event->type() == QEvent::Enter) navigator_->popup(QCursor::pos());
    return TFormAncestor::eventFilter(watched, event);
}

// While a preview shows, the window's own menus and tool bar give way to the preview's.
void TFormControlerAncestor::SetPrintMode(bool on) {
    // Entering print mode twice would clear hiddenMenus_ and lose the menus to restore, so an
    // unchanged state returns at once.
    if (on == printMode_) return;
    printMode_ = on;
    if (on) {
        hiddenMenus_.clear();
        // Only the menus visible now are hidden and recorded, so leaving restores exactly these
        // and keeps the others hidden.
        for (QAction* menu : menuBar()->actions())
            if (menu->isVisible()) {
                menu->setVisible(false);
                hiddenMenus_.push_back(menu);
            }
        // The print menu is added to the bar once, then only shown or hidden.
        if (!printMenuEntry_) printMenuEntry_ = menuBar()->addMenu(&PrintMenu());
        printMenuEntry_->setVisible(true);
        // Gives the newly shown Preview title an access key.
        KeepAccessKeys(*menuBar());
        if (toolBar_) toolBar_->hide();
        PrintBar().show();
    } else {
        for (QAction* menu : hiddenMenus_) menu->setVisible(true);
        hiddenMenus_.clear();
        if (printMenuEntry_) printMenuEntry_->setVisible(false);
        PrintBar().hide();
        if (toolBar_) toolBar_->show();
    }
    PrintModeChanged(on);
}

void TFormControlerAncestor::CentreOver(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // When there is no screen at all, a 1024 by 768 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect frame = geometry();
    std::optional<WindowRect> ownerRect;
    if (owner) {
        const QRect o = owner->window()->geometry();
        // The owner's frame is taken relative to the available area, which CentreWindow treats as
        // starting at 0,0: with the area at x 100 and the owner at x 300, the owner's left is 200,
        // and move adds the 100 back.
        ownerRect = WindowRect{o.left() - area.left(), o.top() - area.top(), o.width(), o.height()};
    }
    const WindowRect placed = CentreWindow({0, 0, frame.width(), frame.height()}, ownerRect,
                                           {area.width(), area.height()});
    move(area.left() + placed.left, area.top() + placed.top);
}

bool TFormControlerAncestor::ExecModal(QWidget* owner) {
    // A dialog transient for the owner's window, so the window system keeps it above that window
    // however the user clicks, but never the owner's child: the owner may be destroyed while this
    // runs and must not take it along. The window system reads both as the window first shows.
    if (windowType() != Qt::Dialog) setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    CentreOver(owner);
    answer_ = false;
    QEventLoop loop;
    loop_ = &loop;
    QPointer<TFormControlerAncestor> alive(this);
    // Without an owner, the window stays above the active window, unless the active window is this
    // one.
    QWidget* above = owner ? owner->window() : QApplication::activeWindow();
    if (above == this) above = nullptr;
    // The native window must exist before its handle can take a transient parent, and that has to
    // happen before show.
    create();
    if (above && above->windowHandle()) windowHandle()->setTransientParent(above->windowHandle());
    show();
    raise();
    activateWindow();
    // The window is listed only once it shows, and leaves the list after its loop returns, along
    // with any entries whose window is gone.
    ModalRuns().emplace_back(this);
    // Blocks here until CloseWith, closeEvent or the destructor quits the loop.
    loop.exec(QEventLoop::DialogExec);
    std::erase_if(ModalRuns(), [&](const QPointer<TFormControlerAncestor>& run) { return !run || run == alive; });
    // The window was destroyed while its loop ran, so no member may be touched and the answer is
    // false.
    if (!alive) return false;
    loop_ = nullptr;
    hide();
    return answer_;
}

bool TFormControlerAncestor::CloseModalRuns() {
    // Works on a copy of the list, so nothing that happens while closing can disturb the
    // iteration.
    const std::vector<QPointer<TFormControlerAncestor>> runs = ModalRuns();
    // Innermost first, and only windows whose loop is still live; a window already told to close
    // is skipped.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        if (*run && (*run)->IsRunningModal()) (*run)->close();
    // The toolkit's own dialogs (file, font, printer) and menus are cancelled too.
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close()) break;
    // Every visible modal QDialog is rejected, which answers it as Cancel would.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
    // Right after closing, the windows closed above are still listed, since each one leaves the
    // list only inside its own ExecModal.
    return !ModalRuns().empty() || QApplication::activeModalWidget();
}

// The window stops counting as running modally at once, though its loop ends only when control
// returns to it.
void TFormControlerAncestor::CloseWith(bool answer) {
    // The answer is stored before the loop quits, so ExecModal returns it.
    answer_ = answer;
    // When the window is not running modally, the answer is kept and the window only hides.
    if (!loop_) return hide();
    loop_->quit();
    // Cleared at once, so IsRunningModal turns false and closeEvent stops intercepting.
    loop_ = nullptr;
}

void TFormControlerAncestor::showEvent(QShowEvent* event) {
    TFormAncestor::showEvent(event);
    // The window takes the settings font each time it shows, so a size changed elsewhere applies
    // here too.
    if (const CFactory* factory = Factory()) setFont(SettingsFont(factory->Settings().Font));
    UpdateFontSizeActions();
    // Redone on every show, so menus added since the last show get access keys.
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget())) KeepAccessKeys(*bar);
    ShowStoreInTitle();
    if (refreshOnShow_ && view_) view_->Refresh(0);
    // Once the window is laid out, the cursor waits in its first field to type in. The main
    // window shows organisers, which are read, not typed in.
    if (refreshOnShow_ && !event->spontaneous())
        QTimer::singleShot(0, this, [this] { ReportErrors([this] { PlaceCursorInFirstField(); }); });
}

void TFormControlerAncestor::PlaceCursorInFirstField() {
    // The deferred call may run after the window hid, entered print mode or lost its view, so each
    // of these is checked again.
    if (!isVisible() || printMode_ || !view_ || !view_->isVisible()) return;
    view_->EditFirstCell();
}

void TFormControlerAncestor::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Only plain typing counts: any Ctrl, Alt or Meta modifier, or a first character that cannot
    // be printed, goes to the base class, so shortcuts keep working.
    const bool printable = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                           !typed.isEmpty() && typed.front().isPrint();
    if (!printable) return TFormAncestor::keyPressEvent(event);
    bool taken = false;
    // Typing is refused in print mode, or when there is no visible view.
    ReportErrors([&] { taken = view_ && view_->isVisible() && !printMode_ && view_->TypeIntoPage(typed); });
    if (!taken) QApplication::beep();
}

void TFormControlerAncestor::closeEvent(QCloseEvent* event) {
    if (loop_) {
        // While a modal loop runs, the close is ignored and the window ends through CloseWith with
        // the answer CloseButtonAnswer gives; ExecModal then hides it.
        event->ignore();
        CloseWith(CloseButtonAnswer());
        return;
    }
    TFormAncestor::closeEvent(event);
}

}  // namespace vantaro
