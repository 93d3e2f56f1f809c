/*
 * Runs one wallet checkout at a time. `buy` guards with m_running, `run` reuses or issues the
 * invoice for a purchase and pays it from the wallet, and `confirmPaid` rechecks an invoice paid
 * another way. m_openInvoices maps each purchase (plan, period, code) to its unpaid invoice id, so
 * a repeated press pays the same invoice instead of issuing another. A session change cancels
 * m_account and clears the map; writes to the map only happen while the ticket taken at the start
 * is still valid.
 */
#include "features/billing/checkout_action.h"

#include "core/auth/session_controller.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"

namespace pelmora {

CheckoutAction::CheckoutAction(BillingRepository& repository, SessionController& session,
                               std::function<void()> purchased, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_purchased(std::move(purchased)) {
    session.join(this, [this] {
        m_account.cancel();
        m_openInvoices.clear();
    });
}

void CheckoutAction::setRunning(bool running) {
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

QCoro::Task<std::optional<CheckoutOutcome>>
CheckoutAction::buy(std::optional<QString> code, BillingPeriod period, qint64 planId) {
    // A press while a checkout runs returns none and starts nothing.
    if (m_running)
        co_return std::nullopt;
    setRunning(true);
    const QString written = code.value_or(QString());
    const Purchase purchase{planId, int(period), written};
    // The failure is held so running resets before it is rethrown.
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
    const Guard::Ticket account = m_account.ticket();
    std::optional<Invoice> invoice;
    if (const auto open = m_openInvoices.constFind(purchase); open != m_openInvoices.constEnd()) {
        const qint64 id = *open;
        std::optional<InvoiceDetail> current;
        try {
            current = co_await m_repository.invoice(id);
        } catch (const ApiException& e) {
            // An invoice the service no longer knows is issued anew; any
            // other failure leaves it open for the next press.
            if (e.statusCode != 404)
                throw;
        }
        if (current && current->invoice.status == InvoiceStatus::paid) {
            // Paid already: a payment whose reply never arrived.
            if (account)
                m_openInvoices.remove(purchase);
            m_purchased();
            co_return CheckoutOutcome{CheckoutOutcome::Kind::paid, current->invoice, Money()};
        }
        // Only a pending, payable invoice is reused; any other state drops the entry.
        if (current && current->invoice.status == InvoiceStatus::pending &&
            current->invoice.isPayable)
            invoice = current->invoice;
        else if (account)
            m_openInvoices.remove(purchase);
    }
    if (!invoice) {
        invoice = co_await m_repository.createInvoice(planId, period, code);
        if (account)
            m_openInvoices.insert(purchase, invoice->id);
    }
    try {
        const WalletPayment paid = co_await m_repository.payFromWallet(invoice->id);
        if (account)
            m_openInvoices.remove(purchase);
        m_purchased();
        co_return CheckoutOutcome{CheckoutOutcome::Kind::paid, paid.invoice, Money()};
    } catch (const ApiException& e) {
        const std::optional<Money> shortfall = shortfallFrom(std::current_exception());
        // The entry stays in the map, so after a top-up the next press pays this same invoice.
        if (shortfall)
            co_return CheckoutOutcome{CheckoutOutcome::Kind::needsPayment, *invoice, *shortfall};
        if (e.kind == ApiException::Kind::timeout)
            m_purchased(); // the payment may have happened: read everything again
        throw;
    }
}

QCoro::Task<std::optional<Invoice>> CheckoutAction::confirmPaid(qint64 invoiceId) {
    const Guard::Ticket account = m_account.ticket();
    const InvoiceDetail current = co_await m_repository.invoice(invoiceId);
    if (current.invoice.status != InvoiceStatus::paid)
        co_return std::nullopt;
    if (account)
        forgetInvoice(invoiceId);
    m_purchased();
    co_return current.invoice;
}

// Matches by id because the caller of confirmPaid knows no purchase key; every entry holding that
// id is removed.
void CheckoutAction::forgetInvoice(qint64 invoiceId) {
    for (auto it = m_openInvoices.begin(); it != m_openInvoices.end();) {
        if (*it == invoiceId)
            it = m_openInvoices.erase(it);
        else
            ++it;
    }
}

} // namespace pelmora
