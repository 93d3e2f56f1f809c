/*
 * Converts Gregorian dates to the arithmetic Iranian calendar and renders days and moments as
 * Tehran sees them, through a fixed UTC+03:30 zone with no daylight saving. The two text helpers
 * build on toJalali and on that Tehran conversion.
 */
#include "tools/standin/jalali_date.h"

#include <QDateTime>
#include <QTimeZone>

namespace pelmora::standin {

namespace {

// 3 h 30 min, which is 12600 seconds east of UTC.
constexpr int kTehranOffsetSeconds = 3 * 3600 + 30 * 60;

QDateTime inTehran(qint64 msecsSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, QTimeZone(kTehranOffsetSeconds));
}

} // namespace

JalaliDay toJalali(const QDate& date) {
    // Days counted from a fixed origin, then split into the 33-year cycles
    // of the arithmetic calendar, its 4-year groups and the year's months
    // (six of 31 days, five of 30, the last of 29 or 30).
    static constexpr int kDaysBeforeMonth[] = {0,   31,  59,  90,  120, 151,
                                               181, 212, 243, 273, 304, 334};
    const qint64 gy = date.year();
    const qint64 gm = date.month();
    const qint64 gy2 = gm > 2 ? gy + 1 : gy;
    qint64 days = 355666 + 365 * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 +
                  date.day() + kDaysBeforeMonth[gm - 1];
    // Worked example for 2025-03-21: the count above is 1095363. Ninety whole cycles give year
    // 1375 with 10593 days left, and seven 1461-day groups give 1403 with 366 left. That is past
    // the group's first year, so the result is year 1404, day 0, which is 1404/01/01.
    qint64 year = -1595 + 33 * (days / 12053);
    days %= 12053;
    year += 4 * (days / 1461);
    days %= 1461;
    // Only a group's first year has 366 days (0 to 365); the later years are counted from day 366
    // onward in steps of 365 days.
    if (days > 365) {
        year += (days - 1) / 365;
        days = (days - 1) % 365;
    }
    // The first 186 days are six 31-day months; the rest are counted in 30-day months starting at
    // month 7.
    if (days < 186)
        return {int(year), int(1 + days / 31), int(1 + days % 31)};
    return {int(year), int(7 + (days - 186) / 30), int(1 + (days - 186) % 30)};
}

QDate tehranDate(qint64 msecsSinceEpoch) {
    return inTehran(msecsSinceEpoch).date();
}

QDate tehranToday() {
    return tehranDate(QDateTime::currentMSecsSinceEpoch());
}

QString jalaliText(const QDate& date) {
    const JalaliDay day = toJalali(date);
    return QStringLiteral("%1/%2/%3")
        .arg(day.year)
        .arg(day.month, 2, 10, QLatin1Char('0'))
        .arg(day.day, 2, 10, QLatin1Char('0'));
}

QString jalaliTimeText(qint64 msecsSinceEpoch) {
    const QDateTime moment = inTehran(msecsSinceEpoch);
    return jalaliText(moment.date()) + QLatin1Char(' ') +
           moment.time().toString(QStringLiteral("HH:mm"));
}

} // namespace pelmora::standin
