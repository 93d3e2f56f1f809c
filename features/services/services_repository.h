#pragma once

#include "features/services/filters_state.h"
#include "features/services/profile_state.h"
#include "features/services/service_change.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

namespace pelmora {

class ApiClient;

/// The account's services profile and content filters at the service.
/// Calls fail with ApiException; every write answers with the whole updated
/// state.
class ServicesRepository {
public:
    virtual ~ServicesRepository() = default;
    /// GET /api/user/dns/services.
    virtual QCoro::Task<ProfileState> profile() = 0;
    /// PUT /api/user/dns/services with `{"changes": [...]}`.
    virtual QCoro::Task<ProfileState> applyServices(QList<ServiceChange> changes) = 0;
    /// GET /api/user/dns/filters.
    virtual QCoro::Task<FiltersState> filters() = 0;
    /// PUT /api/user/dns/filters with `categories` (the complete set to be
    /// enabled) only when given, and `safe_search` only when given.
    virtual QCoro::Task<FiltersState> applyFilters(std::optional<QStringList> categories,
                                                   std::optional<bool> safeSearch) = 0;
};

/// Over the program's API client.
class ApiServicesRepository final : public ServicesRepository {
public:
    explicit ApiServicesRepository(ApiClient& api)
        : m_api(api) {}
    QCoro::Task<ProfileState> profile() override;
    QCoro::Task<ProfileState> applyServices(QList<ServiceChange> changes) override;
    QCoro::Task<FiltersState> filters() override;
    QCoro::Task<FiltersState> applyFilters(std::optional<QStringList> categories,
                                           std::optional<bool> safeSearch) override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
