#include "app/quit_sequence.h"

#include "core/async/detach.h"
#include "features/connection/dns_engine.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QEvent>
#include <QLoggingCategory>
#include <QWindow>

Q_LOGGING_CATEGORY(lcQuit, "pelmora.quit")

namespace pelmora {

QuitSequence::QuitSequence(QWindow& window, DnsEngine& engine, QObject* parent)
    : QObject(parent)
    , m_window(&window)
    , m_engine(engine) {}

void QuitSequence::interceptClose() {
    if (m_window)
        m_window->installEventFilter(this);
}

bool QuitSequence::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Close) {
        event->ignore();
        detach(quit());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<void> QuitSequence::quit() {
    if (m_quitting)
        co_return;
    m_quitting = true;
    if (m_window)
        m_window->hide();
    const DnsEngine::QuitOutcome outcome = co_await m_engine.shutdownForQuit(kDisconnectLimit);
    if (outcome == DnsEngine::QuitOutcome::dnsNotRestored) {
        // Ending now would stop the listener the system still asks, and
        // leave the machine without DNS until the next start. The program
        // stays, serving, and the window says why.
        qCWarning(lcQuit, "quit: the previous DNS settings are not back; staying open");
        m_quitting = false;
        if (m_window) {
            m_window->show();
            m_window->requestActivate();
        }
        co_return;
    }
    if (outcome == DnsEngine::QuitOutcome::timedOut)
        qCWarning(lcQuit, "quit: disconnecting took longer than %lld ms",
                  static_cast<long long>(kDisconnectLimit.count()));
    co_await QCoro::sleepFor(kSettle);
    QCoreApplication::exit(0);
}

} // namespace pelmora
