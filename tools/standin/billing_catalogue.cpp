/*
 * Builds the fixed plan catalogue and the crypto network list as function-local statics, made once
 * on first call, so the pointers and references that planById, freePlan and cryptoNetwork return
 * stay valid for the rest of the program. The other functions turn wire states into Persian labels
 * and rial amounts into grouped toman text. Any status they do not match falls back to the last
 * label.
 */
#include "tools/standin/billing_catalogue.h"

#include <cmath>

namespace pelmora::standin {

// Example for plan 2: twelve months cost 14,400,000 and the saving is 2,400,000, so 2,400,000 ×
// 100 / 14,400,000 = 16.67, which rounds to 17. Plan 3 gives 6,000,000 × 100 / 30,000,000 = 20.
qint64 BillingPlan::yearlyDiscountPercent() const {
    // This guard stops the free plan, which has no monthly price, from dividing by zero.
    if (isFree || monthlyIrr <= 0)
        return 0;
    return std::llround(double(yearlySavingIrr()) * 100.0 / double(12 * monthlyIrr));
}

namespace BillingCatalogue {

const QList<BillingPlan>& plans() {
    // The free plan is listed first because freePlan returns the first entry. Ids must stay
    // unique, because planById returns the first match.
    static const QList<BillingPlan> all{
        {.id = 1,
         .slug = QStringLiteral("free"),
         .name = QStringLiteral("رایگان"),
         .description =
             QStringLiteral("همهٔ سرویس‌ها روشن، بدون تنظیمات."),
         .color = QStringLiteral("#8A94A6"),
         .isFree = true,
         .maxAuthorizedIps = 1,
         .maxDevices = 1,
         .maxControllableServices = 0,
         .features = {QStringLiteral("یک دستگاه"),
                      QStringLiteral("همهٔ سرویس‌ها روشن")}},
        {.id = 2,
         .slug = QStringLiteral("basic"),
         .name = QStringLiteral("پایه"),
         .description = QStringLiteral("برای یک نفر با چند دستگاه."),
         .color = QStringLiteral("#3B82F6"),
         .monthlyIrr = 1200000,
         .yearlyIrr = 12000000,
         .maxAuthorizedIps = 3,
         .maxDevices = 3,
         .maxControllableServices = 3,
         .queryLogRetentionDays = 7,
         .allowFilters = true,
         .allowQueryLogs = true,
         .features = {QStringLiteral("تا ۳ دستگاه"), QStringLiteral("کنترل ۳ سرویس"),
                      QStringLiteral("فیلتر محتوا و جست‌وجوی ایمن"),
                      QStringLiteral("تاریخچهٔ ۷ روزهٔ درخواست‌ها")}},
        {.id = 3,
         .slug = QStringLiteral("gold"),
         .name = QStringLiteral("طلایی"),
         .description = QStringLiteral("همهٔ امکانات، برای خانواده."),
         .badge = QStringLiteral("پرفروش‌ترین"),
         .color = QStringLiteral("#D4A017"),
         .monthlyIrr = 2500000,
         .yearlyIrr = 24000000,
         .maxAuthorizedIps = 10,
         .maxDevices = 10,
         .queryLogRetentionDays = 30,
         .allowFilters = true,
         .allowProxyChoice = true,
         .allowQueryLogs = true,
         .features = {QStringLiteral("تا ۱۰ دستگاه"),
                      QStringLiteral("کنترل همهٔ سرویس‌ها"),
                      QStringLiteral("انتخاب مسیر خروج"),
                      QStringLiteral("سرویس‌های ویژه"),
                      QStringLiteral("تاریخچهٔ ۳۰ روزهٔ درخواست‌ها")}},
    };
    return all;
}

// A linear search that returns a pointer into the static list. Any id not in the catalogue gives
// null, and that includes 0.
const BillingPlan* planById(qint64 id) {
    for (const BillingPlan& plan : plans()) {
        if (plan.id == id)
            return &plan;
    }
    return nullptr;
}

const BillingPlan& freePlan() {
    return plans().first();
}

// Any period other than "yearly" counts as 30 days, and that includes an empty one.
qint64 periodDays(const QString& period) {
    return period == QLatin1String("yearly") ? 365 : 30;
}

const QList<CryptoNetworkInfo>& cryptoNetworks() {
    static const QList<CryptoNetworkInfo> all{
        {QStringLiteral("usdttrc20"), QStringLiteral("تتر"), QStringLiteral("ترون (TRC20)"),
         QStringLiteral("T")},
        {QStringLiteral("usdtbsc"), QStringLiteral("تتر"),
         QStringLiteral("بی‌ان‌بی اسمارت چین (BEP20)"), QStringLiteral("0x")},
    };
    return all;
}

// The currency must match exactly, case included; no match gives null.
const CryptoNetworkInfo* cryptoNetwork(const QString& currency) {
    for (const CryptoNetworkInfo& network : cryptoNetworks()) {
        if (network.currency == currency)
            return &network;
    }
    return nullptr;
}

QString periodLabel(const QString& period) {
    return period == QLatin1String("yearly") ? QStringLiteral("سالانه") : QStringLiteral("ماهانه");
}

// Anything not matched, "pending" and unknown values alike, falls through to the last label.
QString invoiceStatusLabel(const QString& status) {
    if (status == QLatin1String("paid"))
        return QStringLiteral("پرداخت‌شده");
    if (status == QLatin1String("refunded"))
        return QStringLiteral("بازگشت وجه");
    if (status == QLatin1String("void"))
        return QStringLiteral("باطل‌شده");
    if (status == QLatin1String("cancelled"))
        return QStringLiteral("لغوشده");
    return QStringLiteral("در انتظار پرداخت");
}

QString paymentStatusLabel(const QString& status) {
    if (status == QLatin1String("confirming"))
        return QStringLiteral("در انتظار تأیید شبکه");
    if (status == QLatin1String("settled"))
        return QStringLiteral("پرداخت تأیید شد.");
    if (status == QLatin1String("failed"))
        return QStringLiteral("پرداخت ناموفق بود.");
    if (status == QLatin1String("expired"))
        return QStringLiteral("مهلت پرداخت تمام شد.");
    return QStringLiteral("در انتظار پرداخت");
}

QString refundStatusLabel(const QString& status) {
    if (status == QLatin1String("approved"))
        return QStringLiteral("تأیید شد؛ مبلغ به کیف پول برگشت.");
    if (status == QLatin1String("rejected"))
        return QStringLiteral("رد شد");
    return QStringLiteral("در انتظار بررسی");
}

// Only digits are replaced, so a negative number keeps its ASCII minus sign.
QString persianDigits(qint64 number) {
    return persianDigits(QString::number(number));
}

QString persianDigits(QString text) {
    // Each ASCII digit moves by the same offset from U+06F0, the Extended Arabic-Indic zero, so
    // '7' becomes U+06F7. Other characters pass through unchanged.
    for (QChar& c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - '0'));
    }
    return text;
}

// Example: 1,234,567 rials is 123,456.7 tomans, which rounds to 123457; grouping gives 123٬457,
// and then its digits become Persian.
QString tomanText(qint64 irr) {
    const qint64 tomans = std::llround(double(irr) / 10.0);
    QString digits = QString::number(std::abs(tomans));
    // Insertion starts at size − 3 and walks left, so each insert leaves the positions still to
    // come unshifted. The test at > 0 keeps a separator from leading a number of 3 or 6 digits.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x066C)); // the Persian thousands separator
    digits = persianDigits(digits);
    // The sign comes from the rounded value, so an amount that rounds to zero shows no minus. The
    // sign used is U+2212, not a hyphen.
    return (tomans < 0 ? QStringLiteral("−") : QString()) + digits + QStringLiteral(" تومان");
}

} // namespace BillingCatalogue

} // namespace pelmora::standin
