/*
 * Turns a WalletView into plain values the wallet screen reads. MovementRow reduces one movement
 * to its direction, a Persian-digit date, a signed amount text and a title. WalletPage::of fills
 * in the balance, the freeze text, the gift-card flag, one row per movement in the view's order,
 * and whether more movements remain. movements() hands the rows to QML as QVariants.
 */
#include "features/billing/wallet_page.h"

#include "core/util/digits.h"
#include "features/billing/billing_enums.h"
#include "features/billing/wallet_texts.h"

namespace pelmora {

// Only a strictly positive rial amount counts as incoming; zero and negative amounts leave
// incoming false.
MovementRow::MovementRow(const WalletMovement& movement)
    : m_incoming(movement.amount.amountIrr() > 0)
    , m_date(digits::toPersianDigits(movement.createdAtJalali))
    , m_amountText(movement.amount.signedText()) {
    const QString description = movement.description.value_or(QString()).trimmed();
    // An absent or whitespace-only description falls back to the label of the movement's type.
    m_title = description.isEmpty() ? movementLabel(movement.type) : description;
}

WalletPage WalletPage::of(const WalletView& view) {
    WalletPage page;
    page.m_balanceText = view.wallet.balance.grouped();
    page.m_frozen = view.wallet.isFrozen;
    if (page.m_frozen) {
        const QString reason = view.wallet.freezeReason.value_or(QString()).trimmed();
        // A blank reason gets the general frozen text; when the wallet is not frozen, freezeText
        // stays empty.
        page.m_freezeText = reason.isEmpty() ? WalletTexts::frozen() : reason;
    }
    page.m_giftCards = view.wallet.giftCardsEnabled;
    for (const WalletMovement& movement : view.movements.items)
        page.m_rows.append(MovementRow(movement));
    page.m_hasMore = view.movements.hasMore();
    return page;
}

QVariantList WalletPage::movements() const {
    QVariantList list;
    for (const MovementRow& row : m_rows)
        list.append(QVariant::fromValue(row));
    return list;
}

} // namespace pelmora
