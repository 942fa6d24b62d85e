/*
 * Builds and runs the main window. Construction lays out the seven grid views from the kViews
 * table, then the actions, menus, tool bar and status panels. Each view's row in kViews, its
 * MainView value and its place in slots_ stay in step, so ShowView, CurrentViewIndex and
 * ShowOrganiser can work with plain integers. Data windows made elsewhere register here; each gets
 * an entry in the view navigator, and once the last one unregisters this window is shown again.
 * Wizards run through a runner installed from outside.
 */
#include "windows/main/TFormMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "controllers/StoreTitle.h"
#include "controllers/data/TFormDataControler.h"
#include "controllers/history/CommandSteps.h"
#include "domain/CRovanFactory.h"
#include "domain/Periods.h"
#include "grid/CellEditor.h"
#include "grid/CellText.h"
#include "grid/GridColors.h"
#include "grid/LocalPath.h"
#include "routines/AppInfo.h"
#include "routines/Platform.h"
#include "routines/VersionText.h"
#include "windows/organisers/TFrameAptitudeListingGrid.h"
#include "windows/organisers/TFrameAssessmentOverviewGrid.h"
#include "windows/organisers/TFrameCurriculumOverviewGrid.h"
#include "windows/organisers/TFramePlanningOverviewGrid.h"
#include "windows/organisers/TFramePupilListingGrid.h"
#include "windows/organisers/TFrameReportOverviewGrid.h"
#include "windows/organisers/TFrameTimetableGrid.h"
#include "windows/statements/TFormStatementBank.h"

namespace vantaro {
namespace {

// The fixed width of the status bar's version label; the file-name label takes the rest of the bar
// through its stretch factor of 1.
constexpr int kVersionPanelWidth = 200;
constexpr QSize kDefaultSize(900, 650);

// One row of kViews: the MainView slot, a function that makes the frame, the names given to
// setObjectName and slots_.Add, and the caption.
struct ViewRow {
    MainView index;
    TFrameGridAncestor* (*make)(QWidget* parent);
    const char* viewName;
    const char* actionName;
    const char* caption;
    bool rangeSelect;  // the organisers select ranges and show selection; the listings do not
};

// Lets each row hold a plain function pointer that constructs its own frame type under the given
// parent.
template <class Frame>
TFrameGridAncestor* Make(QWidget* parent) {
    return new Frame(parent);
}

// The main window's views, in the order of MainView.
constexpr ViewRow kViews[] = {
    {kPlanningView, Make<TFramePlanningOverviewGrid>, "ViewPlanningOverviewGrid", "ActionViewPlanningOverview",
     "Planning Organiser", true},
    {kAssessmentView, Make<TFrameAssessmentOverviewGrid>, "ViewAssessmentOverviewGrid",
     "ActionViewAssessmentOverview", "Assessment Organiser", true},
    {kReportView, Make<TFrameReportOverviewGrid>, "ViewReportOverview", "ActionViewReportOverview", "Report Organiser",
     true},
    {kCurriculumView, Make<TFrameCurriculumOverviewGrid>, "ViewCurriculumOverview", "ActionViewCurriculumOverview",
     "Curriculum Organiser", true},
    {kPupilView, Make<TFramePupilListingGrid>, "ViewPupilListingGrid", "ActionViewPupils", "Pupil Listing", false},
    {kAptitudeView, Make<TFrameAptitudeListingGrid>, "ViewAptitudeListingGrid", "ActionViewAptitudes",
     "Aptitude Listing", false},
    {kTimetableView, Make<TFrameTimetableGrid>, "ViewTimetableGrid", "ActionViewTimetable", "Timetable", false},
};
// ShowOrganiser indexes kViews by Organiser. Because each row here sits at its own MainView index,
// this ties Organiser::Curricula to row 3, the curriculum organiser.
static_assert(kViews[static_cast<int>(Organiser::Curricula)].index == kCurriculumView,
              "the organisers come first, in the order of Organiser");

// The product's web address, shown by About.
constexpr const char* kProductAddress = "https://www.corvale.example/vantaro";

// An empty name adds a separator and any other name adds the action found under it, so each list
// reads in the order the menu shows.
void AddEntries(QMenu& menu, const TFormControlerAncestor& window, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (*name) menu.addAction(window.FindAction(name));
        else menu.addSeparator();
    }
}

}  // namespace

