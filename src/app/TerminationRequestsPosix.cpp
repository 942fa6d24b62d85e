/*
 * Turns SIGTERM and SIGINT into a call of the given callback on the GUI thread. A connected socket
 * pair carries the request: the signal handler writes one byte into one end, and a QSocketNotifier
 * on the other end wakes the event loop, reads that byte and runs onRequest_.
 */
#include "app/TerminationRequests.h"

#ifndef _WIN32

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vantaro {
namespace {

// The signal handler may only write a byte; the notifier reads it on the GUI thread.
int signalPipe[2] = {-1, -1};

void WriteSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), onRequest_(std::move(onRequest)) {
    // On failure no handler is installed, so both signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    listener_ = notifier;
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        if (onRequest_) onRequest_();
    });
    struct sigaction action = {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets a system call that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The default dispositions come back before the ends are closed, so no late signal writes to a
// closed descriptor.
TerminationRequests::~TerminationRequests() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete listener_;
    for (int& end : signalPipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

}  // namespace vantaro

#endif
