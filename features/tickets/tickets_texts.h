/*
 * Holds the fixed Persian strings of the support ticket screens, each built by a static function
 * from a QStringLiteral, so every call returns the same text. Each Q_PROPERTY is CONSTANT and uses
 * one of those same functions as its READ accessor, so QML and C++ always get identical text and
 * QML never waits for a change signal. The functions below the property block (sender names,
 * numbered titles, relative times, statuses and departments) have no property and are reachable
 * from C++ alone. Placeholders are left as %1 here; nothing in this class fills them.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of support tickets: the list, the compose sheet and
/// the thread. C++ reads the static functions; QML reads the screen texts as
/// the properties of the singleton `TicketsTexts`. Texts with `%1` are
/// filled with QString::arg.
class TicketsTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString listTitle READ listTitle CONSTANT)
    Q_PROPERTY(QString newTicket READ newTicket CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT)
    Q_PROPERTY(QString write READ write CONSTANT)
    Q_PROPERTY(QString needsPlanTitle READ needsPlanTitle CONSTANT)
    Q_PROPERTY(QString needsPlanMessage READ needsPlanMessage CONSTANT)
    Q_PROPERTY(QString openThreadsNote READ openThreadsNote CONSTANT)
    Q_PROPERTY(QString seePlans READ seePlans CONSTANT)
    Q_PROPERTY(QString subject READ subject CONSTANT)
    Q_PROPERTY(QString department READ department CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString descriptionHint READ descriptionHint CONSTANT)
    Q_PROPERTY(QString send READ send CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)
    Q_PROPERTY(QString closeMessage READ closeMessage CONSTANT)
    Q_PROPERTY(QString closeCancel READ closeCancel CONSTANT)
    Q_PROPERTY(QString closeConfirm READ closeConfirm CONSTANT)
    Q_PROPERTY(QString closedNotice READ closedNotice CONSTANT)
    Q_PROPERTY(QString replyHint READ replyHint CONSTANT)
    Q_PROPERTY(QString sendReply READ sendReply CONSTANT)
public:
    // Returns the same literal as support(), but the two are separate functions, so changing the
    // list heading does not change the name shown for support messages, and the reverse.
    static QString listTitle() { return QStringLiteral("پشتیبانی"); }
    static QString newTicket() { return QStringLiteral("تیکت تازه"); }
    static QString emptyTitle() { return QStringLiteral("تیکتی ندارید"); }
    // Wrapped over two lines only for width; it is a single literal, and QML reads it unchanged
    // through the emptyMessage property.
    static QString emptyMessage() {
        return QStringLiteral(
            "اگر جایی گیر کردید یا چیزی درست کار نمی‌کند، بنویسید.");
    }
    static QString write() { return QStringLiteral("نوشتن تیکت"); }
    static QString needsPlanTitle() { return QStringLiteral("ثبت تیکت با اشتراک فعال"); }
    static QString needsPlanMessage() {
        return QStringLiteral(
            "ثبت تیکت پشتیبانی بخشی از اشتراک‌های پلمورا است.");
    }
    static QString openThreadsNote() {
        return QStringLiteral(
            "گفت‌وگو‌های بازِ فعلی شما همچنان باز است و پاسخ داده می‌شود.");
    }
    static QString seePlans() { return QStringLiteral("مشاهدهٔ پلن‌ها"); }
    static QString subject() { return QStringLiteral("موضوع"); }
    static QString department() { return QStringLiteral("بخش"); }
    static QString description() { return QStringLiteral("شرح ماجرا"); }
    static QString descriptionHint() {
        return QStringLiteral(
            "هرچه بیشتر توضیح دهید، سریع‌تر جواب می‌گیرید.");
    }
    static QString send() { return QStringLiteral("ارسال"); }
    static QString close() { return QStringLiteral("بستن"); }
    static QString closeTitle() { return QStringLiteral("بستن تیکت"); }
    static QString closeMessage() {
        return QStringLiteral(
            "بعد از بستن دیگر نمی‌توانید به این تیکت پاسخ بدهید. اگر بعداً باز هم سؤالی داشتید، تیکت تازه‌ای بزنید.");
    }
    static QString closeCancel() { return QStringLiteral("انصراف"); }
    static QString closeConfirm() { return QStringLiteral("ببند"); }
    static QString closedNotice() { return QStringLiteral("این تیکت بسته شده است."); }
    // Ends in the single ellipsis character rather than three dots, so the hint renders as one
    // glyph.
    static QString replyHint() { return QStringLiteral("پاسخ شما…"); }
    static QString sendReply() { return QStringLiteral("فرستادن پاسخ"); }

    /// The sender of the user's own message without a name.
    static QString you() { return QStringLiteral("شما"); }
    /// The sender of a support message without a name.
    static QString support() { return QStringLiteral("پشتیبانی"); }
    /// A thread's title; %1 is the ticket's number in Persian digits.
    static QString threadTitle() { return QStringLiteral("تیکت #%1"); }
    /// A ticket's number on its card; %1 in Persian digits.
    static QString number() { return QStringLiteral("#%1"); }
    // Each of these three carries exactly one %1 and has no property, so QML cannot reach them;
    // the C++ caller chooses one and fills %1 with QString::arg.
    static QString minutesAgo() { return QStringLiteral("%1 دقیقه پیش"); }
    static QString hoursAgo() { return QStringLiteral("%1 ساعت پیش"); }
    static QString daysAgo() { return QStringLiteral("%1 روز پیش"); }
    // The four status labels and the four department labels below are plain words without
    // placeholders and are returned only to C++; nothing in this class maps them to a ticket's
    // status or department values.
    static QString statusOpen() { return QStringLiteral("باز"); }
    static QString statusAnswered() { return QStringLiteral("پاسخ داده شد"); }
    static QString statusPending() { return QStringLiteral("در انتظار شما"); }
    static QString statusClosed() { return QStringLiteral("بسته"); }
    static QString departmentGeneral() { return QStringLiteral("عمومی"); }
    static QString departmentTechnical() { return QStringLiteral("فنی"); }
    static QString departmentBilling() { return QStringLiteral("مالی و اشتراک"); }
    static QString departmentReport() { return QStringLiteral("گزارش مشکل"); }
};

} // namespace pelmora
