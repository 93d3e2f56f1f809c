/*
 * Holds the plan catalogue as immutable values. Each class keeps its data in a Fields struct,
 * filled once by fromJson or given to the explicit constructor, and shows it only through const
 * getters. Plan is also a Q_GADGET whose CONSTANT properties let QML read it as a value type. Its
 * optional texts reach QML as a QVariant that is invalid when unset. Equality compares the whole
 * Fields struct member by member.
 */
#pragma once

#include "core/util/money.h"
#include "features/billing/subscription.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace pelmora {

/// One plan of the catalogue with its prices. Immutable.
class Plan {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    /// The description, or undefined.
    Q_PROPERTY(QVariant description READ qmlDescription CONSTANT FINAL)
    /// The short tag of the plan card, or undefined.
    Q_PROPERTY(QVariant badge READ qmlBadge CONSTANT FINAL)
    Q_PROPERTY(bool isFree READ isFree CONSTANT FINAL)
    Q_PROPERTY(bool isCurrent READ isCurrent CONSTANT FINAL)
    Q_PROPERTY(pelmora::Money monthly READ monthly CONSTANT FINAL)
    Q_PROPERTY(pelmora::Money yearly READ yearly CONSTANT FINAL)
    Q_PROPERTY(pelmora::Money yearlyMonthlyEquivalent READ yearlyMonthlyEquivalent CONSTANT FINAL)
    Q_PROPERTY(pelmora::Money yearlySaving READ yearlySaving CONSTANT FINAL)
    Q_PROPERTY(QString yearlyDiscountPercent READ yearlyDiscountPercent CONSTANT FINAL)
    Q_PROPERTY(QStringList features READ features CONSTANT FINAL)
public:
    // Everything a Plan holds. With the defaults, a plan has id 0, empty prices, no features and a
    // discount percent of "0".
    struct Fields {
        qint64 id = 0;
        QString name;
        std::optional<QString> description;
        std::optional<QString> badge;
        bool isFree = false;
        bool isCurrent = false;
        Money monthly;
        Money yearly;
        Money yearlyMonthlyEquivalent;
        Money yearlySaving;
        // Text, not a number, so the percent is shown as the reply gave it.
        QString yearlyDiscountPercent = QStringLiteral("0");
        QStringList features;

        // The defaulted equality compares every member, so plans differ when any price, flag or
        // feature differs.
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    // Q_DECLARE_METATYPE below needs this default constructor.
    Plan() = default;
    explicit Plan(Fields fields)
        : m(std::move(fields)) {}

    /// Throws the unreadable-reply ApiException without `id`, `slug` or
    /// `name`, or for a value of the wrong type.
    static Plan fromJson(const QJsonObject& json);

    qint64 id() const { return m.id; }
    const QString& name() const { return m.name; }
    const std::optional<QString>& description() const { return m.description; }
    const std::optional<QString>& badge() const { return m.badge; }
    bool isFree() const { return m.isFree; }
    bool isCurrent() const { return m.isCurrent; }
    Money monthly() const { return m.monthly; }
    Money yearly() const { return m.yearly; }
    Money yearlyMonthlyEquivalent() const { return m.yearlyMonthlyEquivalent; }
    Money yearlySaving() const { return m.yearlySaving; }
    const QString& yearlyDiscountPercent() const { return m.yearlyDiscountPercent; }
    const QStringList& features() const { return m.features; }

    // An invalid QVariant for none lets QML tell a missing description from an empty one.
    QVariant qmlDescription() const {
        return m.description ? QVariant(*m.description) : QVariant();
    }
    QVariant qmlBadge() const { return m.badge ? QVariant(*m.badge) : QVariant(); }

    friend bool operator==(const Plan& a, const Plan& b) { return a.m == b.m; }

private:
    Fields m;
};

/// The plans call's reply: the catalogue, the subscription it knows of and
/// the VAT. Immutable.
class PlanCatalogue {
public:
    // The catalogue's data. The subscription is empty when the reply had none, and vatRate stays
    // text, "0" by default.
    struct Fields {
        QList<Plan> plans;
        std::optional<Subscription> subscription;
        QString vatRate = QStringLiteral("0");
        bool vatIncludedInPrice = false;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    PlanCatalogue() = default;
    explicit PlanCatalogue(Fields fields)
        : m(std::move(fields)) {}

    static PlanCatalogue fromJson(const QJsonObject& json);

    const QList<Plan>& plans() const { return m.plans; }
    const std::optional<Subscription>& subscription() const { return m.subscription; }
    const QString& vatRate() const { return m.vatRate; }
    bool vatIncludedInPrice() const { return m.vatIncludedInPrice; }

    friend bool operator==(const PlanCatalogue& a, const PlanCatalogue& b) { return a.m == b.m; }

private:
    Fields m;
};

} // namespace pelmora

// Lets a Plan be stored in a QVariant, as QML property values are.
Q_DECLARE_METATYPE(pelmora::Plan)
