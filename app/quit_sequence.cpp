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
        if (m_closeHandler)
            m_closeHandler();
        else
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
    // A failing disconnect never keeps the program from ending: the saved
    // DNS configuration stays and the next start puts it back.
    DnsEngine::QuitOutcome outcome = DnsEngine::QuitOutcome::done;
    try {
        QCoro::Task<DnsEngine::QuitOutcome> shutdown = m_engine.shutdownForQuit(kDisconnectLimit);
        outcome = co_await std::move(shutdown);
    } catch (const std::exception& e) {
        qCWarning(lcQuit, "quit: disconnect on quit failed: %s", e.what());
    }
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
    if (m_teardown) {
        try {
            m_teardown();
        } catch (const std::exception& e) {
            qCWarning(lcQuit, "quit: could not tear down: %s", e.what());
        }
    }
    co_await QCoro::sleepFor(kSettle);
    if (m_exit)
        m_exit(0);
    else
        QCoreApplication::exit(0);
}

} // namespace pelmora
