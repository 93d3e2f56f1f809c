/*
 * Holds the create hooks for QML's invoice singletons. InvoicesController and InvoiceDetails
 * return, through ProvidedSingleton, the instances passed to provide.
 */
#include "features/billing/qml/invoices_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void InvoicesControllerForeign::provide(InvoicesController* controller) {
    ProvidedSingleton<InvoicesController>::provide(controller);
}
InvoicesController* InvoicesControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<InvoicesController>::handOut("InvoicesController");
}

void InvoiceDetailsForeign::provide(InvoiceDetails* details) {
    ProvidedSingleton<InvoiceDetails>::provide(details);
}
InvoiceDetails* InvoiceDetailsForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<InvoiceDetails>::handOut("InvoiceDetails");
}

// InvoiceTexts has no provide; each create call builds a new one.
InvoiceTexts* InvoiceTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new InvoiceTexts;
}

} // namespace pelmora::qml
