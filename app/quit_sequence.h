#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>

class QWindow;

namespace pelmora {

class DnsEngine;

/// Ends the program in order: hides the window, disconnects (which puts the
/// system's DNS back; at most `kDisconnectLimit`), tears down what must go
/// with the program (the tray icon), waits `kSettle` so the last writes
/// reach the disk, then exits with 0. Nothing is torn down when the
/// program stays because its DNS could not be put back.
class QuitSequence : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDisconnectLimit{8000};
    static constexpr std::chrono::milliseconds kSettle{400};

    QuitSequence(QWindow& window, DnsEngine& engine, QObject* parent = nullptr);

    /// Runs the sequence once; later calls while it runs do nothing.
    QCoro::Task<void> quit();

    /// Makes the window's close button run the sequence instead of closing
    /// the window under a live connection; or, once `setCloseHandler` gave
    /// one, run that handler (which hides the window or quits).
    void interceptClose();

    /// What the close button does instead of quitting at once.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    /// Runs once the disconnect is over, before the exit (removes the tray
    /// icon). A failure is logged and the sequence goes on.
    void setTeardown(std::function<void()> teardown) { m_teardown = std::move(teardown); }

    /// Ends the process (by default QCoreApplication::exit); tests that
    /// run the sequence in their own process record the call instead.
    void setExit(std::function<void(int code)> exit) { m_exit = std::move(exit); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    DnsEngine& m_engine;
    bool m_quitting = false;
    std::function<void()> m_closeHandler;
    std::function<void()> m_teardown;
    std::function<void(int)> m_exit;
};

} // namespace pelmora
