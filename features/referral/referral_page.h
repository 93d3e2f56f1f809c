#pragma once

#include "features/referral/referral_overview.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

namespace pelmora {

/// The colour role of an invitee's status chip.
enum class ReferralTone { good, danger, info, muted };

namespace ReferralToneQmlNs {
Q_NAMESPACE
enum Tone {
    Good = int(ReferralTone::good),
    Danger = int(ReferralTone::danger),
    Info = int(ReferralTone::info),
    Muted = int(ReferralTone::muted),
};
Q_ENUM_NS(Tone)
} // namespace ReferralToneQmlNs
static_assert(int(ReferralToneQmlNs::Muted) == int(ReferralTone::muted) &&
                  int(ReferralTone::muted) == 3,
              "every referral tone has its QML twin");

/// "rewarded" in good, "reversed" in danger, "qualified" in info, any other
/// status (pending, unknown, none) in muted ink.
ReferralTone toneOf(const QString& status);

/// An amount given in tomans, grouped by three in Persian digits, then
/// " تومان": 50000 → "۵۰٬۰۰۰ تومان". No rial division: the referral
/// amounts arrive in tomans.
QString tomanLabel(qint64 tomans);

/// The short form of an invitee's reward: 50000 → "۵۰٬۰۰۰ ت".
QString shortTomanLabel(qint64 tomans);

/// The invitation a friend is sent: the fixed sentence with `code` between
/// « and » exactly as given, and `webAddress` at the very end, nothing after
/// it.
QString invitationText(const QString& code, const QUrl& webAddress);

/// One row of the invitee list.
class InviteeRow {
    Q_GADGET
    /// The masked number in Persian digits, isolated left to right so that
    /// "0912***4567" reads in that order inside the right-to-left page.
    Q_PROPERTY(QString phone READ phone CONSTANT FINAL)
    /// "{reward} ت"; empty when the reward is not above 0.
    Q_PROPERTY(QString amount READ amount CONSTANT FINAL)
    Q_PROPERTY(bool hasAmount READ hasAmount CONSTANT FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT FINAL)
    Q_PROPERTY(pelmora::ReferralToneQmlNs::Tone statusTone READ qmlStatusTone CONSTANT FINAL)
public:
    InviteeRow() = default;
    static InviteeRow of(const Invitee& invitee);

    const QString& phone() const { return m_phone; }
    const QString& amount() const { return m_amount; }
    bool hasAmount() const { return !m_amount.isEmpty(); }
    const QString& statusLabel() const { return m_statusLabel; }
    ReferralTone statusTone() const { return m_statusTone; }
    ReferralToneQmlNs::Tone qmlStatusTone() const { return ReferralToneQmlNs::Tone(m_statusTone); }

    friend bool operator==(const InviteeRow&, const InviteeRow&) = default;

private:
    QString m_phone;
    QString m_amount;
    QString m_statusLabel;
    ReferralTone m_statusTone = ReferralTone::muted;
};

/// Everything the referral screen shows of an overview, worded.
class ReferralPage {
    Q_GADGET
    /// The programme runs; otherwise the screen shows only that it is off.
    Q_PROPERTY(bool enabled READ enabled CONSTANT FINAL)
    /// The code as the service sent it.
    Q_PROPERTY(QString code READ code CONSTANT FINAL)
    /// How it works, the friend's gift.
    Q_PROPERTY(QString refereeLine READ refereeLine CONSTANT FINAL)
    /// How it works, the first purchase and the reward.
    Q_PROPERTY(QString purchaseLine READ purchaseLine CONSTANT FINAL)
    /// The earnings card shows: something was earned.
    Q_PROPERTY(bool showsEarnings READ showsEarnings CONSTANT FINAL)
    /// "{total} تومان".
    Q_PROPERTY(QString earned READ earned CONSTANT FINAL)
    /// The number of invitees in Persian digits, for the section's chip.
    Q_PROPERTY(QString inviteeCount READ inviteeCount CONSTANT FINAL)
    /// The rows (InviteeRow), in the service's order.
    Q_PROPERTY(QVariantList rows READ qmlRows CONSTANT FINAL)
    Q_PROPERTY(bool hasInvitees READ hasInvitees CONSTANT FINAL)
public:
    ReferralPage() = default;
    static ReferralPage of(const ReferralOverview& overview);

    bool enabled() const { return m_enabled; }
    const QString& code() const { return m_code; }
    const QString& refereeLine() const { return m_refereeLine; }
    const QString& purchaseLine() const { return m_purchaseLine; }
    bool showsEarnings() const { return m_showsEarnings; }
    const QString& earned() const { return m_earned; }
    const QString& inviteeCount() const { return m_inviteeCount; }
    const QList<InviteeRow>& rows() const { return m_rows; }
    QVariantList qmlRows() const;
    bool hasInvitees() const { return !m_rows.isEmpty(); }

    friend bool operator==(const ReferralPage&, const ReferralPage&) = default;

private:
    bool m_enabled = false;
    QString m_code;
    QString m_refereeLine;
    QString m_purchaseLine;
    bool m_showsEarnings = false;
    QString m_earned;
    QString m_inviteeCount;
    QList<InviteeRow> m_rows;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::InviteeRow)
Q_DECLARE_METATYPE(pelmora::ReferralPage)
