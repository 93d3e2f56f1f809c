#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the referral screen. C++ reads the static
/// functions; QML reads the texts without placeholders as the properties of
/// the singleton `ReferralTexts`. Texts with `%1` are filled with
/// QString::arg.
class ReferralTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString offTitle READ offTitle CONSTANT)
    Q_PROPERTY(QString offMessage READ offMessage CONSTANT)
    Q_PROPERTY(QString codeLabel READ codeLabel CONSTANT)
    Q_PROPERTY(QString copyCode READ copyCode CONSTANT)
    Q_PROPERTY(QString copyInvitation READ copyInvitation CONSTANT)
    Q_PROPERTY(QString copied READ copied CONSTANT)
    Q_PROPERTY(QString howTitle READ howTitle CONSTANT)
    Q_PROPERTY(QString howRefund READ howRefund CONSTANT)
    Q_PROPERTY(QString howWarning READ howWarning CONSTANT)
    Q_PROPERTY(QString earnedLabel READ earnedLabel CONSTANT)
    Q_PROPERTY(QString invitedTitle READ invitedTitle CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT)
public:
    static QString title() { return QStringLiteral("دعوت دوستان"); }
    static QString offTitle() { return QStringLiteral("برنامهٔ معرفی فعلاً فعال نیست"); }
    static QString offMessage() { return QStringLiteral("به‌زودی برمی‌گردد."); }
    static QString codeLabel() { return QStringLiteral("کد معرف شما"); }
    static QString copyCode() { return QStringLiteral("کپی کد"); }
    static QString copyInvitation() { return QStringLiteral("کپی متن دعوت"); }
    static QString copied() { return QStringLiteral("کپی شد."); }
    static QString howTitle() { return QStringLiteral("چطور کار می‌کند"); }
    static QString howRefund() {
        return QStringLiteral(
            "پاداش پس از دورهٔ بازگشت وجه نهایی می‌شود؛ اگر خرید مسترد شود، پاداش هم برمی‌گردد.");
    }
    static QString howWarning() {
        return QStringLiteral(
            "ساختن چند حساب برای گرفتن پاداش، پاداش هر دو طرف را باطل می‌کند.");
    }
    static QString earnedLabel() { return QStringLiteral("تا امروز گرفته‌اید"); }
    static QString invitedTitle() { return QStringLiteral("دعوت‌شده‌ها"); }
    static QString emptyTitle() { return QStringLiteral("هنوز کسی با کد شما نیامده"); }
    static QString emptyMessage() { return QStringLiteral("کد بالا را برای دوستانتان بفرستید."); }

    /// The first line of how it works: %1 the friend's gift, grouped, in Persian digits.
    static QString howReferee() {
        return QStringLiteral(
            "دوستتان با کد شما ثبت‌نام می‌کند و %1 تومان هدیه می‌گیرد.");
    }
    /// The second line: %1 the smallest purchase, %2 the reward, grouped, in
    /// Persian digits.
    static QString howPurchase() {
        return QStringLiteral(
            "وقتی اولین خریدش را — دست‌کم %1 تومان — انجام داد، %2 تومان به کیف پول شما اضافه می‌شود.");
    }
    /// An amount of tomans: %1 grouped, in Persian digits.
    static QString tomans() { return QStringLiteral("%1 تومان"); }
    /// An invitee's reward, short: %1 grouped, in Persian digits.
    static QString shortTomans() { return QStringLiteral("%1 ت"); }
    /// The invitation a friend is sent: %1 the code, %2 the public web
    /// address. Filled in one pass, so a code holding "%2" stays as it is.
    static QString invitation() {
        return QStringLiteral(
            "با پلمورا سرویس‌های خارجی بدون تحریم‌شکن باز می‌شوند. با کد معرف من «%1» ثبت‌نام کن: %2");
    }
};

} // namespace pelmora
