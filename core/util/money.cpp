#include "core/util/money.h"

#include "core/util/digits.h"

#include <QJsonValue>
#include <QVariant>
#include <cmath>
#include <limits>

namespace pelmora {

namespace {

qint64 roundToInteger(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable as a double; every double below it and
    // at or above -2^63 rounds into the qint64 range.
    constexpr double twoToThe63 = 9223372036854775808.0;
    if (value >= twoToThe63)
        return std::numeric_limits<qint64>::max();
    if (value < -twoToThe63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::llround(value));
}

} // namespace

Money Money::parse(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined())
        return Money();

    if (value.isDouble()) {
        // A JSON integer is stored as qint64 and comes back as a LongLong
        // variant; reading it through toDouble() would lose precision above
        // 2^53.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return Money(number.toLongLong());
        return Money(roundToInteger(value.toDouble()));
    }

    // Booleans, arrays and objects are read through their text as well, but
    // no text of theirs ("true", "[1]", ...) is a decimal integer: only a
    // string can give an amount here.
    if (!value.isString())
        return Money();
    bool ok = false;
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
    return Money(ok ? parsed : 0);
}

QString Money::grouped() const {
    return digits::toPersianDigits(digits::formatThousands(tomans()));
}

QString Money::label() const {
    return grouped() + QStringLiteral(" تومان");
}

QString Money::signedText() const {
    if (m_amountIrr < 1)
        return grouped();
    return QLatin1Char('+') + grouped();
}

QString Money::toString() const {
    return QString::number(m_amountIrr) + QLatin1String(" IRR");
}

} // namespace pelmora
