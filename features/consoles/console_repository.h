#pragma once

#include "features/consoles/console_check.h"
#include "features/consoles/console_setup.h"

#include <QCoro/QCoroTask>

namespace pelmora {

class ApiClient;

/// Where the console set-up and the live console check come from. Fails
/// with ApiException when the service cannot be reached, answers with an
/// error or sends a reply the readers refuse. Holds no state.
class ConsoleRepository {
public:
    ConsoleRepository() = default;
    virtual ~ConsoleRepository() = default;
    ConsoleRepository(const ConsoleRepository&) = delete;
    ConsoleRepository& operator=(const ConsoleRepository&) = delete;

    /// GET /api/public/console-setup.
    virtual QCoro::Task<ConsoleSetup> setup() = 0;
    /// GET /api/user/dns/console-check.
    virtual QCoro::Task<ConsoleCheck> check() = 0;
};

/// The console set-up and check over the service API client.
class ApiConsoleRepository final : public ConsoleRepository {
public:
    explicit ApiConsoleRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<ConsoleSetup> setup() override;
    QCoro::Task<ConsoleCheck> check() override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
