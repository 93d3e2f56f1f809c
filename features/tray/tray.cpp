/*
 * Drives the notification-area icon from engine states and routes its clicks back to the Actions
 * callbacks. start connects the icon's signals once, then render turns each state into a TrayView
 * and pushes picture, tooltip and menu only when that view differs from m_shown. choose dispatches
 * menu keys; closeRequested either hides the window or falls through to quit, which runs the quit
 * task detached, guarded by m_quitting.
 */
#include "features/tray/tray.h"

#include "core/async/detach.h"
#include "features/tray/tray_texts.h"
#include "platform/tray/tray_icon.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTray, "pelmora.tray")

namespace pelmora {

namespace {

// Builds the menu in the key order that choose() matches; only the toggle item's label and enabled
// flag vary, so two equal views always yield the same menu.
QList<TrayMenuItem> menuOf(const TrayView& view) {
    return {
        TrayMenuItem::item(QStringLiteral("toggle"), view.toggleLabel(), view.toggleEnabled()),
        TrayMenuItem::separatorLine(),
        TrayMenuItem::item(QStringLiteral("open"), TrayTexts::openWindow()),
        TrayMenuItem::item(QStringLiteral("settings"), TrayTexts::settings()),
        TrayMenuItem::separatorLine(),
        TrayMenuItem::item(QStringLiteral("quit"), TrayTexts::quit()),
    };
}

} // namespace

Tray::Tray(TrayIcon& icon, Actions actions, QObject* parent)
    : QObject(parent)
    , m_icon(&icon)
    , m_actions(std::move(actions)) {}

Tray::~Tray() {
    dispose();
}

void Tray::start(const EngineState& current, bool windowHidden) {
    if (m_started || !m_icon)
        return;
    m_started = true;
    connect(m_icon, &TrayIcon::activated, this, [this] { m_actions.showWindow(); });
    connect(m_icon, &TrayIcon::itemChosen, this, &Tray::choose);
    render(current);
    m_icon->show();
    if (windowHidden && !m_icon->isAvailable()) {
        qCInfo(lcTray, "tray: the desktop has no notification area; showing the window");
        m_actions.showWindow();
    }
}

void Tray::stateChanged(const EngineState& state) {
    if (m_started && !m_disposed && m_icon)
        render(state);
}

void Tray::render(const EngineState& state) {
    TrayView view = TrayView::of(state);
    if (m_shown == view)
        return;
    // first must be read before m_shown is overwritten: if the very first setIcon fails, m_shown
    // is reset so the next state, even an equal one, retries the whole update instead of being
    // skipped by the equality check; tooltip and menu stay untouched on any failure.
    const bool first = !m_shown.has_value();
    m_shown = view;
    if (!m_icon->setIcon(view.icon())) {
        qCWarning(lcTray, "tray: could not update: no picture at %s", qUtf8Printable(view.icon()));
        if (first)
            m_shown.reset();
        return;
    }
    m_icon->setToolTip(view.tooltip());
    m_icon->setMenu(menuOf(view));
}

void Tray::choose(const QString& key) {
    if (key == QLatin1String("toggle")) {
        // A greyed-out item is never offered; a stale click is refused here.
        if (m_shown && m_shown->toggleEnabled())
            m_actions.toggle();
    } else if (key == QLatin1String("open")) {
        m_actions.showWindow();
    } else if (key == QLatin1String("settings")) {
        m_actions.showWindow();
        m_actions.openSettings();
    } else if (key == QLatin1String("quit")) {
        quit();
    }
}

void Tray::closeRequested() {
    if (m_started && !m_disposed && m_icon && m_icon->isAvailable() && m_actions.closeToTray()) {
        m_actions.hideWindow();
        return;
    }
    quit();
}

void Tray::quit() {
    detach(runQuit());
}

QCoro::Task<void> Tray::runQuit() {
    if (m_quitting)
        co_return;
    m_quitting = true;
    // The ticket is taken before awaiting because the quit sequence may destroy this Tray; when it
    // has, alive is false and no member is touched afterwards.
    const Guard::Ticket alive = m_guard.ticket();
    QCoro::Task<void> sequence = m_actions.quit();
    co_await std::move(sequence);
    if (!alive)
        co_return;
    // The sequence gave up and the program stays: a later quit runs it again.
    m_quitting = false;
}

void Tray::dispose() {
    if (!m_started || m_disposed)
        return;
    m_disposed = true;
    if (!m_icon)
        return;
    disconnect(m_icon, nullptr, this, nullptr);
    m_icon->hide();
}

} // namespace pelmora
