#include "ui/kit/motion/kit_format.h"

#include "core/util/digits.h"
#include "core/util/money.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmora {
namespace {

/// `n` rounded half away from zero and kept inside the qint64 range; NaN
/// gives 0.
qint64 whole(double n) {
    if (std::isnan(n))
        return 0;
    // 2^63 as a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (n >= limit)
        return std::numeric_limits<qint64>::max();
    if (n <= -limit)
        return std::numeric_limits<qint64>::min();
    return std::llround(n);
}

} // namespace

QString KitFormat::persianDigits(const QString& text) {
    return digits::toPersianDigits(text);
}

QString KitFormat::thousands(double n) {
    return digits::formatThousands(whole(n));
}

double KitFormat::tomans(const QVariant& amount) {
    if (amount.metaType() == QMetaType::fromType<Money>())
        return static_cast<double>(amount.value<Money>().tomans());
    bool ok = false;
    const double rials = amount.toDouble(&ok);
    return ok ? static_cast<double>(Money(whole(rials)).tomans()) : 0.0;
}

QString KitFormat::tomanLabel(double tomans) {
    // Ten rials to the toman: the label of that many rials is exactly the
    // label of that many tomans.
    const qint64 n = whole(tomans);
    constexpr qint64 bound = std::numeric_limits<qint64>::max() / 10;
    return Money(std::clamp(n, -bound, bound) * 10).label();
}

} // namespace pelmora