TFormMain::TFormMain(CRovanFactory& factory, CRovanFactory& scratch, FileDialogs& dialogs, QWidget* parent)
    : TFormControlerAncestor("TFormMain", kDefaultSize, parent),
      factory_(factory),
      scratch_(scratch),
      dialogs_(dialogs),
      slots_(*this) {
    setObjectName(QStringLiteral("FormMain"));
    setProperty("vantaroMainWindow", true);
    SetRefreshOnShow(false);
    // Makes one slot per DataWindowKind, of which there are four. SetDataWindowMaker writes by
    // index, so the vector must be sized before any maker is installed.
    makers_.resize(4);
    // The order matters: the menus and the tool bar look up actions the Create*Actions steps make,
    // and the tool bar adds the navigator menu that CreateMenus builds.
    CreateViews();
    CreateMainActions();
    CreateCellActions();
    CreateStoreActions();
    CreatePlanningActions();
    CreateMenus();
    CreateToolBar();
    versionPanel_ = new QLabel(this);
    versionPanel_->setFixedWidth(kVersionPanelWidth);
    fileNamePanel_ = new QLabel(this);
    statusBar()->addWidget(versionPanel_);
    statusBar()->addWidget(fileNamePanel_, 1);
    // ShowStatus writes into both labels, so it can only run once they exist.
    ShowStatus();
}

TFormMain::~TFormMain() {
    // Makes UnregisterDataWindow skip showing or refreshing this window while the data windows are
    // deleted.
    closingAll_ = true;
    // Iterates over a copy, so a window that unregisters while being deleted, and so erases its
    // own element, cannot invalidate the loop.
    for (const QPointer<TFormDataControler>& window : std::vector(dataWindows_))
        if (window) delete window.data();
}

bool TFormMain::RunWizard(const std::string& name, CStored* target, QWidget* caller) {
    // Returns false when no runner is installed; otherwise it returns the runner's answer.
    return wizardRunner_ && wizardRunner_(name, target, caller);
}

bool TFormMain::ShowStatementBank(QWidget* caller) {
    TFormStatementBank bank(dialogs_);
    return bank.ShowBank(caller);
}

void TFormMain::CreateViews() {
    for (const ViewRow& row : kViews) {
        TFrameGridAncestor* view = row.make(this);
        view->setObjectName(QLatin1String(row.viewName));
        view->SetRangeSelect(row.rangeSelect);
        view->SetShowSelection(row.rangeSelect);
        slots_.Add(view, row.actionName, row.caption);
        // Any change that marks a view's cell editor modified marks the whole window modified. A
        // change back to unmodified does not clear the mark here.
        connect(&view->Editor(), &QPlainTextEdit::modificationChanged, this, [this](bool changed) {
            if (changed) setWindowModified(true);
        });
    }
}

void TFormMain::CreateMainActions() {
    AddAction("ActionFileNew", "New", 11, QKeySequence::New, [this] { ActionFileNewExecute(); });
    AddAction("ActionFileOpen", "Open...", 6, QKeySequence::Open, [this] { ActionFileOpenExecute(); });
    AddAction("ActionFileOpenDefault", "", -1, {}, [this] { ActionFileOpenDefaultExecute(); });
    AddAction("ActionFileDisplayFactory", "", -1, {}, [this] { ActionFileDisplayFactoryExecute(); });
    AddAction("ActionFileAppend", "Append...", -1, {}, [this] { ActionFileAppendExecute(); });
    AddAction("ActionFileSave", "Save", 9, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ActionFileSaveExecute(); });
    AddAction("ActionFileSaveAs", "Save As...", -1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { ActionFileSaveAsExecute(); });
    AddAction("ActionFileSort", "Sort Datastore", -1, {}, [this] {
        // Ends any open cell edit before the store's collections are sorted and the views
        // refreshed.
        if (CurrentView()) CurrentView()->EndEdit();
        factory_.SortCollections();
        RefreshAfterChange();
    });
    AddAction("ActionFileProperties", "File Properties...", -1, {}, [this] {
        // Makes the current year the target, then reuses the generic target-properties action, so
        // the dialog shows the year's properties.
        SetCurrentTarget(CurrentYear());
        RunAction(FindAction("ACTIONTARGETPROPERTIES"));
    });
    AddAction("ActionFileExit", "Exit", -1, QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ActionFileExitExecute(); });
    // The wizards run by name. Every window is refreshed however a wizard ends: one cancelled on
    // its last page may have saved (a backup hands out permanent IDs).
    const auto wizardAction = [this](const char* action, const char* caption, int image, const char* wizard) {
        // The wizard name is captured as a pointer to a string literal, which stays valid for the
        // action's life. RunWizard's result is ignored because of the refresh rule above.
        AddAction(action, caption, image, {}, [this, wizard] {
            if (CurrentView()) CurrentView()->EndEdit();
            RunWizard(wizard, nullptr, this);
            AfterObjectsChanged();
        });
    };
    wizardAction("ActionShowBackupWizard", "Backup Wizard...", -1, "BACKUP");
    wizardAction("ActionShowFileDataWizard", "File Data Wizard...", -1, "FILE_DATA");
    wizardAction("ActionFileLoadPupilWizard", "Load Pupil Wizard...", -1, "LOAD_PUPIL_LIST_WIZARD");
    wizardAction("ActionShowSearchWizard", "Search Wizard...", 5, "SEARCH_ORGANISERS");
    wizardAction("ActionViewOptions", "Options...", 2, "FACTORY_OPTIONS");
    // wizardAction gives no key sequence, so the search shortcut is set once the action exists.
    FindAction("ACTIONSHOWSEARCHWIZARD")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // The store windows' handlers are set in TFormMainStore.cpp.
    AddAction("ActionViewFilter", "Filter...", 0);
    AddAction("ActionViewTrashCan", "Trash Can...", 3);
    AddAction("ActionShowObjectStore", "Object Store...");
    AddAction("ActionShowStatementBank", "Statement Bank...", -1, {}, [this] {
        if (CurrentView()) CurrentView()->EndEdit();
        ShowStatementBank(this);
    });
    AddFontSizeActions();
    AddAction("ActionViewFont", "Font...", 1, {}, [this] {
        CFontDescription& font = factory_.Settings().Font;
        bool chosen = false;
        const QFont picked = QFontDialog::getFont(&chosen, SettingsFont(font), this, QStringLiteral("Font"));
        // Cancelling the dialog leaves the stored font settings untouched.
        if (!chosen) return;
        font.Name = picked.family().toLatin1().toStdString();
        // The point size is clamped to the allowed range, so a pick above kLargestFontSize is
        // stored as kLargestFontSize.
        font.Size = std::clamp(picked.pointSize(), kSmallestFontSize, kLargestFontSize);
        font.Bold = picked.bold();
        font.Italic = picked.italic();
        font.Underline = picked.underline();
        font.StrikeOut = picked.strikeOut();
        RefreshAfterChange();
    });
    AddEditActions(*this, [this] { AfterObjectsChanged(); });
    AddAction("ActionInfoAbout", "About...", -1, {}, [] {
        Platform::Prompts().Ask("About Vantaro",
                                std::string("Information about the application can be found at \r\n\t") + kProductAddress,
                                MessageButtons::Close);
    });
}

