#pragma once

#include "core/device/device_identity.h"
#include "features/devices/enrollment.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace pelmora {

class ApiException;
class Device;
class DeviceRepository;
class SecureKeyValueStore;

/// Obtains this device's personal resolver address by registering it,
/// caches the address in the secure store (`resolver_doh_url` and
/// `resolver_device_id`, written and deleted together) and in memory,
/// falls back to the cached address while the service is away, rotates it,
/// and forgets it at sign-out.
///
/// Only ApiException is turned into EnrollmentFailure; a failure of the
/// secure store passes through unchanged.
class ResolverEnrollment {
public:
    ResolverEnrollment(SecureKeyValueStore& store, DeviceRepository& repository,
                       QString appVersion);

    /// Registers `identity` and caches the address it was given. When the
    /// service cannot be reached or fails (no reply, status 500 or above)
    /// and an address is cached, gives the cached enrollment instead.
    /// Throws EnrollmentFailure otherwise, and when the registered device
    /// has no token or no address.
    QCoro::Task<Enrollment> obtain(DeviceIdentity identity);
    /// Asks the service for a fresh address for the cached device and
    /// caches it. Throws EnrollmentFailure when nothing is cached, the call
    /// fails or the device comes back unusable.
    QCoro::Task<Enrollment> rotate();
    /// Takes the address the service gave `device` when it was rotated
    /// elsewhere (the device list): when it is the cached device and usable,
    /// the cache holds its new address, and true is given; otherwise nothing
    /// changes and false is given.
    QCoro::Task<bool> adopt(Device device);
    /// The cached enrollment (memory first, then the secure store), or none
    /// when no complete, well-formed one is stored.
    QCoro::Task<std::optional<Enrollment>> readCached();
    /// Drops the cached enrollment from memory and the secure store.
    QCoro::Task<void> forget();

    /// The block an API failure stands for.
    static EnrollmentBlock blockFor(const ApiException& error);

private:
    /// Writes the address, then the id, keeps them in memory (without the
    /// signed-out labels) and gives `enrollment` back unchanged.
    QCoro::Task<Enrollment> store(Enrollment enrollment);

    SecureKeyValueStore& m_store;
    DeviceRepository& m_repository;
    QString m_appVersion;
    std::optional<Enrollment> m_cached;
};

} // namespace pelmora
