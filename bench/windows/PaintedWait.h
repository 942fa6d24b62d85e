#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vantaro::bench {

// The wait a teacher has: milliseconds from running a command until the widget it shows has
// painted, Qt's event loop running meanwhile (the offscreen platform paints as a screen would).
// `painted` picks the widget whose first paint ends the wait; `then` runs once it has painted,
// from the event loop, to close what the command opened. The command may run its own modal loop.
class PaintedWait : public QObject {
public:
    using Picker = std::function<bool(QWidget&)>;

    static double Milliseconds(const std::function<void()>& command, Picker painted, std::function<void()> then) {
        PaintedWait wait(std::move(painted), std::move(then));
        QApplication::instance()->installEventFilter(&wait);
        wait.clock_.start();
        command();
        // A command that returns before its window paints (one that is not modal) waits here.
        while (wait.elapsed_ < 0 && wait.clock_.elapsed() < kGiveUpMilliseconds)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QApplication::instance()->removeEventFilter(&wait);
        return wait.elapsed_;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || elapsed_ >= 0 || noted_ || !object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        if (!picker_(*widget)) return false;
        noted_ = true;
        // Taken once this paint has run to its end, before anything else the loop does.
        QTimer::singleShot(0, this, [this] {
            elapsed_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            if (then_) then_();
        });
        return false;
    }

private:
    static constexpr qint64 kGiveUpMilliseconds = 60000;

    PaintedWait(Picker picker, std::function<void()> then) : picker_(std::move(picker)), then_(std::move(then)) {}

    Picker picker_;
    std::function<void()> then_;
    QElapsedTimer clock_;
    bool noted_ = false;
    double elapsed_ = -1;
};

}  // namespace vantaro::bench
