#pragma once

#include <QLatin1StringView>
#include <array>
#include <optional>

/// Every key of the preferences store, with its type and the default a
/// reader supplies when the key is missing. No other keys are written.
namespace pelmora::PrefKeys {

// The user's settings (Preferences).
inline constexpr QLatin1StringView themeMode{"pref_theme_mode"};               // string, "system"
inline constexpr QLatin1StringView connectOnLaunch{"pref_connect_on_launch"};  // bool, false
inline constexpr QLatin1StringView notifyConnection{"pref_notify_connection"}; // bool, true
inline constexpr QLatin1StringView notifyAccount{"pref_notify_account"};       // bool, true
inline constexpr QLatin1StringView closeToTray{"pref_close_to_tray"};          // bool, true
inline constexpr QLatin1StringView startMinimised{"pref_start_minimised"};     // bool, false
inline constexpr QLatin1StringView launchAtStartup{"pref_launch_at_startup"};  // bool, false

// Storage generations (LegacyWipe).
inline constexpr QLatin1StringView v2StorageInitialised{"v2_storage_initialised"}; // bool, false
inline constexpr QLatin1StringView legacyDeviceId{"device_id"}; // string; only tested for presence
inline constexpr QLatin1StringView introPending{"intro_pending"}; // bool, false
inline constexpr QLatin1StringView v1UpgradeNoticePending{
    "v1_upgrade_notice_pending"}; // bool, false

// Diagnostics.
inline constexpr QLatin1StringView lastAppError{"last_app_error"}; // string, none

// Window.
inline constexpr QLatin1StringView windowWidth{"window_width"};   // double, none
inline constexpr QLatin1StringView windowHeight{"window_height"}; // double, none

// DNS.
inline constexpr QLatin1StringView windowsDnsPrevious{"windows_dns_previous"}; // string, none
// The resolver file's previous state, the Linux counterpart of the above.
inline constexpr QLatin1StringView linuxResolvPrevious{"linux_resolv_previous"}; // string, none
inline constexpr QLatin1StringView deviceIdentity{"device_identity"}; // string, generated

// Network identity.
inline constexpr QLatin1StringView autoRegisterIp{"auto_register_ip"}; // bool, true; read only

// Community.
inline constexpr QLatin1StringView socialAccountsCache{"social_accounts_cache"}; // string
inline constexpr QLatin1StringView socialInviteJoined{"social_invite_joined"};   // bool, false
inline constexpr QLatin1StringView socialInviteDismissals{"social_invite_dismissals"}; // int, 0
inline constexpr QLatin1StringView socialInviteNextAt{"social_invite_next_at"};        // int, 3
inline constexpr QLatin1StringView successfulConnects{"successful_connects"};          // int, 0

// Notifications: the id of the last notification announced as news.
inline constexpr QLatin1StringView notificationsLastAnnounced{
    "notifications_last_announced"}; // int, none

/// The type each key holds on disk.
enum class ValueType { string, boolean, integer, real };

struct KeySpec {
    QLatin1StringView key;
    ValueType type;
};

inline constexpr std::array registry{
    KeySpec{themeMode, ValueType::string},
    KeySpec{connectOnLaunch, ValueType::boolean},
    KeySpec{notifyConnection, ValueType::boolean},
    KeySpec{notifyAccount, ValueType::boolean},
    KeySpec{closeToTray, ValueType::boolean},
    KeySpec{startMinimised, ValueType::boolean},
    KeySpec{launchAtStartup, ValueType::boolean},
    KeySpec{v2StorageInitialised, ValueType::boolean},
    KeySpec{legacyDeviceId, ValueType::string},
    KeySpec{introPending, ValueType::boolean},
    KeySpec{v1UpgradeNoticePending, ValueType::boolean},
    KeySpec{lastAppError, ValueType::string},
    KeySpec{windowWidth, ValueType::real},
    KeySpec{windowHeight, ValueType::real},
    KeySpec{windowsDnsPrevious, ValueType::string},
    KeySpec{linuxResolvPrevious, ValueType::string},
    KeySpec{deviceIdentity, ValueType::string},
    KeySpec{autoRegisterIp, ValueType::boolean},
    KeySpec{socialAccountsCache, ValueType::string},
    KeySpec{socialInviteJoined, ValueType::boolean},
    KeySpec{socialInviteDismissals, ValueType::integer},
    KeySpec{socialInviteNextAt, ValueType::integer},
    KeySpec{successfulConnects, ValueType::integer},
    KeySpec{notificationsLastAnnounced, ValueType::integer},
};

/// The registered type of `key`, or none for a key outside the registry.
constexpr std::optional<ValueType> typeOf(QLatin1StringView key) {
    for (const KeySpec& spec : registry) {
        if (spec.key == key)
            return spec.type;
    }
    return std::nullopt;
}

} // namespace pelmora::PrefKeys
