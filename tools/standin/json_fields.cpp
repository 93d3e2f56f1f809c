/*
 * Checks one key of a JSON object against its declared type and range, and describes the result in
 * two ways. problem() yields a short error type, and error() turns that type into a 422 entry with
 * a matching message. rule() gives a one-sentence statement of what the value must be. textOrNull
 * and isoTime format values the way the service sends them.
 */
#include "tools/standin/json_fields.h"

#include <QDateTime>
#include <QRegularExpression>

namespace pelmora::standin {

QString JsonField::problem(const QJsonObject& object) const {
    const QJsonValue value = object.value(key);
    // Only an absent key counts as missing; an explicit null is checked against the type and fails
    // it, for example with string_type.
    if (value.isUndefined())
        return required ? QStringLiteral("missing") : QString();
    switch (type) {
    case Type::Text:
    case Type::NonEmptyText:
    case Type::Pattern:
        if (!value.isString())
            return QStringLiteral("string_type");
        // The length is measured after trimming, so "  " fails a field whose minimum is 1.
        if (type == Type::NonEmptyText && value.toString().trimmed().size() < min)
            return QStringLiteral("string_too_short");
        // The pattern is compiled again on every call and anchored at both ends, so it must match
        // the whole text.
        if (type == Type::Pattern &&
            !QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                 .match(value.toString())
                 .hasMatch())
            return QStringLiteral("string_pattern_mismatch");
        return {};
    case Type::Integer:
        // A JSON number whose value is not a whole number, such as 2.5, fails as int_type; 3.0
        // passes as 3.
        if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
            return QStringLiteral("int_type");
        if (value.toInteger() < min)
            return QStringLiteral("greater_than_equal");
        if (value.toInteger() > max)
            return QStringLiteral("less_than_equal");
        return {};
    case Type::Boolean:
        // Only a JSON true or false passes; the string "true" does not.
        return value.isBool() ? QString() : QStringLiteral("bool_type");
    }
    return {};
}

QJsonObject JsonField::error(const QString& where, const QString& problem) const {
    // The last branch serves less_than_equal and also any problem text not named above.
    const QString message =
        problem == QLatin1String("missing")       ? QStringLiteral("field required")
        : problem == QLatin1String("string_type") ? QStringLiteral("str type expected")
        : problem == QLatin1String("string_too_short")
            ? (min == 1 ? QStringLiteral("ensure this value has at least 1 character")
                        : QStringLiteral("ensure this value has at least %1 characters").arg(min))
        : problem == QLatin1String("string_pattern_mismatch")
            ? QStringLiteral("string does not match regex \"%1\"").arg(pattern)
        : problem == QLatin1String("int_type") ? QStringLiteral("value is not a valid integer")
        : problem == QLatin1String("bool_type")
            ? QStringLiteral("value could not be parsed to a boolean")
        : problem == QLatin1String("greater_than_equal")
            ? QStringLiteral("ensure this value is greater than or equal to %1").arg(min)
            : QStringLiteral("ensure this value is less than or equal to %1").arg(max);
    return {
        {QStringLiteral("loc"), QJsonArray{where, key}},
        {QStringLiteral("msg"), message},
        {QStringLiteral("type"), problem},
    };
}

QString JsonField::rule() const {
    constexpr qint64 kNoMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kNoMax = std::numeric_limits<qint64>::max();
    const QString what =
        type == Type::Text                       ? QStringLiteral("a text")
        : type == Type::NonEmptyText && min <= 1 ? QStringLiteral("a non-empty text")
        : type == Type::NonEmptyText ? QStringLiteral("a text of at least %1 characters").arg(min)
        : type == Type::Pattern      ? QStringLiteral("a text matching %1").arg(pattern)
        : type == Type::Boolean      ? QStringLiteral("true or false")
        : min != kNoMin && max != kNoMax
            ? QStringLiteral("a whole number from %1 to %2").arg(min).arg(max)
        : min != kNoMin ? QStringLiteral("a whole number of at least %1").arg(min)
                        : QStringLiteral("a whole number");
    return QStringLiteral("\"%1\" must be %2").arg(key, what);
}

QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue isoTime(qint64 msecsSinceEpoch) {
    // Zero stands for "no time", so the epoch instant itself is always sent as null.
    if (msecsSinceEpoch == 0)
        return QJsonValue(QJsonValue::Null);
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs);
}

} // namespace pelmora::standin