void TFormMain::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    AddEntries(*file, *this,
               {"ACTIONFILENEW", "ACTIONFILEOPEN", "ACTIONFILEAPPEND", "", "ACTIONFILESAVE", "ACTIONFILESAVEAS",
                "ACTIONSHOWBACKUPWIZARD", "", "ACTIONFILESORT", "ACTIONFILEPROPERTIES", "ACTIONSHOWFILEDATAWIZARD", "",
                "ACTIONPRINT", "ACTIONPREVIEWVIEW", "ACTIONCHECKREPORTS", "ACTIONSAVEALLREPORTSPDF", "ACTIONEXPORTMARKS", "",
                "ACTIONFILELOADPUPILWIZARD", "", "ACTIONFILEEXIT"});
    AddEditMenu(*this, *menuBar());
    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    AddEntries(*view, *this,
               {"ACTIONVIEWSMALLERFONT", "ACTIONVIEWLARGERFONT", "ACTIONVIEWREFRESH", "", "ACTIONVIEWFILTER",
                "ACTIONVIEWFONT", "ACTIONVIEWOPTIONS", "ACTIONSHOWSEARCHWIZARD", "ACTIONVIEWTRASHCAN",
                "ACTIONSHOWSTATEMENTBANK", "",
                "ACTIONVIEWPLANNINGOVERVIEW", "ACTIONVIEWASSESSMENTOVERVIEW", "ACTIONVIEWREPORTOVERVIEW",
                "ACTIONVIEWCURRICULUMOVERVIEW", "ACTIONVIEWPUPILS", "ACTIONVIEWAPTITUDES", "ACTIONVIEWTIMETABLE", "",
                "ACTIONSHOWALLLESSONS"});
    QMenu* info = menuBar()->addMenu(QStringLiteral("Info"));
    AddEntries(*info, *this, {"ACTIONINFOABOUT", "", "ACTIONSHOWOBJECTSTORE"});
    // The navigator starts with the three organiser entries and a separator; RegisterDataWindow
    // appends one entry per data window below these.
    navigator_ = new QMenu(this);
    navigator_->setObjectName(QStringLiteral("PopupMenuViewNavigator"));
    AddEntries(*navigator_, *this,
               {"ACTIONVIEWPLANNINGOVERVIEW", "ACTIONVIEWASSESSMENTOVERVIEW", "ACTIONVIEWREPORTOVERVIEW", ""});
}

void TFormMain::CreateToolBar() {
    QToolBar& bar = ToolBar();
    for (const char* name : {"ACTIONVIEWSMALLERFONT", "ACTIONVIEWLARGERFONT", "ACTIONVIEWFILTER", "ACTIONVIEWFONT",
                             "ACTIONVIEWOPTIONS", "ACTIONVIEWTRASHCAN", "ACTIONPREVIEWVIEW", "ACTIONSHOWSEARCHWIZARD"})
        bar.addAction(FindAction(name));
    // Needs the navigator menu that CreateMenus made.
    AddViewSelector(*navigator_);
}

