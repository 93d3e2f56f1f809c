#include "features/billing/checkout_action.h"

#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"

namespace pelmora {

CheckoutAction::CheckoutAction(BillingRepository& repository, std::function<void()> purchased,
                               QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_purchased(std::move(purchased)) {}

void CheckoutAction::setRunning(bool running) {
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

QCoro::Task<std::optional<CheckoutOutcome>>
CheckoutAction::buy(std::optional<QString> code, BillingPeriod period, qint64 planId) {
    if (m_running)
        co_return std::nullopt;
    setRunning(true);
    const QString written = code.value_or(QString());
    const Purchase purchase{planId, int(period), written};
    std::exception_ptr failure;
    std::optional<CheckoutOutcome> outcome;
    try {
        QCoro::Task<CheckoutOutcome> attempt = run(purchase, written, period, planId);
        outcome = co_await std::move(attempt);
    } catch (...) {
        failure = std::current_exception();
    }
    setRunning(false);
    if (failure)
        std::rethrow_exception(failure);
    co_return outcome;
}

QCoro::Task<CheckoutOutcome> CheckoutAction::run(Purchase purchase, QString code,
                                                 BillingPeriod period, qint64 planId) {
    std::optional<Invoice> invoice;
    if (const auto open = m_openInvoices.constFind(purchase); open != m_openInvoices.constEnd()) {
        const qint64 id = *open;
        const InvoiceDetail current = co_await m_repository.invoice(id);
        if (current.invoice.status == InvoiceStatus::paid) {
            // Paid already: a payment whose reply never arrived.
            m_openInvoices.remove(purchase);
            m_purchased();
            co_return CheckoutOutcome{CheckoutOutcome::Kind::paid, current.invoice, Money()};
        }
        if (current.invoice.status == InvoiceStatus::pending && current.invoice.isPayable)
            invoice = current.invoice;
        else
            m_openInvoices.remove(purchase);
    }
    if (!invoice) {
        invoice = co_await m_repository.createInvoice(planId, period, code);
        m_openInvoices.insert(purchase, invoice->id);
    }
    try {
        const WalletPayment paid = co_await m_repository.payFromWallet(invoice->id);
        m_openInvoices.remove(purchase);
        m_purchased();
        co_return CheckoutOutcome{CheckoutOutcome::Kind::paid, paid.invoice, Money()};
    } catch (const ApiException& e) {
        const std::optional<Money> shortfall = shortfallFrom(std::current_exception());
        if (shortfall)
            co_return CheckoutOutcome{CheckoutOutcome::Kind::needsPayment, *invoice, *shortfall};
        if (e.kind == ApiException::Kind::timeout)
            m_purchased(); // the payment may have happened: read everything again
        throw;
    }
}

} // namespace pelmora
