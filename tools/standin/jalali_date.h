#pragma once

#include <QDate>
#include <QString>

namespace pelmora::standin {

/// A day of the Iranian (solar Hijri) calendar.
struct JalaliDay {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
};

/// The Iranian calendar's day of a Gregorian date (valid for the years the
/// service can meet: the arithmetic rule agrees with the astronomical one
/// from 1178 to 1633 of the Iranian calendar).
JalaliDay toJalali(const QDate& date);

/// Tehran's day at `msecsSinceEpoch` (UTC+03:30, the country's time since it
/// dropped daylight saving time).
QDate tehranDate(qint64 msecsSinceEpoch);
/// Tehran's day now.
QDate tehranToday();

/// "1404/05/12": the ready-made text of a day, as the service sends the
/// keys ending in `_jalali` (Latin digits, two-digit month and day; the
/// client writes them in Persian digits).
QString jalaliText(const QDate& date);
/// "1404/05/12 14:30": the day and the time of day in Tehran of a moment.
QString jalaliTimeText(qint64 msecsSinceEpoch);

} // namespace pelmora::standin
