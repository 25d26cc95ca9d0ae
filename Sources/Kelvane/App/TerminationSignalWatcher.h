#pragma once

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

namespace kelvane {

/// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the watcher's thread. The handler only
/// writes the signal's number into a pipe; a socket notifier on the pipe's other end raises
/// `terminationRequested` from the event loop, where quitting is safe. One watcher at a time in a
/// process; the handlers it replaced come back when it goes.
class TerminationSignalWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr std::array<int, 3> watchedSignals{SIGTERM, SIGINT, SIGHUP};

    /// Throws std::system_error when the pipe cannot be made.
    explicit TerminationSignalWatcher(QObject* parent = nullptr);
    ~TerminationSignalWatcher() override;
    TerminationSignalWatcher(const TerminationSignalWatcher&) = delete;
    TerminationSignalWatcher& operator=(const TerminationSignalWatcher&) = delete;

Q_SIGNALS:
    /// Once for every signal that came, in order.
    void terminationRequested(int signalNumber);

private:
    void readSignals();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::array<struct sigaction, watchedSignals.size()> replacedActions_{};
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kelvane
