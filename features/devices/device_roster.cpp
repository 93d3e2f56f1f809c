/*
 * Reads the device-list reply into a DeviceRoster, skipping `items` entries that are not objects.
 */
#include "features/devices/device_roster.h"

#include "core/network/lenient_json.h"

namespace pelmora {

DeviceRoster DeviceRoster::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    DeviceRoster roster;
    const QJsonArray entries = json.array(QLatin1StringView("items"));
    for (const QJsonValue& entry : entries) {
        if (entry.isObject())
            roster.m_items.append(Device::fromJson(entry.toObject()));
    }
    // Missing fields fall back to the member defaults: 1 allowed device, 0 used, no plan name.
    roster.m_maxDevices = json.integer(QLatin1StringView("max_devices")).value_or(1);
    roster.m_used = json.integer(QLatin1StringView("used")).value_or(0);
    roster.m_planName = json.text(QLatin1StringView("plan_name")).value_or(QString());
    // Issuing counts as available unless the reply says false.
    roster.m_issuingAvailable = json.isNotFalse(QLatin1StringView("issuing_available"));
    return roster;
}

} // namespace pelmora
