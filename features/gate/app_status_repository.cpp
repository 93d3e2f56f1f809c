/*
 * Fetches the status with a GET that has no query and parses the reply; failures of the call or of
 * the parse reach the caller.
 */
#include "features/gate/app_status_repository.h"

#include "core/network/api_client.h"

namespace pelmora {

QCoro::Task<AppStatus> ApiAppStatusRepository::status() {
    const QString path = QStringLiteral("/api/public/app/status");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return AppStatus::fromJson(reply);
}

} // namespace pelmora
