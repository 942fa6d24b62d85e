// The main window's file commands: new, open, append, save, save as and the end of the program.
// Nothing is thrown away without a question, a question may be cancelled, a file that failed
// to load is never written over, and every failure, of whatever kind, is told and leaves the
// loaded year as it was.

#include <QDir>
#include <QFileInfo>
#include <QCloseEvent>
#include <QTimer>

#include "controllers/data/TFormDataControler.h"
#include "domain/CRovanFactory.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "factory/DataStoreErrors.h"
#include "grid/CellText.h"
#include "grid/GridErrors.h"
#include "grid/LocalPath.h"
#include "routines/Platform.h"
#include "windows/FileDialogs.h"
#include "windows/StoreFileName.h"
#include "windows/main/TFormMain.h"
#include "windows/store/TFormTrashCanControler.h"

namespace vantaro {
namespace {

const QString kOpenFilter = QStringLiteral("Data Store (*.ods);;All Files (*)");
const QString kStoreFilter = QStringLiteral("Data Store (*.ods)");
// How soon an end waiting for modal windows to go looks again.
constexpr int kEndRetryMilliseconds = 20;

void Tell(const char* title, const std::string& text) { Platform::Prompts().Ask(title, text, MessageButtons::Close); }

std::string Latin1(const QString& text) { return ToStoredText(text); }

// What went wrong, for the message box. The program's own errors name the file and the reason;
// any other is said plainly after the file's name.
std::string FailureText(const std::string& path, const std::exception& error) {
    if (dynamic_cast<const EVantaro*>(&error)) return error.what();
    const std::string file = Latin1(FromLocalPath(path));
    if (dynamic_cast<const std::bad_alloc*>(&error)) return file + ": there is not enough memory for this file.";
    return file + ": " + error.what();
}

// "Year 7 (copy).ods" beside "Year 7.ods", or "(copy 2)" and so on when that is taken.
QString CopyNameBeside(const QString& fileName) {
    const QFileInfo file(fileName);
    const QString suffix = file.suffix().isEmpty() ? QString() : QStringLiteral(".") + file.suffix();
    for (int copy = 1;; ++copy) {
        const QString mark = copy == 1 ? QStringLiteral(" (copy)") : QStringLiteral(" (copy %1)").arg(copy);
        const QString name = file.dir().filePath(file.completeBaseName() + mark + suffix);
        if (!QFileInfo::exists(name)) return name;
    }
}

// Why a file is not opened as a data store; empty when it may be.
std::string WhyNotAStore(const std::string& path) {
    const QString name = FromLocalPath(path);
    if (!QFileInfo::exists(name)) return Latin1(name) + ": there is no such file.";
    if (!HasStoreExtension(path))
        return Latin1(name) + ": this is not a data store file; a data store's name ends in \".ods\".";
    return {};
}

}  // namespace

// Every data window goes before the objects it shows can: the editors are committed, no one is
// asked, and the list is walked as a copy because each window leaves it as it closes.
void TFormMain::CloseEveryDataWindow() {
    closingAll_ = true;
    for (const QPointer<TFormDataControler>& window : std::vector(dataWindows_))
        if (window) window->CloseWithoutAsking();
    closingAll_ = false;
}

// True to go on: there was nothing to save, the user saved, or chose not to.
bool TFormMain::OfferToSave(const char* question) {
    if (CurrentView()) CurrentView()->EndEdit();
    if (!factory_.HasChanges() || factory_.IsUntouched()) return true;
    switch (Platform::Prompts().AskOrCancel("Save Work", question, MessageButtons::YesNo)) {
        case Answer::First: return ActionFileSaveExecute();
        case Answer::Second: return true;
        case Answer::Cancel: return false;
    }
    return false;
}

// Deleted objects are destroyed before any save; with items in the trash the user may restore
// some first. True when objects were destroyed: the windows must drop them, whether or not the
// save that follows succeeds.
bool TFormMain::OfferToRestoreTrash() {
    if (!factory_.HasStatus(StoredStatus::Deleted)) return false;
    if (factory_.Trash().Count() > 0 &&
        Platform::Prompts().Ask("There Are Items In The Trash", "Would you like to restore them before the data is saved",
                                MessageButtons::YesNo))
        TrashWindow().ShowTrash(this);
    const CStepScope emptying(factory_, "Empty Trash");
    factory_.EmptyTrash();
    return true;
}

void TFormMain::ActionFileDisplayFactoryExecute() {
    for (TFrameGridAncestor* view : Views()) {
        view->SetSavedLeftColumn(0);
        view->SetSavedTopRow(0);
    }
    CYear* year = CurrentYear();
    if (!year) {
        ActionFileNewExecute();
        return;
    }
    for (TFrameGridAncestor* view : Views()) view->SetObject(year);
    ShowStatus();
    if (CurrentView()) RefreshAfterChange();
}

void TFormMain::ActionFileNewExecute() {
    if (!OfferToSave("Would you like to Save your current file before starting a new file")) return;
    CloseEveryDataWindow();
    factory_.NewDataStore(true);
    ActionFileDisplayFactoryExecute();
    SetCurrentTarget(CurrentYear());
    {
        const CStepScope properties(factory_, "File Properties");
        RunAction(FindAction("ACTIONTARGETPROPERTIES"));
        CStaff* tutor = factory_.Tutor();
        if (CYear* year = CurrentYear())
            for (CStored* subject : year->AssociationItems("SUBJECTS")) subject->SetRelation("TUTOR", tutor);
    }
    RefreshAfterChange();
}

bool TFormMain::LoadFileInto(const std::string& path) {
    if (const std::string why = WhyNotAStore(path); !why.empty()) {
        Tell("Open Error", why);
        return false;
    }
    try {
        factory_.Open(path);
        return true;
    } catch (const EOpenCancelled&) {
        return false;  // the store is in use elsewhere and the user chose not to open it
    } catch (const std::exception& error) {
        Tell("Open Error", FailureText(path, error));
        return false;
    }
}

bool TFormMain::OpenFile(const QString& fileName) {
    const bool loaded = LoadFileInto(ToLocalPath(fileName));
    if (loaded) {
        TellSkippedObjects();
        OfferRecovery();
    }
    return loaded;
}

void TFormMain::TellSkippedObjects() {
    const CSkippedObjects& skipped = factory_.SkippedOnOpen();
    if (!skipped.Any()) return;
    std::string text = "Not all of this data store could be read:";
    for (const std::string& line : skipped.Lines()) text += "\r\n- " + line;
    if (skipped.Count() > 0)
        text += "\r\n\r\nThe rest is open. Save it under a new name with Save As to keep the file as it is; "
                "saving over the file asks first.";
    Tell("Objects Left Out", text);
}

void TFormMain::ActionFileOpenDefaultExecute() {
    // A file that could not be read must not be the target of the next save: its name goes
    // before the new year is made.
    const std::string path = factory_.FileName();
    const bool loaded = !path.empty() && LoadFileInto(path) && !factory_.FileName().empty();
    if (loaded) {
        TellSkippedObjects();
        OfferRecovery();
    } else {
        factory_.SetFileName({});
        factory_.NewDataStore(true);
    }
    ActionFileDisplayFactoryExecute();
}

void TFormMain::ActionFileOpenExecute() {
    if (!OfferToSave("Would you like to Save your current file before opening a new file")) return;
    const QString fileName = dialogs_.ChooseFileToOpen(this, kOpenFilter);
    if (!fileName.isEmpty()) {
        CloseEveryDataWindow();
        OpenFile(fileName);
    }
    ActionFileDisplayFactoryExecute();
}

void TFormMain::ActionFileAppendExecute() {
    for (const QString& fileName : dialogs_.ChooseFilesToOpen(this, kStoreFilter)) {
        const std::string path = ToLocalPath(fileName);
        if (const std::string why = WhyNotAStore(path); !why.empty()) {
            Tell("Append Error", why);
            continue;
        }
        try {
            factory_.Append(path, scratch_);
        } catch (const std::exception& error) {
            Tell("Append Error", FailureText(path, error));
        }
    }
}

// Every window is refreshed whether or not the save succeeded: a save that failed may have
// handed out permanent IDs already.
bool TFormMain::SaveTo(const QString& fileName) {
    bool saved = false;
    try {
        factory_.Save(ToLocalPath(fileName));
        saved = true;
    } catch (const ESaveError& error) {
        if (!error.MessageShown()) Tell("Save Error", error.what());
    } catch (const std::exception& error) {
        Tell("Save Error", FailureText(ToLocalPath(fileName), error));
    }
    if (saved) ShowStatus();
    AfterObjectsChanged();
    return saved;
}

// Saving hands out permanent IDs and the trash step destroys objects: every open window finds
// its objects again and drops the ones that are gone.
void TFormMain::AfterObjectsChanged() {
    for (const QPointer<TFormDataControler>& window : dataWindows_)
        if (window) {
            window->RefreshAfterChange();
            window->RefreshCaption();
        }
    RefreshAfterChange();
}

// A year never saved, or one opened read-only, is saved under a name chosen now.
bool TFormMain::ActionFileSaveExecute() {
    if (CurrentView()) CurrentView()->EndEdit();
    if (factory_.FileName().empty() || factory_.ReadOnly()) return ActionFileSaveAsExecute();
    OfferToRestoreTrash();
    return SaveTo(FromLocalPath(factory_.FileName()));
}

// The file's own name, or for a store opened read-only (in use elsewhere) a new name beside it.
QString TFormMain::InitialSaveName() const {
    if (!factory_.FileName().empty() && factory_.ReadOnly()) return CopyNameBeside(FromLocalPath(factory_.FileName()));
    if (!factory_.FileName().empty()) return FromLocalPath(factory_.FileName());
    const CYear* year = CurrentYear();
    return year ? FromStoredText(year->SuggestedFileName()) : QString();
}

QString TFormMain::ChoosePdfFile(const QString& initialName) {
    const std::string& store = factory_.FileName();
    const QString offered = store.empty() ? initialName : QFileInfo(FromLocalPath(store)).dir().filePath(initialName);
    return dialogs_.ChooseFileToSave(this, QStringLiteral("PDF Document (*.pdf)"), offered);
}

QString TFormMain::ChooseMarksFile(const QString& initialName, const QString& filters) {
    const std::string& store = factory_.FileName();
    const QString offered = store.empty() ? initialName : QFileInfo(FromLocalPath(store)).dir().filePath(initialName);
    return dialogs_.ChooseFileToSave(this, filters, offered);
}

// The name chosen in the save dialog, made a data store's name; empty when cancelled. The dialog
// asked before replacing the file it was given, so a file under the completed name is asked about.
QString TFormMain::ChooseStoreName() {
    const QString chosen = dialogs_.ChooseFileToSave(this, kStoreFilter, InitialSaveName());
    if (chosen.isEmpty()) return {};
    const QString fileName = WithStoreExtension(chosen);
    if (fileName != chosen && QFileInfo::exists(fileName) &&
        !Platform::Prompts().Ask("Replace File",
                                 "The file " + Latin1(fileName) + " already exists. Would you like to replace it?",
                                 MessageButtons::YesNo))
        return {};
    return fileName;
}

bool TFormMain::ActionFileSaveAsExecute() {
    if (CurrentView()) CurrentView()->EndEdit();
    const bool emptied = OfferToRestoreTrash();
    const QString fileName = ChooseStoreName();
    if (!fileName.isEmpty()) return SaveTo(fileName);  // which refreshes every window
    if (emptied) AfterObjectsChanged();
    else RefreshAfterChange();
    return false;
}

void TFormMain::ActionFileExitExecute() {
    if (isVisible()) close();
    else CloseApplication();
}

// The end asks one question: whether to save the changes (Cancel ends nothing), or, with nothing
// unsaved and confirmExit set, whether to exit at all. The typed text of every window is kept
// first; after a save or a No every data window closes. A save that did not happen ends nothing:
// the data windows stay open on the work. True when the program may end. Run from close events,
// so an error of any kind is told here and cancels the end.
bool TFormMain::EndWithSaveQuestion(bool confirmExit) {
    bool mayEnd = false;
    ReportErrors([&] {
        for (const QPointer<TFormDataControler>& window : dataWindows_)
            if (window) window->CommitEdits();
        if (CurrentView()) CurrentView()->EndEdit();
        if (factory_.HasChanges() && !factory_.IsUntouched()) {
            switch (Platform::Prompts().AskOrCancel("Save Before Exit", ExitSaveQuestion(), MessageButtons::YesNo)) {
                case Answer::First:
                    if (!ActionFileSaveExecute()) return;
                    break;
                case Answer::Second: break;
                case Answer::Cancel: return;
            }
        } else if (confirmExit && !Platform::Prompts().Ask("Exit Application", "Do you wish to exit the application?",
                                                           MessageButtons::YesNo)) {
            return;
        }
        CloseEveryDataWindow();
        // Saved, or the user chose not to: nothing is left to recover.
        factory_.DiscardJournal();
        mayEnd = true;
    });
    return mayEnd;
}

// A store opened read-only cannot take the changes: the question says they are lost unless
// saved under another name, which Yes then asks for.
std::string TFormMain::ExitSaveQuestion() const {
    if (!factory_.ReadOnly()) return "Would you like to save your changes before exiting the application?";
    return "\"" + Latin1(QFileInfo(FromLocalPath(factory_.FileName())).fileName()) +
           "\" was opened read-only, as it is in use elsewhere: your changes cannot be saved to it and are lost "
           "on exit. Would you like to save them under another name with Save As before exiting the application?";
}

bool TFormMain::CloseApplication() {
    if (!EndWithSaveQuestion(true)) return false;
    closeAccepted_ = true;
    close();
    return true;
}

// A request that comes while windows run modally (a chooser over a data window, say) closes them
// first, as their close buttons would; the end follows once their loops have returned, so no
// window is destroyed under a command still running in it.
void TFormMain::EndOnRequest() {
    if (CloseModalRuns()) {
        QTimer::singleShot(kEndRetryMilliseconds, this, [this] { EndOnRequest(); });
        return;
    }
    endRequested_ = true;
    close();
    endRequested_ = false;
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (!closeAccepted_ && !EndWithSaveQuestion(isVisible() && !endRequested_)) {
        event->ignore();
        return;
    }
    closeAccepted_ = true;
    event->accept();
}

}  // namespace vantaro
