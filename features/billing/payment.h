#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora {

/// A top-up the service started: the payment to follow, and where to pay
/// (the card gateway's page, or a crypto address and amount). A value.
struct TopupIntent {
    qint64 paymentId = 0;
    std::optional<QString> payUrl;
    std::optional<QString> payAddress;
    std::optional<QString> payAmount;
    std::optional<QString> payCurrency;
    std::optional<QString> networkLabel;

    static TopupIntent fromJson(const QJsonObject& json);
    friend bool operator==(const TopupIntent&, const TopupIntent&) = default;
};

/// Where a payment stands. A value.
struct PaymentStatus {
    QString status;
    QString statusLabel;
    bool settled = false;
    std::optional<qint64> confirmations;

    static PaymentStatus fromJson(const QJsonObject& json);
    /// Settled, or failed, cancelled, expired or refunded: nothing more
    /// will change.
    bool isFinal() const;
    /// Final without being settled.
    bool failed() const { return isFinal() && !settled; }
    friend bool operator==(const PaymentStatus&, const PaymentStatus&) = default;
};

/// One crypto network a top-up may use. A value.
struct CryptoNetwork {
    /// Sent back as `pay_currency`.
    QString currency;
    QString coinLabel;
    QString networkLabel;

    static CryptoNetwork fromJson(const QJsonObject& json);
    friend bool operator==(const CryptoNetwork&, const CryptoNetwork&) = default;
};

/// Whether crypto payment is offered for an amount, and on which networks.
/// A value.
struct CryptoQuote {
    bool available = false;
    std::optional<QString> reason;
    std::optional<QString> amountForeign;
    QList<CryptoNetwork> networks;

    static CryptoQuote fromJson(const QJsonObject& json);
    friend bool operator==(const CryptoQuote&, const CryptoQuote&) = default;
};

} // namespace pelmora
