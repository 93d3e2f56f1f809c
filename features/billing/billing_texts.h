/*
 * Holds the Persian texts of the billing screens as static functions returning literals. The texts
 * listed in Q_PROPERTY are CONSTANT, so QML reads each one once with no change signal. The others,
 * including every text with placeholders, have no property and are reached from C++. Placeholder
 * texts are filled with QString::arg, which replaces the lowest-numbered placeholder first, so the
 * order of the arg calls decides which value lands where.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of billing: labels of its enumerations and the
/// subscription screen. C++ reads the static functions; QML reads the same
/// texts as the properties of the singleton `BillingTexts`. Texts with `%1`
/// are filled with QString::arg.
class BillingTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString wallet READ wallet CONSTANT)
    Q_PROPERTY(QString invoices READ invoices CONSTANT)
    Q_PROPERTY(QString freeTitle READ freeTitle CONSTANT)
    Q_PROPERTY(QString freeText READ freeText CONSTANT)
    Q_PROPERTY(QString noExpiry READ noExpiry CONSTANT)
    Q_PROPERTY(QString autoRenewTitle READ autoRenewTitle CONSTANT)
    Q_PROPERTY(QString autoRenewUnavailable READ autoRenewUnavailable CONSTANT)
    Q_PROPERTY(QString currentPlan READ currentPlan CONSTANT)
    Q_PROPERTY(QString free READ free CONSTANT)
    Q_PROPERTY(QString buy READ buy CONSTANT)
    Q_PROPERTY(QString monthly READ monthly CONSTANT)
    Q_PROPERTY(QString yearly READ yearly CONSTANT)
    Q_PROPERTY(QString perYear READ perYear CONSTANT)
    Q_PROPERTY(QString perMonth READ perMonth CONSTANT)
public:
    // Enumerations.
    static QString monthly() { return QStringLiteral("ماهانه"); }
    // Shares its name with a property, so QML and C++ read the same text.
    static QString yearly() { return QStringLiteral("سالانه"); }
    // Texts for the four subscription states, in the order the statusLabel comment lists them.
    static QString statusActive() { return QStringLiteral("فعال"); }
    static QString statusExpired() { return QStringLiteral("منقضی"); }
    static QString statusCancelled() { return QStringLiteral("لغو شده"); }
    static QString statusPending() { return QStringLiteral("در انتظار پرداخت"); }
    static QString movementDeposit() { return QStringLiteral("شارژ"); }
    static QString movementPurchase() { return QStringLiteral("خرید"); }
    static QString movementRefund() { return QStringLiteral("بازگشت وجه"); }
    static QString movementAdjustment() { return QStringLiteral("اصلاح"); }
    static QString movementDonation() { return QStringLiteral("حمایت"); }
    static QString movementBonus() { return QStringLiteral("هدیه"); }
    static QString movementReferral() { return QStringLiteral("پاداش معرفی"); }
    // The text the movementLabel comment names for the unknown type.
    static QString movementUnknown() { return QStringLiteral("تراکنش"); }

    // The subscription screen.
    static QString title() { return QStringLiteral("اشتراک"); }
    // A static member named like the property, so `wallet` in QML and BillingTexts::wallet() in
    // C++ give one text.
    static QString wallet() { return QStringLiteral("کیف پول"); }
    static QString invoices() { return QStringLiteral("فاکتورها"); }
    static QString freeTitle() { return QStringLiteral("پلن رایگان"); }
    // Adjacent literals are joined at compile time; the trailing space in the first piece keeps
    // the words apart.
    static QString freeText() {
        return QStringLiteral(
            "سرویس رایگان بدون محدودیت زمانی فعال است. همهٔ سرویس‌ها روشن‌اند و "
            "چیزی برای تنظیم‌کردن نیست.");
    }
    static QString noExpiry() { return QStringLiteral("بدون تاریخ انقضا"); }
    // Two placeholders: the first arg call fills `%1`, the second `%2`.
    static QString daysLeft() { return QStringLiteral("%1 روز باقی مانده — تا %2"); }
    // The `%1` takes one value; the text is split over two literals.
    static QString grace() {
        return QStringLiteral("اشتراک منقضی شده و در مهلت ارفاقی است. سرویس تا %1 برقرار "
                              "می‌ماند.");
    }
    // Two placeholders, filled in arg order.
    static QString usage() { return QStringLiteral("آدرس ثبت‌شده: %1 از %2"); }
    static QString autoRenewTitle() { return QStringLiteral("تمدید خودکار"); }
    // Has no property, unlike autoRenewTitle and autoRenewUnavailable, so QML cannot read it as
    // one.
    static QString autoRenewPlain() {
        return QStringLiteral(
            "سرویس در پایان دوره خودش تمدید می‌شود.");
    }
    // ٪ is the Arabic percent sign, not '%', so arg sees only `%1` here.
    static QString autoRenewDiscount() {
        return QStringLiteral(
            "با تمدید خودکار %1٪ تخفیف می‌گیرید و سرویس بدون وقفه ادامه پیدا "
            "می‌کند.");
    }
    static QString autoRenewUnavailable() {
        return QStringLiteral("تمدید خودکار در حال حاضر در دسترس نیست.");
    }
    static QString changePlan() { return QStringLiteral("تغییر پلن"); }
    static QString plans() { return QStringLiteral("پلن‌ها"); }
    // `%1` takes the percentage; the following ٪ is literal text.
    static QString vatNote() {
        return QStringLiteral(
            "قیمت‌ها بدون مالیات بر ارزش افزوده است؛ %1٪ هنگام صدور فاکتور "
            "اضافه می‌شود.");
    }
    // One placeholder after the period label.
    static QString yearlyWithDiscount() { return QStringLiteral("سالانه · %1"); }
    // The same literal ٪ follows `%1` as in the other percentage texts.
    static QString discountPercent() { return QStringLiteral("%1٪ تخفیف"); }
    static QString currentPlan() { return QStringLiteral("پلن فعلی"); }
    static QString free() { return QStringLiteral("رایگان"); }
    static QString perYear() { return QStringLiteral("تومان در سال"); }
    static QString perMonth() { return QStringLiteral("تومان در ماه"); }
    // `%1` takes one amount.
    static QString monthlyEquivalent() { return QStringLiteral("ماهی %1"); }
    // `%1` takes one amount, followed by fixed text.
    static QString yearlySaving() { return QStringLiteral("%1 کمتر از پرداخت ماهانه"); }
    static QString buy() { return QStringLiteral("خرید"); }

    // The payment tracker.
    static QString statusUnread() {
        return QStringLiteral(
            "وضعیت خوانده نشد؛ دوباره تلاش می‌شود.");
    }
};

} // namespace pelmora
