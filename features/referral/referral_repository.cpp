#include "features/referral/referral_repository.h"

#include "core/network/api_client.h"

namespace pelmora {

QCoro::Task<ReferralOverview> ApiReferralRepository::overview() {
    // Built as locals: temporaries inside a co_await expression are
    // mishandled by GCC 12.
    const QString path = QStringLiteral("/api/referral/me");
    const QVariantMap noQuery;
    const QJsonObject reply = co_await m_api.get(path, noQuery);
    co_return ReferralOverview::fromJson(reply);
}

} // namespace pelmora
