/*
 * Turns build-time settings into URLs, the release channel and the version string, and in builds
 * that allow it reads overrides and a demo account from environment variables. Each cached value
 * is computed once, on its first call, into a function-local static, so environment changes after
 * that call are not seen.
 */
#include "core/env/app_env.h"

#include "core/env/build_config.h"

#include <QMetaEnum>
#include <QtGlobal>

namespace pelmora {

// The name is the enumerator's key from Qt's meta-object data, spelled as declared.
QString releaseChannelName(ReleaseChannel channel) {
    return QString::fromLatin1(QMetaEnum::fromType<ReleaseChannel>().valueToKey(int(channel)));
}

// An unrecognised or empty setting falls back to direct.
ReleaseChannel releaseChannelFromSetting(const QString& setting) {
    for (ReleaseChannel c : {ReleaseChannel::direct, ReleaseChannel::myket}) {
        if (releaseChannelName(c) == setting)
            return c;
    }
    return ReleaseChannel::direct;
}

bool AppEnv::allowsEnvironmentOverrides() {
    return build::allowEnvironmentOverrides;
}

QUrl AppEnv::apiBaseUrl() {
    static const QUrl url = [] {
        QString text = QString::fromUtf8(build::apiBaseUrl);
        if (allowsEnvironmentOverrides()) {
            const QString fromEnv = qEnvironmentVariable("PELMORA_API_BASE_URL");
            if (fromEnv.startsWith(QLatin1String("https://")))
                text = fromEnv;
        }
        return QUrl(text);
    }();
    return url;
}

QUrl AppEnv::webUrl() {
    static const QUrl url(QString::fromUtf8(build::webUrl));
    return url;
}

ReleaseChannel AppEnv::channel() {
    static const ReleaseChannel c = releaseChannelFromSetting(QString::fromUtf8(build::channel));
    return c;
}

// A version "1.2" and build number "34" give "1.2+34".
QString AppEnv::appVersion() {
    return QString::fromUtf8(build::version) + QLatin1Char('+') +
           QString::fromUtf8(build::buildNumber);
}

std::optional<QString> AppEnv::extraCaCertificatePath() {
    static const std::optional<QString> path = []() -> std::optional<QString> {
        if (!allowsEnvironmentOverrides())
            return std::nullopt;
        const QString fromEnv = qEnvironmentVariable("PELMORA_EXTRA_CA");
        // An unset or empty variable means no extra CA certificate.
        if (fromEnv.isEmpty())
            return std::nullopt;
        return fromEnv;
    }();
    return path;
}

std::optional<AppEnv::DemoAccount> AppEnv::demoAccount() {
    static const std::optional<DemoAccount> account = []() -> std::optional<DemoAccount> {
        if (!allowsEnvironmentOverrides())
            return std::nullopt;
        DemoAccount demo{qEnvironmentVariable("PELMORA_DEMO_MOBILE"),
                         qEnvironmentVariable("PELMORA_DEMO_PASSWORD")};
        // Both variables must be non-empty; either one alone gives no account.
        if (demo.mobile.isEmpty() || demo.password.isEmpty())
            return std::nullopt;
        return demo;
    }();
    return account;
}

} // namespace pelmora
