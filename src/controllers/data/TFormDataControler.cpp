/*
 * Builds the shared frame of a data window: its actions, File, Edit and View menus, a toolbar, a
 * navigator popup, and the views held in slots_, each shown by an action of its own. The
 * constructor registers the window with main_, and the close path unregisters it once, guarded by
 * registered_. Saving, undo and redo, and going to an organiser all go through main_, and each way
 * out of the window first commits the views' pending edits. closing_ marks a close that only shuts
 * this window; any other close asks main_ to end the program.
 */
#include "controllers/data/TFormDataControler.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "controllers/StoreTitle.h"
#include "controllers/history/CommandSteps.h"
#include "factory/CFactory.h"
#include "grid/CellEditor.h"
#include "grid/CellText.h"
#include "grid/TFrameGridAncestor.h"

namespace vantaro {
// The order matters: the actions must exist before CreateMenus and CreateToolBar look them up by
// name, and CreateMenus builds the navigator popup that CreateToolBar passes on.
TFormDataControler::TFormDataControler(const char* windowClassName, MainWindowCommands& main, QWidget* parent)
    : TFormControlerAncestor(windowClassName, QSize(800, 600), parent), main_(main), slots_(*this) {
    // Once a close is accepted the window deletes itself and the destructor runs; closeEvent has
    // already unregistered by then, so registered_ stops a second unregister.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    AddDataActions();
    CreateMenus();
    CreateToolBar();
    main_.RegisterDataWindow(*this);
    registered_ = true;
}

TFormDataControler::~TFormDataControler() {
    if (registered_) main_.UnregisterDataWindow(*this);
}

void TFormDataControler::AddDataActions() {
    AddFontSizeActions();
    AddAction("ActionFormClose", "Close", -1, QKeySequence(Qt::CTRL | Qt::Key_W), [this] {
        // Setting closing_ makes closeEvent shut only this window instead of asking main_ to end
        // the program.
        closing_ = true;
        close();
    });
    AddAction("ActionFormSave", "Save", -1, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveThroughMain(false); });
    AddAction("ActionFormSaveAs", "Save As...", -1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveThroughMain(true); });
    // Exit leaves closing_ false, so closeEvent puts the question of ending the program to main_,
    // and a Cancel there keeps this window open.
    AddAction("ActionFormExit", "Exit", -1, QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    AddAction("ActionFormHideMain", "Hide Overview", -1, {}, [this] { main_.MainWidget().hide(); });
    AddAction("ActionFormShowMainPlanning", "Planning Organiser", -1, {}, [this] { GoToOrganiser(Organiser::Planning); });
    AddAction("ActionFormShowMainAssessments", "Assessment Organiser", -1, {},
              [this] { GoToOrganiser(Organiser::Assessments); });
    AddAction("ActionFormShowMainReports", "Report Organiser", -1, {}, [this] { GoToOrganiser(Organiser::Reports); });
    AddAction("ActionFormShowMainCurriculumns", "Curriculumn Organiser", -1, {},
              [this] { GoToOrganiser(Organiser::Curricula); });
    // After Undo or Redo puts a step back, main_ rebuilds every window, not just this one.
    AddEditActions(*this, [this] { main_.RefreshAllWindows(); });
    // These two actions are not added here; they are found by name and only renamed, so they must
    // already exist.
    FindAction("ACTIONPREVIEWVIEW")->setText(QStringLiteral("Print Preview"));
    FindAction("ACTIONVIEWREFRESH")->setText(QStringLiteral("Refresh"));
}

void TFormDataControler::CreateMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("File"));
    // An empty name in these lists stands for a separator.
    for (const char* name : {"ACTIONFORMSAVE", "ACTIONFORMSAVEAS", "", "ACTIONPRINT", "ACTIONPREVIEWVIEW", "",
                             "ACTIONFORMCLOSE", "ACTIONFORMEXIT"}) {
        if (*name) fileMenu_->addAction(FindAction(name));
        else fileMenu_->addSeparator();
    }
    AddEditMenu(*this, *menuBar());
    viewMenu_ = menuBar()->addMenu(QStringLiteral("View"));
    // The View menu ends with a separator, and AddView appends each view's action below it.
    for (const char* name : {"ACTIONVIEWSMALLERFONT", "ACTIONVIEWLARGERFONT", "ACTIONVIEWREFRESH", "",
                             "ACTIONFORMSHOWMAINPLANNING", "ACTIONFORMSHOWMAINASSESSMENTS", "ACTIONFORMSHOWMAINREPORTS",
                             ""}) {
        if (*name) viewMenu_->addAction(FindAction(name));
        else viewMenu_->addSeparator();
    }
    navigator_ = new QMenu(this);
    navigator_->setObjectName(QStringLiteral("PopupMenuViewNavigator"));
    for (const char* name : {"ACTIONFORMSHOWMAINPLANNING", "ACTIONFORMSHOWMAINASSESSMENTS",
                             "ACTIONFORMSHOWMAINREPORTS", "ACTIONFORMHIDEMAIN", "ACTIONFORMCLOSE"})
        navigator_->addAction(FindAction(name));
    navigator_->addSeparator();
    // Hide Overview is enabled only while the main window is visible, checked again each time the
    // popup opens.
    connect(navigator_, &QMenu::aboutToShow, this,
            [this] { FindAction("ACTIONFORMHIDEMAIN")->setEnabled(main_.MainWidget().isVisible()); });
}

