/*
 * Hands QML the tickets' singletons and formatting helpers. provide stores the controller and
 * threads that create later hands out through ProvidedSingleton, while each engine gets its own
 * TicketsTexts. The TicketsFormat functions forward to TicketFormat and TicketDraft, so both sides
 * word tickets alike.
 */
#include "features/tickets/qml/tickets_qml_types.h"

#include "core/providers/provided_singleton.h"
#include "core/util/digits.h"

namespace pelmora::qml {

void TicketsControllerForeign::provide(TicketsController* controller) {
    ProvidedSingleton<TicketsController>::provide(controller);
}
TicketsController* TicketsControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<TicketsController>::handOut("TicketsController");
}

void TicketThreadsForeign::provide(TicketThreads* threads) {
    ProvidedSingleton<TicketThreads>::provide(threads);
}
TicketThreads* TicketThreadsForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<TicketThreads>::handOut("TicketThreads");
}

TicketsTexts* TicketsTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new TicketsTexts;
}

QVariantList TicketsFormat::departments() {
    QVariantList options;
    for (const QString& key : TicketFormat::departments()) {
        // Each option is a map of value and label, in the order TicketFormat::departments gives.
        options.append(QVariantMap{{QStringLiteral("value"), key},
                                   {QStringLiteral("label"), TicketFormat::departmentLabel(key)}});
    }
    return options;
}

QString TicketsFormat::age(const QDateTime& at) {
    if (!at.isValid())
        return {};
    // Measured against the clock at the call, so the text is current for the moment it is drawn.
    return TicketFormat::ageText(at, QDateTime::currentDateTime());
}

QString TicketsFormat::threadTitle(qint64 id) {
    return TicketsTexts::threadTitle().arg(digits::toPersianDigits(QString::number(id)));
}

bool TicketsFormat::sendable(const QString& subject, const QString& body) {
    return TicketDraft::sendable(subject, body);
}

} // namespace pelmora::qml
