#pragma once

#include "features/referral/referral_overview.h"

#include <QCoro/QCoroTask>

namespace pelmora {

class ApiClient;

/// Where the account's referral programme comes from. Fails with
/// ApiException when the service cannot be reached, answers with an error
/// or sends a reply the overview's reader refuses. Holds no state.
class ReferralRepository {
public:
    ReferralRepository() = default;
    virtual ~ReferralRepository() = default;
    ReferralRepository(const ReferralRepository&) = delete;
    ReferralRepository& operator=(const ReferralRepository&) = delete;

    /// GET /api/referral/me.
    virtual QCoro::Task<ReferralOverview> overview() = 0;
};

/// The referral programme over the service API client.
class ApiReferralRepository final : public ReferralRepository {
public:
    explicit ApiReferralRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<ReferralOverview> overview() override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
