/*
 * Turns a JSON number into a qint64: a value whose QVariant is a LongLong comes out exact, a
 * double is rounded or truncated and then clamped, and NaN becomes 0.
 */
#include "core/util/json_number.h"

#include <QVariant>
#include <cmath>
#include <limits>

namespace pelmora {

qint64 wholeNumber(const QJsonValue& number, Fraction fraction) {
    const QVariant exact = number.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    const double real = number.toDouble();
    if (std::isnan(real))
        return 0;
    const double whole = fraction == Fraction::round ? std::round(real) : std::trunc(real);
    // 2^63 is exactly representable as a double.
    constexpr double twoToThe63 = 9223372036854775808.0;
    // Anything at or above 2^63 would overflow the cast, so 1e19 clamps to the maximum.
    if (whole >= twoToThe63)
        return std::numeric_limits<qint64>::max();
    if (whole < -twoToThe63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

} // namespace pelmora
