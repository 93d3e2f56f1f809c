#pragma once

#include "core/util/money.h"
#include "features/billing/billing_enums.h"
#include "features/billing/subscription.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora {

/// One line of an invoice. A value.
struct InvoiceLine {
    QString description;
    Money total;

    static InvoiceLine fromJson(const QJsonObject& json);
    friend bool operator==(const InvoiceLine&, const InvoiceLine&) = default;
};

/// An invoice of the account. A value.
struct Invoice {
    qint64 id = 0;
    QString number;
    InvoiceStatus status = InvoiceStatus::pending;
    QString statusLabel;
    Money periodDiscount;
    Money couponDiscount;
    Money autorenewDiscount;
    QString vatRate = QStringLiteral("0");
    Money tax;
    Money total;
    QString issuedAtJalali;
    std::optional<QString> dueAtJalali;
    std::optional<QString> paidAtJalali;
    bool isPayable = false;
    QList<InvoiceLine> items;

    /// Throws the unreadable-reply ApiException without `id`, for a garbled
    /// `total_irr`, or for a value of the wrong type.
    static Invoice fromJson(const QJsonObject& json);
    bool hasTax() const { return tax.amountIrr() != 0; }

    friend bool operator==(const Invoice&, const Invoice&) = default;
};

/// The seller named on an invoice. A value.
struct InvoiceParty {
    QString name;
    std::optional<QString> taxId;
    std::optional<QString> vatNote;

    static InvoiceParty fromJson(const QJsonObject& json);
    friend bool operator==(const InvoiceParty&, const InvoiceParty&) = default;
};

/// One invoice with its seller. A value.
struct InvoiceDetail {
    Invoice invoice;
    std::optional<InvoiceParty> seller;

    static InvoiceDetail fromJson(const QJsonObject& json);
    friend bool operator==(const InvoiceDetail&, const InvoiceDetail&) = default;
};

/// The reply of paying an invoice from the wallet. A value.
struct WalletPayment {
    Invoice invoice;
    std::optional<Subscription> subscription;

    /// `invoice` must hold an object.
    static WalletPayment fromJson(const QJsonObject& json);
    friend bool operator==(const WalletPayment&, const WalletPayment&) = default;
};

} // namespace pelmora
