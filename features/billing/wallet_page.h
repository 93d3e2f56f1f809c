#pragma once

#include "features/billing/wallet_controller.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace pelmora {

/// One movement as its row shows it. A value.
class MovementRow {
    Q_GADGET
    /// Money came in (an amount of at least one rial).
    Q_PROPERTY(bool incoming READ incoming CONSTANT FINAL)
    /// The description, or the type's label when there is none.
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    /// The date in Persian digits.
    Q_PROPERTY(QString date READ date CONSTANT FINAL)
    /// "+۱۲٬۰۰۰" coming in, "−۵٬۰۰۰" going out, "۰" for nothing.
    Q_PROPERTY(QString amountText READ amountText CONSTANT FINAL)
public:
    MovementRow() = default;
    explicit MovementRow(const WalletMovement& movement);

    bool incoming() const { return m_incoming; }
    const QString& title() const { return m_title; }
    const QString& date() const { return m_date; }
    const QString& amountText() const { return m_amountText; }
    friend bool operator==(const MovementRow&, const MovementRow&) = default;

private:
    bool m_incoming = false;
    QString m_title;
    QString m_date;
    QString m_amountText;
};

/// Everything the wallet screen shows of a WalletView. A value.
class WalletPage {
    Q_GADGET
    /// The balance in grouped whole tomans, Persian digits.
    Q_PROPERTY(QString balanceText READ balanceText CONSTANT FINAL)
    Q_PROPERTY(bool frozen READ frozen CONSTANT FINAL)
    /// The freeze reason, or the general text; empty when not frozen.
    Q_PROPERTY(QString freezeText READ freezeText CONSTANT FINAL)
    Q_PROPERTY(bool giftCards READ giftCards CONSTANT FINAL)
    /// MovementRow values, in the service's order.
    Q_PROPERTY(QVariantList movements READ movements CONSTANT FINAL)
    Q_PROPERTY(bool hasMore READ hasMore CONSTANT FINAL)
public:
    static WalletPage of(const WalletView& view);

    const QString& balanceText() const { return m_balanceText; }
    bool frozen() const { return m_frozen; }
    const QString& freezeText() const { return m_freezeText; }
    bool giftCards() const { return m_giftCards; }
    QVariantList movements() const;
    const QList<MovementRow>& rows() const { return m_rows; }
    bool hasMore() const { return m_hasMore; }
    friend bool operator==(const WalletPage&, const WalletPage&) = default;

private:
    QString m_balanceText;
    bool m_frozen = false;
    QString m_freezeText;
    bool m_giftCards = false;
    QList<MovementRow> m_rows;
    bool m_hasMore = false;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::MovementRow)
Q_DECLARE_METATYPE(pelmora::WalletPage)
