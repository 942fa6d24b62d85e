#include "controllers/progress/TFormProgress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "routines/AppInfo.h"
#include "routines/IdentifierCaption.h"

namespace vantaro {
namespace {

constexpr int kAnswerMilliseconds = 50;  // how often the window is painted and Cancel looked at
constexpr int kBarSteps = 1000;
constexpr int kWidth = 420;

}  // namespace

TFormProgress::TFormProgress(const std::string& caption, bool cancellable, QWidget* owner)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormProgress"));
    setWindowTitle(QString::fromLatin1(ApplicationTitle()));
    setWindowModality(Qt::ApplicationModal);
    MakeWidgets(caption, cancellable);
    // The window alone shows that the program is busy.
    PlatformServices services = Platform::Installed();
    services.busyCursor = &noBusyCursor_;
    previous_ = Platform::Install(services);
    ShowOver(owner);
}

void TFormProgress::MakeWidgets(const std::string& caption, bool cancellable) {
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(QString::fromLatin1(caption), this);
    caption_->setObjectName(QStringLiteral("LabelCaption"));
    layout->addWidget(caption_);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    bar_->setRange(0, kBarSteps);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    if (cancellable) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        cancel_ = new QPushButton(QString::fromLatin1(IdentifierCaption("CANCEL")), this);
        cancel_->setObjectName(QStringLiteral("ButtonCancel"));
        cancel_->setAutoDefault(false);
        connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
        buttons->addWidget(cancel_);
        layout->addLayout(buttons);
    }
    setFixedWidth(kWidth);
    adjustSize();
}

// Centred over the owner's window, kept above it but not its child (the owner may go while the
// work runs), and painted at once; input waiting for other windows waits.
void TFormProgress::ShowOver(QWidget* owner) {
    const QWidget* over = owner ? owner->window() : nullptr;
    const QRect area = over && over->isVisible() ? over->geometry()
                       : screen()                 ? screen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768);
    move(area.center() - rect().center());
    show();
    if (over && windowHandle()) windowHandle()->setTransientParent(over->windowHandle());
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceAnswered_.start();
}

TFormProgress::~TFormProgress() {
    hide();
    Platform::Install(previous_);
}

bool TFormProgress::Advance(std::uint64_t done, std::uint64_t total) {
    if (sinceAnswered_.elapsed() < kAnswerMilliseconds) return !cancelled_;
    const double share = total == 0 ? 0 : static_cast<double>(std::min(done, total)) / static_cast<double>(total);
    bar_->setValue(static_cast<int>(share * kBarSteps));
    LetWindowsAnswer();
    return !cancelled_;
}

void TFormProgress::SetCaption(const std::string& caption) {
    caption_->setText(QString::fromLatin1(caption));
    bar_->setValue(0);
    LetWindowsAnswer();
}

// Only this window takes input while it shows, so a click can reach nothing but Cancel.
void TFormProgress::LetWindowsAnswer() {
    QApplication::processEvents();
    sinceAnswered_.start();
}

void TFormProgress::reject() {
    if (cancel_) Cancel();
}

void TFormProgress::Cancel() {
    cancelled_ = true;
    if (cancel_) cancel_->setEnabled(false);
}

}  // namespace vantaro
