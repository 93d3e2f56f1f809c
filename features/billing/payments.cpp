/*
 * Builds the billing objects the screens ask for, from one shared set of parts. topup turns a
 * loose option map into TopupOptions for a new TopupSheet. track wraps the payment a sheet started
 * in a new PaymentTracker inside a TrackerSheet. copy forwards text to the clipboard callback.
 */
#include "features/billing/payments.h"

#include "features/billing/topup_sheet.h"
#include "features/billing/tracker_sheet.h"

namespace pelmora {

Payments::Payments(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts)) {}

TopupSheet* Payments::topup(const QVariantMap& options) {
    TopupOptions wanted;
    const QVariant preset = options.value(QStringLiteral("preset"));
    // A preset counts only when present and not null; it is read as a double and rounded to whole
    // rials, so 150000.6 becomes 150001.
    if (preset.isValid() && !preset.isNull())
        wanted.preset = Money(qRound64(preset.toDouble()));
    const QVariant invoiceId = options.value(QStringLiteral("invoiceId"));
    // A zero, negative or non-numeric invoiceId (toLongLong gives 0) leaves the invoice unset.
    if (invoiceId.isValid() && !invoiceId.isNull() && invoiceId.toLongLong() > 0)
        wanted.invoiceId = invoiceId.toLongLong();
    // A missing title or note becomes an empty string rather than staying unset.
    wanted.title = options.value(QStringLiteral("title")).toString();
    wanted.note = options.value(QStringLiteral("note")).toString();
    return new TopupSheet(m_parts.repository, m_parts.lookups, m_parts.opener, std::move(wanted),
                          m_parts.draw);
}

TrackerSheet* Payments::track(TopupSheet* sheet) {
    // No sheet, or a sheet that has not started a payment yet, gives null.
    if (!sheet || !sheet->intent())
        return nullptr;
    const TopupIntent& intent = *sheet->intent();
    // The TrackerSheet takes the tracker through the unique_ptr; the tracker follows
    // intent.paymentId with this object's shared timers and clock.
    return new TrackerSheet(
        intent, std::make_unique<PaymentTracker>(m_parts.repository, m_parts.foreground,
                                                 intent.paymentId, m_parts.timers, m_parts.clock));
}

void Payments::copy(const QString& text) {
    // With an empty callback this does nothing.
    if (m_parts.copy)
        m_parts.copy(text);
}

} // namespace pelmora
