/*
 * Drives one top-up sheet: the amount, rail and network the user picks, and the request that
 * starts a payment. Editing the amount or the rail clears what it makes stale and asks the shared
 * lookups for a quote. run checks the input and sends one request. On success it opens the payment
 * page before recording the intent and emitting started.
 */
#include "features/billing/topup_sheet.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/topup_amount.h"
#include "features/billing/topup_lookups.h"
#include "features/billing/topup_page.h"
#include "features/billing/wallet_texts.h"
#include "platform/url_opener/url_opener.h"

#include <QUrl>

namespace pelmora {

namespace {
const QString kCardGateway = QStringLiteral("zibal");
const QString kCryptoGateway = QStringLiteral("nowpayments");
} // namespace

TopupSheet::TopupSheet(BillingRepository& repository, TopupLookups& lookups, UrlOpener& opener,
                       TopupOptions options, TopupKey::Draw draw, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_lookups(lookups)
    , m_opener(opener)
    , m_options(std::move(options))
    , m_keys(std::move(draw))
    , m_amountText(topup_amount::presetText(m_options.preset)) {
    connect(&m_lookups, &TopupLookups::changed, this, &TopupSheet::changed);
    // The settings are needed at once for the minimum text and the rail selector.
    m_lookups.ensureSettings();
}

QString TopupSheet::title() const {
    return m_options.title.isEmpty() ? WalletTexts::topUp() : m_options.title;
}

void TopupSheet::setAmountText(const QString& text) {
    if (text == m_amountText)
        return;
    m_amountText = text;
    m_error.clear();
    askQuote();
    Q_EMIT changed();
}

void TopupSheet::setCrypto(bool crypto) {
    if (crypto == m_crypto)
        return;
    m_crypto = crypto;
    // The chosen network belongs to the old rail, so it is dropped; askQuote asks only when the
    // new rail is crypto.
    m_currency.clear();
    askQuote();
    Q_EMIT changed();
}

void TopupSheet::setCurrency(const QString& currency) {
    if (currency == m_currency)
        return;
    m_currency = currency;
    Q_EMIT changed();
}

QVariant TopupSheet::settingsStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_lookups.settings()));
}

QString TopupSheet::minimumText() const {
    const std::optional<Wallet>& settings = m_lookups.settings().data();
    return settings ? WalletTexts::minimum().arg(settings->minTopup.grouped()) : QString();
}

bool TopupSheet::railsShown() const {
    const std::optional<Wallet>& settings = m_lookups.settings().data();
    return settings && settings->cryptoAvailable;
}

bool TopupSheet::onCrypto() const {
    // A crypto choice counts only while the settings offer crypto, so a sheet with crypto set
    // still pays by card when crypto is not offered.
    return m_crypto && railsShown();
}

QVariant TopupSheet::networks() const {
    const std::optional<Money> amount = topup_amount::fromText(m_amountText);
    return QVariant::fromValue(
        NetworksBlock::of(amount, amount ? m_lookups.quote(*amount) : nullptr));
}

QString TopupSheet::primaryLabel() const {
    return onCrypto() ? WalletTexts::proceed() : WalletTexts::payByCard();
}

void TopupSheet::askQuote() {
    if (!m_crypto)
        return;
    if (const std::optional<Money> amount = topup_amount::fromText(m_amountText))
        m_lookups.ensureQuote(*amount);
}

void TopupSheet::start() {
    detach(run());
}

QCoro::Task<void> TopupSheet::run() {
    // Once an intent is held the sheet is done, so a later press starts nothing.
    if (m_busy || m_intent)
        co_return;
    const std::optional<Money> amount = topup_amount::fromText(m_amountText);
    if (!amount) {
        setError(WalletTexts::enterAmount());
        co_return;
    }
    // The rail is fixed here, before the await, so the checks and the request agree even if the
    // user switches rail meanwhile.
    const bool crypto = onCrypto();
    if (crypto && m_currency.isEmpty()) {
        setError(WalletTexts::chooseNetwork());
        co_return;
    }
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();

    const QString gateway = crypto ? kCryptoGateway : kCardGateway;
    TopupRequest request{*amount, gateway, m_keys.keyFor(*amount, gateway, m_options.invoiceId),
                         m_options.invoiceId,
                         crypto ? std::optional<QString>(m_currency) : std::nullopt};
    const Guard::Ticket ticket = m_guard.ticket();
    std::optional<TopupIntent> intent;
    QString failure;
    try {
        QCoro::Task<TopupIntent> asking = m_repository.startTopup(std::move(request));
        intent = co_await std::move(asking);
    } catch (const ApiException& e) {
        failure = presentError(e);
    }
    // The ticket was taken before the await; once it no longer holds, the sheet's state is left
    // untouched.
    if (!ticket)
        co_return;
    m_busy = false;
    // Only ApiException is caught, so an absent intent here always comes with its presented
    // failure text.
    if (!intent) {
        setError(failure);
        co_return;
    }
    // An intent without a page address is recorded with nothing opened.
    if (intent->payUrl) {
        const QUrl page(*intent->payUrl);
        // The link is opened only when isSecureLink accepts it; either refusal leaves the intent
        // unrecorded, so pressing again retries.
        if (!UrlOpener::isSecureLink(page) || !m_opener.open(page)) {
            setError(WalletTexts::pageNotOpened());
            co_return;
        }
    }
    m_intent = intent;
    Q_EMIT changed();
    Q_EMIT started();
}

void TopupSheet::setError(QString error) {
    m_error = std::move(error);
    Q_EMIT changed();
}

} // namespace pelmora
