#include "app/TerminationRequests.h"

#ifdef _WIN32

#include <QMetaObject>
#include <QPointer>

#include <windows.h>

namespace vantaro {
namespace {

// The console calls the handler on a thread of its own: the request is queued to the GUI thread.
QPointer<TerminationRequests> current;
std::function<void()>* currentRequest = nullptr;

BOOL WINAPI OnConsoleControl(DWORD) {
    if (!current || !currentRequest) return FALSE;
    QMetaObject::invokeMethod(current.data(), [request = currentRequest] { (*request)(); }, Qt::QueuedConnection);
    return TRUE;
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), onRequest_(std::move(onRequest)) {
    current = this;
    currentRequest = &onRequest_;
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

TerminationRequests::~TerminationRequests() {
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    current = nullptr;
    currentRequest = nullptr;
}

}  // namespace vantaro

#endif
