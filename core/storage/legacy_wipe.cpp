/*
 * Performs the storage-generation wipe once per installation. While the initialised marker is not
 * true, it clears the preferences file and the secure store, then sets the marker and one notice
 * flag and waits for the flush. The result says whether a first-generation device id was present.
 */
#include "core/storage/legacy_wipe.h"

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "platform/secure_store/secure_key_value_store.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLegacyWipe, "pelmora.legacywipe")

namespace pelmora {

bool LegacyWipe::isPending() const {
    return m_preferences.readBool(PrefKeys::v2StorageInitialised) != true;
}

QCoro::Task<bool> LegacyWipe::run() {
    if (!isPending())
        co_return false;

    // This must be read before clear(), which erases the key. Presence alone counts, so any stored
    // string qualifies.
    const bool firstGeneration = m_preferences.readString(PrefKeys::legacyDeviceId).has_value();
    m_preferences.clear();
    try {
        co_await m_secureStore.deleteAll();
    } catch (const std::exception& e) {
        qCWarning(lcLegacyWipe, "LegacyWipe: secure store could not be cleared: %s", e.what());
    }
    // The marker is set only after both stores were cleared, so an interruption before this point
    // leaves isPending true and the whole wipe runs again.
    m_preferences.setBool(PrefKeys::v2StorageInitialised, true);
    m_preferences.setBool(
        firstGeneration ? PrefKeys::v1UpgradeNoticePending : PrefKeys::introPending, true);
    // The marker only counts once it is on disk: a save that failed means
    // the next start finds no marker and wipes again.
    bool saved = true;
    try {
        co_await m_preferences.flush();
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved || m_preferences.readBool(PrefKeys::v2StorageInitialised) != true)
        qCWarning(lcLegacyWipe,
                  "LegacyWipe: marker did not persist; the next launch will wipe again");
    co_return firstGeneration;
}

} // namespace pelmora
