/*
 * Reads the console set-up reply into ConsoleSetup, its ConsoleDevice list and its ConsoleNotice,
 * each through LenientJson. It also picks which device a page shows. Missing text keys read as
 * empty strings, device entries that are not objects are skipped, and a cgnat value that is not an
 * object leaves the default empty notice.
 */
#include "features/consoles/console_setup.h"

#include "core/network/lenient_json.h"

#include <QJsonArray>

namespace pelmora {

namespace {

// A missing key gives an empty string, so callers never deal with an absent title, id or DNS
// address.
QString textOf(const LenientJson& json, const char* key) {
    return json.text(QLatin1StringView(key)).value_or(QString());
}

} // namespace

ConsoleNotice ConsoleNotice::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    return ConsoleNotice(textOf(json, "title"), textOf(json, "message"));
}

ConsoleDevice ConsoleDevice::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    Parts parts;
    parts.id = textOf(json, "id");
    parts.name = textOf(json, "name");
    parts.steps = json.texts(QLatin1StringView("steps"));
    // A missing key leaves the device with a field for a second address.
    parts.acceptsSecondary = json.isNotFalse(QLatin1StringView("accepts_secondary"));
    // The note stays optional, so a missing note reaches QML as undefined through qmlNote.
    parts.note = json.text(QLatin1StringView("note"));
    return ConsoleDevice(std::move(parts));
}

ConsoleSetup ConsoleSetup::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    Parts parts;
    parts.primaryDns = textOf(json, "primary_dns");
    parts.secondaryDns = textOf(json, "secondary_dns");
    // Only object entries become devices; the others are skipped, and the display order of the
    // rest is kept.
    const QJsonArray devices = json.array(QLatin1StringView("devices"));
    for (const QJsonValue& element : devices) {
        if (element.isObject())
            parts.devices.append(ConsoleDevice::fromJson(element.toObject()));
    }
    parts.generalNotes = json.texts(QLatin1StringView("general_notes"));
    // A notice of another shape is no notice: the set-up stays usable.
    const QJsonValue cgnat = object.value(QLatin1StringView("cgnat"));
    if (cgnat.isObject())
        parts.cgnat = ConsoleNotice::fromJson(cgnat.toObject());
    return ConsoleSetup(std::move(parts));
}

// This is a linear scan where the first matching id wins. With no id, or an id that matches no
// device, the first device is returned; with no devices, the empty device.
ConsoleDevice ConsoleSetup::deviceOrFirst(const std::optional<QString>& id) const {
    for (const ConsoleDevice& device : m_parts.devices) {
        if (id && device.id() == *id)
            return device;
    }
    return m_parts.devices.isEmpty() ? ConsoleDevice() : m_parts.devices.first();
}

// Each device is exposed as a ConsoleDevice gadget, so QML can read its properties.
QVariantList ConsoleSetup::qmlDevices() const {
    QVariantList list;
    list.reserve(m_parts.devices.size());
    for (const ConsoleDevice& device : m_parts.devices)
        list.append(QVariant::fromValue(device));
    return list;
}

} // namespace pelmora
