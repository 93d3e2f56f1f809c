#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace pelmora::ConsoleWording {

/// Whether a menu step reads right to left: the first code point that is
/// Hebrew or Arabic script (U+0590–U+08FF, U+FB1D–U+FDFF, U+FE70–U+FEFF)
/// makes it so, the first ASCII letter makes it left to right, everything
/// else is skipped; a step with neither reads right to left.
bool stepIsRightToLeft(const QString& step);

/// How long ago a request came: "" for none, "همین الان" below a second,
/// whole minutes past 59 seconds, else seconds; Persian digits.
QString ageText(std::optional<qint64> seconds);

/// The observation window in whole minutes, rounded to the nearest.
qint64 windowMinutes(qint64 windowSeconds);

} // namespace pelmora::ConsoleWording
