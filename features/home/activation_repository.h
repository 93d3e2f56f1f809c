#pragma once

#include "features/home/activation.h"

#include <QCoro/QCoroTask>

namespace pelmora {

class ApiClient;

/// The account's activation as the service reports it. Calls fail with
/// ApiException.
class ActivationRepository {
public:
    virtual ~ActivationRepository() = default;
    /// GET /api/user/activation.
    virtual QCoro::Task<Activation> activation() = 0;
};

/// Over the program's API client.
class ApiActivationRepository final : public ActivationRepository {
public:
    explicit ApiActivationRepository(ApiClient& api)
        : m_api(api) {}
    QCoro::Task<Activation> activation() override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
