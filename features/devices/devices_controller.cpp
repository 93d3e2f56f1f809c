/*
 * Fetches run through fetch() under the m_fetches guard and land in m_state; rename, rotate and
 * revoke go through start(), run() and change() under the m_actions guard and end with a fresh
 * fetch. A guard's cancel() makes its earlier tickets false, so a superseded or signed-out task
 * finishes its await and then writes nothing. stateChanged and actingChanged fire only on a real
 * change.
 */
#include "features/devices/devices_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/settle_load.h"
#include "core/errors/worded_failure.h"
#include "features/devices/device_page.h"
#include "features/devices/device_repository.h"
#include "platform/clipboard/clipboard.h"

#include <QDateTime>

namespace pelmora {

DevicesController::DevicesController(DeviceRepository& repository, Clipboard& clipboard,
                                     SessionController& session, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_clipboard(clipboard) {
    // Sign-out reaches forget(), which drops both guards' running work and empties the state.
    session.join(this, [this] { forget(); });
}

void DevicesController::ensureLoaded() {
    if (m_state.isLoading() || m_state.data())
        return;
    refresh();
}

void DevicesController::refresh() {
    // Cancelling first makes the earlier fetch's ticket false, so only this fetch's result is
    // kept.
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

QCoro::Task<void> DevicesController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> DevicesController::fetch(Guard::Ticket ticket) {
    setState(m_state.loading());
    QCoro::Task<LoadState<DeviceRoster>> settling = settleLoad(m_repository.list(), m_state);
    LoadState<DeviceRoster> settled = co_await std::move(settling);
    // False once refresh, load or forget cancelled this fetch: a newer result or a signed-out
    // state must not be overwritten.
    if (!ticket)
        co_return;
    // A failed fetch keeps the older roster beside the failure.
    setState(std::move(settled));
}

void DevicesController::rename(qint64 id, const QString& label) {
    // Trimmed again after the cut: 59 letters, a space and more text cut to 60 would otherwise end
    // on that space.
    const QString trimmed = label.trimmed().left(kLabelMost).trimmed();
    if (trimmed.isEmpty())
        return;
    start(Change::rename, id, trimmed);
}

void DevicesController::rotate(qint64 id) {
    start(Change::rotate, id);
}

void DevicesController::revoke(qint64 id) {
    start(Change::revoke, id);
}

void DevicesController::copy(const QString& address) {
    m_clipboard.setText(address);
}

void DevicesController::start(Change kind, qint64 id, const QString& label) {
    // A second change while one runs is dropped without actionFailed.
    if (m_acting)
        return;
    setActing(true);
    detach(run(kind, id, label, m_actions.ticket()));
}

QCoro::Task<void> DevicesController::change(Change kind, qint64 id, QString label) {
    switch (kind) {
    case Change::rename: {
        QCoro::Task<Device> call = m_repository.rename(id, label);
        co_await std::move(call);
        break;
    }
    case Change::rotate: {
        QCoro::Task<Device> call = m_repository.rotate(id);
        const Device rotatedDevice = co_await std::move(call);
        // Told even when the screen has gone: the change happened.
        Q_EMIT rotated(rotatedDevice);
        break;
    }
    case Change::revoke: {
        QCoro::Task<void> call = m_repository.revoke(id);
        co_await std::move(call);
        Q_EMIT revoked(id);
        break;
    }
    }
}

QCoro::Task<void> DevicesController::run(Change kind, qint64 id, QString label,
                                         Guard::Ticket ticket) {
    QCoro::Task<std::optional<QString>> attempt = wordedFailure(change(kind, id, label));
    const std::optional<QString> failure = co_await std::move(attempt);
    // A cancelled action was dropped by forget, which has already cleared acting.
    if (!ticket)
        co_return;
    // Acting is cleared before the reload, so another change may start while the roster refetches.
    setActing(false);
    if (failure) {
        Q_EMIT actionFailed(*failure);
        co_return;
    }
    // load cancels any running fetch, so the roster read after the change wins.
    co_await load();
}

QVariant DevicesController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

QVariant DevicesController::qmlPage() const {
    if (!m_state.data())
        return {};
    // Built from the current time on every read, so times seen are worded as of the moment QML
    // reads page.
    return QVariant::fromValue(DeviceList::of(*m_state.data(), QDateTime::currentDateTime()));
}

void DevicesController::setState(LoadState<DeviceRoster> state) {
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void DevicesController::setActing(bool acting) {
    if (acting == m_acting)
        return;
    m_acting = acting;
    Q_EMIT actingChanged();
}

void DevicesController::forget() {
    m_fetches.cancel();
    // Both guards are cancelled before the reset, so no task still running writes the old
    // account's roster or acting flag back.
    m_actions.cancel();
    setActing(false);
    setState(LoadState<DeviceRoster>());
}

} // namespace pelmora
