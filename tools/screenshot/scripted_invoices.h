#pragma once

#include "features/billing/invoice_details.h"
#include "features/billing/invoices_controller.h"
#include "tools/screenshot/scripted_session.h"

#include <QStringList>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The invoice screens of the pictures: the real list controller and
/// invoice caches over a billing API that answers at once from a script,
/// signed in. For /subscription/invoices: `list` (23 invoices of every
/// status, 20 shown) or `empty`; for /subscription/invoices/7: `detail`
/// (paid, with reductions, VAT, the seller and a refund that may be
/// asked), `payable` (pending and payable, no refund), `refund` (a pending
/// refund request), `rejected` (a refused request with the operator's note)
/// or `dialog` (as `detail`, with the reason dialog open); `failed`: every
/// fetch fails.
class ScriptedInvoices {
public:
    static const QStringList& places();

    ScriptedInvoices();
    ~ScriptedInvoices();

    /// Hands the controller and the caches to QML; before the root is
    /// loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);
    /// For `dialog`: opens the reason dialog on the invoice screen shown in
    /// `window`; true otherwise, false without the screen.
    bool finish(QQmlEngine& engine, QQuickWindow& window) const;

private:
    class Answers;

    ScriptedSession m_signedIn;
    std::unique_ptr<Answers> m_answers;
    InvoicesController m_invoices;
    InvoiceDetails m_details;
    QString m_place;
};

} // namespace pelmora::screenshot
