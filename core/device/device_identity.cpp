/*
 * Builds the DeviceIdentity sent at registration from two sources: the installation identifier in
 * the preferences store and the computer name from DeviceInfo. installationId reads the stored
 * identifier, and when it is missing or too short it makes a new one and writes it back into the
 * store, so later calls agree. load then fills label, model and platform from the name, with
 * generic labels when the name is empty or cannot be read.
 */
#include "core/device/device_identity.h"

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "platform/device_info/device_info.h"

#include <QUuid>

namespace pelmora {

namespace {
// A stored identifier shorter than this counts as missing and is replaced.
constexpr qsizetype kMinimumIdLength = 8;
// The name is trimmed first and then cut, so a 75-character name keeps its first 60 characters.
constexpr qsizetype kMaximumNameLength = 60;

QString genericWindowsLabel() {
    return QStringLiteral("رایانهٔ ویندوز");
}
QString genericDeviceLabel() {
    return QStringLiteral("دستگاه");
}

QString installationId(PreferencesFile& preferences) {
    const std::optional<QString> stored = preferences.readString(PrefKeys::deviceIdentity);
    if (stored && stored->size() >= kMinimumIdLength)
        return *stored;
    // Id128 writes the UUID as 32 hexadecimal digits with no braces or dashes, which passes the
    // length check on the next read.
    const QString made = QUuid::createUuid().toString(QUuid::Id128);
    preferences.setString(PrefKeys::deviceIdentity, made);
    return made;
}
} // namespace

DeviceIdentity::DeviceIdentity(QString deviceIdHash, QString label, QString model, QString platform)
    : m_deviceIdHash(std::move(deviceIdHash))
    , m_label(std::move(label))
    , m_model(std::move(model))
    , m_platform(std::move(platform)) {}

QCoro::Task<DeviceIdentity> DeviceIdentity::load(PreferencesFile& preferences,
                                                 const DeviceInfo& info) {
    // The new identifier is in the store's memory at once and reaches the
    // disk with the store's next save; nothing here waits for that.
    QString id = installationId(preferences);

    const std::optional<QString> name = info.computerName();
    // When the name cannot be read, model is "windows" and platform is "other".
    if (!name) {
        DeviceIdentity unknown(std::move(id), genericDeviceLabel(), QStringLiteral("windows"),
                               QStringLiteral("other"));
        co_return unknown;
    }

    const QString cut = name->trimmed().left(kMaximumNameLength);
    // A name made only of spaces trims to empty and gets the generic Windows label, while model
    // stays the empty cut.
    const QString label = cut.isEmpty() ? genericWindowsLabel() : cut;
    DeviceIdentity identity(std::move(id), label, cut, QStringLiteral("windows"));
    co_return identity;
}

} // namespace pelmora
