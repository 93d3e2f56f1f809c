/*
 * Holds the wallet feature's fixed Persian texts as static functions returning literals, grouped
 * by screen: wallet, gift dialog, top-up sheet and payment tracker. The class is a QObject whose
 * CONSTANT properties read the same static functions, so QML sees those texts under the same
 * names. Only some functions have a property; the rest, such as frozen, giftAdded, minimum and the
 * tracker's status sentences, are reachable only from C++ until a Q_PROPERTY is added for them.
 * Texts holding %1 or %2 are templates, and a caller fills them with QString::arg before showing
 * them.
 */
#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the wallet screen, the gift dialog, the top-up
/// sheet and the payment tracker. C++ reads the static functions; QML reads
/// the same texts as the properties of the singleton `WalletTexts`. Texts
/// with `%1` are filled with QString::arg.
class WalletTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString balance READ balance CONSTANT)
    Q_PROPERTY(QString toman READ toman CONSTANT)
    Q_PROPERTY(QString topUp READ topUp CONSTANT)
    Q_PROPERTY(QString giftCard READ giftCard CONSTANT)
    Q_PROPERTY(QString movements READ movements CONSTANT)
    Q_PROPERTY(QString noMovementsTitle READ noMovementsTitle CONSTANT)
    Q_PROPERTY(QString noMovementsText READ noMovementsText CONSTANT)
    Q_PROPERTY(QString more READ more CONSTANT)
    Q_PROPERTY(QString giftCode READ giftCode CONSTANT)
    Q_PROPERTY(QString giftHint READ giftHint CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString apply READ apply CONSTANT)
    Q_PROPERTY(QString amount READ amount CONSTANT)
    Q_PROPERTY(QString limitsUnread READ limitsUnread CONSTANT)
    Q_PROPERTY(QString cardRail READ cardRail CONSTANT)
    Q_PROPERTY(QString cryptoRail READ cryptoRail CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString recheck READ recheck CONSTANT)
    Q_PROPERTY(QString addressCopied READ addressCopied CONSTANT)
public:
    // The wallet screen.
    static QString title() { return QStringLiteral("کیف پول"); }
    // Each function builds its literal at compile time, so the texts cost no lookup and never
    // change at run time.
    static QString balance() { return QStringLiteral("موجودی"); }
    static QString toman() { return QStringLiteral("تومان"); }
    // Has no property: WalletPage::of uses it as the fallback when a frozen wallet gives no reason
    // of its own.
    static QString frozen() {
        return QStringLiteral("کیف پول موقتاً مسدود است. برای پیگیری تیکت بزنید.");
    }
    static QString topUp() { return QStringLiteral("افزایش موجودی"); }
    static QString giftCard() { return QStringLiteral("کارت هدیه"); }
    static QString movements() { return QStringLiteral("گردش حساب"); }
    static QString noMovementsTitle() { return QStringLiteral("هنوز تراکنشی نیست"); }
    static QString noMovementsText() {
        return QStringLiteral(
            "پس از اولین شارژ یا خرید، اینجا فهرست می‌شود.");
    }
    static QString more() { return QStringLiteral("موارد بیشتر"); }

    // The gift dialog.
    static QString giftCode() { return QStringLiteral("کد"); }
    // Shown as the gift code field's hint; it is a pattern of groups, not a Persian text.
    static QString giftHint() { return QStringLiteral("XXXX-XXXX-XXXX-XXXX"); }
    static QString cancel() { return QStringLiteral("انصراف"); }
    static QString apply() { return QStringLiteral("اعمال"); }
    // One marker: the caller fills it with one arg call before showing the sentence.
    static QString giftAdded() { return QStringLiteral("%1 به کیف پول اضافه شد."); }

    // The top-up sheet.
    static QString amount() { return QStringLiteral("مبلغ"); }
    // Takes the minimum amount through arg; the unit is already part of the sentence.
    static QString minimum() { return QStringLiteral("حداقل %1 تومان"); }
    static QString limitsUnread() {
        return QStringLiteral(
            "محدودیت‌های کیف پول خوانده نشد. مبلغ را وارد کنید؛ سرور آن را بررسی "
            "می‌کند.");
    }
    static QString cardRail() { return QStringLiteral("کارت بانکی"); }
    static QString cryptoRail() { return QStringLiteral("رمزارز"); }
    static QString payByCard() { return QStringLiteral("پرداخت با کارت"); }
    static QString proceed() { return QStringLiteral("ادامه"); }
    static QString enterAmount() { return QStringLiteral("مبلغ را وارد کنید."); }
    static QString chooseNetwork() { return QStringLiteral("شبکهٔ پرداخت را انتخاب کنید."); }
    static QString pageNotOpened() {
        return QStringLiteral("صفحهٔ پرداخت باز نشد. مرورگری روی دستگاه نصب نیست؟");
    }
    static QString networksNeedAmount() {
        return QStringLiteral(
            "برای دیدن شبکه‌های در دسترس، مبلغ را وارد کنید.");
    }
    static QString networksUnread() {
        return QStringLiteral("شبکه‌ها خوانده نشد.");
    }
    static QString cryptoUnavailable() { return QStringLiteral("پرداخت رمزارزی در دسترس نیست."); }
    // A template with one marker, filled by a single arg call.
    static QString tetherEquivalent() { return QStringLiteral("معادل %1 تتر"); }
    // Two markers are filled in order by successive arg calls, for example arg("a").arg("b") gives
    // "a — b".
    static QString networkRow() { return QStringLiteral("%1 — %2"); }

    // The payment tracker.
    static QString paid() { return QStringLiteral("پرداخت انجام شد"); }
    static QString unfinished() { return QStringLiteral("پرداخت ناتمام ماند"); }
    static QString awaiting() { return QStringLiteral("در انتظار پرداخت"); }
    static QString close() { return QStringLiteral("بستن"); }
    // Takes two values through two arg calls, replacing %1 first and %2 second.
    static QString sendExactly() {
        return QStringLiteral("دقیقاً %1 %2 به آدرس زیر بفرستید. مبلغ کمتر، پرداخت را ناقص "
                              "می‌کند.");
    }
    static QString confirmed() { return QStringLiteral("پرداخت تأیید شد."); }
    static QString notDone() { return QStringLiteral("پرداخت انجام نشد."); }
    static QString notYetConfirmed() {
        return QStringLiteral(
            "هنوز تأیید نشده. اگر مبلغ را فرستاده‌اید، کمی بعد دوباره بررسی "
            "کنید؛ پس از تأیید شبکه، موجودی خودکار اضافه می‌شود.");
    }
    static QString checking() { return QStringLiteral("در حال بررسی…"); }
    // One marker, filled through arg with the number of network confirmations.
    static QString confirmations() { return QStringLiteral("%1 تأیید شبکه"); }
    static QString recheck() { return QStringLiteral("بررسی دوباره"); }
    static QString addressCopied() { return QStringLiteral("آدرس کپی شد."); }
};

} // namespace pelmora
