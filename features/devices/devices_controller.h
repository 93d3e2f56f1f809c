#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/devices/device_roster.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

namespace pelmora {

class Clipboard;
class DeviceRepository;
class SessionController;

/// The account's devices as the devices screen shows them: the roster,
/// fetched when the screen is first shown and held for the rest of the run;
/// fetched again by `refresh` and after every rename, new address and
/// revocation. A refetch keeps the roster shown; a failed one keeps it
/// beside the failure. One change runs at a time; a refused one changes
/// nothing and says why through `actionFailed`. Signing out forgets the
/// roster and drops what still runs.
///
/// QML reads `status` (a LoadStatus), `page` (a DeviceList, its times seen
/// worded now; undefined before data) and `acting`.
class DevicesController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    /// A rename, new address or revocation runs.
    Q_PROPERTY(bool acting READ acting NOTIFY actingChanged)
public:
    /// The longest label the rename dialog sends.
    static constexpr int kLabelMost = 60;

    DevicesController(DeviceRepository& repository, Clipboard& clipboard,
                      SessionController& session, QObject* parent = nullptr);

    const LoadState<DeviceRoster>& state() const { return m_state; }

    /// Fetches unless a roster is held or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches again; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// Renames device `id` to `label`, trimmed and cut to 60 characters;
    /// a label of spaces only sends nothing.
    Q_INVOKABLE void rename(qint64 id, const QString& label);
    /// Issues device `id` a new address.
    Q_INVOKABLE void rotate(qint64 id);
    /// Revokes device `id`.
    Q_INVOKABLE void revoke(qint64 id);
    /// Puts `address` on the clipboard (the whole address of a card).
    Q_INVOKABLE void copy(const QString& address);

    /// The whole fetch, for callers that wait for it; its failure goes into
    /// the state.
    QCoro::Task<void> load();

    bool acting() const { return m_acting; }
    QVariant qmlStatus() const;
    QVariant qmlPage() const;

Q_SIGNALS:
    void stateChanged();
    void actingChanged();
    /// A rename, new address or revocation was refused; `message` says why.
    void actionFailed(const QString& message);
    /// The service gave `device` a new address (this computer's own device,
    /// perhaps: the connection follows it).
    void rotated(const pelmora::Device& device);
    /// The service removed the device `id` (this computer's own, perhaps).
    void revoked(qint64 id);

private:
    enum class Change { rename, rotate, revoke };

    void start(Change change, qint64 id, const QString& label = {});
    QCoro::Task<void> change(Change change, qint64 id, QString label);
    QCoro::Task<void> run(Change kind, qint64 id, QString label, Guard::Ticket ticket);
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    void setState(LoadState<DeviceRoster> state);
    void setActing(bool acting);
    void forget();

    DeviceRepository& m_repository;
    Clipboard& m_clipboard;
    LoadState<DeviceRoster> m_state;
    bool m_acting = false;
    Guard m_fetches;
    Guard m_actions;
};

} // namespace pelmora
