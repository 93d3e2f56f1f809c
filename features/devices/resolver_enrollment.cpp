/*
 * Gets and keeps this device's resolver address: obtain registers with the service, rotate asks a
 * new address for the cached device id, adopt takes a Device rotated elsewhere, and each success
 * goes through store, which writes the id and URL to the secure store and into m_cached.
 * readCached answers from m_cached or else the store. A refused call becomes an EnrollmentFailure
 * whose block blockFor picks from the status code.
 */
#include "features/devices/resolver_enrollment.h"

#include "core/network/api_exception.h"
#include "features/devices/device_repository.h"
#include "features/devices/devices_keys.h"
#include "platform/secure_store/secure_key_value_store.h"

namespace pelmora {

namespace {
/// The service is away rather than refusing: keep the last known address.
bool serviceAway(const ApiException& error) {
    // E.g. 502 counts as away and 409 does not; without a status code it counts only when
    // isNetwork is set.
    return error.isNetwork || (error.statusCode && *error.statusCode >= 500);
}
} // namespace

// Arguments of the awaited calls are built as locals first: temporaries
// inside a co_await expression are mishandled by GCC 12. Nothing is awaited
// inside a catch block (not allowed in a coroutine), so API failures are
// kept and handled after it.

ResolverEnrollment::ResolverEnrollment(SecureKeyValueStore& store, DeviceRepository& repository,
                                       QString appVersion)
    : m_store(store)
    , m_repository(repository)
    , m_appVersion(std::move(appVersion)) {}

// E.g. 409 with reason device_already_enrolled gives deviceAlreadyEnrolled, any other 409 gives
// atDeviceCap, and a missing status code gives unreachable.
EnrollmentBlock ResolverEnrollment::blockFor(const ApiException& error) {
    if (error.statusCode == 503)
        return EnrollmentBlock::issuingUnavailable;
    if (error.statusCode != 409)
        return EnrollmentBlock::unreachable;
    if (error.reason == QLatin1String("device_already_enrolled"))
        return EnrollmentBlock::deviceAlreadyEnrolled;
    return EnrollmentBlock::atDeviceCap;
}

QCoro::Task<Enrollment> ResolverEnrollment::obtain(DeviceIdentity identity) {
    std::optional<Device> registered;
    std::optional<ApiException> failure;
    try {
        registered = co_await m_repository.registerDevice(m_appVersion, identity);
    } catch (const ApiException& error) {
        failure = error;
    }

    if (failure) {
        if (serviceAway(*failure)) {
            // Only an away service falls back to the cached enrollment; a refusal such as 409
            // throws even when one is cached.
            std::optional<Enrollment> cached = co_await readCached();
            if (cached)
                co_return *cached;
        }
        throw EnrollmentFailure(blockFor(*failure), *failure);
    }

    // registered holds a value here, since the call either set it or left failure set.
    if (!registered->isUsable())
        throw EnrollmentFailure(EnrollmentBlock::issuingUnavailable,
                                EnrollmentCause::issuedUnusable);

    Enrollment fresh;
    fresh.deviceId = registered->id();
    fresh.resolverUrl = registered->dohUrl();
    // signedOut comes only from a fresh registration; store leaves it out of m_cached.
    fresh.signedOut = registered->signedOut();
    Enrollment stored = co_await store(std::move(fresh));
    co_return stored;
}

QCoro::Task<Enrollment> ResolverEnrollment::rotate() {
    const std::optional<Enrollment> cached = co_await readCached();
    if (!cached)
        throw EnrollmentFailure(EnrollmentBlock::unreachable, EnrollmentCause::notEnrolled);

    std::optional<Device> rotated;
    std::optional<ApiException> failure;
    const qint64 deviceId = cached->deviceId;
    try {
        rotated = co_await m_repository.rotate(deviceId);
    } catch (const ApiException& error) {
        failure = error;
    }
    // Unlike obtain, a failed rotation never falls back to the cached address.
    if (failure)
        throw EnrollmentFailure(blockFor(*failure), *failure);
    if (!rotated->isUsable())
        throw EnrollmentFailure(EnrollmentBlock::issuingUnavailable,
                                EnrollmentCause::rotatedUnusable);

    Enrollment fresh;
    fresh.deviceId = rotated->id();
    fresh.resolverUrl = rotated->dohUrl();
    Enrollment stored = co_await store(std::move(fresh));
    co_return stored;
}

QCoro::Task<bool> ResolverEnrollment::adopt(Device device) {
    const std::optional<Enrollment> cached = co_await readCached();
    // Only a usable device with the cached id is taken; e.g. a rotated device other than this
    // computer's returns false and stores nothing.
    if (!cached || cached->deviceId != device.id() || !device.isUsable())
        co_return false;
    Enrollment fresh;
    fresh.deviceId = device.id();
    fresh.resolverUrl = device.dohUrl();
    co_await store(std::move(fresh));
    co_return true;
}

QCoro::Task<std::optional<Enrollment>> ResolverEnrollment::readCached() {
    // A member is never co_returned directly: QCoro's promise takes a
    // non-const lvalue through a forwarding overload and moves from it.
    if (m_cached) {
        std::optional<Enrollment> kept = m_cached;
        co_return kept;
    }

    const QString urlKey = DevicesKeys::resolverDohUrl;
    const QString idKey = DevicesKeys::resolverDeviceId;
    const std::optional<QString> url = co_await m_store.read(urlKey);
    const std::optional<QString> idText = co_await m_store.read(idKey);
    // An empty stored URL counts as no enrollment.
    if (!url || url->isEmpty() || !idText)
        co_return std::nullopt;
    bool parsed = false;
    const qint64 deviceId = idText->toLongLong(&parsed, 10);
    // An unreadable id returns nothing and leaves m_cached empty, so the next call reads the store
    // again.
    if (!parsed)
        co_return std::nullopt;

    Enrollment cached;
    cached.deviceId = deviceId;
    cached.resolverUrl = *url;
    m_cached = cached;
    co_return cached;
}

QCoro::Task<void> ResolverEnrollment::forget() {
    // The memory copy goes first, so even if a removal fails, readCached goes back to the store.
    m_cached.reset();
    const QString urlKey = DevicesKeys::resolverDohUrl;
    const QString idKey = DevicesKeys::resolverDeviceId;
    co_await m_store.remove(urlKey);
    co_await m_store.remove(idKey);
}

QCoro::Task<Enrollment> ResolverEnrollment::store(Enrollment enrollment) {
    const QString urlKey = DevicesKeys::resolverDohUrl;
    const QString idKey = DevicesKeys::resolverDeviceId;
    const QString idText = QString::number(enrollment.deviceId);
    // The URL is written before the id; m_cached is set only after both writes finish.
    co_await m_store.write(urlKey, enrollment.resolverUrl);
    co_await m_store.write(idKey, idText);

    Enrollment kept;
    kept.deviceId = enrollment.deviceId;
    kept.resolverUrl = enrollment.resolverUrl;
    m_cached = kept;
    co_return enrollment;
}

} // namespace pelmora
