#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <chrono>

class QWindow;

namespace pelmora {

class DnsEngine;

/// Ends the program in order: hides the window, disconnects (which puts the
/// system's DNS back; at most `kDisconnectLimit`), waits `kSettle` so the
/// last writes reach the disk, then exits with 0.
class QuitSequence : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDisconnectLimit{8000};
    static constexpr std::chrono::milliseconds kSettle{400};

    QuitSequence(QWindow& window, DnsEngine& engine, QObject* parent = nullptr);

    /// Runs the sequence once; later calls while it runs do nothing.
    QCoro::Task<void> quit();

    /// Makes the window's close button run the sequence instead of closing
    /// the window under a live connection.
    void interceptClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    DnsEngine& m_engine;
    bool m_quitting = false;
};

} // namespace pelmora
