/*
 * Turns invoice values into the display objects QML reads: a row per invoice for the list, the
 * full page of one invoice and the refund card. Numbers shown pass through the digits helpers to
 * Persian digits, invoice numbers are also isolated left to right, and amounts use Money's label.
 * Lists of rows, meta lines and amount lines reach QML as QVariantLists through toVariants.
 */
#include "features/billing/invoice_page.h"

#include "core/util/digits.h"
#include "features/billing/invoice_texts.h"

namespace pelmora {

namespace {
QString persian(const QString& text) {
    return digits::toPersianDigits(text);
}
// Thousands separators first, then Persian digits.
QString persian(qint64 n) {
    return digits::toPersianDigits(digits::formatThousands(n));
}
/// An invoice number inside Persian text: Persian digits, kept left to
/// right so its parts stay in their order.
QString shownNumber(const QString& number) {
    return digits::isolateLtr(persian(number));
}
InvoiceMeta metaLine(const QString& label, const QString& value) {
    // The label goes through InvoiceTexts::metaLabel; the value is converted to Persian digits as
    // given.
    return InvoiceMeta(InvoiceTexts::metaLabel().arg(label), persian(value));
}
template <typename T> QVariantList toVariants(const QList<T>& values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values)
        list.append(QVariant::fromValue(value));
    return list;
}
} // namespace

InvoiceTone toneOf(InvoiceStatus status) {
    // paid, pending and refunded get their own tones; cancelled, voided and any other value fall
    // to muted.
    switch (status) {
    case InvoiceStatus::paid:
        return InvoiceTone::good;
    case InvoiceStatus::pending:
        return InvoiceTone::warning;
    case InvoiceStatus::refunded:
        return InvoiceTone::info;
    case InvoiceStatus::cancelled:
    case InvoiceStatus::voided:
        break;
    }
    return InvoiceTone::muted;
}

QString untitledInvoice(const QString& number) {
    return InvoiceTexts::untitled().arg(shownNumber(number));
}

InvoiceRow InvoiceRow::of(const Invoice& invoice) {
    InvoiceRow row;
    row.m_id = invoice.id;
    // Titled by its first line's description; with no lines, or a blank first description, the
    // untitled text with the invoice number is used instead. A non-blank description is kept
    // untrimmed.
    const QString first = invoice.items.isEmpty() ? QString() : invoice.items.first().description;
    // A line without a description would leave the row without a title.
    row.m_title = first.trimmed().isEmpty() ? untitledInvoice(invoice.number) : first;
    row.m_date = persian(invoice.issuedAtJalali);
    row.m_total = invoice.total.label();
    row.m_statusLabel = invoice.statusLabel;
    row.m_statusTone = toneOf(invoice.status);
    return row;
}

InvoiceList InvoiceList::of(const Paged<Invoice>& invoices) {
    InvoiceList list;
    for (const Invoice& invoice : invoices.items)
        list.m_rows.append(InvoiceRow::of(invoice));
    list.m_hasMore = invoices.hasMore();
    return list;
}

QVariantList InvoiceList::qmlRows() const {
    return toVariants(m_rows);
}

InvoiceMeta::InvoiceMeta(const QString& label, const QString& value)
    : m_label(label)
    , m_value(value) {}

AmountLine::AmountLine(const QString& label, const QString& amount, bool reduction)
    : m_label(label)
    , m_amount(amount)
    , m_reduction(reduction) {}

InvoicePage InvoicePage::of(const InvoiceDetail& detail) {
    const Invoice& invoice = detail.invoice;
    InvoicePage page;
    page.m_id = invoice.id;
    page.m_numberTitle = InvoiceTexts::number().arg(shownNumber(invoice.number));
    page.m_statusLabel = invoice.statusLabel;
    page.m_statusTone = toneOf(invoice.status);

    // Issued is always shown; paid replaces due, so a paid invoice shows no due date.
    page.m_meta.append(metaLine(InvoiceTexts::issuedAt(), invoice.issuedAtJalali));
    if (invoice.paidAtJalali)
        page.m_meta.append(metaLine(InvoiceTexts::paidAt(), *invoice.paidAtJalali));
    else if (invoice.dueAtJalali)
        page.m_meta.append(metaLine(InvoiceTexts::dueAt(), *invoice.dueAtJalali));

    // Without a seller, hasSeller stays false and the seller fields stay empty.
    if (detail.seller) {
        page.m_hasSeller = true;
        page.m_sellerName = detail.seller->name;
        if (detail.seller->taxId)
            page.m_sellerMeta.append(metaLine(InvoiceTexts::taxId(), *detail.seller->taxId));
        page.m_vatNote = detail.seller->vatNote.value_or(QString());
    }

    for (const InvoiceLine& line : invoice.items)
        page.m_items.append(AmountLine(line.description, line.total.label(), false));
    const std::pair<QString, Money> reductions[] = {
        {InvoiceTexts::periodDiscount(), invoice.periodDiscount},
        {InvoiceTexts::couponDiscount(), invoice.couponDiscount},
        {InvoiceTexts::autorenewDiscount(), invoice.autorenewDiscount},
    };
    for (const auto& [label, amount] : reductions) {
        // Only positive discounts get a line: with period 0 and coupon 50,000 rials, the page
        // lists the coupon line alone, its amount wrapped in the reduction text.
        if (amount.amountIrr() > 0)
            page.m_adjustments.append(
                AmountLine(label, InvoiceTexts::reduction().arg(amount.label()), true));
    }
    // VAT shows only when tax is nonzero; the rate text gets Persian digits, so "9" becomes "۹"
    // inside the VAT label.
    if (invoice.hasTax())
        page.m_adjustments.append(AmountLine(InvoiceTexts::vat().arg(persian(invoice.vatRate)),
                                             invoice.tax.label(), false));
    page.m_total = invoice.total.label();
    page.m_payable = invoice.isPayable;
    // The pay label is built even when the invoice isn't payable.
    page.m_payLabel = InvoiceTexts::pay().arg(invoice.total.label());
    return page;
}

QVariantList InvoicePage::qmlMeta() const {
    return toVariants(m_meta);
}
QVariantList InvoicePage::qmlSellerMeta() const {
    return toVariants(m_sellerMeta);
}
QVariantList InvoicePage::qmlItems() const {
    return toVariants(m_items);
}
QVariantList InvoicePage::qmlAdjustments() const {
    return toVariants(m_adjustments);
}

std::optional<RefundCard> RefundCard::of(const RefundState& state) {
    // No card when nothing can be requested and no request was made.
    if (!state.canRequest && !state.request)
        return std::nullopt;
    RefundCard card;
    // A request, once made, takes the card even when another could be requested; only a pending
    // one offers withdrawal.
    if (state.request) {
        const RefundRequest& request = *state.request;
        card.m_statusText = request.statusLabel;
        card.m_decisionNote = request.decisionNote.value_or(QString());
        card.m_showsWithdraw = request.isPending();
    } else {
        card.m_statusText = state.message;
        const RefundEvidence& evidence = state.evidence;
        // Otherwise the card shows the service's message and the rules, filled with the window
        // days, the query threshold and the queries counted in Persian digits, with the request
        // button.
        card.m_rulesText = InvoiceTexts::refundRules().arg(persian(evidence.windowDays),
                                                           persian(evidence.queryThreshold),
                                                           persian(evidence.queriesCounted));
        card.m_showsRequest = true;
    }
    return card;
}

} // namespace pelmora
