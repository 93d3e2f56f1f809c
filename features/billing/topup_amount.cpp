/*
 * Converts between a top-up field's toman text and Money in rials, at ten rials per toman.
 */
#include "features/billing/topup_amount.h"

#include "core/util/digits.h"

#include <limits>

namespace pelmora::topup_amount {

std::optional<Money> fromText(const QString& text) {
    bool ok = false;
    const qint64 tomans = digits::digitsOnly(text).toLongLong(&ok, 10);
    // The max/10 cap keeps tomans * 10 from overflowing. For example, 1,500 tomans becomes 15,000
    // rials.
    if (!ok || tomans <= 0 || tomans > std::numeric_limits<qint64>::max() / 10)
        return std::nullopt;
    return Money(tomans * 10);
}

QString presetText(Money preset) {
    if (preset.amountIrr() <= 0)
        return {};
    return QString::number(preset.tomans());
}

Money coveringShortfall(Money shortfall) {
    const qint64 rials = shortfall.amountIrr();
    if (rials <= 0)
        return Money();
    // 12,344 rials leaves a rest of 4, so 6 is added to reach 12,350.
    const qint64 rest = rials % 10;
    return Money(rest == 0 ? rials : rials + (10 - rest));
}

} // namespace pelmora::topup_amount
