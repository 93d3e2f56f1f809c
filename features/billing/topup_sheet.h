#pragma once

#include "core/async/guard.h"
#include "core/util/money.h"
#include "features/billing/payment.h"
#include "features/billing/topup_key.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <coroutine>
#include <optional>
#include <qcorotask.h>

namespace pelmora {

class BillingRepository;
class TopupLookups;
class UrlOpener;

/// What one top-up sheet asks for: its title and note, a preset amount and
/// the invoice the top-up settles.
struct TopupOptions {
    Money preset;
    std::optional<qint64> invoiceId;
    QString title;
    QString note;
};

/// One top-up sheet, from opening to the payment it starts: the amount
/// typed, the rail (card, or crypto with its network), the error shown and
/// the busy mark, over the settings and crypto quotes every sheet shares.
///
/// `start` asks the service for a payment of the amount on the rail and,
/// for a card, opens the gateway's page; then the sheet is done
/// (`started`). A top-up has one idempotency key per amount, rail and
/// invoice for as long as the sheet lives: pressing again after a failure
/// can never start a second payment for the same top-up, and a changed
/// amount or rail is never sent under the key of another. A page opens only
/// at an https address with a host.
class TopupSheet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    /// Empty for none.
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    Q_PROPERTY(bool crypto READ crypto WRITE setCrypto NOTIFY changed)
    /// The chosen network's currency; empty for none.
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY changed)
    /// Empty for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    /// The wallet settings' LoadStatus.
    Q_PROPERTY(QVariant settingsStatus READ settingsStatus NOTIFY changed)
    /// "حداقل … تومان" once the settings are read; else empty.
    Q_PROPERTY(QString minimumText READ minimumText NOTIFY changed)
    /// The rail selector is offered (settings read, crypto available).
    Q_PROPERTY(bool railsShown READ railsShown NOTIFY changed)
    /// The crypto block (a NetworksBlock).
    Q_PROPERTY(QVariant networks READ networks NOTIFY changed)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY changed)
public:
    TopupSheet(BillingRepository& repository, TopupLookups& lookups, UrlOpener& opener,
               TopupOptions options, TopupKey::Draw draw = TopupKey::randomKey,
               QObject* parent = nullptr);

    QString title() const;
    const QString& note() const { return m_options.note; }
    const QString& amountText() const { return m_amountText; }
    void setAmountText(const QString& text);
    bool crypto() const { return m_crypto; }
    void setCrypto(bool crypto);
    const QString& currency() const { return m_currency; }
    void setCurrency(const QString& currency);
    const QString& error() const { return m_error; }
    bool busy() const { return m_busy; }
    QVariant settingsStatus() const;
    QString minimumText() const;
    bool railsShown() const;
    QVariant networks() const;
    QString primaryLabel() const;

    /// The payment started; none until `started`.
    const std::optional<TopupIntent>& intent() const { return m_intent; }

    /// The primary button: checks the amount and the network, asks the
    /// service, opens the page. Ignored while busy.
    Q_INVOKABLE void start();
    /// The same, for callers that wait for it.
    QCoro::Task<void> run();

Q_SIGNALS:
    void changed();
    /// A payment was started (and its page opened); `intent()` holds it.
    void started();

private:
    /// The gateway of the rail in use: crypto only when it is offered.
    bool onCrypto() const;
    void setError(QString error);
    void askQuote();

    BillingRepository& m_repository;
    TopupLookups& m_lookups;
    UrlOpener& m_opener;
    TopupOptions m_options;
    TopupKey m_keys;
    QString m_amountText;
    bool m_crypto = false;
    QString m_currency;
    QString m_error;
    bool m_busy = false;
    std::optional<TopupIntent> m_intent;
    Guard m_guard;
};

} // namespace pelmora
