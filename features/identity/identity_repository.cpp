#include "features/identity/identity_repository.h"

#include "core/network/api_client.h"
#include "features/identity/identity_log.h"
#include "platform/name_lookup/name_lookup.h"

#include <QJsonObject>
#include <QUrl>

namespace pelmora {

namespace {
QString identityPath(const QString& rest) {
    return QStringLiteral("/api/identity/") + rest;
}
} // namespace

// Arguments of the awaited calls are built as locals first: temporaries
// inside a co_await expression are mishandled by GCC 12.

QCoro::Task<IdentityStatus> ApiIdentityRepository::status() {
    const QString path = identityPath(QStringLiteral("status"));
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    IdentityStatus status = IdentityStatus::fromJson(reply);
    co_return status;
}

QCoro::Task<ProbeChallenge> ApiIdentityRepository::startProbe(QString address) {
    const QString path = identityPath(QStringLiteral("probe/start"));
    const std::optional<QJsonObject> body = QJsonObject{{QStringLiteral("requested_ip"), address}};
    const QJsonObject reply = co_await m_api.post(path, body);
    ProbeChallenge challenge = ProbeChallenge::fromJson(reply);
    co_return challenge;
}

QCoro::Task<ProbeResult> ApiIdentityRepository::pollProbe(QString nonce) {
    // The nonce is the service's; it is sent as one path segment whatever it holds.
    const QString path = identityPath(QStringLiteral("probe/")) +
                         QString::fromLatin1(QUrl::toPercentEncoding(nonce));
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    ProbeResult result = ProbeResult::fromJson(reply);
    co_return result;
}

QCoro::Task<AuthorizedIp> ApiIdentityRepository::confirm(QString nonce) {
    const QString path = identityPath(QStringLiteral("ips/confirm"));
    const std::optional<QJsonObject> body = QJsonObject{{QStringLiteral("nonce"), nonce}};
    const QJsonObject reply = co_await m_api.post(path, body);
    AuthorizedIp address = AuthorizedIp::fromJson(reply);
    co_return address;
}

QCoro::Task<void> ApiIdentityRepository::remove(qint64 id) {
    const QString path = identityPath(QStringLiteral("ips/")) + QString::number(id);
    co_await m_api.delete_(path);
}

QCoro::Task<void> ApiIdentityRepository::triggerLookup(QString host) {
    const std::chrono::milliseconds limit = kLookupLimit;
    const QList<QHostAddress> addresses = co_await m_lookup.lookup(host, limit);
    // Only that the lookup went out matters; its answer is not used.
    qCDebug(lcIdentity, "identity: the proving lookup gave %lld addresses",
            qint64(addresses.size()));
}

} // namespace pelmora
