#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of checkout: the breakdown, the carry-over, the
/// discount field, the wallet line, the pay button, the funding sheet and
/// the celebration. C++ reads the static functions; QML reads the same
/// texts as the properties of the singleton `CheckoutTexts`. Texts with
/// `%1` are filled with QString::arg.
class CheckoutTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString payable READ payable CONSTANT)
    Q_PROPERTY(QString codeLabel READ codeLabel CONSTANT)
    Q_PROPERTY(QString apply READ apply CONSTANT)
    Q_PROPERTY(QString footnote READ footnote CONSTANT)
    Q_PROPERTY(QString celebrationTitle READ celebrationTitle CONSTANT)
    Q_PROPERTY(QString celebrationClose READ celebrationClose CONSTANT)
public:
    static QString title() { return QStringLiteral("تکمیل خرید"); }

    // The breakdown card.
    static QString breakdownTitle() { return QStringLiteral("%1 — %2"); }
    static QString subtotal() { return QStringLiteral("مبلغ پلن"); }
    static QString periodDiscount() { return QStringLiteral("تخفیف دورهٔ سالانه"); }
    static QString couponDiscount() { return QStringLiteral("کد تخفیف"); }
    static QString vat() { return QStringLiteral("مالیات بر ارزش افزوده (%1٪)"); }
    /// Before the amount of a discount: the minus sign and a space.
    static QString minus() { return QStringLiteral("− "); }
    static QString payable() { return QStringLiteral("مبلغ قابل پرداخت"); }

    // The carry-over card: the first sentence, then the second.
    static QString replaced() {
        return QStringLiteral(
            "اشتراک فعلی شما %1 روز باقی‌مانده دارد و با این خرید "
            "جایگزین می‌شود.");
    }
    static QString replacedNamed() {
        return QStringLiteral(
            "اشتراک فعلی شما (%1) %2 روز باقی‌مانده دارد و با این خرید "
            "جایگزین می‌شود.");
    }
    static QString carried() {
        return QStringLiteral(
            " ارزش این مدت به دورهٔ جدید منتقل می‌شود و %1 روز به آن اضافه "
            "می‌گردد.");
    }
    static QString notCarried() {
        return QStringLiteral(
            " این مدت به دورهٔ جدید منتقل نمی‌شود.");
    }

    // The discount field.
    static QString codeLabel() { return QStringLiteral("کد تخفیف"); }
    static QString apply() { return QStringLiteral("اعمال"); }
    /// A code the service rejected without saying why.
    static QString codeRejected() { return QStringLiteral("کد تخفیف پذیرفته نشد."); }

    // The wallet line and the pay button.
    static QString walletBalance() { return QStringLiteral("موجودی کیف پول: %1"); }
    static QString walletShort() {
        return QStringLiteral(
            "کیف پول %1 کم دارد؛ در مرحلهٔ بعد پرداخت می‌کنید.");
    }
    static QString payFromWallet() { return QStringLiteral("پرداخت از کیف پول"); }
    static QString pay() { return QStringLiteral("پرداخت"); }
    static QString footnote() {
        return QStringLiteral(
            "با تکمیل خرید، فاکتور رسمی صادر می‌شود و در بخش فاکتورها در "
            "دسترس است.");
    }

    // Funding the shortfall.
    static QString fundingTitle() { return QStringLiteral("پرداخت %1"); }
    static QString fundingNote() {
        return QStringLiteral("موجودی کیف پول %1 تومان کم دارد. پس از پرداخت، فاکتور خودکار "
                              "تسویه می‌شود.");
    }

    // The celebration.
    static QString celebrationTitle() { return QStringLiteral("اشتراک فعال شد"); }
    static QString celebrationText() { return QStringLiteral("فاکتور %1 پرداخت شد."); }
    static QString celebrationClose() { return QStringLiteral("باشد"); }
};

} // namespace pelmora
