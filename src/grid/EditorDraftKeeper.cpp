/*
 * Two single-shot timers both call Write, which stops both and runs the callback. Each keystroke
 * restarts the pause timer, but the longest timer starts only once per draft.
 */
#include "grid/EditorDraftKeeper.h"

namespace vantaro {

EditorDraftKeeper::EditorDraftKeeper(QObject* parent, std::function<void()> writeDraft)
    : QObject(parent), writeDraft_(std::move(writeDraft)) {
    for (QTimer* timer : {&pause_, &longest_}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this] { Write(); });
    }
    pause_.setInterval(kPauseMs);
    longest_.setInterval(kLongestMs);
}

void EditorDraftKeeper::Typed() {
    pause_.start();
    if (!longest_.isActive()) longest_.start();
}

void EditorDraftKeeper::Stop() {
    pause_.stop();
    longest_.stop();
}

void EditorDraftKeeper::Write() {
    // Stopping both timers first means the next keystroke starts a fresh longest wait.
    Stop();
    writeDraft_();
}

}  // namespace vantaro
