/*
 * Serves the wallet routes over the shared BillingBook: reads of the balance, its movements and a
 * payment's status, the crypto quote, and the writes that start a top-up or redeem a gift code. A
 * top-up is recorded as a BillingPayment with a book-wide id and order id. The book gives it its
 * card pay URL or its crypto deposit address only after it is added, because both come from those
 * ids. Each account keeps a map from idempotency key to payment id, so a replayed POST returns the
 * stored payment and does not create a second one. The /pay/{id} page is outside the token-guarded
 * table and reads the same payments.
 */
#include "tools/standin/api_wallet.h"

#include "tools/standin/api_common.h"
#include "tools/standin/billing_book.h"
#include "tools/standin/billing_json.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <cmath>

namespace pelmora::standin {

namespace {

// Base path shared by the wallet read, transactions, top-up and gift routes.
const QString kWallet = QStringLiteral("/api/billing/wallet");

// Answered when an idempotency key already names a payment but the replay differs in amount,
// gateway, invoice or, for crypto, network.
const ApiRefusal kIdempotencyConflict{
    409, QStringLiteral("idempotency_conflict"),
    QStringLiteral(
        "این پرداخت پیش‌تر با مبلغ یا روش دیگری ساخته شده است. برگه را ببندید و "
        "دوباره باز کنید.")};
const ApiRefusal kInvoiceNotFound{404, QStringLiteral("invoice_not_found"),
                                  QStringLiteral("این فاکتور پیدا نشد.")};
const ApiRefusal kInvoiceNotPayable{409, QStringLiteral("invoice_not_payable"),
                                    QStringLiteral("این فاکتور قابل پرداخت نیست.")};
const ApiRefusal kGatewayUnavailable{503, QStringLiteral("gateway_unavailable"),
                                     QStringLiteral("درگاه پرداخت بانکی موقتاً در دسترس نیست.")};
const ApiRefusal kCryptoUnavailable{503, QStringLiteral("crypto_unavailable"),
                                    QStringLiteral("پرداخت رمزارزی موقتاً در دسترس نیست.")};
const ApiRefusal kCurrencyUnknown{400, QStringLiteral("currency_unknown"),
                                  QStringLiteral("شبکهٔ پرداخت را انتخاب کنید.")};
const ApiRefusal kPaymentNotFound{404, QStringLiteral("payment_not_found"),
                                  QStringLiteral("این پرداخت پیدا نشد.")};
const ApiRefusal kGiftsDisabled{403, QStringLiteral("gift_cards_disabled"),
                                QStringLiteral("کارت هدیه در حال حاضر فعال نیست.")};
const ApiRefusal kGiftInvalid{404, QStringLiteral("gift_code_invalid"),
                              QStringLiteral("کد هدیه معتبر نیست.")};
const ApiRefusal kGiftUsed{409, QStringLiteral("gift_code_used"),
                           QStringLiteral("این کد هدیه قبلاً استفاده شده است.")};

// Builds the 400 refusal for an amount under a floor. It is used for both the wallet's top-up
// minimum and its crypto minimum, with the floor formatted as toman text.
ApiRefusal tooSmall(qint64 minimum) {
    return {400, QStringLiteral("amount_too_small"),
            QStringLiteral("کمترین مبلغ %1 است.").arg(BillingCatalogue::tomanText(minimum))};
}

/// Rials in tethers, rounded up to the cent, so the amount sent covers the rials.
double inTether(qint64 irr) {
    // Works in cents, then rounds up. With a rate of 1,000,000 rials, 1,500,001 rials gives
    // 150.0001 cents, ceil gives 151, and the result is 1.51.
    return std::ceil(double(irr) * 100.0 / double(BillingCatalogue::kTetherRateIrr)) / 100.0;
}

/// A deposit address of the network for one order: its prefix and hex digits.
QString depositAddress(const CryptoNetworkInfo& network, const QString& orderId) {
    // The digits are the hex SHA-256 of the order id plus the currency, so the same order and
    // network always yield the same address. The hash is 64 hex digits, enough for either cut
    // below.
    const QString digits = QString::fromLatin1(
        QCryptographicHash::hash((orderId + network.currency).toUtf8(), QCryptographicHash::Sha256)
            .toHex());
    // A "T" prefix takes 33 hex digits; any other prefix takes 40.
    return network.addressPrefix +
           digits.left(network.addressPrefix == QLatin1String("T") ? 33 : 40);
}

/// Whether a replayed top-up asks for the payment that `payment` is.
bool sameTopup(const BillingPayment& payment, const ApiCall& call) {
    // 0: no invoice (ids start at 1).
    const qint64 invoiceId = call.body.value(QLatin1String("invoice_id")).toInteger(0);
    // A request without invoice_id defaults to 0, which matches a payment whose invoiceId is
    // empty. pay_currency is compared only for crypto payments, so a card replay may send any
    // value there.
    return payment.amount == call.body.value(QLatin1String("amount_irr")).toInteger() &&
           payment.gateway == call.text(QStringLiteral("gateway")) &&
           payment.invoiceId.value_or(0) == invoiceId &&
           (!payment.isCrypto() ||
            payment.payCurrency == call.text(QStringLiteral("pay_currency")));
}

// Renders a right-to-left display page with the order id, the amount as toman text and the status
// label. It changes nothing; the payment's status moves only through BillingBook::stepPayment.
QByteArray payPage(const BillingPayment& payment) {
    const QString html =
        QStringLiteral(
            "<!doctype html><html lang=\"fa\" dir=\"rtl\"><head><meta charset=\"utf-8\">"
            "<title>درگاه پرداخت آزمایشی</title></head><body>"
            "<h1>درگاه پرداخت آزمایشی</h1><p>سفارش %1: %2</p><p>وضعیت: %3</p>"
            "<p>این صفحه فقط نمایشی است؛ نتیجهٔ پرداخت را آزمون تعیین می‌کند.</p>"
            "</body></html>")
            .arg(payment.orderId, BillingCatalogue::tomanText(payment.amount),
                 BillingCatalogue::paymentStatusLabel(payment.status));
    return html.toUtf8();
}

} // namespace

// The body's fields have already been checked by the route's field list before this runs, so
// amount_irr, gateway and idempotency_key are present and typed.
void WalletApi::startTopup(const ApiCall& call) {
    const QString& accountId = call.account->id;
    BillingAccount& account = m_book->of(accountId);
    const QString key = call.text(QStringLiteral("idempotency_key"));
    // The same key names the same payment: asked again alike, it is given
    // again; asked with another amount, rail or invoice, it is refused.
    if (const auto known = account.topupKeys.constFind(key); known != account.topupKeys.cend()) {
        // The key lookup comes before every other check. A replay of a stored top-up therefore
        // gets 200 with the same intent even if the wallet has since been frozen or its limits
        // changed.
        const BillingPayment* payment = m_book->payment(*known);
        if (!sameTopup(*payment, call))
            return call.fail(kIdempotencyConflict);
        return call.reply(200, BillingJson::topupIntent(*payment));
    }
    const WalletState& wallet = account.wallet;
    const qint64 amount = call.body.value(QLatin1String("amount_irr")).toInteger();
    const QString gateway = call.text(QStringLiteral("gateway"));
    // Any gateway value other than the crypto one is treated as the card rail.
    const bool crypto = gateway == QLatin1String("nowpayments");
    if (wallet.frozen)
        return call.fail({403, QStringLiteral("wallet_frozen"),
                          wallet.freezeReason.isEmpty() ? QStringLiteral("کیف پول موقتاً مسدود است.")
                                                        : wallet.freezeReason});
    // Limits are checked in order: frozen, minimum, maximum, step. A step of 0 or less turns the
    // step check off. For example, with step 10,000, the amount 25,000 is refused and 30,000
    // passes.
    if (amount < wallet.minTopup)
        return call.fail(tooSmall(wallet.minTopup));
    if (amount > wallet.maxTopup)
        return call.fail({400, QStringLiteral("amount_too_large"),
                          QStringLiteral("بیشترین مبلغ %1 است.")
                              .arg(BillingCatalogue::tomanText(wallet.maxTopup))});
    if (wallet.topupStep > 0 && amount % wallet.topupStep != 0)
        return call.fail({400, QStringLiteral("amount_step"),
                          QStringLiteral("مبلغ باید مضربی از %1 باشد.")
                              .arg(BillingCatalogue::tomanText(wallet.topupStep))});
    BillingPayment payment;
    payment.accountId = accountId;
    payment.gateway = gateway;
    payment.amount = amount;
    payment.idempotencyKey = key;
    // An invoice_id ties the top-up to a pending invoice of the same account. After settlement,
    // stepPayment uses it to pay that invoice. Another account's invoice comes back as not found.
    if (call.body.contains(QLatin1String("invoice_id"))) {
        const qint64 invoiceId = call.body.value(QLatin1String("invoice_id")).toInteger();
        const BillingInvoice* invoice = m_book->invoice(accountId, invoiceId);
        if (!invoice)
            return call.fail(kInvoiceNotFound);
        if (invoice->status != QLatin1String("pending"))
            return call.fail(kInvoiceNotPayable);
        payment.invoiceId = invoiceId;
    }
    const CryptoNetworkInfo* network = nullptr;
    // Each rail checks only its own availability flag. The crypto minimum is applied on top of the
    // general minimum.
    if (!crypto && !wallet.gatewayAvailable)
        return call.fail(kGatewayUnavailable);
    if (crypto) {
        if (!wallet.cryptoAvailable)
            return call.fail(kCryptoUnavailable);
        if (amount < wallet.minCrypto)
            return call.fail(tooSmall(wallet.minCrypto));
        network = BillingCatalogue::cryptoNetwork(call.text(QStringLiteral("pay_currency")));
        if (!network)
            return call.fail(kCurrencyUnknown);
        payment.payCurrency = network->currency;
        payment.payAmount = inTether(amount);
    }
    // The order id exists only once the book has assigned the payment id. That is why the address
    // and URL are set on the stored copy and not on the local one.
    BillingPayment& added = m_book->addPayment(payment);
    if (network)
        added.payAddress = depositAddress(*network, added.orderId);
    else
        added.payUrl = QStringLiteral("https://%1/pay/%2")
                           .arg(call.request().authority.isEmpty()
                                    ? QStringLiteral("api.pelmora.test")
                                    : QString::fromLatin1(call.request().authority))
                           .arg(added.id);
    // The key is recorded only after every check has passed. A refused attempt leaves the key free
    // for a corrected retry.
    account.topupKeys.insert(key, added.id);
    call.reply(201, BillingJson::topupIntent(added));
}

// The amount arrives as a query string. It is converted to a number when it parses as a whole
// integer; otherwise the raw value is handed to the field check so its problem can be reported.
void WalletApi::cryptoQuote(const ApiCall& call) {
    // amount_irr: a whole number of rials from 1; anything else is a
    // request the client never makes.
    const JsonField field = JsonField::integer("amount_irr", 1, std::numeric_limits<qint64>::max());
    bool whole = false;
    const qint64 amount =
        call.query.value(QLatin1String("amount_irr")).toString().toLongLong(&whole);
    const QJsonObject asNumber{
        {QStringLiteral("amount_irr"),
         whole ? QJsonValue(amount) : call.query.value(QLatin1String("amount_irr"))}};
    // A missing, non-integer or sub-1 amount is refused with 422 and a field error under "query".
    if (const QString problem = field.problem(asNumber); !problem.isEmpty())
        return call.refuse(
            422, QJsonArray{field.error(QStringLiteral("query"), problem)},
            QStringLiteral("crypto networks without a good amount_irr (%1)").arg(problem));
    const WalletState& wallet = m_book->of(call.account->id).wallet;
    // A null reason means crypto can be used for this amount. Unavailability is checked before the
    // minimum, so only one reason is given.
    QJsonValue reason(QJsonValue::Null);
    if (!wallet.cryptoAvailable)
        reason = kCryptoUnavailable.message;
    else if (amount < wallet.minCrypto)
        reason = QStringLiteral("کمترین مبلغ پرداخت رمزارزی %1 است.")
                     .arg(BillingCatalogue::tomanText(wallet.minCrypto));
    const bool available = reason.isNull();
    const qint64 minimum = wallet.minCrypto;
    call.reply(
        200,
        {
            {QStringLiteral("available"), available},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("rate_irr"), BillingCatalogue::kTetherRateIrr},
            {QStringLiteral("amount_foreign"), inTether(amount)},
            {QStringLiteral("networks"),
             available ? jsonList(BillingCatalogue::cryptoNetworks(),
                                  [minimum](const CryptoNetworkInfo& network) {
                                      // Every network reports the same min_irr, the wallet's
                                      // crypto minimum. When crypto is unavailable the list is
                                      // empty.
                                      return QJsonObject{
                                          {QStringLiteral("currency"), network.currency},
                                          {QStringLiteral("coin_label"), network.coinLabel},
                                          {QStringLiteral("network_label"), network.networkLabel},
                                          {QStringLiteral("min_irr"), minimum}};
                                  })
                       : QJsonArray()},
        });
}

