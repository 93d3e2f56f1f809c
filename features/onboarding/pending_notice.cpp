#include "features/onboarding/pending_notice.h"
#include "features/onboarding/onboarding_log.h"

#include "core/storage/preferences_file.h"

namespace pelmora {

PendingNotice::PendingNotice(PreferencesFile& preferences, QLatin1StringView key, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_key(key)
    , m_pending(preferences.readBool(key) == true) {}

QCoro::Task<void> PendingNotice::dismiss() {
    if (m_pending) {
        m_pending = false;
        Q_EMIT pendingChanged();
    }
    // The store may outlive this object; nothing of it is touched after the
    // wait but the key, copied here.
    const QLatin1StringView key = m_key;
    PreferencesFile& preferences = m_preferences;
    preferences.remove(key);
    try {
        co_await preferences.flush();
    } catch (const PreferencesWriteError& e) {
        qCWarning(lcOnboarding,
                  "onboarding: %s could not be removed from the preferences file (%s); it is "
                  "off for this run only",
                  key.data(), e.what());
    }
}

} // namespace pelmora
