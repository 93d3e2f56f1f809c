#pragma once

#include "core/async/load_state.h"
#include "core/util/money.h"
#include "features/billing/payment.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <optional>

namespace pelmora {

/// What the crypto block of the top-up sheet shows for the amount typed,
/// in the order a lookup moves: no amount yet, the quote being fetched,
/// the fetch failed, crypto not offered for it, or the networks offered.
enum class NetworksKind { needsAmount, loading, failed, unavailable, available };

namespace NetworksKindQmlNs {
Q_NAMESPACE
enum Kind {
    NeedsAmount = int(NetworksKind::needsAmount),
    Loading = int(NetworksKind::loading),
    Failed = int(NetworksKind::failed),
    Unavailable = int(NetworksKind::unavailable),
    Available = int(NetworksKind::available),
};
Q_ENUM_NS(Kind)
} // namespace NetworksKindQmlNs
static_assert(int(NetworksKindQmlNs::Available) == int(NetworksKind::available));

/// One network the user may pay on. A value.
class NetworkChoice {
    Q_GADGET
    /// Sent back as the chosen currency.
    Q_PROPERTY(QString currency READ currency CONSTANT FINAL)
    /// "{coin} — {network}".
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
public:
    NetworkChoice() = default;
    explicit NetworkChoice(const CryptoNetwork& network);

    const QString& currency() const { return m_currency; }
    const QString& title() const { return m_title; }
    friend bool operator==(const NetworkChoice&, const NetworkChoice&) = default;

private:
    QString m_currency;
    QString m_title;
};

/// The crypto block of the top-up sheet. A value.
class NetworksBlock {
    Q_GADGET
    Q_PROPERTY(pelmora::NetworksKindQmlNs::Kind kind READ qmlKind CONSTANT FINAL)
    /// The prompt, the failure, the reason crypto is not offered, or the
    /// tether equivalent (empty when the quote has none).
    Q_PROPERTY(QString text READ text CONSTANT FINAL)
    /// NetworkChoice values, when available.
    Q_PROPERTY(QVariantList choices READ choices CONSTANT FINAL)
public:
    /// The block for `amount` (none: nothing typed) and its quote (null:
    /// never asked, shown as loading since asking starts at once).
    static NetworksBlock of(std::optional<Money> amount, const LoadState<CryptoQuote>* quote);

    NetworksKind kind() const { return m_kind; }
    NetworksKindQmlNs::Kind qmlKind() const { return NetworksKindQmlNs::Kind(m_kind); }
    const QString& text() const { return m_text; }
    QVariantList choices() const;
    bool offers(const QString& currency) const;

    friend bool operator==(const NetworksBlock&, const NetworksBlock&) = default;

private:
    NetworksKind m_kind = NetworksKind::needsAmount;
    QString m_text;
    QList<NetworkChoice> m_choices;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::NetworkChoice)
Q_DECLARE_METATYPE(pelmora::NetworksBlock)
