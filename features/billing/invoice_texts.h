#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the invoice list, the invoice screen, paying an
/// invoice and its refund. C++ reads the static functions; QML reads the
/// same texts as the properties of the singleton `InvoiceTexts`. Texts with
/// `%1` are filled with QString::arg.
class InvoiceTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString listTitle READ listTitle CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT)
    Q_PROPERTY(QString more READ more CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString total READ total CONSTANT)
    Q_PROPERTY(QString paid READ paid CONSTANT)
    Q_PROPERTY(QString fundingNote READ fundingNote CONSTANT)
    Q_PROPERTY(QString refundTitle READ refundTitle CONSTANT)
    Q_PROPERTY(QString requestRefund READ requestRefund CONSTANT)
    Q_PROPERTY(QString withdraw READ withdraw CONSTANT)
    Q_PROPERTY(QString reasonTitle READ reasonTitle CONSTANT)
    Q_PROPERTY(QString reasonHint READ reasonHint CONSTANT)
    Q_PROPERTY(QString reasonCancel READ reasonCancel CONSTANT)
    Q_PROPERTY(QString reasonSend READ reasonSend CONSTANT)
    Q_PROPERTY(QString requested READ requested CONSTANT)
    Q_PROPERTY(QString withdrawn READ withdrawn CONSTANT)
public:
    // The list.
    static QString listTitle() { return QStringLiteral("فاکتورها"); }
    static QString emptyTitle() { return QStringLiteral("فاکتوری صادر نشده"); }
    static QString emptyMessage() {
        return QStringLiteral("پس از اولین خرید، فاکتور رسمی اینجا در دسترس است.");
    }
    static QString more() { return QStringLiteral("موارد بیشتر"); }
    /// The title of an invoice without lines: its number.
    static QString untitled() { return QStringLiteral("فاکتور %1"); }

    // The invoice.
    static QString title() { return QStringLiteral("فاکتور"); }
    static QString number() { return QStringLiteral("شمارهٔ فاکتور %1"); }
    /// A meta line's label before its value.
    static QString metaLabel() { return QStringLiteral("%1: "); }
    static QString issuedAt() { return QStringLiteral("تاریخ صدور"); }
    static QString paidAt() { return QStringLiteral("تاریخ پرداخت"); }
    static QString dueAt() { return QStringLiteral("مهلت پرداخت"); }
    static QString taxId() { return QStringLiteral("شناسهٔ مالیاتی"); }
    static QString periodDiscount() { return QStringLiteral("تخفیف دوره"); }
    static QString couponDiscount() { return QStringLiteral("کد تخفیف"); }
    static QString autorenewDiscount() { return QStringLiteral("تخفیف تمدید خودکار"); }
    /// A reduction's amount: the minus sign U+2212 and a space before it.
    static QString reduction() { return QStringLiteral("− %1"); }
    static QString vat() { return QStringLiteral("مالیات بر ارزش افزوده (%1٪)"); }
    static QString total() { return QStringLiteral("جمع کل"); }

    // Paying.
    static QString pay() { return QStringLiteral("پرداخت %1"); }
    static QString paid() { return QStringLiteral("فاکتور پرداخت شد."); }
    static QString fundingNote() {
        return QStringLiteral(
            "پس از پرداخت، فاکتور خودکار تسویه می‌شود.");
    }

    // The refund.
    static QString refundTitle() { return QStringLiteral("بازگشت وجه"); }
    static QString refundRules() {
        return QStringLiteral(
            "تا %1 روز پس از خرید و در صورت استفاده‌نکردن از سرویس (کمتر از %2 "
            "درخواست) قابل درخواست است. تا اینجا %3 درخواست ثبت شده.");
    }
    static QString requestRefund() { return QStringLiteral("درخواست بازگشت وجه"); }
    static QString withdraw() { return QStringLiteral("انصراف از درخواست"); }
    static QString reasonTitle() { return QStringLiteral("دلیل درخواست"); }
    static QString reasonHint() {
        return QStringLiteral("چرا می‌خواهید مبلغ برگردد؟");
    }
    static QString reasonCancel() { return QStringLiteral("انصراف"); }
    static QString reasonSend() { return QStringLiteral("ثبت"); }
    static QString requested() {
        return QStringLiteral("درخواست ثبت شد و بررسی می‌شود.");
    }
    static QString withdrawn() { return QStringLiteral("درخواست لغو شد."); }
};

} // namespace pelmora
