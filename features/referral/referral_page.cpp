/*
 * Turns a ReferralOverview into the strings the referral screen shows. Amounts are grouped by
 * thousands, changed to Persian digits and filled into ReferralTexts templates. Each invitee
 * becomes an InviteeRow with a display phone, an optional amount and a tone chosen from its
 * status. ReferralPage::of builds a whole page from one overview, and invitationText is also used
 * by the controller's copy.
 */
#include "features/referral/referral_page.h"

#include "core/util/digits.h"
#include "features/referral/referral_texts.h"

namespace pelmora {

namespace {
/// Grouped by three, in Persian digits.
QString grouped(qint64 n) {
    // Grouping runs on the number's ASCII digits; only the finished string is changed to Persian
    // digits.
    return digits::toPersianDigits(digits::formatThousands(n));
}
} // namespace

// Matching is exact and case-sensitive; "pending", an empty status or any unknown word falls
// through to muted.
ReferralTone toneOf(const QString& status) {
    if (status == QLatin1String("rewarded"))
        return ReferralTone::good;
    if (status == QLatin1String("reversed"))
        return ReferralTone::danger;
    if (status == QLatin1String("qualified"))
        return ReferralTone::info;
    return ReferralTone::muted;
}

QString tomanLabel(qint64 tomans) {
    return ReferralTexts::tomans().arg(grouped(tomans));
}

QString shortTomanLabel(qint64 tomans) {
    return ReferralTexts::shortTomans().arg(grouped(tomans));
}

QString invitationText(const QString& code, const QUrl& webAddress) {
    // One pass over the placeholders: a "%2" inside the code stays text.
    return ReferralTexts::invitation().arg(code, webAddress.toString());
}

InviteeRow InviteeRow::of(const Invitee& invitee) {
    InviteeRow row;
    row.m_phone = digits::isolateLtr(digits::toPersianDigits(invitee.phoneMasked()));
    // A reward of 0 or less leaves m_amount empty, so the row shows no figure for that invitee.
    if (invitee.rewardToman() > 0)
        row.m_amount = shortTomanLabel(invitee.rewardToman());
    row.m_statusLabel = invitee.statusLabel();
    row.m_statusTone = toneOf(invitee.status());
    return row;
}

ReferralPage ReferralPage::of(const ReferralOverview& overview) {
    ReferralPage page;
    page.m_enabled = overview.enabled();
    page.m_code = overview.code();
    page.m_refereeLine = ReferralTexts::howReferee().arg(grouped(overview.refereeRewardToman()));
    // In howPurchase, %1 takes the minimum purchase and %2 the referrer's reward, both filled in a
    // single arg pass.
    page.m_purchaseLine = ReferralTexts::howPurchase().arg(grouped(overview.minPurchaseToman()),
                                                           grouped(overview.referrerRewardToman()));
    // The earned label is built even for 0, but showsEarnings stays false unless something was
    // earned.
    page.m_showsEarnings = overview.totalEarnedToman() > 0;
    page.m_earned = tomanLabel(overview.totalEarnedToman());
    // The count is the number of parsed invitees, so skipped non-object elements are not counted.
    page.m_inviteeCount = digits::toPersianDigits(QString::number(overview.invited().size()));
    for (const Invitee& invitee : overview.invited())
        page.m_rows.append(InviteeRow::of(invitee));
    return page;
}

QVariantList ReferralPage::qmlRows() const {
    QVariantList list;
    list.reserve(m_rows.size());
    for (const InviteeRow& row : m_rows)
        list.append(QVariant::fromValue(row));
    return list;
}

} // namespace pelmora
