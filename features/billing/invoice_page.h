#pragma once

#include "features/billing/billing_enums.h"
#include "features/billing/invoice.h"
#include "features/billing/paged.h"
#include "features/billing/refund.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

namespace pelmora {

/// The colour role of an invoice's status chip.
enum class InvoiceTone { good, warning, info, muted };

namespace InvoiceToneQmlNs {
Q_NAMESPACE
enum Tone {
    Good = int(InvoiceTone::good),
    Warning = int(InvoiceTone::warning),
    Info = int(InvoiceTone::info),
    Muted = int(InvoiceTone::muted),
};
Q_ENUM_NS(Tone)
} // namespace InvoiceToneQmlNs
static_assert(int(InvoiceToneQmlNs::Muted) == int(InvoiceTone::muted));

/// Paid in good, pending in warning, refunded in info, cancelled and
/// voided in muted ink.
InvoiceTone toneOf(InvoiceStatus status);

/// "فاکتور {number}" with the number in Persian digits, isolated left to
/// right, for an invoice whose lines give no title.
QString untitledInvoice(const QString& number);

/// One row of the invoice list.
class InvoiceRow {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    /// The first line's description, or "فاکتور {number}" without lines.
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    /// The issue date in Persian digits.
    Q_PROPERTY(QString date READ date CONSTANT FINAL)
    /// The total's money label.
    Q_PROPERTY(QString total READ total CONSTANT FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT FINAL)
    Q_PROPERTY(pelmora::InvoiceToneQmlNs::Tone statusTone READ qmlStatusTone CONSTANT FINAL)
public:
    static InvoiceRow of(const Invoice& invoice);

    qint64 id() const { return m_id; }
    const QString& title() const { return m_title; }
    const QString& date() const { return m_date; }
    const QString& total() const { return m_total; }
    const QString& statusLabel() const { return m_statusLabel; }
    InvoiceTone statusTone() const { return m_statusTone; }
    InvoiceToneQmlNs::Tone qmlStatusTone() const { return InvoiceToneQmlNs::Tone(m_statusTone); }

    friend bool operator==(const InvoiceRow&, const InvoiceRow&) = default;

private:
    qint64 m_id = 0;
    QString m_title;
    QString m_date;
    QString m_total;
    QString m_statusLabel;
    InvoiceTone m_statusTone = InvoiceTone::warning;
};

/// What the invoice list shows of the invoices held.
class InvoiceList {
    Q_GADGET
    /// The rows (InvoiceRow), in the service's order.
    Q_PROPERTY(QVariantList rows READ qmlRows CONSTANT FINAL)
    /// Fewer invoices held than the service counts: "موارد بیشتر" shows.
    Q_PROPERTY(bool hasMore READ hasMore CONSTANT FINAL)
    /// No invoice at all: the empty view shows.
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT FINAL)
public:
    InvoiceList() = default;
    static InvoiceList of(const Paged<Invoice>& invoices);

    const QList<InvoiceRow>& rows() const { return m_rows; }
    QVariantList qmlRows() const;
    bool hasMore() const { return m_hasMore; }
    bool isEmpty() const { return m_rows.isEmpty(); }

    friend bool operator==(const InvoiceList&, const InvoiceList&) = default;

private:
    QList<InvoiceRow> m_rows;
    bool m_hasMore = false;
};

/// One meta line of the header card: "{label}: " in muted ink, then the
/// value in Persian digits.
class InvoiceMeta {
    Q_GADGET
    /// The label with its colon and space.
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString value READ value CONSTANT FINAL)
public:
    InvoiceMeta() = default;
    InvoiceMeta(const QString& label, const QString& value);

    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }

    friend bool operator==(const InvoiceMeta&, const InvoiceMeta&) = default;

private:
    QString m_label;
    QString m_value;
};

/// One line of the lines card: a label and an amount.
class AmountLine {
    Q_GADGET
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    /// The money label; a reduction's starts with "− ".
    Q_PROPERTY(QString amount READ amount CONSTANT FINAL)
    /// A reduction, drawn in good.
    Q_PROPERTY(bool reduction READ reduction CONSTANT FINAL)
public:
    AmountLine() = default;
    AmountLine(const QString& label, const QString& amount, bool reduction);

    const QString& label() const { return m_label; }
    const QString& amount() const { return m_amount; }
    bool reduction() const { return m_reduction; }

    friend bool operator==(const AmountLine&, const AmountLine&) = default;

private:
    QString m_label;
    QString m_amount;
    bool m_reduction = false;
};