CYear* TFormMain::CurrentYear() const { return factory_.Year(); }

QAction* TFormMain::Action(const QString& name) const {
    // Actions are found by upper-case name, so "ActionFileSave" and "ACTIONFILESAVE" find the same
    // action.
    return FindAction(name.toUpper().toLatin1().toStdString());
}

QString TFormMain::VersionPanelText() const { return versionPanel_->text(); }
QString TFormMain::FileNamePanelText() const { return fileNamePanel_->text(); }

QString TFormMain::YearText() const {
    const CYear* year = CurrentYear();
    // Empty when no year is loaded.
    return year ? FromStoredText(year->DisplayText()) : QString();
}

void TFormMain::ShowStoreInTitle() {
    setWindowTitle(StoreTitle(&factory_) + QStringLiteral(" - ") + QString::fromLatin1(ApplicationTitle()));
    // The modified mark follows the store's unsaved state, not the views' edits alone.
    setWindowModified(StoreHasUnsavedChanges(&factory_));
}

void TFormMain::ShowStatus() {
    ShowStoreInTitle();
    versionPanel_->setText(QString::fromLatin1(VersionText()));
    QString file = FromLocalPath(factory_.FileName());
    // For example, a read-only store shows as its local path followed by " (read-only)".
    if (factory_.ReadOnly()) file += QStringLiteral(" (read-only)");
    fileNamePanel_->setText(file);
    // A store in use elsewhere is saved under another name only.
    if (QAction* save = FindAction("ACTIONFILESAVE")) save->setEnabled(!factory_.ReadOnly());
}

void TFormMain::showEvent(QShowEvent* event) {
    TFormControlerAncestor::showEvent(event);
    // Shows the planning organiser on the first show, or on any show when no view is current.
    if (!CurrentView()) ShowView(kPlanningView);
}

void TFormMain::SetDataWindowMaker(DataWindowKind kind, DataWindowMaker maker) {
    // kind indexes makers_, which the constructor sized to four; installing a maker again replaces
    // the earlier one.
    makers_[static_cast<std::size_t>(kind)] = std::move(maker);
}

// The window list: each open data window has an entry in the view navigator that brings it to
// the front.
void TFormMain::RegisterDataWindow(TFormDataControler& window) {
    dataWindows_.emplace_back(&window);
    QAction* entry = navigator_->addAction(QString());
    // The window registers before its caption is set: the entry follows the caption, and shows
    // once there is one. An ampersand in a name is shown, not taken as an access key.
    const auto showCaption = [entry](const QString& caption) {
        entry->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setVisible(!caption.isEmpty());
    };
    showCaption(window.Caption());
    connect(&window, &TFormDataControler::CaptionChanged, entry, showCaption);
    entry->setObjectName(QStringLiteral("MenuItemShowForm%1").arg(menuBar()->actions().size() + 1));
    // UnregisterDataWindow finds this entry again by the window pointer stored as its data.
    entry->setData(QVariant::fromValue(static_cast<QObject*>(&window)));
    // A guarded pointer, so triggering the entry after the window has been destroyed does nothing.
    QPointer<TFormDataControler> target(&window);
    connect(entry, &QAction::triggered, this, [target] {
        if (!target) return;
        target->show();
        target->raise();
        target->activateWindow();
    });
}

void TFormMain::UnregisterDataWindow(TFormDataControler& window) {
    // A window that is not registered is ignored, so unregistering it twice has no effect.
    const auto found = std::find(dataWindows_.begin(), dataWindows_.end(), &window);
    if (found == dataWindows_.end()) return;
    dataWindows_.erase(found);
    const QList<QAction*> entries = navigator_->actions();
    // Searches from the newest entry and removes only one; deleteLater defers the action's
    // destruction until control returns to the event loop.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i]->data().value<QObject*>() != &window) continue;
        navigator_->removeAction(entries[i]);
        entries[i]->deleteLater();
        break;
    }
    // During the destructor, or after a close has been accepted, this window must not reappear or
    // refresh.
    if (closingAll_ || closeAccepted_) return;
    // This window comes back once no data window remains open.
    if (dataWindows_.empty()) show();
    // The report organiser is refreshed when it is current, as the closed window may have changed
    // what it shows.
    if (CurrentViewIndex() == kReportView) Refresh(1);
}

// Relies on the organisers filling the first rows of kViews in Organiser order, which the
// static_assert checks for the curricula row.
void TFormMain::ShowOrganiser(Organiser organiser) { ShowView(kViews[static_cast<int>(organiser)].index); }

}  // namespace vantaro
