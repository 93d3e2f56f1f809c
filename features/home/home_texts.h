/*
 * Holds the home screen's fixed strings as static functions. C++ calls them without an instance,
 * and QML reads the same functions as constant properties of a HomeTexts object made by
 * HomeTextsForeign::create. Each getter returns a QStringLiteral and none goes through tr(), so
 * the texts are the same whatever the locale. Placeholders are filled by the caller:
 * identityStrip, for example, fills stripAddressOrg with the address and the organisation.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the home screen, shown as they are. C++ reads the
/// static functions; QML reads the same texts as the properties of the
/// singleton `HomeTexts`. Texts with `%1` are filled with QString::arg.
class HomeTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString brandName READ brandName CONSTANT)
    Q_PROPERTY(QString brandLine READ brandLine CONSTANT)
    Q_PROPERTY(QString notifications READ notifications CONSTANT)
    Q_PROPERTY(QString notificationsUnread READ notificationsUnread CONSTANT)
    Q_PROPERTY(QString myAccount READ myAccount CONSTANT)
    Q_PROPERTY(QString shortcutFilters READ shortcutFilters CONSTANT)
    Q_PROPERTY(QString shortcutDevices READ shortcutDevices CONSTANT)
    Q_PROPERTY(QString shortcutLogs READ shortcutLogs CONSTANT)
    Q_PROPERTY(QString restEncryptedTitle READ restEncryptedTitle CONSTANT)
    Q_PROPERTY(QString restEncryptedText READ restEncryptedText CONSTANT)
    Q_PROPERTY(QString restFastTitle READ restFastTitle CONSTANT)
    Q_PROPERTY(QString restFastText READ restFastText CONSTANT)
    Q_PROPERTY(QString restNoAdsTitle READ restNoAdsTitle CONSTANT)
    Q_PROPERTY(QString restNoAdsText READ restNoAdsText CONSTANT)
    Q_PROPERTY(QString statsUptime READ statsUptime CONSTANT)
    Q_PROPERTY(QString statsAnswered READ statsAnswered CONSTANT)
    Q_PROPERTY(QString stripIdle READ stripIdle CONSTANT)
    Q_PROPERTY(QString stripProving READ stripProving CONSTANT)
    Q_PROPERTY(QString stripRegistered READ stripRegistered CONSTANT)
    Q_PROPERTY(QString stripRefused READ stripRefused CONSTANT)
    Q_PROPERTY(QString stripReading READ stripReading CONSTANT)
    Q_PROPERTY(QString stripNoAddress READ stripNoAddress CONSTANT)
    Q_PROPERTY(QString stripAddressOrg READ stripAddressOrg CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString checklistTitle READ checklistTitle CONSTANT)
    Q_PROPERTY(QString stepIdentityTitle READ stepIdentityTitle CONSTANT)
    Q_PROPERTY(QString stepIdentityDone READ stepIdentityDone CONSTANT)
    Q_PROPERTY(QString stepIdentityPending READ stepIdentityPending CONSTANT)
    Q_PROPERTY(QString stepServedTitle READ stepServedTitle CONSTANT)
    Q_PROPERTY(QString stepServedDone READ stepServedDone CONSTANT)
    Q_PROPERTY(QString stepServedPending READ stepServedPending CONSTANT)
    Q_PROPERTY(QString stepServicesTitle READ stepServicesTitle CONSTANT)
    Q_PROPERTY(QString stepServicesText READ stepServicesText CONSTANT)
public:
    using QObject::QObject;

    /// The wordmark's first line.
    static QString brandName() { return QStringLiteral("پلمورا"); }
    /// The wordmark's second line.
    static QString brandLine() { return QStringLiteral("DNS خصوصی"); }
    /// The bell's label without unread notifications.
    static QString notifications() { return QStringLiteral("اعلان‌ها"); }
    /// The bell's label with %1 unread notifications (ASCII digits, for screen readers).
    static QString notificationsUnread() {
        // The caller fills %1 with arg. Unlike the strip's addresses, which are converted with
        // digits::toPersianDigits, the count placed here is inserted as the caller formats it.
        return QStringLiteral("اعلان‌ها، %1 مورد خوانده‌نشده");
    }
    /// The account disc's label.
    static QString myAccount() { return QStringLiteral("حساب من"); }
    // The three shortcut labels are read by QML through the shortcut properties.
    static QString shortcutFilters() { return QStringLiteral("فیلترها"); }
    static QString shortcutDevices() { return QStringLiteral("دستگاه‌ها"); }
    static QString shortcutLogs() { return QStringLiteral("گزارش"); }
    // The rest texts come in title and text pairs, one pair for each of the three points:
    // encrypted, fast and no ads.
    static QString restEncryptedTitle() { return QStringLiteral("رمزنگاری‌شده"); }
    static QString restEncryptedText() {
        // Non-ASCII literals like this one depend on the compiler reading the source as UTF-8.
        return QStringLiteral(
            "درخواست‌ها از دید شبکه پنهان می‌ماند");
    }
    static QString restFastTitle() { return QStringLiteral("سریع"); }
    static QString restFastText() {
        return QStringLiteral("پاسخ از نزدیک‌ترین سرور");
    }
    static QString restNoAdsTitle() { return QStringLiteral("بدون تبلیغ"); }
    static QString restNoAdsText() {
        return QStringLiteral("دامنه‌های تبلیغاتی پاسخ نمی‌گیرند");
    }
    // Labels of the two statistics; the values themselves are supplied elsewhere.
    static QString statsUptime() { return QStringLiteral("مدت اتصال"); }
    static QString statsAnswered() {
        return QStringLiteral("درخواست پاسخ‌داده‌شده");
    }
    /// The identity strip's title per registrar phase.
    static QString stripIdle() { return QStringLiteral("شبکهٔ فعلی"); }
    // stripIdle, stripProving, stripRegistered and stripRefused map one-to-one onto RegistrarPhase
    // in titleFor in identity_strip.cpp, and stripIdle is also its fallback for an out-of-range
    // phase.
    static QString stripProving() { return QStringLiteral("در حال ثبت این شبکه"); }
    static QString stripRegistered() { return QStringLiteral("این شبکه ثبت شده است"); }
    static QString stripRefused() { return QStringLiteral("این شبکه ثبت نشد"); }
    /// No status yet.
    static QString stripReading() { return QStringLiteral("در حال خواندن وضعیت شبکه…"); }
    /// A status without any address.
    static QString stripNoAddress() { return QStringLiteral("نشانی این شبکه هنوز مشخص نیست."); }
    /// An address (%1) and its organisation (%2).
    static QString stripAddressOrg() { return QStringLiteral("%1 — %2"); }
    // The same text the offersRetry documentation names for the strip's retry action.
    static QString retry() { return QStringLiteral("تلاش دوباره"); }
    /// The set-up checklist's header.
    static QString checklistTitle() { return QStringLiteral("تا رسیدن به سرویس"); }
    // checklistSteps always uses this title for the identity step; it picks the done or pending
    // text below by Activation::hasIdentity.
    static QString stepIdentityTitle() {
        return QStringLiteral("شناخته‌شدن دستگاه");
    }
    static QString stepIdentityDone() { return QStringLiteral("انجام شد."); }
    static QString stepIdentityPending() {
        // Shown while hasIdentity is false; it is replaced by stepIdentityDone once the service
        // reports an identity.
        return QStringLiteral("یک بار اتصال را روشن کنید تا این دستگاه نشانی خودش را بگیرد.");
    }
    // checklistSteps uses this title for the second step; stepServedDone or stepServedPending
    // follows by Activation::everServed.
    static QString stepServedTitle() { return QStringLiteral("اولین پاسخ"); }
    static QString stepServedDone() { return QStringLiteral("ریزالور برای شما جواب داده است."); }
    // The pending text of the first-answer step, shown while everServed is false.
    static QString stepServedPending() {
        return QStringLiteral(
            "وقتی اتصال روشن باشد و صفحه‌ای باز کنید، همین‌جا تیک می‌خورد.");
    }
    // These two texts appear only for paid accounts. The services step has no done variant because
    // checklistSteps never marks it done.
    static QString stepServicesTitle() { return QStringLiteral("تنظیم سرویس‌ها"); }
    static QString stepServicesText() {
        return QStringLiteral(
            "چیزی که بابتش پول داده‌اید: انتخاب این‌که چه سرویسی روشن باشد و از کجا بیرون برود.");
    }
};

} // namespace pelmora
