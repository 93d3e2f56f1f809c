#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the social channels and the community invite, shown
/// as they are. C++ reads the static functions; QML reads the same texts as
/// the properties of the singleton `SocialTexts`. Texts with `%1` are filled
/// with QString::arg.
class SocialTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sectionTitle READ sectionTitle CONSTANT)
    Q_PROPERTY(QString notNow READ notNow CONSTANT)
public:
    using QObject::QObject;

    /// The title over the channels, on the account and settings screens.
    static QString sectionTitle() {
        return QStringLiteral("پلمورا در شبکه‌های اجتماعی");
    }
    /// A channel that could not be opened; `%1` is its label.
    static QString openFailed() {
        return QStringLiteral("%1 باز نشد. روی این دستگاه برنامه یا مرورگری برای آن نیست.");
    }
    /// The invite card's close button.
    static QString notNow() { return QStringLiteral("فعلاً نه"); }

    static QString outagesTitle() {
        return QStringLiteral("از قطعی‌ها زودتر باخبر شوید");
    }
    static QString outagesText() {
        return QStringLiteral(
            "وقتی سرویسی از کار می‌افتد یا دوباره باز می‌شود، اول همان‌جا اعلام "
            "می‌کنیم — پیش از آنکه خودتان به مشکل بربخورید.");
    }
    static QString releasesTitle() {
        return QStringLiteral("نسخه‌های تازه را زودتر بگیرید");
    }
    static QString releasesText() {
        return QStringLiteral(
            "هر نسخه با فهرست تغییر‌ها آنجا منتشر می‌شود، و اگر چیزی در نسخهٔ فعلی "
            "خراب باشد همان‌جا می‌گوییم چه کارش کنید.");
    }
    static QString servicesTitle() {
        return QStringLiteral("سرویس‌های تازه‌ای که باز می‌شوند");
    }
    static QString servicesText() {
        return QStringLiteral(
            "فهرست چیز‌هایی که پلمورا باز می‌کند مرتب بلندتر می‌شود. اضافه‌شدن "
            "هرکدام آنجا اعلام می‌شود.");
    }
};

} // namespace pelmora
