#pragma once

#include "core/util/money.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <tuple>

namespace pelmora {

/// The idempotency keys of one top-up sheet: one key per (amount, rail,
/// invoice) for as long as the sheet lives. Retrying the same top-up sends
/// the same key, so a request whose reply was lost can never become a
/// second payment; changing the amount, the rail or the invoice draws a
/// new key, so the service never sees one key for two different requests.
class TopupKey {
public:
    /// Draws a fresh key; by default a random version-4 UUID.
    using Draw = std::function<QString()>;

    explicit TopupKey(Draw draw = randomKey);

    /// The key of a top-up of `amount` on `gateway` for `invoiceId`.
    QString keyFor(Money amount, const QString& gateway, std::optional<qint64> invoiceId);

    /// A random version-4 UUID without braces.
    static QString randomKey();

private:
    using Request = std::tuple<qint64, QString, qint64, bool>;

    Draw m_draw;
    QMap<Request, QString> m_keys;
};

} // namespace pelmora
