/*
 * Runs the consoles screen's checks and forwards the signals of the registrar and the shared
 * set-up to QML. opened creates the poll timer from the factory and ties the foreground's return
 * to checkNow. checkNow gates on being open, on no check running and on the registrar's network,
 * then detaches runCheck with a ticket from m_checks. closed cancels that guard so later results
 * are dropped. statusChanged resumes a check deferred while the status was unknown.
 */
#include "features/consoles/console_watch.h"

#include "core/async/detach.h"
#include "core/lifecycle/app_foreground.h"
#include "features/consoles/console_repository.h"
#include "features/consoles/console_setup_controller.h"
#include "features/identity/ip_registrar.h"
#include "platform/clipboard/clipboard.h"

#include <QTimer>
#include <algorithm>

namespace pelmora {

ConsoleWatch::ConsoleWatch(ConsoleRepository& repository, ConsoleSetupController& setup,
                           IpRegistrar& registrar, AppForeground& foreground, Clipboard& clipboard,
                           TimerFactory timers, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_setup(setup)
    , m_registrar(registrar)
    , m_foreground(foreground)
    , m_clipboard(clipboard)
    , m_timers(std::move(timers)) {
    connect(&m_registrar, &IpRegistrar::stateChanged, this, &ConsoleWatch::statusChanged);
    connect(&m_registrar, &IpRegistrar::statusRefreshed, this, &ConsoleWatch::statusRefreshed);
    connect(&m_setup, &ConsoleSetupController::stateChanged, this, &ConsoleWatch::setupChanged);
}

ConsoleWatch::~ConsoleWatch() {
    // A detached runCheck may still be suspended here; it tests its ticket before touching any
    // member.
    m_checks.close();
}

void ConsoleWatch::opened() {
    // A second call would make a second timer and a duplicate connection to returned.
    if (m_open)
        return;
    m_open = true;
    m_setup.ensureLoaded();
    // m_poll owns the timer, so the reset in closed deletes it and stops the ticks.
    m_poll = m_timers(kPollInterval);
    connect(m_poll.get(), &QTimer::timeout, this, &ConsoleWatch::poll);
    m_poll->start();
    // The connection is kept so closed removes exactly this one and leaves other receivers of
    // returned alone.
    m_returns = connect(&m_foreground, &AppForeground::returned, this, &ConsoleWatch::checkNow);
    checkNow();
}

void ConsoleWatch::closed() {
    if (!m_open)
        return;
    m_open = false;
    // Cancelling drops a running check's result; clearing m_checking below lets a check start on
    // the next opening.
    m_checks.cancel();
    m_poll.reset();
    disconnect(m_returns);
    m_waitingForStatus = false;
    m_selectedId.reset();
    m_check.reset();
    m_checking = false;
    m_checkFailed = false;
    Q_EMIT pageChanged();
    Q_EMIT checkChanged();
}

void ConsoleWatch::refreshStatus() {
    m_registrar.refreshStatus();
}

void ConsoleWatch::copy(const QString& address) {
    m_clipboard.setText(address);
}

void ConsoleWatch::select(const QString& id) {
    if (m_selectedId == id)
        return;
    m_selectedId = id;
    Q_EMIT pageChanged();
}

bool ConsoleWatch::checkNow() {
    // m_checking keeps at most one check in flight; a tick or a return while one runs only gets
    // false.
    if (!m_open || m_checking)
        return false;
    const ConsoleNetwork where = network();
    if (where == ConsoleNetwork::unknown) {
        // statusChanged starts the check once the registrar reports a known network.
        m_waitingForStatus = true;
        return false;
    }
    if (where == ConsoleNetwork::behindCgnat)
        return false;
    m_checking = true;
    Q_EMIT checkChanged();
    detach(runCheck(m_checks.ticket()));
    return true;
}

QCoro::Task<void> ConsoleWatch::runCheck(Guard::Ticket ticket) {
    std::optional<ConsoleCheck> read;
    // Any std::exception leaves read empty, which turns into checkFailed below.
    try {
        read = co_await m_repository.check();
    } catch (const std::exception&) {
        // A failed check is shown by `checkFailed` only, never as a snack.
    }
    if (!ticket)
        co_return;
    // A failure keeps the previous result: a good check followed by a throwing one leaves m_check
    // set and checkFailed true.
    if (read)
        m_check = std::move(read);
    m_checkFailed = !read;
    m_checking = false;
    Q_EMIT checkChanged();
}

void ConsoleWatch::setupChanged() {
    // The choice survives a new set-up only while its device is still in it.
    const std::optional<ConsoleSetup>& setup = m_setup.state().data();
    // With no set-up held yet the choice is kept; pageChanged is emitted either way.
    if (m_selectedId && setup &&
        std::none_of(setup->devices().begin(), setup->devices().end(),
                     [&](const ConsoleDevice& device) { return device.id() == *m_selectedId; }))
        m_selectedId.reset();
    Q_EMIT pageChanged();
}

void ConsoleWatch::poll() {
    // Ticks in the background are skipped; coming back to the front checks through the returned
    // connection instead.
    if (m_foreground.inFront())
        checkNow();
}

void ConsoleWatch::statusChanged() {
    Q_EMIT networkChanged();
    // networkChanged goes out even while closed, but only an open screen with a deferred check
    // runs it here.
    if (m_open && m_waitingForStatus && network() != ConsoleNetwork::unknown) {
        m_waitingForStatus = false;
        checkNow();
    }
}

ConsoleNetwork ConsoleWatch::network() const {
    return consoleNetworkOf(m_registrar.state().status());
}

QString ConsoleWatch::unregisteredText() const {
    return pelmora::unregisteredText(m_registrar.state().status());
}

QVariant ConsoleWatch::qmlPage() const {
    const std::optional<ConsoleSetup>& setup = m_setup.state().data();
    if (!setup)
        return {};
    // A missing choice is passed through as an empty optional.
    return QVariant::fromValue(ConsoleSetupPage::of(*setup, m_selectedId));
}

QVariant ConsoleWatch::qmlCheck() const {
    if (!m_check)
        return {};
    return QVariant::fromValue(ConsoleCheckPage::of(*m_check));
}

} // namespace pelmora
