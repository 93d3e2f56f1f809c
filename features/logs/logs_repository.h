#pragma once

#include "features/logs/log_row.h"
#include "features/logs/log_settings.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <functional>

namespace pelmora {

class ApiClient;

/// The service API for the account's history of DNS questions. Every call
/// fails with ApiException when the service cannot be reached, refuses the
/// request or sends a reply the records cannot read.
class LogsRepository {
public:
    LogsRepository() = default;
    virtual ~LogsRepository() = default;
    LogsRepository(const LogsRepository&) = delete;
    LogsRepository& operator=(const LogsRepository&) = delete;

    /// GET /api/user/dns/logs/settings.
    virtual QCoro::Task<LogSettings> settings() = 0;
    /// GET /api/user/dns/logs?limit={limit}&offset={offset}: the entries in
    /// the order the service sent them.
    virtual QCoro::Task<QList<LogRow>> rows(int limit, int offset) = 0;
    /// PUT /api/user/dns/logs/settings with {"enabled": on}; the reply is
    /// not read.
    virtual QCoro::Task<void> setEnabled(bool on) = 0;
    /// DELETE /api/user/dns/logs: every stored entry goes.
    virtual QCoro::Task<void> clear() = 0;
};

/// The logs repository over the service API client.
class ApiLogsRepository final : public LogsRepository {
public:
    /// The moment a reply is read, which entries without a readable time
    /// take as theirs.
    using Clock = std::function<QDateTime()>;

    explicit ApiLogsRepository(ApiClient& api, Clock clock = &QDateTime::currentDateTimeUtc)
        : m_api(api)
        , m_clock(std::move(clock)) {}

    QCoro::Task<LogSettings> settings() override;
    QCoro::Task<QList<LogRow>> rows(int limit, int offset) override;
    QCoro::Task<void> setEnabled(bool on) override;
    QCoro::Task<void> clear() override;

private:
    ApiClient& m_api;
    Clock m_clock;
};

} // namespace pelmora
