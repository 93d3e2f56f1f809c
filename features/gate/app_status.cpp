/*
 * Builds AppStatus from the status reply through LenientJson and exposes its optional texts to
 * QML. Flags come from isTrue and texts from text(), so a missing key keeps the open default. Each
 * QML getter turns a missing text into an invalid QVariant and a present one into its string.
 */
#include "features/gate/app_status.h"

#include "core/network/lenient_json.h"

namespace pelmora {

namespace {
// An invalid QVariant reaches QML as undefined rather than as an empty string, so screens can tell
// a missing text from a present one.
QVariant optionalText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}
} // namespace

AppStatus AppStatus::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    AppStatus status;
    status.m_maintenance = json.isTrue(QLatin1StringView("maintenance"));
    status.m_maintenanceMessage = json.text(QLatin1StringView("maintenance_message"));
    status.m_blocked = json.isTrue(QLatin1StringView("blocked"));
    status.m_blockReason = json.text(QLatin1StringView("block_reason"));
    status.m_latestVersion = json.text(QLatin1StringView("latest_version"));
    status.m_changelog = json.text(QLatin1StringView("changelog"));
    status.m_downloadUrl = json.text(QLatin1StringView("download_url"));
    status.m_forceUpdate = json.isTrue(QLatin1StringView("force_update"));
    return status;
}

QVariant AppStatus::qmlMaintenanceMessage() const {
    return optionalText(m_maintenanceMessage);
}
QVariant AppStatus::qmlBlockReason() const {
    return optionalText(m_blockReason);
}
QVariant AppStatus::qmlLatestVersion() const {
    return optionalText(m_latestVersion);
}
QVariant AppStatus::qmlChangelog() const {
    return optionalText(m_changelog);
}
QVariant AppStatus::qmlDownloadUrl() const {
    return optionalText(m_downloadUrl);
}

} // namespace pelmora
