#pragma once

#include "core/util/money.h"
#include "features/billing/invoice.h"
#include "features/billing/quote.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace pelmora {

/// The colour role of a text or icon on the checkout screen.
enum class CheckoutTone { ink, good, warning, secondary };

namespace CheckoutToneQmlNs {
Q_NAMESPACE
enum Tone {
    Ink = int(CheckoutTone::ink),
    Good = int(CheckoutTone::good),
    Warning = int(CheckoutTone::warning),
    Secondary = int(CheckoutTone::secondary),
};
Q_ENUM_NS(Tone)
} // namespace CheckoutToneQmlNs
static_assert(int(CheckoutToneQmlNs::Secondary) == int(CheckoutTone::secondary));

/// One line of the breakdown: its label and its amount, written.
class CheckoutLine {
    Q_GADGET
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    /// "{grouped tomans} تومان"; a discount starts with "− ".
    Q_PROPERTY(QString amount READ amount CONSTANT FINAL)
    Q_PROPERTY(pelmora::CheckoutToneQmlNs::Tone tone READ qmlTone CONSTANT FINAL)
public:
    CheckoutLine() = default;
    CheckoutLine(QString label, QString amount, CheckoutTone tone)
        : m_label(std::move(label))
        , m_amount(std::move(amount))
        , m_tone(tone) {}

    const QString& label() const { return m_label; }
    const QString& amount() const { return m_amount; }
    CheckoutTone tone() const { return m_tone; }
    CheckoutToneQmlNs::Tone qmlTone() const { return CheckoutToneQmlNs::Tone(m_tone); }

    friend bool operator==(const CheckoutLine&, const CheckoutLine&) = default;

private:
    QString m_label;
    QString m_amount;
    CheckoutTone m_tone = CheckoutTone::ink;
};

/// Everything the checkout screen shows of a quote, top to bottom. The
/// figures are the service's; nothing here is computed but their words.
class CheckoutPage {
    Q_GADGET
    /// "{plan} — {period label}".
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    /// The breakdown lines (CheckoutLine) above the divider.
    Q_PROPERTY(QVariantList lines READ qmlLines CONSTANT FINAL)
    /// What the counter under the divider counts to, in rials.
    Q_PROPERTY(qint64 totalIrr READ totalIrr CONSTANT FINAL)
    Q_PROPERTY(bool showsCarryOver READ showsCarryOver CONSTANT FINAL)
    Q_PROPERTY(QString carryOverText READ carryOverText CONSTANT FINAL)
    Q_PROPERTY(QString carryOverIcon READ carryOverIcon CONSTANT FINAL)
    Q_PROPERTY(pelmora::CheckoutToneQmlNs::Tone carryOverTone READ qmlCarryOverTone CONSTANT FINAL)
    /// The discount field's error: the service's word on a rejected code;
    /// empty when the code stands.
    Q_PROPERTY(QString codeError READ codeError CONSTANT FINAL)
    /// The service's word on an accepted code (shown in the good colour).
    Q_PROPERTY(QString codeNote READ codeNote CONSTANT FINAL)
    Q_PROPERTY(bool walletCovers READ walletCovers CONSTANT FINAL)
    Q_PROPERTY(QString walletText READ walletText CONSTANT FINAL)
    Q_PROPERTY(QString walletIcon READ walletIcon CONSTANT FINAL)
    Q_PROPERTY(
        pelmora::CheckoutToneQmlNs::Tone walletIconTone READ qmlWalletIconTone CONSTANT FINAL)
    Q_PROPERTY(
        pelmora::CheckoutToneQmlNs::Tone walletTextTone READ qmlWalletTextTone CONSTANT FINAL)
    Q_PROPERTY(QString payLabel READ payLabel CONSTANT FINAL)
    Q_PROPERTY(QString payIcon READ payIcon CONSTANT FINAL)
public:
    CheckoutPage() = default;
    static CheckoutPage of(const Quote& quote);

    const QString& title() const { return m_title; }
    const QList<CheckoutLine>& lines() const { return m_lines; }
    QVariantList qmlLines() const;
    Money total() const { return m_total; }
    qint64 totalIrr() const { return m_total.amountIrr(); }
    bool showsCarryOver() const { return m_showsCarryOver; }
    const QString& carryOverText() const { return m_carryOverText; }
    const QString& carryOverIcon() const { return m_carryOverIcon; }
    CheckoutTone carryOverTone() const { return m_carryOverTone; }
    const QString& codeError() const { return m_codeError; }
    const QString& codeNote() const { return m_codeNote; }
    bool walletCovers() const { return m_walletCovers; }
    const QString& walletText() const { return m_walletText; }
    const QString& walletIcon() const { return m_walletIcon; }
    CheckoutTone walletIconTone() const { return m_walletIconTone; }
    CheckoutTone walletTextTone() const { return m_walletTextTone; }
    const QString& payLabel() const { return m_payLabel; }
    const QString& payIcon() const { return m_payIcon; }

