#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace pelmora {

/// A request to refund an invoice, and the operator's decision. A value.
struct RefundRequest {
    qint64 id = 0;
    QString status = QStringLiteral("pending");
    QString statusLabel;
    std::optional<QString> decisionNote;

    static RefundRequest fromJson(const QJsonObject& json);
    bool isPending() const { return status == QLatin1String("pending"); }
    friend bool operator==(const RefundRequest&, const RefundRequest&) = default;
};

/// What a refund of an invoice needs and how far the account is. A value.
struct RefundEvidence {
    qint64 windowDays = 0;
    qint64 queryThreshold = 0;
    qint64 queriesCounted = 0;

    friend bool operator==(const RefundEvidence&, const RefundEvidence&) = default;
};

/// Whether an invoice may be refunded now, and the request made for it. A
/// value.
struct RefundState {
    bool canRequest = false;
    QString message;
    RefundEvidence evidence;
    std::optional<RefundRequest> request;

    static RefundState fromJson(const QJsonObject& json);
    friend bool operator==(const RefundState&, const RefundState&) = default;
};

} // namespace pelmora