void TFormDataControler::CreateToolBar() {
    QToolBar& bar = ToolBar();
    for (const char* name : {"ACTIONPREVIEWVIEW", "ACTIONVIEWSMALLERFONT", "ACTIONVIEWLARGERFONT"})
        bar.addAction(FindAction(name));
    AddViewSelector(*navigator_);
}

QAction* TFormDataControler::AddView(TFrameGridAncestor* view, std::string_view actionName, std::string_view caption) {
    // The cap is kMaxViews (10): an eleventh view gets no action, menu entry or modified hook, and
    // the caller receives nullptr.
    if (static_cast<int>(slots_.Views().size()) >= kMaxViews) return nullptr;
    QAction* action = slots_.Add(view, actionName, caption);
    // The mark of unsaved changes shows from the first key typed.
    connect(&view->Editor(), &QPlainTextEdit::modificationChanged, this, [this](bool changed) {
        // Only true is passed on; the mark is cleared only by ShowStoreInTitle, which reads the
        // store's unsaved state.
        if (changed) setWindowModified(true);
    });
    viewMenu_->addAction(action);
    navigator_->addAction(action);
    return action;
}

void TFormDataControler::SetupViews() {
    // Only views added so far are set up, so this must follow every AddView call.
    for (TFrameGridAncestor* view : slots_.Views()) {
        view->SetShowSelection(false);
        view->Editor().setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
}

void TFormDataControler::ActionView(QAction* sender) {
    // The view whose action is sender is shown; a sender that belongs to no view shows nothing.
    for (std::size_t i = 0; i < slots_.Views().size(); ++i)
        if (slots_.ActionOf(static_cast<int>(i)) == sender) slots_.Show(static_cast<int>(i));
}

void TFormDataControler::SaveThroughMain(bool saveAs) {
    // The current view's typing is committed first so the save includes it.
    if (CurrentView()) CurrentView()->CommitEdit();
    if (saveAs) main_.SaveStoreAs();
    else main_.SaveStore();
    RefreshAfterChange();
}

void TFormDataControler::GoToOrganiser(Organiser organiser) {
    // Edits are committed and closing_ is set before closing, so this close asks no question; the
    // main window is shown before this window goes.
    slots_.CommitEvery();
    closing_ = true;
    main_.ShowOrganiser(organiser);
    main_.MainWidget().show();
    main_.MainWidget().activateWindow();
    close();
}

void TFormDataControler::CommitEdits() { slots_.CommitEvery(); }

std::string TFormDataControler::PrintTitle() const { return ToStoredText(caption_); }

void TFormDataControler::SetCaption(const QString& caption) {
    caption_ = caption;
    ShowStoreInTitle();
    emit CaptionChanged(caption);
}

void TFormDataControler::ShowStoreInTitle() {
    const CFactory* factory = Factory();
    // For a caption of Year 5 Plan and a store titled Term, the title becomes Year 5 Plan - Term.
    setWindowTitle(caption_ + QStringLiteral(" - ") + StoreTitle(factory));
    setWindowModified(StoreHasUnsavedChanges(factory));
}

void TFormDataControler::CloseWithoutAsking() {
    slots_.CommitEvery();
    closing_ = true;
    close();
}

// Single-window mode: the data window takes the main window's place, which is hidden meanwhile;
// a second data window, opened while the main window is hidden, takes the same place. The window
// takes its place before the base builds the view, so the page is laid out once, at its final
// width.
void TFormDataControler::showEvent(QShowEvent* event) {
    FindAction("ACTIONFORMHIDEMAIN")->setVisible(false);
    QWidget& mainWindow = main_.MainWidget();
    // The main window has a window handle once it has been created as a native window, as showing
    // it does, even if it is hidden now.
    const bool mainWasShown = mainWindow.windowHandle() != nullptr;
    // Main visible: take its place. Main hidden but shown before, and this window not yet placed:
    // take the same place as an earlier data window. A later reshow with placed_ set keeps this
    // window's own geometry.
    if (mainWindow.isVisible() || (!placed_ && mainWasShown)) {
        placed_ = true;
        setGeometry(mainWindow.geometry());
        if (mainWindow.isMaximized()) showMaximized();
        mainWindow.hide();
    }
    TFormControlerAncestor::showEvent(event);
}

void TFormDataControler::closeEvent(QCloseEvent* event) {
    // Commits before the question, so typing is written even when the close is cancelled.
    slots_.CommitEvery();
    if (!closing_) {
        // The main window asks its one question while this window is still open and listed, so
        // a Cancel leaves every window as it was.
        if (!main_.CloseApplication()) {
            event->ignore();
            return;
        }
        closing_ = true;
    }
    // Unregisters only once; the destructor then sees registered_ false.
    if (registered_) {
        registered_ = false;
        main_.UnregisterDataWindow(*this);
    }
    event->accept();
}

}  // namespace vantaro
