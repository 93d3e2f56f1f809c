/*
 * Checks a new password for its length and for containing at least one letter and one digit.
 * Characters are counted as code points from toUcs4, so a character outside the Basic Multilingual
 * Plane counts once.
 */
#include "features/account/password_rule.h"

#include "features/account/account_texts.h"

#include <algorithm>

namespace pelmora {

namespace {
constexpr int kShortest = 8;

bool isDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'\u06F0' && c <= U'\u06F9') ||
           (c >= U'\u0660' && c <= U'\u0669');
}

bool isLetter(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'))
        return true;
    // Within the range, QChar::isLetter excludes the digits and marks that lie between the
    // letters.
    return c >= U'\u0622' && c <= U'\u06CC' && QChar::isLetter(c);
}
} // namespace

std::optional<QString> passwordProblem(const QString& password) {
    const QList<uint> characters = password.toUcs4();
    // Length is checked first, so "abc1" gets the too-short text even though it has both a letter
    // and a digit.
    if (characters.size() < kShortest)
        return AccountTexts::passwordTooShort();
    const bool hasLetter = std::any_of(characters.begin(), characters.end(),
                                       [](uint c) { return isLetter(char32_t(c)); });
    const bool hasDigit = std::any_of(characters.begin(), characters.end(),
                                      [](uint c) { return isDigit(char32_t(c)); });
    // "password" has eight letters but no digit, so it gets the letter-and-digit text.
    if (!hasLetter || !hasDigit)
        return AccountTexts::passwordNeedsLetterAndDigit();
    return std::nullopt;
}

} // namespace pelmora