    CheckoutToneQmlNs::Tone qmlCarryOverTone() const {
        return CheckoutToneQmlNs::Tone(m_carryOverTone);
    }
    CheckoutToneQmlNs::Tone qmlWalletIconTone() const {
        return CheckoutToneQmlNs::Tone(m_walletIconTone);
    }
    CheckoutToneQmlNs::Tone qmlWalletTextTone() const {
        return CheckoutToneQmlNs::Tone(m_walletTextTone);
    }

    friend bool operator==(const CheckoutPage&, const CheckoutPage&) = default;

private:
    QString m_title;
    QList<CheckoutLine> m_lines;
    Money m_total;
    bool m_showsCarryOver = false;
    QString m_carryOverText;
    QString m_carryOverIcon;
    CheckoutTone m_carryOverTone = CheckoutTone::secondary;
    QString m_codeError;
    QString m_codeNote;
    bool m_walletCovers = true;
    QString m_walletText;
    QString m_walletIcon;
    CheckoutTone m_walletIconTone = CheckoutTone::good;
    CheckoutTone m_walletTextTone = CheckoutTone::secondary;
    QString m_payLabel;
    QString m_payIcon;
};

/// How a purchase (or the check after funding one) ended, as the screen
/// acts on it: a celebration, the funding sheet, a failure snack, or
/// nothing.
enum class CheckoutEndingKind { paid, needsPayment, failed, unsettled };

namespace CheckoutEndingQmlNs {
Q_NAMESPACE
enum Kind {
    Paid = int(CheckoutEndingKind::paid),
    NeedsPayment = int(CheckoutEndingKind::needsPayment),
    Failed = int(CheckoutEndingKind::failed),
    Unsettled = int(CheckoutEndingKind::unsettled),
};
Q_ENUM_NS(Kind)
} // namespace CheckoutEndingQmlNs
static_assert(int(CheckoutEndingQmlNs::Unsettled) == int(CheckoutEndingKind::unsettled));

/// The end of a purchase with what the screen shows of it.
class CheckoutEnding {
    Q_GADGET
    Q_PROPERTY(pelmora::CheckoutEndingQmlNs::Kind kind READ qmlKind CONSTANT FINAL)
    /// The invoice paid or to fund; 0 for a failure.
    Q_PROPERTY(qint64 invoiceId READ invoiceId CONSTANT FINAL)
    /// Paid: "فاکتور {number} پرداخت شد.".
    Q_PROPERTY(QString celebrationText READ celebrationText CONSTANT FINAL)
    /// Needs payment: the top-up's preset in rials, the shortfall rounded
    /// up to whole tomans (a top-up is asked in tomans, and one rounded
    /// down would leave the invoice short).
    Q_PROPERTY(qint64 fundingPresetIrr READ fundingPresetIrr CONSTANT FINAL)
    Q_PROPERTY(QString fundingTitle READ fundingTitle CONSTANT FINAL)
    Q_PROPERTY(QString fundingNote READ fundingNote CONSTANT FINAL)
    /// Failed: the message of the failure snack.
    Q_PROPERTY(QString failure READ failure CONSTANT FINAL)
public:
    CheckoutEnding() = default;
    static CheckoutEnding paid(const Invoice& invoice);
    static CheckoutEnding needsPayment(const Invoice& invoice, Money shortfall);
    static CheckoutEnding failed(QString message);
    static CheckoutEnding unsettled();

    CheckoutEndingKind kind() const { return m_kind; }
    CheckoutEndingQmlNs::Kind qmlKind() const { return CheckoutEndingQmlNs::Kind(m_kind); }
    qint64 invoiceId() const { return m_invoiceId; }
    const QString& celebrationText() const { return m_celebrationText; }
    qint64 fundingPresetIrr() const { return m_fundingPresetIrr; }
    const QString& fundingTitle() const { return m_fundingTitle; }
    const QString& fundingNote() const { return m_fundingNote; }
    const QString& failure() const { return m_failure; }

    friend bool operator==(const CheckoutEnding&, const CheckoutEnding&) = default;

private:
    CheckoutEndingKind m_kind = CheckoutEndingKind::unsettled;
    qint64 m_invoiceId = 0;
    QString m_celebrationText;
    qint64 m_fundingPresetIrr = 0;
    QString m_fundingTitle;
    QString m_fundingNote;
    QString m_failure;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::CheckoutLine)
Q_DECLARE_METATYPE(pelmora::CheckoutPage)
Q_DECLARE_METATYPE(pelmora::CheckoutEnding)
