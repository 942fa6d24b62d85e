#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <string>

#include "routines/Platform.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantaro {

// The progress of one piece of long work, in a small window over the window that started it: the
// name of the work, a bar, and Cancel where stopping leaves everything as it was. It shows as it
// is made and is painted before the work begins, so a dialog that asked for the work has gone
// from the screen. While it shows, the other windows take no input and the hourglass stays away:
// the window is the sign of the work.
class TFormProgress final : public QDialog, public WorkProgress {
    Q_OBJECT

public:
    TFormProgress(const std::string& caption, bool cancellable, QWidget* owner);
    ~TFormProgress() override;

    // Moves the bar and lets the window answer now and then; false once Cancel was pressed.
    bool Advance(std::uint64_t done, std::uint64_t total) override;
    // A later stage of the same work, its bar from the start.
    void SetCaption(const std::string& caption);
    bool Cancelled() const { return cancelled_; }

    QLabel& LabelCaption() const { return *caption_; }
    QProgressBar& Bar() const { return *bar_; }
    // None when the work cannot be stopped.
    QPushButton* ButtonCancel() const { return cancel_; }

protected:
    // Esc and the close button cancel, when the work may stop.
    void reject() override;

private:
    void MakeWidgets(const std::string& caption, bool cancellable);
    void ShowOver(QWidget* owner);
    void Cancel();
    void LetWindowsAnswer();

    QLabel* caption_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QElapsedTimer sinceAnswered_;
    bool cancelled_ = false;
    PlatformServices previous_;
    class NoBusyCursor final : public BusyCursor {
    public:
        void Begin() override {}
        void End() override {}
    } noBusyCursor_;
};

}  // namespace vantaro
