/*
 * Backs the saved-DNS interface with one string key of the preferences file; save and forget write
 * the file at once with saveNow and hand back its result, and forget does nothing when the key is
 * absent.
 */
#include "core/storage/saved_dns_in_preferences.h"

#include "core/storage/preferences_file.h"

namespace pelmora {

std::optional<QString> SavedDnsInPreferences::read() const {
    return m_preferences.readString(m_key);
}

std::optional<QString> SavedDnsInPreferences::save(const QString& text) {
    m_preferences.setString(m_key, text);
    return m_preferences.saveNow();
}

std::optional<QString> SavedDnsInPreferences::forget() {
    if (!m_preferences.contains(m_key))
        return std::nullopt;
    m_preferences.remove(m_key);
    return m_preferences.saveNow();
}

} // namespace pelmora
