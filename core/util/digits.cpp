/*
 * Converts between ASCII, Persian and Arabic-Indic digits, groups numbers and wraps text in
 * left-to-right isolates, working on one UTF-16 code unit at a time with the two anonymous helpers
 * classifying each unit. normalizeIranMobile builds on digitsOnly, and formatMobileForDisplay on
 * toPersianDigits and isolateLtr, so those two follow the same digit rules.
 */
#include "core/util/digits.h"

namespace pelmora::digits {

namespace {

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Value 0..9 of a Persian or Arabic-Indic digit, -1 for anything else.
int easternDigitValue(char16_t c) {
    // Each digit block is contiguous, so the offset from its zero is the value: U+06F5 gives 5.
    if (c >= persianZero && c <= persianZero + 9)
        return c - persianZero;
    if (c >= arabicIndicZero && c <= arabicIndicZero + 9)
        return c - arabicIndicZero;
    return -1;
}

} // namespace

QString toPersianDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (isAsciiDigit(c.unicode()))
            c = QChar(persianZero + (c.unicode() - u'0'));
    }
    return out;
}

QString toWesternDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const int value = easternDigitValue(c.unicode());
        if (value >= 0)
            c = QChar(u'0' + value);
    }
    return out;
}

QString digitsOnly(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isAsciiDigit(c.unicode())) {
            out += c;
        } else {
            const int value = easternDigitValue(c.unicode());
            if (value >= 0)
                out += QChar(u'0' + value);
        }
    }
    return out;
}

QString formatThousands(qint64 n) {
    // Negate in unsigned arithmetic: -n overflows for the minimum value,
    // while 0 - quint64(n) is its exact magnitude.
    const quint64 magnitude = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    const QString plain = QString::number(magnitude);
    const qsizetype length = plain.size();

    QString out;
    // Room for every digit, one separator per three digits and the sign: 7 digits reserve 7 + 2 +
    // 1.
    out.reserve(length + length / 3 + 1);
    if (n < 0)
        out += QChar(minusSign);
    for (qsizetype i = 0; i < length; ++i) {
        // A separator goes before each digit whose remaining count is a multiple of three: for
        // "1234567" (length 7) that is before i = 1 and i = 4, giving the groups 1, 234 and 567.
        if (i > 0 && (length - i) % 3 == 0)
            out += QChar(thousandsSeparator);
        out += plain.at(i);
    }
    return out;
}

QString isolateLtr(const QString& text) {
    if (text.isEmpty())
        return text;
    return QChar(leftToRightIsolate) + text + QChar(popDirectionalIsolate);
}

std::optional<QString> normalizeIranMobile(const QString& text) {
    QString d = digitsOnly(text);
    // International form: "00989121234567" loses "00" here, then its "98" becomes "0" below,
    // giving "09121234567"; a typed "+" was already dropped by digitsOnly.
    if (d.startsWith(QLatin1String("00")))
        d.remove(0, 2);
    if (d.startsWith(QLatin1String("98")))
        d.replace(0, 2, QLatin1String("0"));
    // Ten digits starting with 9 are a number typed without its leading zero, e.g. "9121234567".
    if (d.size() == 10 && d.startsWith(QLatin1Char('9')))
        d.prepend(QLatin1Char('0'));
    if (d.size() == 11 && d.startsWith(QLatin1String("09")))
        return d;
    return std::nullopt;
}

QString formatMobileForDisplay(const QString& mobile) {
    QString shown = mobile;
    if (mobile.size() == 11) {
        shown =
            mobile.left(4) + QLatin1Char(' ') + mobile.mid(4, 3) + QLatin1Char(' ') + mobile.mid(7);
    }
    return isolateLtr(toPersianDigits(shown));
}

} // namespace pelmora::digits
