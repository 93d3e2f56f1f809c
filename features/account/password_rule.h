#pragma once

#include <QString>
#include <optional>

namespace pelmora {

/// What is wrong with a new password, worded for the user; none when it
/// passes. Applied to new passwords only, never to the one typed to sign in.
///
/// A password needs at least 8 characters (code points), at least one
/// letter (A–Z, a–z, or a Persian or Arabic letter from U+0622 to U+06CC)
/// and at least one digit (ASCII, Persian or Arabic-Indic). The
/// Arabic-Indic digits lie inside that letter range but are digits, never
/// letters; nor are the marks and signs of the range.
std::optional<QString> passwordProblem(const QString& password);

} // namespace pelmora
