#pragma once

#include <QString>
#include <optional>

/// Digits, grouping and bidirectional isolation of everything numeric the
/// user sees. Every function is pure: no state, safe from any thread.
namespace pelmora::digits {

/// First of the ten Persian digits U+06F0..U+06F9, used for every digit shown.
inline constexpr char16_t persianZero = u'\u06F0';
/// First of the ten Arabic-Indic digits U+0660..U+0669, accepted on input.
inline constexpr char16_t arabicIndicZero = u'\u0660';
/// Arabic thousands separator "٬", placed between groups of three digits.
inline constexpr char16_t thousandsSeparator = u'\u066C';
/// Minus sign "−" written before a negative number.
inline constexpr char16_t minusSign = u'\u2212';
/// Left-to-right isolate: opens a left-to-right run inside Persian text.
inline constexpr char16_t leftToRightIsolate = u'\u2066';
/// Pop directional isolate: closes the run opened by leftToRightIsolate.
inline constexpr char16_t popDirectionalIsolate = u'\u2069';

/// `text` with every ASCII digit replaced by the Persian digit of the same
/// value; every other character is kept.
QString toPersianDigits(const QString& text);

/// `text` with every Persian and Arabic-Indic digit replaced by the ASCII
/// digit of the same value; every other character is kept.
QString toWesternDigits(const QString& text);

/// The ASCII digits of `text` (Persian and Arabic-Indic digits converted
/// first), in order; everything else, other scripts' digits included, is
/// dropped.
QString digitsOnly(const QString& text);

/// The absolute value of `n` in ASCII digits, grouped by three from the right
/// with thousandsSeparator, preceded by minusSign when `n` is negative.
/// Defined for the whole range, the minimum included.
QString formatThousands(qint64 n);

/// `text` wrapped in leftToRightIsolate ... popDirectionalIsolate so that it
/// reads left to right inside right-to-left text; the empty text stays empty.
QString isolateLtr(const QString& text);

/// The Iranian national 11-digit form ("09" followed by nine digits) of a
/// mobile number as the user typed it: any digits (ASCII, Persian,
/// Arabic-Indic) with any separators, with or without the country code
/// written as "+98", "98" or "0098", with or without the leading zero.
/// None when the digits do not make such a number.
std::optional<QString> normalizeIranMobile(const QString& text);

/// A normalised mobile number for display: grouped 4-3-4 when it has exactly
/// 11 characters (otherwise ungrouped), in Persian digits, isolated left to
/// right.
QString formatMobileForDisplay(const QString& mobile);

} // namespace pelmora::digits
