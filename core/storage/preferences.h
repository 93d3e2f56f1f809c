#pragma once

#include <QHashFunctions>
#include <QObject>
#include <optional>

namespace pelmora {
namespace ThemeModeNs {
Q_NAMESPACE

/// How the theme is chosen. Stored as its name.
enum class ThemeMode {
    system, ///< follow the operating system
    light,
    dark,
};
Q_ENUM_NS(ThemeMode)
} // namespace ThemeModeNs
using ThemeModeNs::ThemeMode;

/// The user's seven settings. An immutable value: change it with copyWith.
class Preferences {
    Q_GADGET
    Q_PROPERTY(pelmora::ThemeModeNs::ThemeMode themeMode READ themeMode CONSTANT)
    Q_PROPERTY(bool connectOnLaunch READ connectOnLaunch CONSTANT)
    Q_PROPERTY(bool notifyConnection READ notifyConnection CONSTANT)
    Q_PROPERTY(bool notifyAccount READ notifyAccount CONSTANT)
    Q_PROPERTY(bool closeToTray READ closeToTray CONSTANT)
    Q_PROPERTY(bool startMinimised READ startMinimised CONSTANT)
    Q_PROPERTY(bool launchAtStartup READ launchAtStartup CONSTANT)
public:
    /// Fields to change in copyWith; unset ones keep their value.
    struct Changes {
        std::optional<ThemeMode> themeMode = std::nullopt;
        std::optional<bool> connectOnLaunch = std::nullopt;
        std::optional<bool> notifyConnection = std::nullopt;
        std::optional<bool> notifyAccount = std::nullopt;
        std::optional<bool> closeToTray = std::nullopt;
        std::optional<bool> startMinimised = std::nullopt;
        std::optional<bool> launchAtStartup = std::nullopt;
    };

    /// The defaults: theme system, both notification switches and close to
    /// tray on, everything else off.
    Preferences() = default;

    ThemeMode themeMode() const { return m_themeMode; }
    bool connectOnLaunch() const { return m_connectOnLaunch; }
    bool notifyConnection() const { return m_notifyConnection; }
    bool notifyAccount() const { return m_notifyAccount; }
    bool closeToTray() const { return m_closeToTray; }
    bool startMinimised() const { return m_startMinimised; }
    bool launchAtStartup() const { return m_launchAtStartup; }

    Preferences copyWith(const Changes& changes) const;

    friend bool operator==(const Preferences&, const Preferences&) = default;

private:
    ThemeMode m_themeMode = ThemeMode::system;
    bool m_connectOnLaunch = false;
    bool m_notifyConnection = true;
    bool m_notifyAccount = true;
    bool m_closeToTray = true;
    bool m_startMinimised = false;
    bool m_launchAtStartup = false;
};

size_t qHash(const Preferences& p, size_t seed = 0) noexcept;

/// The stored name of a theme mode ("system", "light", "dark").
QString themeModeName(ThemeMode mode);
/// "light" and "dark" exactly; anything else is `system`.
ThemeMode themeModeFromName(const QString& name);

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::Preferences)
