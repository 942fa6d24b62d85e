#include "app/ProgramRun.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>

#include "app/TFormStartup.h"
#include "domain/CRovanFactory.h"
#include "domain/StatementBankFile.h"
#include "factory/CStoreLock.h"
#include "grid/LocalPath.h"
#include "routines/Platform.h"
#ifdef VANTARO_HAS_SPELLING
#include "spelling/HunspellChecker.h"
#endif
#include "windows/DataWindows.h"
#include "windows/main/TFormMain.h"
#include "wizards/Wizards.h"

// The icons live in the UI library, whose resources the linker would drop unless referred to.
static void RegisterAppIcons() { Q_INIT_RESOURCE(AppIcons); }

namespace vantaro {
namespace {

QIcon ApplicationIcon() {
    RegisterAppIcons();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/app/vantaro-%1.png").arg(size));
    return icon;
}

}  // namespace

ProgramRun::ProgramRun(const Services& services)
    : services_(services), platform_(PlatformFor(nullptr)) {
    QApplication::setWindowIcon(ApplicationIcon());
    CFactory::SetProgramFolder(
        ToLocalPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'))));

    mainFactory_ = std::make_unique<CRovanFactory>();
    scratchFactory_ = std::make_unique<CRovanFactory>();
    CFactory::SetMainFactory(mainFactory_.get());
    mainFactory_->SetDeletedCountsAsHidden(true);
    mainFactory_->ReadSettings();
    StartChangeKeeping();

    // The teacher's spelling: the dictionary of the language set (British English unless changed)
    // from the program's own folder "dictionaries" (where an installation without system
    // dictionaries, as on Windows, puts one) or the system's, read when first needed, and her own
    // words in the settings folder.
#ifdef VANTARO_HAS_SPELLING
    const QString settingsFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    std::vector<std::string> dictionaryFolders{ToLocalPath(QCoreApplication::applicationDirPath() + QStringLiteral("/dictionaries"))};
    for (std::string& folder : HunspellChecker::SystemFolders()) dictionaryFolders.push_back(std::move(folder));
    spelling_ = std::make_unique<HunspellChecker>(mainFactory_->Settings().Dictionary, std::move(dictionaryFolders),
                                                  ToLocalPath(settingsFolder + QStringLiteral("/personal-words.txt")));
#endif
    // The teacher's statement bank outlives every year: a file of its own in her data folder, read
    // when first wanted.
    if (!services.statementBankPath.empty()) {
        statementBank_ = std::make_unique<StatementBankFile>(services.statementBankPath);
        StatementBankFile::Install(statementBank_.get());
    }
    formMain_ = std::make_unique<TFormMain>(*mainFactory_, *scratchFactory_, *services.dialogs);
    InstallDataWindows(*formMain_);
    formStartup_ = std::make_unique<TFormStartup>();
    Platform::Install(PlatformFor(formStartup_.get()));
    CreateSharedWindows();
}

// Every change can be undone and is journaled as it is made; the open store is locked, and the
// lock shows signs of life while the program runs.
void ProgramRun::StartChangeKeeping() {
    CRovanFactory& factory = *mainFactory_;
    factory.EnableHistory(true);
    if (!services_.unsavedJournalFolder.empty()) QDir().mkpath(QString::fromStdString(services_.unsavedJournalFolder));
    factory.EnableJournal(services_.unsavedJournalFolder);
    factory.EnableLocking(true);
    // A change made outside any command (a drop, say) is a step of its own until the program is
    // idle again.
    factory.SetImplicitStepHandler([&factory] { QTimer::singleShot(0, [&factory] { factory.EndImplicitStep(); }); });
    // What the teacher must know at once (journaling stopped or resumed, the store taken over) is
    // shown as soon as the program is idle, whatever she was doing.
    factory.SetSafetyNoticeHandler([](const CSafetyNotice& notice) {
        QTimer::singleShot(0, [notice] { Platform::Prompts().Ask(notice.caption, notice.text, MessageButtons::Close); });
    });
    lockSigns_ = std::make_unique<QTimer>();
    QObject::connect(lockSigns_.get(), &QTimer::timeout, [&factory] {
        factory.RefreshLock();
        factory.FlushJournal();
    });
    lockSigns_->start(std::chrono::duration_cast<std::chrono::milliseconds>(CStoreLock::kSignInterval));
}

PlatformServices ProgramRun::PlatformFor(ProgressSink* progress) {
    UserPrompts* prompts = services_.prompts ? services_.prompts : &qtPrompts_;
    return {nullptr, nullptr, prompts, &busyCursor_, progress, services_.settings, spelling_.get()};
}

ProgramRun::~ProgramRun() { Shutdown(); }

// The windows over the whole store (trash can, filter, object map) and the wizard window live
// from start-up to shutdown as children of the main window. The notes, absences, set manager and pupil selection
// windows, like the chooser, property window, message box and date selector, are made for each
// use instead: one can be opened from within another, and one that a data window opens cannot
// go with that window when it closes.
void ProgramRun::CreateSharedWindows() {
    formMain_->CreateSharedWindows();
    InstallWizards(*formMain_, *mainFactory_, *scratchFactory_, *services_.dialogs);
}

void ProgramRun::Start(const QStringList& arguments) {
    if (arguments.size() < 2) {
        mainFactory_->NewDataStore(false);
        formMain_->ActionFileDisplayFactoryExecute();
        formMain_->OfferUnsavedWork();
    } else {
        mainFactory_->SetFileName(ToLocalPath(arguments.at(1)));
        formMain_->ActionFileOpenDefaultExecute();
    }
    formMain_->show();
    QApplication::processEvents();
    formStartup_->hide();
}

int ProgramRun::Exec() {
    const int status = QApplication::exec();
    Shutdown();
    return status;
}

void ProgramRun::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    lockSigns_.reset();
    mainFactory_->WriteSettings();
    // The start-up window stops being the progress window before it goes.
    Platform::Install(PlatformFor(nullptr));
    CFactory::SetMainFactory(nullptr);
    if (statementBank_) StatementBankFile::Install(nullptr);
    mainFactory_.reset();
    scratchFactory_.reset();
    formStartup_.reset();
    formMain_.reset();
}

}  // namespace vantaro
