#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace vantaro {

// When the open editor's text is put in the change journal as a draft: after a pause in typing,
// and at the latest a while after the first keystroke not yet in a draft, so that a crash in the
// middle of a long text loses at most those seconds. The keystroke itself only restarts a timer.
class EditorDraftKeeper : public QObject {
public:
    static constexpr int kPauseMs = 2000;
    static constexpr int kLongestMs = 10000;

    EditorDraftKeeper(QObject* parent, std::function<void()> writeDraft);

    // The text has changed.
    void Typed();
    // The edit has ended: no draft is written for what was typed.
    void Stop();
    bool Waiting() const { return pause_.isActive(); }

private:
    void Write();

    std::function<void()> writeDraft_;
    QTimer pause_;
    QTimer longest_;
};

}  // namespace vantaro
