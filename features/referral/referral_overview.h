#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace pelmora {

/// One person who signed up with the account's referral code, as the
/// referral overview lists them. Immutable.
///
/// Texts are trimmed and empty when the reply left them out; the reward is
/// in tomans (not rials), truncated to a whole number, 0 when missing.
class Invitee {
    Q_GADGET
    /// The friend's mobile number as the service masked it ("0912***4567").
    Q_PROPERTY(QString phoneMasked READ phoneMasked CONSTANT FINAL)
    /// The reward's state: "pending", "qualified", "rewarded", "reversed"
    /// or any other word the service uses.
    Q_PROPERTY(QString status READ status CONSTANT FINAL)
    /// The service's Persian words for the state.
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT FINAL)
    Q_PROPERTY(qint64 rewardToman READ rewardToman CONSTANT FINAL)
public:
    Invitee() = default;
    Invitee(QString phoneMasked, QString status, QString statusLabel, qint64 rewardToman);

    /// Reads one element of the list. A key of the wrong type fails the read
    /// with the unreadable-reply ApiException.
    static Invitee fromJson(const QJsonObject& object);

    const QString& phoneMasked() const { return m_phoneMasked; }
    const QString& status() const { return m_status; }
    const QString& statusLabel() const { return m_statusLabel; }
    qint64 rewardToman() const { return m_rewardToman; }

    friend bool operator==(const Invitee&, const Invitee&) = default;

private:
    QString m_phoneMasked;
    QString m_status;
    QString m_statusLabel;
    qint64 m_rewardToman = 0;
};

/// The account's referral programme (GET /api/referral/me): its code, the
/// amounts the service sets, what it has earned and who signed up with it.
/// Every amount is in tomans, whole, as the service sends it (never rials).
/// Immutable.
///
/// `enabled` is true only for JSON true (1 and "true" are false). Missing
/// keys take their defaults (empty text, 0, empty list). `counts` must be an
/// object whose values are numbers; it is checked and not kept. Of
/// `invited`, the object elements become invitees in the service's order and
/// every other element is skipped. A present value of the wrong type fails
/// the whole read with the unreadable-reply ApiException.
class ReferralOverview {
    Q_GADGET
    Q_PROPERTY(bool enabled READ enabled CONSTANT FINAL)
    Q_PROPERTY(QString code READ code CONSTANT FINAL)
    Q_PROPERTY(qint64 referrerRewardToman READ referrerRewardToman CONSTANT FINAL)
    Q_PROPERTY(qint64 refereeRewardToman READ refereeRewardToman CONSTANT FINAL)
    Q_PROPERTY(qint64 minPurchaseToman READ minPurchaseToman CONSTANT FINAL)
    Q_PROPERTY(qint64 totalEarnedToman READ totalEarnedToman CONSTANT FINAL)
    /// The invitees (Invitee), in the service's order.
    Q_PROPERTY(QVariantList invited READ qmlInvited CONSTANT FINAL)
public:
    /// The parts of an overview, for building one outside a reply.
    struct Parts {
        bool enabled = false;
        QString code;
        qint64 referrerRewardToman = 0;
        qint64 refereeRewardToman = 0;
        qint64 minPurchaseToman = 0;
        qint64 totalEarnedToman = 0;
        QList<Invitee> invited;

        friend bool operator==(const Parts&, const Parts&) = default;
    };

    ReferralOverview() = default;
    explicit ReferralOverview(Parts parts);

    static ReferralOverview fromJson(const QJsonObject& object);

    bool enabled() const { return m_parts.enabled; }
    const QString& code() const { return m_parts.code; }
    /// Credited to the account's wallet for a friend's qualifying purchase.
    qint64 referrerRewardToman() const { return m_parts.referrerRewardToman; }
    /// The friend's gift on signing up.
    qint64 refereeRewardToman() const { return m_parts.refereeRewardToman; }
    /// The smallest first purchase that earns the reward.
    qint64 minPurchaseToman() const { return m_parts.minPurchaseToman; }
    qint64 totalEarnedToman() const { return m_parts.totalEarnedToman; }
    const QList<Invitee>& invited() const { return m_parts.invited; }
    QVariantList qmlInvited() const;

    friend bool operator==(const ReferralOverview&, const ReferralOverview&) = default;

private:
    Parts m_parts;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::Invitee)
Q_DECLARE_METATYPE(pelmora::ReferralOverview)
