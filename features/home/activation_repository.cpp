/*
 * Fetches the activation by a GET with no query and parses the reply. The ApiException that
 * fromJson throws for a bad reply propagates out of the task.
 */
#include "features/home/activation_repository.h"

#include "core/network/api_client.h"

namespace pelmora {

QCoro::Task<Activation> ApiActivationRepository::activation() {
    const QString path = QStringLiteral("/api/user/activation");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    Activation activation = Activation::fromJson(reply);
    co_return activation;
}

} // namespace pelmora
