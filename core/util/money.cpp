#include "core/util/money.h"

#include "core/util/digits.h"
#include "core/util/json_number.h"

#include <QJsonValue>

namespace pelmora {

Money Money::parse(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined())
        return Money();

    if (value.isDouble())
        return Money(wholeNumber(value, Fraction::round));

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
