/*
 * Keeps one drawn key per distinct request tuple in m_keys, drawing only on the first lookup.
 */
#include "features/billing/topup_key.h"

#include <QUuid>

namespace pelmora {

TopupKey::TopupKey(Draw draw)
    : m_draw(std::move(draw)) {}

QString TopupKey::keyFor(Money amount, const QString& gateway, std::optional<qint64> invoiceId) {
    // The flag separates no invoice from invoice id 0, since both store 0 as the id.
    const Request request{amount.amountIrr(), gateway, invoiceId.value_or(0),
                          invoiceId.has_value()};
    auto found = m_keys.constFind(request);
    if (found != m_keys.constEnd())
        return *found;
    const QString key = m_draw();
    m_keys.insert(request, key);
    return key;
}

QString TopupKey::randomKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace pelmora
