#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace pelmora::standin {

class ApiContext;
class RouteTable;

/// One person who signed up with an account's code.
struct Invitee {
    QString phoneMasked; // "0912***6789"
    QString status;      // "pending", "qualified", "rewarded", "reversed" or scripted
    QString statusLabel;
    qint64 rewardToman = 0;
};

/// An account's referral programme: its code, the amounts the service sets
/// (tomans), its invitees (newest first) and earnings added apart from them.
struct ReferralState {
    QJsonValue enabled = true; // sent as it is, so a test can send 1 or "true"
    QString code;              // "" until scripted: derived from the account's number
    qint64 referrerRewardToman = 50000;
    qint64 refereeRewardToman = 20000;
    qint64 minPurchaseToman = 100000;
    qint64 extraEarnedToman = 0;
    QList<Invitee> invitees; // newest first
};

/// The account's referral overview (GET /api/referral/me, needs the caller's
/// access token) and the control requests that script it and add invitees
/// and earnings. `total_earned_toman` is the rewards of the `rewarded`
/// invitees plus the earnings added. Listed in README.md ("Referral").
class ReferralApi {
public:
    explicit ReferralApi(ApiContext* api)
        : m_api(api) {}

    void addRoutes(RouteTable& routes);
    void addControlRoutes(RouteTable& routes);
    /// Forgets every account's programme.
    void reset() { m_accounts.clear(); }

private:
    /// The overview as the API writes it.
    QJsonObject overview(const QString& accountId);

    ApiContext* m_api;
    QHash<QString, ReferralState> m_accounts; // by account id
};

} // namespace pelmora::standin
