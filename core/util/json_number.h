#pragma once

#include <QJsonValue>

namespace pelmora {

/// How a JSON number with a fraction becomes a whole number.
enum class Fraction {
    round,    ///< to the nearest, halves away from zero
    truncate, ///< towards zero
};

/// The whole number a JSON number stands for. A JSON integer is taken
/// exactly (it keeps all 64 bits; reading it as a double would lose
/// precision above 2^53); any other number is rounded or truncated as asked
/// and clamped to the qint64 range; NaN gives 0. `number` must be a number.
qint64 wholeNumber(const QJsonValue& number, Fraction fraction);

} // namespace pelmora
