#pragma once

#include "core/async/guard.h"
#include "features/gate/app_status.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <optional>

namespace pelmora {

class AppStatusRepository;
class UrlOpener;

/// Whether the service lets this client in: none until the first answer,
/// then the last answer. The gate never keeps a user out for want of an
/// answer: any failure of the status call (no connection, an error status,
/// a reply that cannot be read) gives the open status.
///
/// A re-check keeps the current value until its answer arrives, so the
/// screen shown stays meanwhile; a newer check supersedes an older one.
class GateController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY statusChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(bool offersDownload READ offersDownload NOTIFY statusChanged)
    Q_PROPERTY(bool fromStore READ fromStore CONSTANT)
public:
    /// `channel`: where this build is distributed; a store's build never
    /// fetches its own update.
    GateController(AppStatusRepository& repository, UrlOpener& urls, ReleaseChannel channel,
                   QObject* parent = nullptr);

    /// None until the first answer.
    const std::optional<AppStatus>& status() const { return m_status; }
    /// A check is running.
    bool checking() const { return m_checking; }
    /// The forced-update screen may offer the new version's download: the
    /// build fetches its own updates and the service named an address.
    bool offersDownload() const;
    /// The build came from a store, which delivers its updates.
    bool fromStore() const { return m_channel == ReleaseChannel::myket; }

    /// The first check; nothing when one has already started.
    void start();
    /// Asks again.
    Q_INVOKABLE void recheck();
    /// Opens the new version's download address in the browser; false when
    /// there is none or it is not a web address.
    Q_INVOKABLE bool openDownload();

    QVariant qmlStatus() const;

Q_SIGNALS:
    void statusChanged();
    void checkingChanged();
    /// The latest check has answered (even when the status did not change).
    void checkFinished();

private:
    QCoro::Task<void> check(Guard::Ticket ticket);
    void setChecking(bool checking);

    AppStatusRepository& m_repository;
    UrlOpener& m_urls;
    ReleaseChannel m_channel;
    std::optional<AppStatus> m_status;
    bool m_started = false;
    bool m_checking = false;
    Guard m_guard;
};

} // namespace pelmora
