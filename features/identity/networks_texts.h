/*
 * Holds every fixed Persian text of the registered-networks screen as static functions returning
 * string literals, so C++ builders such as NetworksPage::of and NetworkRow::of call them directly.
 * Only the screen-level texts are exposed as QML properties, and they are constant because the
 * functions take no state. The status titles and inactive reasons are read only from C++, which
 * puts them into page and row values. Every instance therefore reads the same texts.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the registered-networks screen. C++ reads the
/// static functions; QML reads the screen texts as the properties of the
/// singleton `NetworksTexts`. Texts with `%1` are filled with QString::arg.
class NetworksTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString explainer READ explainer CONSTANT)
    Q_PROPERTY(QString section READ section CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT)
    Q_PROPERTY(QString registerThis READ registerThis CONSTANT)
    Q_PROPERTY(QString now READ now CONSTANT)
    Q_PROPERTY(QString remove READ remove CONSTANT)
    Q_PROPERTY(QString removeTitle READ removeTitle CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
public:
    // Each call builds its string from a literal, so no text is cached or shared between calls.
    static QString title() { return QStringLiteral("شبکه‌های ثبت‌شده"); }
    static QString explainer() {
        return QStringLiteral(
            "این گوشی نشانی اختصاصی خودش را دارد و به ثبت شبکه نیازی ندارد. ثبت شبکه برای چیز‌های دیگرِ همان اینترنت است — تلویزیون، کنسول بازی، یا روتری که DNS پلمورا رویش تنظیم شده.");
    }
    static QString section() { return QStringLiteral("ثبت‌شده‌ها"); }
    static QString emptyTitle() {
        return QStringLiteral("هنوز شبکه‌ای ثبت نشده");
    }
    static QString emptyMessage() {
        return QStringLiteral(
            "وقتی اتصال روشن باشد، شبکهٔ فعلی خودکار ثبت می‌شود.");
    }
    static QString registerThis() { return QStringLiteral("ثبت این شبکه"); }
    static QString now() { return QStringLiteral("همین حالا"); }
    static QString remove() { return QStringLiteral("حذف"); }
    static QString removeTitle() { return QStringLiteral("حذف شبکه"); }
    static QString cancel() { return QStringLiteral("انصراف"); }

    // The next four titles match the four branches of NetworksPage::of: registered, blocked, below
    // the limit, and at or over the limit.
    static QString registered() { return QStringLiteral("این شبکه ثبت شده است"); }
    static QString blocked() { return QStringLiteral("این شبکه قابل ثبت نیست"); }
    static QString unregistered() { return QStringLiteral("این شبکه ثبت نشده"); }
    static QString full() { return QStringLiteral("سقف شبکه‌ها پر است"); }
    // These reasons match the inactive reason codes unverified, replaced and cap, with inactive as
    // the fallback for any other code.
    static QString unverified() { return QStringLiteral("تأیید نشده"); }
    static QString replaced() {
        return QStringLiteral("با آدرس تازه‌تری جایگزین شده");
    }
    static QString outsideCap() { return QStringLiteral("بیرون از سقف پلن"); }
    static QString inactive() { return QStringLiteral("غیرفعال"); }
    /// The section's chip; %1 active of %2 allowed, in Persian digits.
    static QString count() { return QStringLiteral("%1 از %2"); }
    /// The removal's question; %1 is the address.
    static QString removeMessage() {
        // The address goes last, after a blank line, so the wrapped address stands on its own line
        // beneath the explanation.
        return QStringLiteral(
            "دستگاه‌های این شبکه که برنامه ندارند دیگر سرویس نمی‌گیرند. خودِ این گوشی تحت تأثیر قرار نمی‌گیرد.\n\n%1");
    }
};

} // namespace pelmora
