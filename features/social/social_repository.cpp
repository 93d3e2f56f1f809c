#include "features/social/social_repository.h"

#include "core/network/api_client.h"

namespace pelmora {

QCoro::Task<QList<SocialAccount>> ApiSocialRepository::accounts() {
    // Built as locals: temporaries inside a co_await expression are
    // mishandled by GCC 12.
    const QString path = QStringLiteral("/api/public/app/status");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return SocialAccount::listFromJson(reply.value(QLatin1StringView("social")));
}

} // namespace pelmora
