#pragma once

#include <QObject>

#include <functional>

namespace vantaro {

// Turns SIGTERM and SIGINT (a session ending, Ctrl+C in a terminal) into a call on the GUI thread,
// so the program ends as closing its main window does, with the save question, instead of dying
// with the teacher's work unsaved. On Windows the console's Ctrl+C, Ctrl+Break and close are
// turned the same way (a session's end reaches the windows themselves). One may exist at a time.
class TerminationRequests : public QObject {
    Q_OBJECT

public:
    explicit TerminationRequests(std::function<void()> onRequest, QObject* parent = nullptr);
    ~TerminationRequests() override;

private:
    std::function<void()> onRequest_;
    QObject* listener_ = nullptr;  // what hears the request on the GUI thread, where one is needed
};

}  // namespace vantaro
