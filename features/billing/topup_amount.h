#pragma once

#include "core/util/money.h"

#include <QString>
#include <optional>

/// The amount of a top-up as the user types it and as the program presets
/// it. Pure functions.
namespace pelmora::topup_amount {

/// The amount the field's text asks for: its digits (Persian and
/// Arabic-Indic digits count; separators and everything else are dropped)
/// read as whole tomans, in rials. None for nothing, zero, or a number too
/// large to hold. No minimum, maximum or step is enforced: the service
/// judges the amount.
std::optional<Money> fromText(const QString& text);

/// The field's first text for `preset`: whole tomans (rials / 10, rounded
/// half away from zero) in Latin digits; empty when the preset is not
/// above 0.
QString presetText(Money preset);

/// What a top-up must bring to cover `shortfall`: rounded up to whole
/// tomans, since a top-up is asked in tomans (a shortfall of 12,344 rials
/// tops up 12,350).
Money coveringShortfall(Money shortfall);

} // namespace pelmora::topup_amount
