/*
 * The consoles screen's fixed Persian texts, each a static function returning a QStringLiteral,
 * built at compile time with no translation lookup. Each Q_PROPERTY is CONSTANT and reads the
 * static function of the same name, so QML binds to it once. Texts without a property serve C++
 * only, mostly those that take a device name, a count or an age. Texts with %1 are filled by the
 * caller with QString::arg. copyTooltip and copied are the only properties carrying %1, so their
 * readers fill them.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the consoles and TV screen. C++ reads the static
/// functions; QML reads the texts without placeholders as the properties of
/// the singleton `ConsolesTexts`. Texts with `%1` are filled with
/// QString::arg (in C++, where the page values word them).
class ConsolesTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString explainer READ explainer CONSTANT)
    Q_PROPERTY(QString registeredTitle READ registeredTitle CONSTANT)
    Q_PROPERTY(QString registeredText READ registeredText CONSTANT)
    Q_PROPERTY(QString unregisteredTitle READ unregisteredTitle CONSTANT)
    Q_PROPERTY(QString unregisteredText READ unregisteredText CONSTANT)
    Q_PROPERTY(QString goRegister READ goRegister CONSTANT)
    Q_PROPERTY(QString addressesTitle READ addressesTitle CONSTANT)
    Q_PROPERTY(QString primaryLabel READ primaryLabel CONSTANT)
    Q_PROPERTY(QString secondaryLabel READ secondaryLabel CONSTANT)
    /// "کپی %1": fill with the row's label.
    Q_PROPERTY(QString copyTooltip READ copyTooltip CONSTANT)
    /// "%1 کپی شد.": fill with the row's label.
    Q_PROPERTY(QString copied READ copied CONSTANT)
    Q_PROPERTY(QString deviceSection READ deviceSection CONSTANT)
    Q_PROPERTY(QString checkSection READ checkSection CONSTANT)
    Q_PROPERTY(QString notesSection READ notesSection CONSTANT)
    Q_PROPERTY(QString checkUnreached READ checkUnreached CONSTANT)
    Q_PROPERTY(QString registeredAddress READ registeredAddress CONSTANT)
    Q_PROPERTY(QString currentAddress READ currentAddress CONSTANT)
    Q_PROPERTY(QString checkAgain READ checkAgain CONSTANT)
    Q_PROPERTY(QString checkStale READ checkStale CONSTANT)
public:
    static QString title() { return QStringLiteral("کنسول و تلویزیون"); }
    static QString explainer() {
        // Adjacent literals are joined before QStringLiteral sees them, and each piece ends in its
        // own space, so the explainer reads as one paragraph.
        return QStringLiteral(
            "کنسول و تلویزیون نه این برنامه را اجرا می‌کنند و نه نشانی اختصاصی را می‌پذیرند؛ "
            "فقط یک آدرس سادهٔ DNS می‌گیرند. برای همین سرویس آن‌ها را از روی IP خانه "
            "می‌شناسد: اول آدرس این اینترنت را ثبت کنید، بعد آدرس‌های زیر را روی دستگاه "
            "وارد کنید.");
    }
    static QString registeredTitle() { return QStringLiteral("آدرس این خانه ثبت شده است"); }
    static QString registeredText() {
        return QStringLiteral(
            "پس کافی است آدرس‌های پایین را روی کنسول یا تلویزیون وارد کنید.");
    }
    static QString unregisteredTitle() { return QStringLiteral("آدرس این خانه هنوز ثبت نشده"); }
    static QString unregisteredText() {
        // Joined the same way as the explainer; the space at the end of the first piece keeps the
        // words apart.
        return QStringLiteral(
            "تا وقتی آدرس این اینترنت ثبت نشده باشد، کنسول و تلویزیون فقط یک "
            "ریزالور معمولی می‌گیرند و سرویس‌های تحریم‌شده باز نمی‌شوند.");
    }
    static QString goRegister() { return QStringLiteral("رفتن به ثبت آدرس"); }
    static QString addressesTitle() {
        return QStringLiteral("آدرس‌هایی که باید وارد کنید");
    }
    static QString primaryLabel() { return QStringLiteral("DNS اول"); }
    static QString secondaryLabel() { return QStringLiteral("DNS دوم"); }
    /// %1: the device's name.
    static QString oneField() {
        // C++ only: it takes the device's name and has no property.
        return QStringLiteral("%1 فقط یک خانهٔ DNS دارد، پس آدرس دوم جایی برای وارد شدن ندارد.");
    }
    /// %1: an address row's label.
    static QString copyTooltip() { return QStringLiteral("کپی %1"); }
    /// %1: an address row's label.
    static QString copied() { return QStringLiteral("%1 کپی شد."); }
    static QString deviceSection() { return QStringLiteral("دستگاه خود را انتخاب کنید"); }
    /// %1: the device's name.
    static QString stepsTitle() { return QStringLiteral("مسیر منو در %1"); }
    static QString checkSection() {
        return QStringLiteral("حالا ببینیم به دست ما می‌رسد یا نه");
    }
    static QString notesSection() {
        return QStringLiteral("نکته‌هایی که به همه‌شان می‌خورد");
    }
    static QString checkUnreached() {
        return QStringLiteral("بررسی به سرور نرسید. اتصال اینترنت گوشی را ببینید؛ خودش دوباره "
                              "تلاش می‌کند.");
    }
    static QString registeredAddress() { return QStringLiteral("آدرس ثبت‌شده"); }
    static QString currentAddress() { return QStringLiteral("آدرس فعلی شما"); }
    // C++ only: a lone dash with no placeholder.
    static QString noAddress() { return QStringLiteral("—"); }
    /// %1: the window in whole minutes, Persian digits.
    static QString queriesLabel() {
        // C++ only; the minutes come from ConsoleWording::windowMinutes, written in Persian
        // digits.
        return QStringLiteral("درخواست‌های %1 دقیقهٔ گذشته");
    }
    // This and the texts below it up to checkAgain have no property and are read from C++ only.
    static QString servedLabel() { return QStringLiteral("از مسیر پلمورا"); }
    static QString lastSeenLabel() { return QStringLiteral("آخرین درخواست"); }
    static QString checkAgain() { return QStringLiteral("بررسی دوباره"); }
    static QString registerAction() { return QStringLiteral("ثبت آدرس"); }
    static QString servicesAction() { return QStringLiteral("فهرست سرویس‌ها"); }
    static QString checkStale() {
        return QStringLiteral(
            "آخرین بررسی به سرور نرسید؛ عدد‌های بالا مال دفعهٔ قبل است.");
    }
    // justNow, minutesAgo and secondsAgo are what ConsoleWording::ageText returns, chosen by the
    // age in seconds.
    static QString justNow() { return QStringLiteral("همین الان"); }
    /// %1: whole minutes, Persian digits.
    static QString minutesAgo() { return QStringLiteral("%1 دقیقه پیش"); }
    /// %1: seconds, Persian digits.
    static QString secondsAgo() { return QStringLiteral("%1 ثانیه پیش"); }
};

} // namespace pelmora
