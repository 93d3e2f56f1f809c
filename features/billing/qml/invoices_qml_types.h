#pragma once

// What QML sees of the invoices and refunds, declared for the module
// Pelmora.Billing beside billing_qml_types.h so that qmllint and the QML
// compiler know every type. The C++ classes themselves stay free of QML
// registration.

#include "features/billing/invoice_details.h"
#include "features/billing/invoice_page.h"
#include "features/billing/invoice_texts.h"
#include "features/billing/invoices_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `InvoicesController`: the invoice list, page by page.
struct InvoicesControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoicesController)
    QML_NAMED_ELEMENT(InvoicesController)
    QML_SINGLETON
public:
    static void provide(InvoicesController* controller);
    static InvoicesController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `InvoiceDetails`: each invoice's detail and refund state,
/// and the actions on it.
struct InvoiceDetailsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoiceDetails)
    QML_NAMED_ELEMENT(InvoiceDetails)
    QML_SINGLETON
public:
    static void provide(InvoiceDetails* details);
    static InvoiceDetails* create(QQmlEngine*, QJSEngine*);
};

/// One invoice's entry, from `InvoiceDetails.of(id)`.
struct InvoiceEntryForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoiceEntry)
    QML_NAMED_ELEMENT(InvoiceEntry)
    QML_UNCREATABLE("entries come from InvoiceDetails.of")
};

/// The singleton `InvoiceTexts`: the invoices' Persian texts.
struct InvoiceTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoiceTexts)
    QML_NAMED_ELEMENT(InvoiceTexts)
    QML_SINGLETON
public:
    static InvoiceTexts* create(QQmlEngine*, QJSEngine*);
};

/// `InvoiceTone.Good`, …
namespace InvoiceToneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::InvoiceToneQmlNs)
QML_NAMED_ELEMENT(InvoiceTone)
} // namespace InvoiceToneForeign

struct InvoiceRowForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoiceRow)
    QML_VALUE_TYPE(invoiceRow)
    QML_UNCREATABLE("rows come from InvoicesController.page")
};

struct InvoiceListForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoiceList)
    QML_VALUE_TYPE(invoiceList)
    QML_UNCREATABLE("lists come from InvoicesController.page")
};

struct InvoiceMetaForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoiceMeta)
    QML_VALUE_TYPE(invoiceMeta)
    QML_UNCREATABLE("meta lines come from an InvoiceEntry's page")
};

struct AmountLineForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::AmountLine)
    QML_VALUE_TYPE(amountLine)
    QML_UNCREATABLE("amount lines come from an InvoiceEntry's page")
};

struct InvoicePageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::InvoicePage)
    QML_VALUE_TYPE(invoicePage)
    QML_UNCREATABLE("pages come from an InvoiceEntry")
};

struct RefundCardForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::RefundCard)
    QML_VALUE_TYPE(refundCard)
    QML_UNCREATABLE("refund cards come from an InvoiceEntry")
};

} // namespace pelmora::qml