void WalletApi::redeemGift(const ApiCall& call) {
    const QString& accountId = call.account->id;
    if (!m_book->of(accountId).wallet.giftCardsEnabled)
        return call.fail(kGiftsDisabled);
    // Codes are matched upper-cased, so the client's case does not matter. Gift codes belong to
    // the whole book, so a code used by one account is used for all.
    const QString code = call.text(QStringLiteral("code")).toUpper();
    const auto found = m_book->giftCodes().find(code);
    if (code.isEmpty() || found == m_book->giftCodes().end())
        return call.fail(kGiftInvalid);
    if (!found->usedBy.isEmpty())
        return call.fail(kGiftUsed);
    // The code is marked used before the credit, and a second redemption gets kGiftUsed. Only the
    // first four characters are written to the movement and the reply.
    found->usedBy = accountId;
    const QString prefix = code.left(4);
    m_book->move(accountId, QStringLiteral("bonus"), found->amount,
                 QStringLiteral("کارت هدیه %1").arg(prefix));
    call.reply(200, {{QStringLiteral("amount_irr"), found->amount},
                     {QStringLiteral("balance_irr"), m_book->of(accountId).wallet.balance},
                     {QStringLiteral("code_prefix"), prefix}});
}

void WalletApi::addRoutes(RouteTable& routes) {
    m_api->add(
        routes,
        {
            {.method = "GET",
             .path = kWallet,
             .answer =
                 [this](ApiCall& call) {
                     // Returns the wallet state of the caller's own account.
                     call.reply(200, BillingJson::wallet(m_book->of(call.account->id).wallet));
                 }},
            {.method = "GET",
             .path = kWallet + QStringLiteral("/transactions"),
             .pageSize = 30,
             .answer =
                 [this](ApiCall& call) {
                     // Movements are stored oldest first, because move appends. Prepending
                     // reverses them before paging in slices of 30.
                     QJsonArray newestFirst;
                     for (const WalletMovementRecord& movement :
                          m_book->of(call.account->id).movements)
                         newestFirst.prepend(BillingJson::movement(movement));
                     call.reply(200, call.page(newestFirst, QStringLiteral("transactions")));
                 }},
            {.method = "POST",
             .path = kWallet + QStringLiteral("/topup"),
             .fields = {JsonField::integer("amount_irr", 1, std::numeric_limits<qint64>::max()),
                        JsonField::matching("gateway", QStringLiteral("zibal|nowpayments")),
                        JsonField::text("pay_currency").optional(),
                        JsonField::integer("invoice_id", 1, std::numeric_limits<qint64>::max())
                            .optional(),
                        JsonField::nonEmptyText("idempotency_key")},
             .answer = [this](ApiCall& call) { startTopup(call); },
             .actsAtOnce = true},
            {.method = "POST",
             .path = kWallet + QStringLiteral("/redeem-gift"),
             .fields = {JsonField::text("code")},
             .answer = [this](ApiCall& call) { redeemGift(call); },
             .actsAtOnce = true},
            {.method = "GET",
             .path = QStringLiteral("/api/billing/payments/{id}/status"),
             .answer =
                 [this](ApiCall& call) {
                     // A payment owned by another account gets the same 404 as a missing one.
                     const BillingPayment* payment = m_book->payment(call.id);
                     if (!payment || payment->accountId != call.account->id)
                         return call.fail(kPaymentNotFound);
                     call.reply(200, BillingJson::paymentStatus(*payment));
                 }},
            {.method = "GET",
             .path = QStringLiteral("/api/billing/crypto/networks"),
             .answer = [this](ApiCall& call) { cryptoQuote(call); }},
        });
    // The card gateway's page, opened in a browser: no client headers, no token.
    routes.add("GET", QStringLiteral("/pay/{id}"), RouteTable::Match::Exact,
               [this](HttpExchange* exchange) {
                   // Registered with an exact match, so the pattern always yields the id value
                   // here. A non-numeric id becomes 0, which matches no payment.
                   const std::optional<QStringList> values = RouteTable::pathValues(
                       QStringLiteral("/pay/{id}"), exchange->request().path);
                   const BillingPayment* payment = m_book->payment(values->first().toLongLong());
                   // Crypto payments have no card page, so they are answered like unknown ids.
                   if (!payment || payment->isCrypto()) {
                       exchange->respond(HttpResponse::text(404, "no such payment\n"));
                       return;
                   }
                   exchange->respond(
                       {200, QByteArrayLiteral("text/html; charset=utf-8"), payPage(*payment), {}});
               });
}

} // namespace pelmora::standin
