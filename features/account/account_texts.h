/*
 * Holds every Persian text of the sign-in flow and the account screens as static functions that
 * return literals, with one CONSTANT property per text so that QML reads the same functions
 * through the singleton. The texts are fixed at compile time and nothing else is kept. A text that
 * carries %1 is filled by its caller with QString::arg, and every other text is shown verbatim.
 * Numbers written into the texts use Persian digits, except mobileHint, which matches the ASCII
 * digits of the mobile field.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of signing in and of the account, shown as they are.
/// C++ reads the static functions; QML reads the same texts as the
/// properties of the singleton `AccountTexts`. Texts with `%1` are filled
/// with QString::arg.
class AccountTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString passwordTooShort READ passwordTooShort CONSTANT)
    Q_PROPERTY(QString passwordNeedsLetterAndDigit READ passwordNeedsLetterAndDigit CONSTANT)
    Q_PROPERTY(QString phoneTitle READ phoneTitle CONSTANT)
    Q_PROPERTY(QString phoneSubtitle READ phoneSubtitle CONSTANT)
    Q_PROPERTY(QString mobileHint READ mobileHint CONSTANT)
    Q_PROPERTY(QString proceed READ proceed CONSTANT)
    Q_PROPERTY(QString termsCreated READ termsCreated CONSTANT)
    Q_PROPERTY(QString termsAccepted READ termsAccepted CONSTANT)
    Q_PROPERTY(QString passwordTitle READ passwordTitle CONSTANT)
    Q_PROPERTY(QString passwordSubtitle READ passwordSubtitle CONSTANT)
    Q_PROPERTY(QString passwordLabel READ passwordLabel CONSTANT)
    Q_PROPERTY(QString signIn READ signIn CONSTANT)
    Q_PROPERTY(QString useOneTimeCode READ useOneTimeCode CONSTANT)
    Q_PROPERTY(QString forgotPassword READ forgotPassword CONSTANT)
    Q_PROPERTY(QString changeNumber READ changeNumber CONSTANT)
    Q_PROPERTY(QString codeTitleLogin READ codeTitleLogin CONSTANT)
    Q_PROPERTY(QString codeTitleRegister READ codeTitleRegister CONSTANT)
    Q_PROPERTY(QString codeTitleReset READ codeTitleReset CONSTANT)
    Q_PROPERTY(QString codeSubtitle READ codeSubtitle CONSTANT)
    Q_PROPERTY(QString resendIn READ resendIn CONSTANT)
    Q_PROPERTY(QString resendCode READ resendCode CONSTANT)
    Q_PROPERTY(QString usePassword READ usePassword CONSTANT)
    Q_PROPERTY(QString newPasswordTitle READ newPasswordTitle CONSTANT)
    Q_PROPERTY(QString newPasswordVerified READ newPasswordVerified CONSTANT)
    Q_PROPERTY(QString newPasswordSignsOut READ newPasswordSignsOut CONSTANT)
    Q_PROPERTY(QString newPasswordLabel READ newPasswordLabel CONSTANT)
    Q_PROPERTY(QString passwordRuleHint READ passwordRuleHint CONSTANT)
    Q_PROPERTY(QString saveAndSignIn READ saveAndSignIn CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString profileTitle READ profileTitle CONSTANT)
    Q_PROPERTY(QString profileSubtitle READ profileSubtitle CONSTANT)
    Q_PROPERTY(QString firstNameLabel READ firstNameLabel CONSTANT)
    Q_PROPERTY(QString firstNameMissing READ firstNameMissing CONSTANT)
    Q_PROPERTY(QString lastNameLabel READ lastNameLabel CONSTANT)
    Q_PROPERTY(QString lastNameMissing READ lastNameMissing CONSTANT)
    Q_PROPERTY(QString referralLabel READ referralLabel CONSTANT)
    Q_PROPERTY(QString createAccount READ createAccount CONSTANT)
    Q_PROPERTY(QString showPassword READ showPassword CONSTANT)
    Q_PROPERTY(QString hidePassword READ hidePassword CONSTANT)
    Q_PROPERTY(QString otpLabel READ otpLabel CONSTANT)
    Q_PROPERTY(QString otpTyped READ otpTyped CONSTANT)
    Q_PROPERTY(QString otpEmpty READ otpEmpty CONSTANT)
    Q_PROPERTY(QString signedInGreeting READ signedInGreeting CONSTANT)
    Q_PROPERTY(QString signOut READ signOut CONSTANT)
    Q_PROPERTY(QString accountTitle READ accountTitle CONSTANT)
    Q_PROPERTY(QString accountNotRead READ accountNotRead CONSTANT)
    Q_PROPERTY(QString sectionConnection READ sectionConnection CONSTANT)
    Q_PROPERTY(QString rowDevices READ rowDevices CONSTANT)
    Q_PROPERTY(QString rowDevicesText READ rowDevicesText CONSTANT)
    Q_PROPERTY(QString rowNetworks READ rowNetworks CONSTANT)
    Q_PROPERTY(QString rowNetworksText READ rowNetworksText CONSTANT)
    Q_PROPERTY(QString rowConsoles READ rowConsoles CONSTANT)
    Q_PROPERTY(QString rowConsolesText READ rowConsolesText CONSTANT)
    Q_PROPERTY(QString rowLogs READ rowLogs CONSTANT)
    Q_PROPERTY(QString rowLogsText READ rowLogsText CONSTANT)
    Q_PROPERTY(QString sectionAccount READ sectionAccount CONSTANT)
    Q_PROPERTY(QString rowSupport READ rowSupport CONSTANT)
    Q_PROPERTY(QString rowSupportText READ rowSupportText CONSTANT)
    Q_PROPERTY(QString rowReferral READ rowReferral CONSTANT)
    Q_PROPERTY(QString rowReferralText READ rowReferralText CONSTANT)
    Q_PROPERTY(QString personalInfoTitle READ personalInfoTitle CONSTANT)
    Q_PROPERTY(QString rowSettings READ rowSettings CONSTANT)
    Q_PROPERTY(QString rowSettingsText READ rowSettingsText CONSTANT)
    Q_PROPERTY(QString signOutQuestion READ signOutQuestion CONSTANT)
    Q_PROPERTY(QString signOutStay READ signOutStay CONSTANT)
    Q_PROPERTY(QString signOutLeave READ signOutLeave CONSTANT)
    Q_PROPERTY(QString signOutDnsNotBack READ signOutDnsNotBack CONSTANT)
    Q_PROPERTY(QString firstName READ firstName CONSTANT)
    Q_PROPERTY(QString lastName READ lastName CONSTANT)
    Q_PROPERTY(QString mobileSection READ mobileSection CONSTANT)
    Q_PROPERTY(QString verified READ verified CONSTANT)
    Q_PROPERTY(QString smsSection READ smsSection CONSTANT)
    Q_PROPERTY(QString smsNotifications READ smsNotifications CONSTANT)
    Q_PROPERTY(QString smsNotificationsText READ smsNotificationsText CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
    Q_PROPERTY(QString saved READ saved CONSTANT)
public:
    using QObject::QObject;

    /// The name shown for an account whose display name is empty.
    static QString defaultDisplayName() { return QStringLiteral("کاربر پلمورا"); }
    /// A mobile number that does not normalise.
    static QString invalidMobile() {
        // The example is written in Persian digits; digitsOnly turns it into 09123456789, which
        // normalizeIranMobile accepts as is.
        return QStringLiteral("شمارهٔ موبایل معتبر نیست. مثل ۰۹۱۲۳۴۵۶۷۸۹ وارد کنید.");
    }
    /// The sign-in password was left empty.
    static QString passwordRequired() { return QStringLiteral("رمز عبور را وارد کنید."); }
    /// A new password was submitted without a reset token.
    static QString resetExpired() {
        // The text asks the user to start over from the beginning rather than retry, since no
        // reset token is left to retry with.
        return QStringLiteral("مهلت بازیابی رمز عبور تمام شد. لطفاً دوباره از ابتدا شروع کنید.");
    }
    /// A profile was submitted without a registration token.
    static QString registrationExpired() {
        // Same wording as resetExpired, applied to the registration token; the two differ only in
        // the process named.
        return QStringLiteral(
            "مهلت ثبت‌نام تمام شد. لطفاً دوباره از ابتدا شروع کنید.");
    }
    /// A sign-in reply without both tokens and the user.
    static QString incompleteSignIn() {
        // Says that the sign-in went through but the server's reply was incomplete, and asks for
        // another try.
        return QStringLiteral("ورود انجام شد ولی پاسخ سرور ناقص بود. دوباره تلاش کنید.");
    }
    /// A number check whose reply had no registration token.
    static QString incompleteNumberCheck() {
        // Names the number confirmation, so it stays distinct from incompleteCodeCheck, which
        // names the code confirmation.
        return QStringLiteral("پاسخ سرور برای تأیید شماره ناقص بود.");
    }
    /// A code check whose reply had no reset token.
    static QString incompleteCodeCheck() {
        // The code-confirmation counterpart of incompleteNumberCheck; it takes no placeholder.
        return QStringLiteral("پاسخ سرور برای تأیید کد ناقص بود.");
    }
    /// The account could not be read with the tokens held.
    static QString sessionInvalid() {
        // Asks the user to sign in again; it takes no placeholder.
        return QStringLiteral("نشست شما معتبر نیست. دوباره وارد شوید.");
    }
    /// A new password of fewer than 8 characters.
    static QString passwordTooShort() {
        // The minimum of 8 is written into the text in Persian digits, as it is in
        // passwordRuleHint, so changing the minimum means editing both texts.
        return QStringLiteral("رمز عبور باید دست‌کم ۸ نویسه باشد.");
    }
    /// A new password without a letter or without a digit.
    static QString passwordNeedsLetterAndDigit() {
        // Pairs with passwordTooShort; passwordRuleHint sums up both rules in one line.
        return QStringLiteral("رمز عبور باید هم حرف و هم عدد داشته باشد.");
    }
    // From here the texts follow the screens of the flow: phone, password, code, new password and
    // profile, then the account pages.
    static QString phoneTitle() { return QStringLiteral("ورود به پلمورا"); }
    static QString phoneSubtitle() {
        return QStringLiteral("برای ورود یا ساختن حساب، شمارهٔ موبایل خود را وارد کنید.");
    }
    /// The mobile field's hint, in ASCII digits as the field shows them.
    static QString mobileHint() { return QStringLiteral("0912 345 6789"); }
    static QString proceed() { return QStringLiteral("ادامه"); }
    // termsCreated and termsAccepted are two separate notices: one says that a missing account is
    // created right there, and the other that continuing accepts the terms of the service.
    static QString termsCreated() {
        return QStringLiteral(
            "اگر حساب نداشته باشید، همین‌جا ساخته می‌شود.");
    }
    static QString termsAccepted() {
        return QStringLiteral(
            "با ادامه، قوانین و شرایط استفاده از سرویس را می‌پذیرید.");
    }
    static QString passwordTitle() { return QStringLiteral("خوش آمدید"); }
    /// `%1` is the number as formatted for display.
    static QString passwordSubtitle() { return QStringLiteral("رمز عبور حساب %1 را وارد کنید."); }
    static QString passwordLabel() { return QStringLiteral("رمز عبور"); }
    static QString signIn() { return QStringLiteral("ورود"); }
    // The one-time-code sign-in is the counterpart of usePassword further down.
    static QString useOneTimeCode() {
        return QStringLiteral("ورود با کد یک‌بارمصرف");
    }
    static QString forgotPassword() {
        return QStringLiteral("رمز عبور را فراموش کرده‌اید؟");
    }
    static QString changeNumber() { return QStringLiteral("تغییر شمارهٔ موبایل"); }
    // There are three titles for the code screen, one each for signing in, confirming a number to
    // register and resetting the password; codeSubtitle serves all three.
    static QString codeTitleLogin() { return QStringLiteral("کد تأیید"); }
    static QString codeTitleRegister() { return QStringLiteral("تأیید شماره"); }
    static QString codeTitleReset() { return QStringLiteral("بازیابی رمز عبور"); }
    /// `%1` is the number as formatted for display.
    static QString codeSubtitle() {
        // The 6-digit length is written in Persian digits; if %1 comes from
        // formatMobileForDisplay, its isolates keep the grouped number left to right inside this
        // sentence.
        return QStringLiteral(
            "کد ۶ رقمی ارسال‌شده به %1 را وارد کنید.");
    }
    /// `%1` is the seconds left, in Persian digits.
    static QString resendIn() { return QStringLiteral("ارسال دوباره تا %1 ثانیهٔ دیگر"); }
    static QString resendCode() { return QStringLiteral("ارسال دوبارهٔ کد"); }
    static QString usePassword() { return QStringLiteral("ورود با رمز عبور"); }
    static QString newPasswordTitle() { return QStringLiteral("رمز عبور تازه"); }
    // Says the number was confirmed and asks the user to choose a new password.
    static QString newPasswordVerified() {
        return QStringLiteral(
            "شمارهٔ شما تأیید شد. رمز عبور تازه‌ای انتخاب کنید.");
    }
    // Warns that saving the new password signs the user out of every other device.
    static QString newPasswordSignsOut() {
        return QStringLiteral(
            "با این کار از همهٔ دستگاه‌های دیگر خارج می‌شوید.");
    }
    // Its literal equals that of newPasswordTitle; changing one does not change the other.
    static QString newPasswordLabel() { return QStringLiteral("رمز عبور تازه"); }
    static QString passwordRuleHint() {
        // Sums up passwordTooShort and passwordNeedsLetterAndDigit, with the same 8 in Persian
        // digits.
        return QStringLiteral("دست‌کم ۸ نویسه، شامل حرف و عدد");
    }
    static QString saveAndSignIn() { return QStringLiteral("ثبت رمز و ورود"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString profileTitle() { return QStringLiteral("تکمیل ثبت‌نام"); }
    // Says the number was confirmed and asks for the few fields needed to create the account.
    static QString profileSubtitle() {
        return QStringLiteral("شمارهٔ شما تأیید شد. برای ساختن حساب، این چند مورد را پر کنید.");
    }
    static QString firstNameLabel() { return QStringLiteral("نام"); }
    // Shown when the first name is left empty; lastNameMissing is its counterpart.
    static QString firstNameMissing() { return QStringLiteral("نام را وارد کنید."); }
    static QString lastNameLabel() { return QStringLiteral("نام خانوادگی"); }
    static QString lastNameMissing() { return QStringLiteral("نام خانوادگی را وارد کنید."); }
    // The label itself marks the referral code as optional.
    static QString referralLabel() { return QStringLiteral("کد معرف (اختیاری)"); }
    static QString createAccount() { return QStringLiteral("ساختن حساب"); }
    /// The eye button while the password is hidden.
    static QString showPassword() { return QStringLiteral("نمایش رمز"); }
    /// The eye button while the password is shown.
    static QString hidePassword() { return QStringLiteral("پنهان‌کردن رمز"); }
    /// The code field's accessible name; `%1` is its length in ASCII digits.
    static QString otpLabel() { return QStringLiteral("کد تأیید %1 رقمی"); }
    /// The code field's accessible value; `%1` is the digits typed.
    static QString otpTyped() { return QStringLiteral("%1 رقم وارد شده"); }
    /// The code field's accessible value with no digit typed.
    static QString otpEmpty() { return QStringLiteral("خالی"); }
    /// The signed-in page's greeting; `%1` is the display name.
    static QString signedInGreeting() { return QStringLiteral("سلام، %1"); }
    /// The account tab's title.
    static QString accountTitle() { return QStringLiteral("حساب من"); }
    static QString signOut() { return QStringLiteral("خروج از حساب"); }
    /// The identity card when the account could not be read.
    static QString accountNotRead() { return QStringLiteral("اطلاعات حساب خوانده نشد"); }
    // Heading of the connection rows; each row function below is paired with a Text function that
    // gives its one-line description.
    static QString sectionConnection() { return QStringLiteral("اتصال"); }
    static QString rowDevices() { return QStringLiteral("دستگاه‌ها"); }
    static QString rowDevicesText() { return QStringLiteral("نشانی اختصاصی هر دستگاه و ابطال آن"); }
    static QString rowNetworks() { return QStringLiteral("شبکه‌های ثبت‌شده"); }
    static QString rowNetworksText() {
        return QStringLiteral(
            "آدرس‌هایی که بدون نصب برنامه هم سرویس می‌گیرند");
    }
    static QString rowConsoles() { return QStringLiteral("کنسول و تلویزیون"); }
    static QString rowConsolesText() {
        // Unlike the networks row, whose addresses get service without installing the program,
        // this row is about addresses typed by hand into a console or a television.
        return QStringLiteral(
            "آدرس‌هایی که باید روی PS، ایکس‌باکس یا تلویزیون وارد شود");
    }
    // The request history row, described as which domains were asked and what answer each one got.
    static QString rowLogs() { return QStringLiteral("تاریخچهٔ درخواست‌ها"); }
    static QString rowLogsText() {
        return QStringLiteral(
            "چه دامنه‌هایی پرسیده شده و چه پاسخی گرفته");
    }
    // Heading of the account rows: support, referral and settings.
    static QString sectionAccount() { return QStringLiteral("حساب"); }
    static QString rowSupport() { return QStringLiteral("پشتیبانی"); }
    static QString rowSupportText() {
        return QStringLiteral("تیکت‌های شما و پاسخ‌هایشان");
    }
    static QString rowReferral() { return QStringLiteral("دعوت دوستان"); }
    static QString rowReferralText() {
        return QStringLiteral("کد معرف و پاداشی که گرفته‌اید");
    }
    /// The profile screen's title and its row.
    static QString personalInfoTitle() { return QStringLiteral("اطلاعات شخصی"); }
    static QString rowSettings() { return QStringLiteral("تنظیمات برنامه"); }
    static QString rowSettingsText() {
        // Lists what the settings cover: appearance, automatic connection, notifications and
        // troubleshooting.
        return QStringLiteral(
            "ظاهر، اتصال خودکار، اعلان‌ها و عیب‌یابی");
    }
    /// The sign-out dialog's text.
    static QString signOutQuestion() {
        // Warns that signing out cuts the connection and returns the device's DNS to its previous
        // state, and that signing in again needs an SMS confirmation.
        return QStringLiteral(
            "اتصال قطع می‌شود و DNS دستگاه به حالت قبل برمی‌گردد. برای ورود دوباره به یک پیامک تأیید نیاز دارید.");
    }
    // The two buttons of the sign-out dialog: signOutStay keeps the user signed in, and
    // signOutLeave confirms the sign-out.
    static QString signOutStay() { return QStringLiteral("بماند"); }
    static QString signOutLeave() { return QStringLiteral("خروج"); }
    /// Signed out, but the previous DNS settings are not back.
    static QString signOutDnsNotBack() {
        // Says the sign-out went through but the previous DNS settings were not restored; the
        // program keeps answering DNS queries so the internet stays up, and the settings are
        // restored on its next run.
        return QStringLiteral(
            "از حساب خارج شدید، اما تنظیمات قبلی DNS برنگشت؛ پلمورا همچنان به پرسش‌های DNS پاسخ می‌دهد تا اینترنت قطع نشود و تنظیمات در اجرای بعدی برنامه برگردانده می‌شود.");
    }
    // firstName and lastName repeat the literals of firstNameLabel and lastNameLabel, each as its
    // own function and property.
    static QString firstName() { return QStringLiteral("نام"); }
    static QString lastName() { return QStringLiteral("نام خانوادگی"); }
    // The profile screen's headings: the mobile section, with its verified mark, and the SMS
    // section.
    static QString mobileSection() { return QStringLiteral("شمارهٔ موبایل"); }
    static QString verified() { return QStringLiteral("تأیید‌شده"); }
    static QString smsSection() { return QStringLiteral("پیامک"); }
    // The SMS toggle; its description names the two messages it covers: reminders that a
    // subscription is ending and payment receipts.
    static QString smsNotifications() {
        return QStringLiteral("پیامک‌های اطلاع‌رسانی");
    }
    static QString smsNotificationsText() {
        return QStringLiteral("یادآوری پایان اشتراک و رسید پرداخت");
    }
    // save is the button, and saved is the confirmation shown after a save succeeds.
    static QString save() { return QStringLiteral("ذخیره"); }
    static QString saved() { return QStringLiteral("ذخیره شد."); }
};

} // namespace pelmora