/// Everything the invoice screen shows of one invoice.
class InvoicePage {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    /// "شمارهٔ فاکتور {number}", the number in Persian digits.
    Q_PROPERTY(QString numberTitle READ numberTitle CONSTANT FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT FINAL)
    Q_PROPERTY(pelmora::InvoiceToneQmlNs::Tone statusTone READ qmlStatusTone CONSTANT FINAL)
    /// The dates (InvoiceMeta): issued, then paid, or else due when set.
    Q_PROPERTY(QVariantList meta READ qmlMeta CONSTANT FINAL)
    Q_PROPERTY(bool hasSeller READ hasSeller CONSTANT FINAL)
    Q_PROPERTY(QString sellerName READ sellerName CONSTANT FINAL)
    /// The seller's tax id (InvoiceMeta) when it has one; else empty.
    Q_PROPERTY(QVariantList sellerMeta READ qmlSellerMeta CONSTANT FINAL)
    /// Empty without one.
    Q_PROPERTY(QString vatNote READ vatNote CONSTANT FINAL)
    /// One AmountLine per invoice line.
    Q_PROPERTY(QVariantList items READ qmlItems CONSTANT FINAL)
    /// The reductions above 0, then the VAT when there is tax (AmountLine).
    Q_PROPERTY(QVariantList adjustments READ qmlAdjustments CONSTANT FINAL)
    /// The total's money label.
    Q_PROPERTY(QString total READ total CONSTANT FINAL)
    /// The pay button shows.
    Q_PROPERTY(bool payable READ payable CONSTANT FINAL)
    /// "پرداخت {money label of the total}": the pay button and the
    /// funding sheet's title.
    Q_PROPERTY(QString payLabel READ payLabel CONSTANT FINAL)
public:
    InvoicePage() = default;
    static InvoicePage of(const InvoiceDetail& detail);

    qint64 id() const { return m_id; }
    const QString& numberTitle() const { return m_numberTitle; }
    const QString& statusLabel() const { return m_statusLabel; }
    InvoiceTone statusTone() const { return m_statusTone; }
    InvoiceToneQmlNs::Tone qmlStatusTone() const { return InvoiceToneQmlNs::Tone(m_statusTone); }
    const QList<InvoiceMeta>& meta() const { return m_meta; }
    QVariantList qmlMeta() const;
    bool hasSeller() const { return m_hasSeller; }
    const QString& sellerName() const { return m_sellerName; }
    const QList<InvoiceMeta>& sellerMeta() const { return m_sellerMeta; }
    QVariantList qmlSellerMeta() const;
    const QString& vatNote() const { return m_vatNote; }
    const QList<AmountLine>& items() const { return m_items; }
    QVariantList qmlItems() const;
    const QList<AmountLine>& adjustments() const { return m_adjustments; }
    QVariantList qmlAdjustments() const;
    const QString& total() const { return m_total; }
    bool payable() const { return m_payable; }
    const QString& payLabel() const { return m_payLabel; }

    friend bool operator==(const InvoicePage&, const InvoicePage&) = default;

private:
    qint64 m_id = 0;
    QString m_numberTitle;
    QString m_statusLabel;
    InvoiceTone m_statusTone = InvoiceTone::warning;
    QList<InvoiceMeta> m_meta;
    bool m_hasSeller = false;
    QString m_sellerName;
    QList<InvoiceMeta> m_sellerMeta;
    QString m_vatNote;
    QList<AmountLine> m_items;
    QList<AmountLine> m_adjustments;
    QString m_total;
    bool m_payable = false;
    QString m_payLabel;
};

/// The refund card of an invoice.
class RefundCard {
    Q_GADGET
    /// The state's message without a request; else the request's status.
    Q_PROPERTY(QString statusText READ statusText CONSTANT FINAL)
    /// The operator's note on the decision; empty without one.
    Q_PROPERTY(QString decisionNote READ decisionNote CONSTANT FINAL)
    /// The refund's conditions and the use so far, in Persian digits;
    /// empty once a request exists.
    Q_PROPERTY(QString rulesText READ rulesText CONSTANT FINAL)
    /// "درخواست بازگشت وجه" shows: no request yet.
    Q_PROPERTY(bool showsRequest READ showsRequest CONSTANT FINAL)
    /// "انصراف از درخواست" shows: the request is pending.
    Q_PROPERTY(bool showsWithdraw READ showsWithdraw CONSTANT FINAL)
public:
    RefundCard() = default;
    /// None when there is nothing to show: no request and none allowed.
    static std::optional<RefundCard> of(const RefundState& state);

    const QString& statusText() const { return m_statusText; }
    const QString& decisionNote() const { return m_decisionNote; }
    const QString& rulesText() const { return m_rulesText; }
    bool showsRequest() const { return m_showsRequest; }
    bool showsWithdraw() const { return m_showsWithdraw; }

    friend bool operator==(const RefundCard&, const RefundCard&) = default;

private:
    QString m_statusText;
    QString m_decisionNote;
    QString m_rulesText;
    bool m_showsRequest = false;
    bool m_showsWithdraw = false;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::InvoiceRow)
Q_DECLARE_METATYPE(pelmora::InvoiceList)
Q_DECLARE_METATYPE(pelmora::InvoiceMeta)
Q_DECLARE_METATYPE(pelmora::AmountLine)
Q_DECLARE_METATYPE(pelmora::InvoicePage)
Q_DECLARE_METATYPE(pelmora::RefundCard)
