/*
 * Pure helpers that word console values: the reading direction of a menu step, how long ago a
 * request came in Persian digits, and an observation window rounded to whole minutes. None keeps
 * state.
 */
#include "features/consoles/console_wording.h"

#include "core/util/digits.h"
#include "features/consoles/consoles_texts.h"

#include <QChar>

namespace pelmora::ConsoleWording {

namespace {

bool isRightToLeftScript(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

bool isAsciiLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

} // namespace

bool stepIsRightToLeft(const QString& step) {
    for (qsizetype i = 0; i < step.size(); ++i) {
        char32_t c = step.at(i).unicode();
        // A surrogate pair is one code point.
        if (QChar::isHighSurrogate(c) && i + 1 < step.size() && step.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(step.at(i), step.at(i + 1));
            ++i;
        }
        if (isRightToLeftScript(c))
            return true;
        if (isAsciiLetter(c))
            return false;
    }
    // An empty step, or one of digits and punctuation only, falls through to right to left.
    return true;
}

QString ageText(std::optional<qint64> seconds) {
    if (!seconds)
        return QString();
    if (*seconds < 1)
        return ConsolesTexts::justNow();
    // Integer division truncates: 60 to 119 seconds give 1 minute, 150 give 2.
    if (*seconds > 59)
        return ConsolesTexts::minutesAgo().arg(
            digits::toPersianDigits(QString::number(*seconds / 60)));
    return ConsolesTexts::secondsAgo().arg(digits::toPersianDigits(QString::number(*seconds)));
}

qint64 windowMinutes(qint64 windowSeconds) {
    // Half a minute rounds up, on either side of zero.
    const qint64 whole = windowSeconds / 60;
    const qint64 rest = windowSeconds % 60;
    if (rest >= 30)
        return whole + 1;
    if (rest <= -30)
        return whole - 1;
    return whole;
}

} // namespace pelmora::ConsoleWording
