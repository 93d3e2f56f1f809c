#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::standin {

/// One plan of the fixed catalogue. Prices are whole rials.
struct BillingPlan {
    qint64 id = 0;
    QString slug = {};
    QString name = {};
    QString description = {}; // "" for none
    QString badge = {};       // "" for none
    QString color = {};
    bool isFree = false;
    qint64 monthlyIrr = 0;
    qint64 yearlyIrr = 0;
    qint64 maxAuthorizedIps = 0;
    qint64 maxDevices = 0;
    std::optional<qint64> maxControllableServices = {}; // none: no limit
    qint64 queryLogRetentionDays = 0;
    bool allowFilters = false;
    bool allowProxyChoice = false;
    bool allowQueryLogs = false;
    QStringList features = {};

    /// The price of one `period` ("monthly" or "yearly").
    qint64 priceOf(const QString& period) const {
        return period == QLatin1String("yearly") ? yearlyIrr : monthlyIrr;
    }
    /// Twelve monthly payments less the yearly price.
    qint64 yearlySavingIrr() const { return 12 * monthlyIrr - yearlyIrr; }
    /// The saving as a whole percentage of twelve monthly payments, rounded.
    qint64 yearlyDiscountPercent() const;
};

/// One network a crypto payment may travel on.
struct CryptoNetworkInfo {
    QString currency; // sent back as pay_currency
    QString coinLabel;
    QString networkLabel;
    QString addressPrefix; // deposit addresses of this network start so
};

/// The stand-in's fixed billing catalogue and the texts of its states.
///
/// Plans: 1 "رایگان" (free), 2 "پایه" (1,200,000 rials a month,
/// 12,000,000 a year: 17 % off), 3 "طلایی" (2,500,000 a month, 24,000,000 a
/// year: 20 % off, badged). VAT is 10 %, not included in the prices. A
/// tether is worth 1,000,000 rials.
namespace BillingCatalogue {

const QList<BillingPlan>& plans();
const BillingPlan* planById(qint64 id);
const BillingPlan& freePlan();

constexpr qint64 kVatPercent = 10;
constexpr qint64 kTetherRateIrr = 1000000;
/// Days a period buys, for the carry-over of a replaced subscription.
qint64 periodDays(const QString& period);

const QList<CryptoNetworkInfo>& cryptoNetworks();
const CryptoNetworkInfo* cryptoNetwork(const QString& currency);

/// Persian labels of the wire states.
QString periodLabel(const QString& period);
QString invoiceStatusLabel(const QString& status);
QString paymentStatusLabel(const QString& status);
QString refundStatusLabel(const QString& status);

/// "۵۰٬۰۰۰ تومان": rials as whole tomans in Persian digits, grouped, for
/// the service's own messages.
QString tomanText(qint64 irr);
/// `number` in Persian digits, without grouping.
QString persianDigits(qint64 number);
/// `text` with its Latin digits written as Persian ones.
QString persianDigits(QString text);

} // namespace BillingCatalogue

} // namespace pelmora::standin
