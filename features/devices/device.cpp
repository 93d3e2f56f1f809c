/*
 * Builds one Device from an API object through LenientJson. The id is the only required field; any
 * other field that is absent falls back to an empty text, an invalid date-time or the result of
 * isTrue.
 */
#include "features/devices/device.h"

#include "core/network/lenient_json.h"

namespace pelmora {

Device Device::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    const std::optional<qint64> id = json.integer(QLatin1StringView("id"));
    // fail throws, so a Device without an id is never returned.
    if (!id)
        LenientJson::fail();

    Device device;
    device.m_id = *id;
    device.m_label = json.text(QLatin1StringView("label")).value_or(QString());
    device.m_platform = json.text(QLatin1StringView("platform")).value_or(QString());
    device.m_model = json.text(QLatin1StringView("model")).value_or(QString());
    device.m_appVersion = json.text(QLatin1StringView("app_version")).value_or(QString());
    device.m_dohUrl = json.text(QLatin1StringView("doh_url")).value_or(QString());
    device.m_dotHostname = json.text(QLatin1StringView("dot_hostname")).value_or(QString());
    device.m_tokenPrefix = json.text(QLatin1StringView("token_prefix")).value_or(QString());
    // Together with m_dohUrl this flag decides isUsable, so a reply missing either yields a device
    // that cannot resolve.
    device.m_hasToken = json.isTrue(QLatin1StringView("has_token"));
    device.m_lastSeenAt = json.dateTime(QLatin1StringView("last_seen_at")).value_or(QDateTime());
    device.m_createdAt = json.dateTime(QLatin1StringView("created_at")).value_or(QDateTime());
    // texts already returns a list, so no fallback is needed here.
    device.m_signedOut = json.texts(QLatin1StringView("signed_out"));
    return device;
}

} // namespace pelmora
