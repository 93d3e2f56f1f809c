#pragma once

#include "features/identity/authorized_ip.h"
#include "features/identity/identity_status.h"
#include "features/identity/probe_challenge.h"
#include "features/identity/probe_result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>

namespace pelmora {

class ApiClient;
class NameLookup;

/// The service API for the account's registered networks, and the lookup
/// that proves an address. Every API call fails with ApiException when the
/// service cannot be reached, refuses the request or sends a reply the
/// records cannot read; the lookup never fails.
class IdentityRepository {
public:
    IdentityRepository() = default;
    virtual ~IdentityRepository() = default;
    IdentityRepository(const IdentityRepository&) = delete;
    IdentityRepository& operator=(const IdentityRepository&) = delete;

    /// GET /api/identity/status.
    virtual QCoro::Task<IdentityStatus> status() = 0;
    /// POST /api/identity/probe/start {"requested_ip": address}.
    virtual QCoro::Task<ProbeChallenge> startProbe(QString address) = 0;
    /// GET /api/identity/probe/{nonce}.
    virtual QCoro::Task<ProbeResult> pollProbe(QString nonce) = 0;
    /// POST /api/identity/ips/confirm {"nonce": nonce}: the address registered.
    virtual QCoro::Task<AuthorizedIp> confirm(QString nonce) = 0;
    /// DELETE /api/identity/ips/{id}.
    virtual QCoro::Task<void> remove(qint64 id) = 0;
    /// An ordinary lookup of `host` through the operating system, so that it
    /// travels the way every other lookup of the machine does (while
    /// connected: through the forwarder to the account's resolver). Its
    /// answer does not matter; a name that does not resolve is no failure.
    virtual QCoro::Task<void> triggerLookup(QString host) = 0;
};

/// The identity repository over the service API client and the system's
/// name lookup.
class ApiIdentityRepository final : public IdentityRepository {
public:
    /// How long a proving lookup may take before it is given up.
    static constexpr std::chrono::milliseconds kLookupLimit{3000};

    ApiIdentityRepository(ApiClient& api, NameLookup& lookup)
        : m_api(api)
        , m_lookup(lookup) {}

    QCoro::Task<IdentityStatus> status() override;
    QCoro::Task<ProbeChallenge> startProbe(QString address) override;
    QCoro::Task<ProbeResult> pollProbe(QString nonce) override;
    QCoro::Task<AuthorizedIp> confirm(QString nonce) override;
    QCoro::Task<void> remove(qint64 id) override;
    QCoro::Task<void> triggerLookup(QString host) override;

private:
    ApiClient& m_api;
    NameLookup& m_lookup;
};

} // namespace pelmora
