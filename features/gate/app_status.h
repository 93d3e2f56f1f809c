#pragma once

#include "core/env/release_channel.h"

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// Whether the service lets this client in, as its status call says.
/// Immutable. Texts are trimmed, and a blank text counts as missing.
class AppStatus {
    Q_GADGET
    Q_PROPERTY(bool maintenance READ maintenance CONSTANT FINAL)
    Q_PROPERTY(QVariant maintenanceMessage READ qmlMaintenanceMessage CONSTANT FINAL)
    Q_PROPERTY(bool blocked READ blocked CONSTANT FINAL)
    Q_PROPERTY(QVariant blockReason READ qmlBlockReason CONSTANT FINAL)
    Q_PROPERTY(QVariant latestVersion READ qmlLatestVersion CONSTANT FINAL)
    Q_PROPERTY(QVariant changelog READ qmlChangelog CONSTANT FINAL)
    Q_PROPERTY(QVariant downloadUrl READ qmlDownloadUrl CONSTANT FINAL)
    Q_PROPERTY(bool forceUpdate READ forceUpdate CONSTANT FINAL)
public:
    /// The open status: nothing set. Used whenever the status cannot be had.
    AppStatus() = default;

    /// Reads the status reply. A present value of the wrong type fails the
    /// read with the unreadable-reply ApiException (the gate then lets the
    /// user in).
    static AppStatus fromJson(const QJsonObject& object);

    bool maintenance() const { return m_maintenance; }
    const std::optional<QString>& maintenanceMessage() const { return m_maintenanceMessage; }
    bool blocked() const { return m_blocked; }
    const std::optional<QString>& blockReason() const { return m_blockReason; }
    const std::optional<QString>& latestVersion() const { return m_latestVersion; }
    const std::optional<QString>& changelog() const { return m_changelog; }
    const std::optional<QString>& downloadUrl() const { return m_downloadUrl; }
    bool forceUpdate() const { return m_forceUpdate; }

    /// The build may point the user at `downloadUrl`: it has one, and the
    /// build is not a store's.
    bool canOfferDownload(ReleaseChannel channel) const {
        return channel != ReleaseChannel::myket && m_downloadUrl.has_value();
    }

    QVariant qmlMaintenanceMessage() const;
    QVariant qmlBlockReason() const;
    QVariant qmlLatestVersion() const;
    QVariant qmlChangelog() const;
    QVariant qmlDownloadUrl() const;

    friend bool operator==(const AppStatus&, const AppStatus&) = default;

private:
    bool m_maintenance = false;
    std::optional<QString> m_maintenanceMessage;
    bool m_blocked = false;
    std::optional<QString> m_blockReason;
    std::optional<QString> m_latestVersion;
    std::optional<QString> m_changelog;
    std::optional<QString> m_downloadUrl;
    bool m_forceUpdate = false;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::AppStatus)
