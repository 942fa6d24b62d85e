/*
 * Writes a compressed copy of the loaded data store under a name the teacher picks. The controller
 * runs three steps in order. AskForName fills the question page with a suggested path. WriteBackup
 * reads the answer and saves a copy inside a BackupScope, unless the path is the store's own file
 * or the teacher declines to replace an existing file; then it returns to step one with the
 * rejected path kept in name_. Finish then closes the wizard. name_ carries a path from a rejected
 * WriteBackup to the next AskForName and is cleared once shown.
 */
#include "wizards/BackupWizard.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "controllers/messages/TFrameQuestionGrid.h"
#include "domain/CRovanFactory.h"
#include "domain/Periods.h"
#include "factory/DataStoreErrors.h"
#include "grid/CellText.h"
#include "grid/LocalPath.h"
#include "routines/Platform.h"
#include "windows/StoreFileName.h"

namespace vantaro {
namespace {

// The folder backups go to: the one last chosen while it exists, else the user's documents.
QString BackupFolder(CFactorySettings& settings) {
    const QString saved = FromLocalPath(settings.BackupPath);
    // A saved folder that no longer exists falls through to the documents folder, or the home
    // folder if documents is missing too.
    if (!saved.isEmpty() && QFileInfo(saved).isDir()) return QDir(saved).absolutePath() + QLatin1Char('/');
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir()) documents = QDir::homePath();
    // The fallback is remembered, so the next call finds an existing saved folder and returns it
    // unchanged.
    settings.BackupPath = ToLocalPath(documents + QLatin1Char('/'));
    return documents + QLatin1Char('/');
}

// The store's file name without its folder, or the name Save As would offer an unsaved one.
QString StoreName(const CRovanFactory& factory) {
    // Only the name part is kept, e.g. a store at /home/t/class.ods gives class.ods.
    if (!factory.FileName().empty()) return QFileInfo(FromLocalPath(factory.FileName())).fileName();
    const CYear* year = factory.Year();
    // Without a year, the name is built from an empty suggestion plus the extension.
    return FromStoredText(year ? year->SuggestedFileName() : std::string()) + QStringLiteral(".ods");
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    // Canonical paths resolve links and dot segments but need both files to exist; otherwise plain
    // absolute paths are compared.
    return first.exists() && second.exists() ? first.canonicalFilePath() == second.canonicalFilePath()
                                             : first.absoluteFilePath() == second.absoluteFilePath();
}

// For the life of a backup: compression forced on, and afterwards the setting back, however the
// backup ended. The store keeps its own file and still counts as unsaved (SaveCopy).
class BackupScope {
public:
    // The setting is captured before being forced on; copying is deleted so the restore runs once,
    // in the destructor.
    explicit BackupScope(CRovanFactory& factory)
        : factory_(factory), compressed_(factory.Settings().CompressDatastore) {
        factory.Settings().CompressDatastore = true;
    }
    ~BackupScope() { factory_.Settings().CompressDatastore = compressed_; }
    BackupScope(const BackupScope&) = delete;
    BackupScope& operator=(const BackupScope&) = delete;

private:
    CRovanFactory& factory_;
    bool compressed_;
};

}  // namespace

std::vector<Wizard::PWidzardEvent> BackupWizard::Steps() {
    return {[this] { AskForName(); }, [this] { WriteBackup(); }, [this] { window_.Finish(true); }};
}

void BackupWizard::AskForName() {
    CRovanFactory* factory = &window_.Loaded();
    if (name_.empty())
        name_ = ToStoredText(BackupFolder(factory->Settings()) + QStringLiteral("BACKUP OF ") + StoreName(*factory));
    TFrameQuestionGrid& page = window_.Question();
    page.ResetQuestion();
    page.SetMultipleChoice(false);
    page.AddQuestion("Backup Name", "Enter the name of the backup file. All backup files will be compressed.",
                     "ActionFileSaveAs", name_);
    page.Refresh(1);
    // Cleared after display, so a later Start Again with nothing rejected offers the default name
    // again.
    name_.clear();
}

void BackupWizard::WriteBackup() {
    CRovanFactory* factory = &window_.Loaded();
    TFrameQuestionGrid& page = window_.Question();
    const QString path = WithStoreExtension(FromStoredText(page.Answer()));
    const std::string storeFile = factory->FileName();
    // An unsaved store has no file name, so there is nothing to clash with.
    if (!storeFile.empty() && SameFile(path, FromLocalPath(storeFile))) {
        Platform::Prompts().Ask("Backup Failed", "A backup can not be written over the data store itself; please "
                                                 "choose another name.", MessageButtons::Close);
        name_ = ToStoredText(path);
        // Back to the name page, with the rejected path shown for editing.
        return window_.StartAgain();
    }
    // Declining the replace prompt also returns to the name page; accepting falls through to the
    // save.
    if (QFileInfo::exists(path) &&
        !Platform::Prompts().Ask("Replace Backup", "The file " + ToStoredText(path) +
                                                       " already exists. Would you like to replace it?",
                                 MessageButtons::OkCancel)) {
        name_ = ToStoredText(path);
        return window_.StartAgain();
    }

    std::string title = "Backup Successful";
    std::string text = ToStoredText(path);
    try {
        // The scope ends before the catch runs, so compression is restored whether SaveCopy
        // returns or throws.
        const BackupScope scope(*factory);
        factory->SaveCopy(ToLocalPath(path));
    } catch (const std::exception& error) {
        title = "Backup Failed";
        // The program's own EVantaro errors are shown as they are; any other exception gets a
        // leading explanation.
        text = dynamic_cast<const EVantaro*>(&error) ? std::string(error.what())
                                                     : std::string("The backup could not be written: ") + error.what();
    }
    // Success or failure, the page becomes a message, and the next step finishes the wizard.
    page.ResetQuestion();
    page.AddMessage(title, text);
    page.Refresh(1);
}

}  // namespace vantaro
