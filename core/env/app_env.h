#pragma once

#include "core/env/host_platform.h"
#include "core/env/release_channel.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace pelmora {

/// Values fixed when the program is built. They never change while the
/// process runs: everything is computed once, on first use.
///
/// A development build (tests, the demo) additionally honours these
/// environment variables, read once at first use:
///   PELMORA_API_BASE_URL  another https base address for the service API;
///   PELMORA_EXTRA_CA      path of one PEM certificate to trust in addition
///                         to the system's roots;
///   PELMORA_DEMO_MOBILE, PELMORA_DEMO_PASSWORD
///                         an account of the stand-in to sign in with at
///                         start, through the ordinary sign-in flow.
/// A release build ignores them all. An extra CA only adds trust; nothing turns
/// certificate verification off.
class AppEnv {
public:
    AppEnv() = delete;

    static QUrl apiBaseUrl();
    /// The service's public web site (an https address, not the API's):
    /// the address an invitation sends a friend to. Fixed at build time.
    static QUrl webUrl();
    static ReleaseChannel channel();
    static bool isMyketBuild() { return channel() == ReleaseChannel::myket; }
    static bool canTakeMoneyOutsideTheStore() { return !isMyketBuild(); }
    static bool canFetchItsOwnUpdate() { return channel() != ReleaseChannel::myket; }
    static constexpr HostPlatform hostPlatform() { return HostPlatform::windows; }

    /// "{version}+{build}" of this program.
    static QString appVersion();

    /// The extra trusted CA certificate file, when a development build was
    /// given one.
    static std::optional<QString> extraCaCertificatePath();

    /// The stand-in's demo account a development build signs in with.
    struct DemoAccount {
        QString mobile;
        QString password;
    };
    static std::optional<DemoAccount> demoAccount();

    /// Whether this build honours the environment overrides above.
    static bool allowsEnvironmentOverrides();
};

} // namespace pelmora
