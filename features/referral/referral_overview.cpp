/*
 * Parses the referral overview reply into immutable value types. ReferralOverview::fromJson reads
 * the top-level fields through LenientJson and checks counts without keeping them. Each object in
 * invited becomes an Invitee through Invitee::fromJson. Missing values fall back through value_or,
 * while a present value of the wrong type ends the read through LenientJson::fail.
 */
#include "features/referral/referral_overview.h"

#include "core/network/lenient_json.h"

#include <QJsonArray>

namespace pelmora {

namespace {

/// Checks `counts`: missing or null is fine; otherwise an object whose
/// values are numbers (or null). Its figures are not shown, so nothing is
/// kept, but a value of another type means the reply is not what it says.
void checkCounts(const QJsonObject& object) {
    const QJsonValue counts = object.value(QLatin1StringView("counts"));
    // A reply without counts, or with counts null, passes the check.
    if (counts.isUndefined() || counts.isNull())
        return;
    if (!counts.isObject())
        LenientJson::fail();
    const QJsonObject figures = counts.toObject();
    for (auto it = figures.constBegin(); it != figures.constEnd(); ++it) {
        // For example, {"a": 3, "b": null} passes, but {"a": 3, "b": "x"} fails on b, even though
        // no figure is used.
        if (!it.value().isDouble() && !it.value().isNull())
            LenientJson::fail();
    }
}

} // namespace

Invitee::Invitee(QString phoneMasked, QString status, QString statusLabel, qint64 rewardToman)
    : m_phoneMasked(std::move(phoneMasked))
    , m_status(std::move(status))
    , m_statusLabel(std::move(statusLabel))
    , m_rewardToman(rewardToman) {}

Invitee Invitee::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    // Each missing text becomes an empty QString and a missing reward becomes 0, so an element
    // like {} still yields an Invitee.
    return Invitee(json.text(QLatin1StringView("phone_masked")).value_or(QString()),
                   json.text(QLatin1StringView("status")).value_or(QString()),
                   json.text(QLatin1StringView("status_label")).value_or(QString()),
                   json.integer(QLatin1StringView("reward_toman")).value_or(0));
}

ReferralOverview::ReferralOverview(Parts parts)
    : m_parts(std::move(parts)) {}

ReferralOverview ReferralOverview::fromJson(const QJsonObject& object) {
    const LenientJson json(object);
    Parts parts;
    parts.enabled = json.isTrue(QLatin1StringView("enabled"));
    parts.code = json.text(QLatin1StringView("code")).value_or(QString());
    parts.referrerRewardToman =
        json.integer(QLatin1StringView("referrer_reward_toman")).value_or(0);
    parts.refereeRewardToman = json.integer(QLatin1StringView("referee_reward_toman")).value_or(0);
    parts.minPurchaseToman = json.integer(QLatin1StringView("min_purchase_toman")).value_or(0);
    parts.totalEarnedToman = json.integer(QLatin1StringView("total_earned_toman")).value_or(0);
    // checkCounts reads the raw object, because counts is only validated and not stored in Parts.
    checkCounts(object);
    const QJsonArray invited = json.array(QLatin1StringView("invited"));
    // For example, an invited list of [ {...}, 5, null, {...} ] yields two invitees, in their
    // original order.
    for (const QJsonValue& element : invited) {
        if (element.isObject())
            parts.invited.append(Invitee::fromJson(element.toObject()));
    }
    return ReferralOverview(std::move(parts));
}

// Each Invitee is wrapped in its own QVariant so QML sees a list of invitee value types; the list
// is rebuilt on every read.
QVariantList ReferralOverview::qmlInvited() const {
    QVariantList list;
    list.reserve(m_parts.invited.size());
    for (const Invitee& invitee : m_parts.invited)
        list.append(QVariant::fromValue(invitee));
    return list;
}

} // namespace pelmora
