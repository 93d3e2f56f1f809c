#pragma once

#include "core/auth/token_store.h"
#include "core/device/device_identity.h"
#include "core/network/api_client.h"
#include "core/storage/preferences_file.h"
#include "features/devices/device_repository.h"
#include "features/devices/resolver_enrollment.h"
#include "tests/support/async_test.h"
#include "tests/support/fixed_device_info.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QTemporaryDir>
#include <memory>

namespace pelmora::test {

/// What a signed-in program has for enrolling with the stand-in: its
/// preferences and secure store (which outlive engines, as they outlive
/// runs of the program), the API client holding `account`'s tokens, the
/// devices repository and the resolver enrollment.
struct EnrollmentRig {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> preferences;
    InMemorySecureStore secureStore;
    TokenStore tokens{secureStore};
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<DeviceRepository> devices;
    std::unique_ptr<ResolverEnrollment> enrollment;
    FixedDeviceInfo deviceInfo;

    EnrollmentRig(StandinProcess& standin, const StandinAccount& account) {
        const QString appVersion = QStringLiteral("1.0.0+1");
        preferences = PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
        await(tokens.save({account.accessToken, account.refreshToken}));
        ApiClientOptions options;
        options.baseUrl = standin.apiBaseUrl();
        options.appVersion = appVersion;
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = standin.caPath();
        api = std::make_unique<ApiClient>(options, tokens, [] {});
        devices = std::make_unique<ApiDeviceRepository>(*api);
        enrollment = std::make_unique<ResolverEnrollment>(secureStore, *devices, appVersion);
    }

    /// The engine's identity source.
    QCoro::Task<DeviceIdentity> identity() {
        return DeviceIdentity::load(*preferences, deviceInfo);
    }
};

} // namespace pelmora::test
