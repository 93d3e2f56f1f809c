#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the history of DNS questions, shown as they are.
/// C++ reads the static functions; QML reads the screen's fixed texts as the
/// properties of the singleton `LogsTexts`. Texts with `%1` are filled with
/// QString::arg (LogsFormat does that for the screen).
class LogsTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString privacyNote READ privacyNote CONSTANT)
    Q_PROPERTY(QString switchTitle READ switchTitle CONSTANT)
    Q_PROPERTY(QString retentionOff READ retentionOff CONSTANT)
    Q_PROPERTY(QString latestSection READ latestSection CONSTANT)
    Q_PROPERTY(QString clear READ clear CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT)
    Q_PROPERTY(QString clearTitle READ clearTitle CONSTANT)
    Q_PROPERTY(QString clearNo READ clearNo CONSTANT)
    Q_PROPERTY(QString clearYes READ clearYes CONSTANT)
    Q_PROPERTY(QString cleared READ cleared CONSTANT)
public:
    using QObject::QObject;

    /// The screen's title.
    static QString title() { return QStringLiteral("تاریخچهٔ درخواست‌ها"); }
    /// The privacy note above the switch.
    static QString privacyNote() {
        return QStringLiteral(
            "تا وقتی این را روشن نکنید هیچ تاریخچه‌ای از درخواست‌های شما نگه نمی‌داریم. اگر روشنش کنید، فهرست دامنه‌هایی که همهٔ دستگاه‌های این حساب می‌پرسند ذخیره می‌شود — و هر وقت بخواهید می‌توانید پاکش کنید.");
    }
    /// The switch that turns recording on and off.
    static QString switchTitle() { return QStringLiteral("نگه‌داشتن تاریخچه"); }
    /// The switch's subtitle when nothing is kept.
    static QString retentionOff() {
        return QStringLiteral("خاموش است و چیزی ذخیره نمی‌شود");
    }
    /// The section above the entries.
    static QString latestSection() { return QStringLiteral("آخرین درخواست‌ها"); }
    /// The section's button that starts clearing.
    static QString clear() { return QStringLiteral("پاک‌کردن"); }
    static QString emptyTitle() { return QStringLiteral("هنوز چیزی ثبت نشده"); }
    static QString emptyMessage() {
        return QStringLiteral(
            "از اینجا به بعد هر درخواستی که از این حساب برود اینجا می‌آید.");
    }
    /// The clearing question's title.
    static QString clearTitle() { return QStringLiteral("پاک‌کردن تاریخچه"); }
    static QString clearNo() { return QStringLiteral("انصراف"); }
    static QString clearYes() { return QStringLiteral("پاک کن"); }
    /// Said once the history is cleared.
    static QString cleared() { return QStringLiteral("تاریخچه پاک شد."); }

    /// The switch's subtitle; `%1` is the days kept, in Persian digits.
    static QString retentionDays() {
        return QStringLiteral("%1 روز نگه داشته می‌شود");
    }
    /// Why recording cannot be switched on; `%1` is the plan's name.
    static QString lockedIn() {
        return QStringLiteral(
            "تاریخچهٔ درخواست‌ها در پلن %1 شما نیست.");
    }
    /// The plan's name in the lock reason when the service gave none.
    static QString currentPlan() { return QStringLiteral("فعلی"); }
    /// The section's subtitle; `%1` is the number stored, in Persian digits.
    static QString storedCount() { return QStringLiteral("%1 مورد ذخیره شده"); }
    /// The clearing question; `%1` is the number stored, in Persian digits.
    static QString clearQuestion() {
        return QStringLiteral(
            "همهٔ %1 مورد ذخیره‌شده حذف می‌شود و برگشتنی نیست.");
    }
    /// The outcome of an entry: refused by a filter.
    static QString outcomeBlocked() { return QStringLiteral("بسته شد"); }
    /// Carried through the service's route.
    static QString outcomeProxied() { return QStringLiteral("از مسیر پلمورا"); }
    /// Answered from the cache.
    static QString outcomeCached() { return QStringLiteral("از حافظه"); }
    /// Resolved directly.
    static QString outcomeDirect() { return QStringLiteral("مستقیم"); }
    /// An entry's second line: `%1` the outcome, `%2` the clock.
    static QString entryDetail() { return QStringLiteral("%1 · %2"); }
    /// An entry's response time; `%1` is the milliseconds, in Persian digits.
    static QString responseTime() { return QStringLiteral("%1ms"); }
};

} // namespace pelmora
