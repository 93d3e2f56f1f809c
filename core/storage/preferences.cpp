/*
 * Implements the Preferences value helpers: copying field by field with optional overrides, a hash
 * consistent with the defaulted equality, and the mapping between ThemeMode and its stored name.
 */
#include "core/storage/preferences.h"

namespace pelmora {

// Each unset field in Changes keeps this object's value; Changes{.closeToTray = false} alters only
// closeToTray.
Preferences Preferences::copyWith(const Changes& c) const {
    Preferences p = *this;
    p.m_themeMode = c.themeMode.value_or(m_themeMode);
    p.m_connectOnLaunch = c.connectOnLaunch.value_or(m_connectOnLaunch);
    p.m_notifyConnection = c.notifyConnection.value_or(m_notifyConnection);
    p.m_notifyAccount = c.notifyAccount.value_or(m_notifyAccount);
    p.m_closeToTray = c.closeToTray.value_or(m_closeToTray);
    p.m_startMinimised = c.startMinimised.value_or(m_startMinimised);
    p.m_launchAtStartup = c.launchAtStartup.value_or(m_launchAtStartup);
    return p;
}

size_t qHash(const Preferences& p, size_t seed) noexcept {
    // Hashes all seven fields, the same ones operator== compares, so equal values hash alike.
    return qHashMulti(seed, int(p.themeMode()), p.connectOnLaunch(), p.notifyConnection(),
                      p.notifyAccount(), p.closeToTray(), p.startMinimised(), p.launchAtStartup());
}

QString themeModeName(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    // Breaking out to the shared return also yields "system" for any value outside the three
    // enumerators.
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

// The comparison is exact and case-sensitive: "Dark" or an empty string yields system.
ThemeMode themeModeFromName(const QString& name) {
    if (name == QLatin1String("light"))
        return ThemeMode::light;
    if (name == QLatin1String("dark"))
        return ThemeMode::dark;
    return ThemeMode::system;
}

} // namespace pelmora
