#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the introduction and of the welcome after an
/// upgrade, shown as they are. C++ reads the static functions; QML reads
/// the same texts as the properties of the singleton `OnboardingTexts`.
/// Texts with `%1` are filled with QString::arg.
class OnboardingTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString skip READ skip CONSTANT)
    Q_PROPERTY(QString next READ next CONSTANT)
    Q_PROPERTY(QString start READ start CONSTANT)
    Q_PROPERTY(QString pageOf READ pageOf CONSTANT)
    Q_PROPERTY(QString reachTitle READ reachTitle CONSTANT)
    Q_PROPERTY(QString reachBody READ reachBody CONSTANT)
    Q_PROPERTY(QString freeTitle READ freeTitle CONSTANT)
    Q_PROPERTY(QString freeBody READ freeBody CONSTANT)
    Q_PROPERTY(QString controlTitle READ controlTitle CONSTANT)
    Q_PROPERTY(QString controlBody READ controlBody CONSTANT)
    Q_PROPERTY(QString oneTapTitle READ oneTapTitle CONSTANT)
    Q_PROPERTY(QString oneTapBody READ oneTapBody CONSTANT)
    Q_PROPERTY(QString basicTier READ basicTier CONSTANT)
    Q_PROPERTY(QString freeMark READ freeMark CONSTANT)
    Q_PROPERTY(QString subscriptionTier READ subscriptionTier CONSTANT)
    Q_PROPERTY(QString optionalMark READ optionalMark CONSTANT)
    Q_PROPERTY(QString videoService READ videoService CONSTANT)
    Q_PROPERTY(QString aiService READ aiService CONSTANT)
    Q_PROPERTY(QString gamesService READ gamesService CONSTANT)
    Q_PROPERTY(QString shoppingService READ shoppingService CONSTANT)
    Q_PROPERTY(QString welcomeTitle READ welcomeTitle CONSTANT)
    Q_PROPERTY(QString welcomeSubtitle READ welcomeSubtitle CONSTANT)
    Q_PROPERTY(QString addressPointTitle READ addressPointTitle CONSTANT)
    Q_PROPERTY(QString addressPointText READ addressPointText CONSTANT)
    Q_PROPERTY(QString controlPointTitle READ controlPointTitle CONSTANT)
    Q_PROPERTY(QString controlPointText READ controlPointText CONSTANT)
    Q_PROPERTY(QString ipPointTitle READ ipPointTitle CONSTANT)
    Q_PROPERTY(QString ipPointText READ ipPointText CONSTANT)
    Q_PROPERTY(QString welcomeNote READ welcomeNote CONSTANT)
    Q_PROPERTY(QString continueAndSignIn READ continueAndSignIn CONSTANT)
public:
    using QObject::QObject;

    // The introduction.
    /// The text button that ends the introduction at once.
    static QString skip() { return QStringLiteral("رد کردن"); }
    /// The button that moves to the next slide.
    static QString next() { return QStringLiteral("بعدی"); }
    /// The same button on the last slide, which ends the introduction.
    static QString start() { return QStringLiteral("شروع"); }
    /// The page dots for assistive technology: `%1` the page shown, `%2` the
    /// number of pages, both in ASCII digits.
    static QString pageOf() { return QStringLiteral("صفحهٔ %1 از %2"); }
    static QString reachTitle() {
        return QStringLiteral("اینترنت، همان‌طور که باید باشد");
    }
    static QString reachBody() {
        return QStringLiteral(
            "پلمورا یک سرویس DNS است، نه VPN. مسیر ترافیک شما عوض نمی‌شود، سرعتتان کم نمی‌شود و باتری دستگاه اضافه مصرف نمی‌کند.");
    }
    static QString freeTitle() { return QStringLiteral("سرویس رایگان، بدون تاریخ انقضا"); }
    static QString freeBody() {
        return QStringLiteral(
            "سرویس پایه رایگان است و رایگان می‌ماند؛ نه دورهٔ آزمایشی، نه محدودیت حجم. اشتراک برای کسی است که کنترل دقیق‌تر و سرور‌های اختصاصی می‌خواهد.");
    }
    static QString controlTitle() {
        return QStringLiteral("همه‌چیز از داخل برنامه");
    }
    static QString controlBody() {
        return QStringLiteral(
            "سرویس‌ها را یکی‌یکی روشن و خاموش کنید، نود را خودتان انتخاب کنید و ببینید هر درخواست به کجا رفته است.");
    }
    static QString oneTapTitle() { return QStringLiteral("یک ضربه، تمام"); }
    static QString oneTapBody() {
        return QStringLiteral(
            "برای شروع فقط شمارهٔ موبایلتان را وارد کنید. بعد از آن، اتصال با یک دکمه برقرار می‌شود.");
    }
    /// The `free` scene: the free tier and its mark.
    static QString basicTier() { return QStringLiteral("سرویس پایه"); }
    static QString freeMark() { return QStringLiteral("رایگان"); }
    /// The `free` scene: the subscription and its mark.
    static QString subscriptionTier() { return QStringLiteral("اشتراک"); }
    static QString optionalMark() { return QStringLiteral("اختیاری"); }
    /// The `control` scene: the four services switched on and off.
    static QString videoService() { return QStringLiteral("ویدیو"); }
    static QString aiService() { return QStringLiteral("هوش مصنوعی"); }
    static QString gamesService() { return QStringLiteral("بازی"); }
    static QString shoppingService() { return QStringLiteral("خرید"); }

    // The welcome after an upgrade from the first generation.
    static QString welcomeTitle() { return QStringLiteral("پلمورا نسخهٔ ۲"); }
    static QString welcomeSubtitle() {
        return QStringLiteral(
            "برنامه از پایه بازنویسی شده. برای همین یک‌بار باید وارد شوید.");
    }
    /// The three points of the welcome, each a title and a text.
    static QString addressPointTitle() { return QStringLiteral("نشانی اختصاصی برای هر دستگاه"); }
    static QString addressPointText() {
        return QStringLiteral(
            "در نسخهٔ قبل همه از یک نشانی عمومی استفاده می‌کردند. حالا هر دستگاه نشانی خودش را دارد.");
    }
    static QString controlPointTitle() {
        return QStringLiteral("کنترل سرویس‌ها از داخل برنامه");
    }
    static QString controlPointText() {
        return QStringLiteral(
            "روشن و خاموش‌کردن سرویس‌ها، انتخاب نود، و فیلتر‌ها؛ همه بدون رفتن به سایت.");
    }
    static QString ipPointTitle() { return QStringLiteral("ثبت خودکار آی‌پی"); }
    static QString ipPointText() {
        return QStringLiteral(
            "دیگر لازم نیست بعد از هر تغییر شبکه، آی‌پی را دستی ثبت کنید.");
    }
    /// The note at the end of the welcome.
    static QString welcomeNote() {
        return QStringLiteral(
            "تنظیمات نسخهٔ قبل پاک شد، چون با ساختار تازه سازگار نبود. سرویس رایگان مثل قبل رایگان است.");
    }
    /// The welcome's button, which leads on to sign-in.
    static QString continueAndSignIn() { return QStringLiteral("ادامه و ورود"); }
};

} // namespace pelmora
