/*
 * Builds the payment tracker's page from the intent and the last status read. A settled status
 * outranks a failed one, and both outrank the stopped flag, in the header and the status line
 * alike.
 */
#include "features/billing/tracker_page.h"

#include "core/util/digits.h"
#include "features/billing/wallet_texts.h"

namespace pelmora {

TrackerPage TrackerPage::of(const TopupIntent& intent, const std::optional<PaymentStatus>& last,
                            bool stopped, const std::optional<QString>& note) {
    TrackerPage page;
    const bool settled = last && last->settled;
    const bool failed = last && last->failed();
    page.m_header = settled  ? WalletTexts::paid()
                    : failed ? WalletTexts::unfinished()
                             : WalletTexts::awaiting();

    // The instructions need an address and disappear once the payment is final; a missing amount
    // or currency leaves that part of the instruction empty.
    page.m_showsInstructions = intent.payAddress.has_value() && !settled && !failed;
    if (page.m_showsInstructions) {
        page.m_networkLabel = intent.networkLabel.value_or(QString());
        page.m_instruction = WalletTexts::sendExactly().arg(
            intent.payAmount.value_or(QString()), intent.payCurrency.value_or(QString()).toUpper());
        page.m_address = *intent.payAddress;
    }

    // The service's label, trimmed, replaces the default text on every line except the stopped
    // one.
    const QString label = last ? last->statusLabel.trimmed() : QString();
    if (settled) {
        page.m_line = TrackerLine::settled;
        page.m_lineText = label.isEmpty() ? WalletTexts::confirmed() : label;
    } else if (failed) {
        page.m_line = TrackerLine::failed;
        page.m_lineText = label.isEmpty() ? WalletTexts::notDone() : label;
    } else if (stopped) {
        page.m_line = TrackerLine::stopped;
        page.m_lineText = WalletTexts::notYetConfirmed();
    } else {
        page.m_line = TrackerLine::waiting;
        page.m_lineText = label.isEmpty() ? WalletTexts::checking() : label;
    }
    // The confirmations text is shown for a failed payment too; it is hidden only once the payment
    // is settled.
    if (last && last->confirmations && !settled)
        page.m_confirmationsText = WalletTexts::confirmations().arg(
            digits::toPersianDigits(QString::number(*last->confirmations)));
    page.m_note = note.value_or(QString());
    return page;
}

} // namespace pelmora
