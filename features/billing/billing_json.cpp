/*
 * Readers that turn keys of billing replies into typed values. Every reader first goes through
 * `present`, which folds a missing key and a null into one "absent" case, then checks the JSON
 * type and calls LenientJson::fail on a mismatch, so one wrong type ends the whole reply read
 * instead of quietly yielding a default. The text-form readers accept any scalar through `textOf`.
 * The check functions run a reader only for its failure and drop the value.
 */
#include "features/billing/billing_json.h"

#include "core/network/lenient_json.h"
#include "core/util/json_number.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLocale>

namespace pelmora::billing_json {

namespace {
/// The value, or none when missing or null.
std::optional<QJsonValue> present(const QJsonObject& object, QLatin1StringView key) {
    // QJsonObject::value gives an undefined value for a missing key, so both tests are needed for
    // missing and null to read alike.
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

// Renders a scalar as text. Strings pass through unchanged and booleans become "true" or "false".
// A number whose variant reports an integer type is printed from its exact integer digits, while
// any other number gets the shortest round-trip form, so 9.5 becomes "9.5".
QString textOf(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble()) {
        const double number = value.toDouble();
        const QVariant exact = value.toVariant();
        if (exact.typeId() == QMetaType::LongLong || exact.typeId() == QMetaType::Int)
            return QString::number(exact.toLongLong());
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    // An array, an object, a null or an undefined value reaches this call, so a null entry inside
    // a list fails the read even though a null key does not.
    LenientJson::fail();
}
} // namespace

// Performs no presence check, so a missing key reaches Money::parse as an undefined value.
Money money(const QJsonObject& object, QLatin1StringView key) {
    return Money::parse(object.value(key));
}

Money strictMoney(const QJsonObject& object, QLatin1StringView key) {
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return Money();
    // A number takes the same lenient parse as `money`.
    if (value->isDouble())
        return Money::parse(*value);
    if (!value->isString())
        LenientJson::fail();
    // The text must be a base-10 integer once trimmed: " 1500 " reads as 1500, while "1,500",
    // "15.5" or a value past the qint64 range leaves ok false and fails the read.
    bool ok = false;
    const qint64 rials = value->toString().trimmed().toLongLong(&ok, 10);
    if (!ok)
        LenientJson::fail();
    return Money(rials);
}

QString textForm(const QJsonObject& object, QLatin1StringView key, const QString& fallback) {
    return optionalTextForm(object, key).value_or(fallback);
}

std::optional<QString> optionalTextForm(const QJsonObject& object, QLatin1StringView key) {
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return std::nullopt;
    return textOf(*value);
}

// Unlike integerOr, a missing or null key fails here too.
qint64 requiredInteger(const QJsonObject& object, QLatin1StringView key) {
    const std::optional<qint64> value = optionalInteger(object, key);
    if (!value)
        LenientJson::fail();
    return *value;
}

QString requiredText(const QJsonObject& object, QLatin1StringView key) {
    const std::optional<QString> value = optionalText(object, key);
    if (!value)
        LenientJson::fail();
    return *value;
}

qint64 integerOr(const QJsonObject& object, QLatin1StringView key, qint64 fallback) {
    return optionalInteger(object, key).value_or(fallback);
}

std::optional<qint64> optionalInteger(const QJsonObject& object, QLatin1StringView key) {
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isDouble())
        LenientJson::fail();
    // Truncates the fraction, so 7.9 reads as 7; a numeric string such as "7" is not a JSON number
    // and fails above.
    return wholeNumber(*value, Fraction::truncate);
}

QString textOr(const QJsonObject& object, QLatin1StringView key, const QString& fallback) {
    return optionalText(object, key).value_or(fallback);
}

std::optional<QString> optionalText(const QJsonObject& object, QLatin1StringView key) {
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return std::nullopt;
    // Accepts only a string: the number 5 fails here, although textForm would read it as "5".
    if (!value->isString())
        LenientJson::fail();
    return value->toString();
}

bool flagOr(const QJsonObject& object, QLatin1StringView key, bool fallback) {
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return fallback;
    // The string "true" is not a boolean and fails.
    if (!value->isBool())
        LenientJson::fail();
    return value->toBool();
}

std::optional<QJsonObject> optionalObject(const QJsonObject& object, QLatin1StringView key) {
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->isObject())
        LenientJson::fail();
    return value->toObject();
}

// Skips no entries: one non-object entry in the list fails it all, while [] gives an empty list.
QList<QJsonObject> objects(const QJsonObject& object, QLatin1StringView key) {
    QList<QJsonObject> list;
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return list;
    if (!value->isArray())
        LenientJson::fail();
    for (const QJsonValue& entry : value->toArray()) {
        if (!entry.isObject())
            LenientJson::fail();
        list.append(entry.toObject());
    }
    return list;
}

QStringList textForms(const QJsonObject& object, QLatin1StringView key) {
    QStringList list;
    const std::optional<QJsonValue> value = present(object, key);
    if (!value)
        return list;
    if (!value->isArray())
        LenientJson::fail();
    // Each entry is rendered through textOf, so [1, "a", true] gives "1", "a", "true".
    for (const QJsonValue& entry : value->toArray())
        list.append(textOf(entry));
    return list;
}

void checkText(const QJsonObject& object, QLatin1StringView key) {
    (void)optionalText(object, key);
}

void checkNumber(const QJsonObject& object, QLatin1StringView key) {
    (void)optionalInteger(object, key);
}

// The fallback only matters for a missing key; a non-boolean value still fails.
void checkBool(const QJsonObject& object, QLatin1StringView key) {
    (void)flagOr(object, key, false);
}

void checkScalar(const QJsonObject& object, QLatin1StringView key) {
    (void)optionalTextForm(object, key);
}

} // namespace pelmora::billing_json
