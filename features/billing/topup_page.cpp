/*
 * Turns the typed amount and its crypto quote into the value that the top-up sheet's crypto block
 * shows, and wraps the networks of a quote as NetworkChoice values for QML. NetworksBlock::of
 * picks one kind by checking in order: no amount, quote not settled, fetch failed, crypto refused,
 * networks offered.
 */
#include "features/billing/topup_page.h"

#include "features/billing/wallet_texts.h"

namespace pelmora {

NetworkChoice::NetworkChoice(const CryptoNetwork& network)
    : m_currency(network.currency)
    , m_title(WalletTexts::networkRow().arg(network.coinLabel, network.networkLabel)) {}

NetworksBlock NetworksBlock::of(std::optional<Money> amount, const LoadState<CryptoQuote>* quote) {
    NetworksBlock block;
    if (!amount) {
        block.m_kind = NetworksKind::needsAmount;
        block.m_text = WalletTexts::networksNeedAmount();
        return block;
    }
    // A quote that is not loading and holds neither data nor a failure has not been asked yet, so
    // it also reads as loading.
    if (!quote || quote->isLoading() || (!quote->data() && !quote->failure())) {
        block.m_kind = NetworksKind::loading;
        return block;
    }
    if (!quote->data()) {
        block.m_kind = NetworksKind::failed;
        block.m_text = quote->failure()->serviceMessage.value_or(WalletTexts::networksUnread());
        return block;
    }
    const CryptoQuote& found = *quote->data();
    if (!found.available) {
        block.m_kind = NetworksKind::unavailable;
        // A blank or whitespace-only reason falls back to the generic text.
        const QString reason = found.reason.value_or(QString()).trimmed();
        block.m_text = reason.isEmpty() ? WalletTexts::cryptoUnavailable() : reason;
        return block;
    }
    block.m_kind = NetworksKind::available;
    // Without a foreign amount the text stays empty.
    if (found.amountForeign)
        block.m_text = WalletTexts::tetherEquivalent().arg(*found.amountForeign);
    for (const CryptoNetwork& network : found.networks)
        block.m_choices.append(NetworkChoice(network));
    return block;
}

QVariantList NetworksBlock::choices() const {
    QVariantList list;
    for (const NetworkChoice& choice : m_choices)
        list.append(QVariant::fromValue(choice));
    return list;
}

bool NetworksBlock::offers(const QString& currency) const {
    for (const NetworkChoice& choice : m_choices)
        if (choice.currency() == currency)
            return true;
    return false;
}

} // namespace pelmora
