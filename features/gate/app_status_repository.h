#pragma once

#include "features/gate/app_status.h"

#include <QCoro/QCoroTask>

namespace pelmora {

class ApiClient;

/// The service's status call. Fails with ApiException when the service
/// cannot be reached, answers with an error or sends a reply that cannot
/// be read.
class AppStatusRepository {
public:
    AppStatusRepository() = default;
    virtual ~AppStatusRepository() = default;
    AppStatusRepository(const AppStatusRepository&) = delete;
    AppStatusRepository& operator=(const AppStatusRepository&) = delete;

    /// GET /api/public/app/status.
    virtual QCoro::Task<AppStatus> status() = 0;
};

/// The status call over the service API client.
class ApiAppStatusRepository final : public AppStatusRepository {
public:
    explicit ApiAppStatusRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<AppStatus> status() override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
