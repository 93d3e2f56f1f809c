#pragma once

#include <QObject>

class QSocketNotifier;

namespace pelmora {

/// Hears the requests to end that a Unix system sends a program (SIGTERM
/// at logout, shutdown or `kill`; SIGINT; SIGHUP) and turns them into the
/// `requested` signal on the event loop, so that the program can end the
/// way its quit does (the system's DNS put back first) instead of dying
/// with it still switched. One instance per process; the handlers are
/// installed by the constructor and the defaults put back by the
/// destructor.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

Q_SIGNALS:
    /// A request to end arrived (emitted once per request).
    void requested(int signalNumber);

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace pelmora
