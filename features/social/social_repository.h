#pragma once

#include "features/social/social_account.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace pelmora {

class ApiClient;

/// Where the service's social channels come from. Fails with ApiException
/// when the service cannot be reached, answers with an error or sends a
/// reply that is not JSON.
class SocialRepository {
public:
    SocialRepository() = default;
    virtual ~SocialRepository() = default;
    SocialRepository(const SocialRepository&) = delete;
    SocialRepository& operator=(const SocialRepository&) = delete;

    /// GET /api/public/app/status, read for its `social` member (a missing
    /// or malformed member is an empty list, never a failure).
    virtual QCoro::Task<QList<SocialAccount>> accounts() = 0;
};

/// The social channels over the service API client.
class ApiSocialRepository final : public SocialRepository {
public:
    explicit ApiSocialRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<QList<SocialAccount>> accounts() override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
