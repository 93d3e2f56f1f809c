/*
 * Holds the settings screen's fixed Persian strings as static functions, so C++ such as
 * DiagnosticsLabels calls them without an instance, while QML reads the same functions through
 * CONSTANT properties of the SettingsTexts singleton. Each call builds its QString from a literal,
 * so there is no shared state and no call order. Only the phase and fault labels have no property;
 * they reach QML through DiagnosticsSource.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the settings screen and its diagnostics card, shown
/// as they are. C++ reads the static functions; QML reads the screen's texts
/// as the properties of the singleton `SettingsTexts` (the phase and fault
/// labels reach QML through `DiagnosticsSource`). Texts with `%1` are filled
/// with QString::arg.
class SettingsTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString displaySection READ displaySection CONSTANT)
    Q_PROPERTY(QString themeSystem READ themeSystem CONSTANT)
    Q_PROPERTY(QString themeDark READ themeDark CONSTANT)
    Q_PROPERTY(QString themeLight READ themeLight CONSTANT)
    Q_PROPERTY(QString connectionSection READ connectionSection CONSTANT)
    Q_PROPERTY(QString connectOnLaunch READ connectOnLaunch CONSTANT)
    Q_PROPERTY(QString connectOnLaunchSubtitle READ connectOnLaunchSubtitle CONSTANT)
    Q_PROPERTY(QString windowsSection READ windowsSection CONSTANT)
    Q_PROPERTY(QString windowsSubtitle READ windowsSubtitle CONSTANT)
    Q_PROPERTY(QString closeToTray READ closeToTray CONSTANT)
    Q_PROPERTY(QString closeToTraySubtitle READ closeToTraySubtitle CONSTANT)
    Q_PROPERTY(QString launchAtStartup READ launchAtStartup CONSTANT)
    Q_PROPERTY(QString launchAtStartupSubtitle READ launchAtStartupSubtitle CONSTANT)
    Q_PROPERTY(QString launchAtStartupFailed READ launchAtStartupFailed CONSTANT)
    Q_PROPERTY(QString startMinimised READ startMinimised CONSTANT)
    Q_PROPERTY(QString startMinimisedSubtitle READ startMinimisedSubtitle CONSTANT)
    Q_PROPERTY(QString noticesSection READ noticesSection CONSTANT)
    Q_PROPERTY(QString notifyConnection READ notifyConnection CONSTANT)
    Q_PROPERTY(QString notifyConnectionSubtitle READ notifyConnectionSubtitle CONSTANT)
    Q_PROPERTY(QString notifyAccount READ notifyAccount CONSTANT)
    Q_PROPERTY(QString notifyAccountSubtitle READ notifyAccountSubtitle CONSTANT)
    Q_PROPERTY(QString diagnosticsSection READ diagnosticsSection CONSTANT)
    Q_PROPERTY(QString diagnosticsSubtitle READ diagnosticsSubtitle CONSTANT)
    Q_PROPERTY(QString aboutSection READ aboutSection CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString factPhase READ factPhase CONSTANT)
    Q_PROPERTY(QString factFault READ factFault CONSTANT)
    Q_PROPERTY(QString factServer READ factServer CONSTANT)
    Q_PROPERTY(QString factLocalAddress READ factLocalAddress CONSTANT)
    Q_PROPERTY(QString factSystem READ factSystem CONSTANT)
    Q_PROPERTY(QString systemWindows READ systemWindows CONSTANT)
    Q_PROPERTY(QString factVersion READ factVersion CONSTANT)
    Q_PROPERTY(QString factChannel READ factChannel CONSTANT)
    Q_PROPERTY(QString noValue READ noValue CONSTANT)
    Q_PROPERTY(QString crashTitle READ crashTitle CONSTANT)
    Q_PROPERTY(QString clearCrash READ clearCrash CONSTANT)
    Q_PROPERTY(QString copyReport READ copyReport CONSTANT)
    Q_PROPERTY(QString reportCopied READ reportCopied CONSTANT)
public:
    using QObject::QObject;

    /// The screen's title.
    static QString title() { return QStringLiteral("تنظیمات"); }
    // Reads as display: the heading above the theme choices.
    static QString displaySection() { return QStringLiteral("نمایش"); }
    // The theme options read as system, dark and light, in the order of these three functions.
    static QString themeSystem() { return QStringLiteral("سیستم"); }
    static QString themeDark() { return QStringLiteral("تاریک"); }
    static QString themeLight() { return QStringLiteral("روشن"); }
    // Reads as connection: the heading of the section with the connect-on-launch switch.
    static QString connectionSection() { return QStringLiteral("اتصال"); }
    // Reads as automatic connection on opening.
    static QString connectOnLaunch() { return QStringLiteral("اتصال خودکار هنگام باز شدن"); }
    // Warns that each launch connects without asking and that on Windows the administrator prompt
    // then opens by itself.
    static QString connectOnLaunchSubtitle() {
        return QStringLiteral(
            "با هر بار اجرای برنامه، اتصال بدون پرسیدن برقرار می‌شود. در ویندوز یعنی پنجرهٔ دسترسی مدیر هم خودکار باز می‌شود.");
    }
    // Reads as Windows: the heading of the tray and start-up switches.
    static QString windowsSection() { return QStringLiteral("ویندوز"); }
    // Says the program stays reachable in the tray; the Latin words sit inside right-to-left text.
    static QString windowsSubtitle() {
        return QStringLiteral(
            "برنامه در نوار وظیفه (system tray) در دسترس می‌ماند.");
    }
    // Reads as: closing the window should not close the program.
    static QString closeToTray() { return QStringLiteral("با بستن پنجره، برنامه بسته نشود"); }
    // Explains that the window's close button sends the program to the tray with the connection
    // kept, and that a full exit goes through the tray icon's menu.
    static QString closeToTraySubtitle() {
        return QStringLiteral(
            "ضربدر پنجره برنامه را به نوار وظیفه می‌برد و اتصال باقی می‌ماند. برای خروج کامل، از منوی آیکن نوار وظیفه استفاده کنید.");
    }
    // Reads as run when Windows starts.
    static QString launchAtStartup() { return QStringLiteral("اجرا با روشن شدن ویندوز"); }
    // Says the program runs when the user signs in to Windows.
    static QString launchAtStartupSubtitle() {
        return QStringLiteral(
            "برنامه هنگام ورود به ویندوز اجرا می‌شود.");
    }
    /// Shown under the switch when the start-up entry could not be changed.
    static QString launchAtStartupFailed() {
        // Says Windows did not allow the setting and asks the user to run the program again; shown
        // with SettingsController's startupFailed.
        return QStringLiteral("ویندوز اجازهٔ این تنظیم را نداد. برنامه را دوباره اجرا کنید.");
    }
    // Reads as start without showing the window; its subtitle says only the tray icon appears.
    static QString startMinimised() { return QStringLiteral("شروع بدون نمایش پنجره"); }
    static QString startMinimisedSubtitle() {
        return QStringLiteral("فقط آیکن نوار وظیفه ظاهر می‌شود.");
    }
    // Reads as notifications: the heading of the two notify switches.
    static QString noticesSection() { return QStringLiteral("اعلان‌ها"); }
    static QString notifyConnection() { return QStringLiteral("وضعیت اتصال"); }
    // Says it tells when the connection is made or cut.
    static QString notifyConnectionSubtitle() {
        return QStringLiteral(
            "وقتی اتصال برقرار یا قطع می‌شود، خبر می‌دهد.");
    }
    // Reads as account news; its subtitle lists subscription, payment and support replies.
    static QString notifyAccount() { return QStringLiteral("خبرهای حساب"); }
    static QString notifyAccountSubtitle() {
        return QStringLiteral("اشتراک، پرداخت و پاسخ پشتیبانی.");
    }
    // Reads as troubleshooting: the heading of the diagnostics card.
    static QString diagnosticsSection() { return QStringLiteral("عیب‌یابی"); }
    // Asks the user to send this in a support ticket when the connection fails; the report comes
    // from DiagnosticsSource.
    static QString diagnosticsSubtitle() {
        return QStringLiteral(
            "اگر اتصال برقرار نمی‌شود، این را در تیکت پشتیبانی بفرستید.");
    }
    // Reads as about the program.
    static QString aboutSection() { return QStringLiteral("دربارهٔ برنامه"); }
    /// The program's name on the about card.
    static QString appName() { return QStringLiteral("Pelmora DNS"); }
    /// The about card's version; `%1` is the version in Persian digits, isolated left to right.
    static QString versionLine() { return QStringLiteral("نسخهٔ %1"); }
    /// Labels of the diagnostics card's facts.
    static QString factPhase() { return QStringLiteral("وضعیت اتصال"); }
    // These fact labels read as fault type, server, local address and system, in the order of the
    // four functions.
    static QString factFault() { return QStringLiteral("نوع خطا"); }
    static QString factServer() { return QStringLiteral("سرور"); }
    static QString factLocalAddress() { return QStringLiteral("نشانی محلی"); }
    static QString factSystem() { return QStringLiteral("سیستم"); }
    /// The value of the system fact.
    static QString systemWindows() { return QStringLiteral("ویندوز"); }
    // These read as program version and release channel.
    static QString factVersion() { return QStringLiteral("نسخهٔ برنامه"); }
    static QString factChannel() { return QStringLiteral("کانال انتشار"); }
    /// A fact without a value.
    static QString noValue() { return QStringLiteral("—"); }
    /// The crash note's heading.
    static QString crashTitle() { return QStringLiteral("آخرین خرابی ثبت‌شده"); }
    // Button labels: clear, for the crash note, and copy report.
    static QString clearCrash() { return QStringLiteral("پاک کردن"); }
    static QString copyReport() { return QStringLiteral("کپی گزارش"); }
    /// The snack after the report was copied.
    static QString reportCopied() { return QStringLiteral("گزارش کپی شد."); }
    /// The phase labels of the diagnostics card.
    static QString phaseOff() { return QStringLiteral("خاموش"); }
    // These phase labels read as preparing, awaiting permission, connecting, connected,
    // disconnecting and failed; they match positions 1 to 6 in DiagnosticsLabels::phaseLabel.
    static QString phaseEnrolling() { return QStringLiteral("در حال آماده‌سازی"); }
    static QString phaseAwaitingPermission() { return QStringLiteral("در انتظار اجازه"); }
    static QString phaseStarting() { return QStringLiteral("در حال اتصال"); }
    static QString phaseConnected() { return QStringLiteral("وصل"); }
    static QString phaseStopping() { return QStringLiteral("در حال قطع"); }
    static QString phaseFailed() { return QStringLiteral("ناموفق"); }
    /// The fault labels of the diagnostics card.
    static QString faultPermissionRefused() { return QStringLiteral("اجازه داده نشد"); }
    // These fault labels read as device not registered, invalid address, server did not answer,
    // DNS port in use, administrator access needed, network card not found and unknown; faultLabel
    // also falls back to faultUnknown for values outside the enumeration.
    static QString faultNotEnrolled() { return QStringLiteral("دستگاه ثبت نشد"); }
    static QString faultTokenRejected() { return QStringLiteral("نشانی نامعتبر"); }
    static QString faultResolverUnreachable() { return QStringLiteral("سرور پاسخ نداد"); }
    static QString faultPortInUse() { return QStringLiteral("پورت DNS اشغال است"); }
    static QString faultNeedsAdministrator() { return QStringLiteral("دسترسی مدیر لازم است"); }
    static QString faultNoNetworkInterface() { return QStringLiteral("کارت شبکه پیدا نشد"); }
    static QString faultUnknown() { return QStringLiteral("نامشخص"); }
};

} // namespace pelmora
