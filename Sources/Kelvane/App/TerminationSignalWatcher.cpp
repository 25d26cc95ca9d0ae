#include "Kelvane/App/TerminationSignalWatcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace kelvane {
namespace {

// A signal handler has no context to reach an object through: the pipe's writing end is the
// one thing it needs, so it lives here, set while a watcher exists.
std::atomic<int> signalPipeWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void writeSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a byte that will wake the notifier.
    [[maybe_unused]] const ssize_t written = ::write(signalPipeWriteEnd.load(), &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignalWatcher::TerminationSignalWatcher(QObject* parent) : QObject(parent) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    signalPipeWriteEnd.store(writeEnd_);
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignalWatcher::readSignals);

    struct sigaction action {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < watchedSignals.size(); ++index)
        ::sigaction(watchedSignals[index], &action, &replacedActions_[index]);
}

TerminationSignalWatcher::~TerminationSignalWatcher() {
    for (std::size_t index = 0; index < watchedSignals.size(); ++index)
        ::sigaction(watchedSignals[index], &replacedActions_[index], nullptr);
    signalPipeWriteEnd.store(-1);
    delete notifier_;
    ::close(readEnd_);
    ::close(writeEnd_);
}

void TerminationSignalWatcher::readSignals() {
    unsigned char signalNumber = 0;
    while (::read(readEnd_, &signalNumber, 1) == 1)
        Q_EMIT terminationRequested(signalNumber);
}

} // namespace kelvane
