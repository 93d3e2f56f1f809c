#include "features/consoles/console_repository.h"

#include "core/network/api_client.h"

namespace pelmora {

// Paths and queries are built as locals: temporaries inside a co_await
// expression are mishandled by GCC 12.

QCoro::Task<ConsoleSetup> ApiConsoleRepository::setup() {
    const QString path = QStringLiteral("/api/public/console-setup");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return ConsoleSetup::fromJson(reply);
}

QCoro::Task<ConsoleCheck> ApiConsoleRepository::check() {
    const QString path = QStringLiteral("/api/user/dns/console-check");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return ConsoleCheck::fromJson(reply);
}

} // namespace pelmora
