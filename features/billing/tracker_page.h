#pragma once

#include "features/billing/payment.h"
#include "features/billing/subscription_page.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace pelmora {

/// Where the payment tracker's status line stands, in the order a payment
/// moves: still waiting for the service, stopped waiting after twenty
/// minutes, or final (settled or failed).
enum class TrackerLine { waiting, stopped, settled, failed };

namespace TrackerLineQmlNs {
Q_NAMESPACE
enum Line {
    Waiting = int(TrackerLine::waiting),
    Stopped = int(TrackerLine::stopped),
    Settled = int(TrackerLine::settled),
    Failed = int(TrackerLine::failed),
};
Q_ENUM_NS(Line)
} // namespace TrackerLineQmlNs
static_assert(int(TrackerLineQmlNs::Failed) == int(TrackerLine::failed));

/// Everything the payment tracker shows for one intent and what was read
/// of its payment. A value.
class TrackerPage {
    Q_GADGET
    Q_PROPERTY(QString header READ header CONSTANT FINAL)
    /// The crypto instructions are shown (an address, and the payment
    /// neither settled nor failed).
    Q_PROPERTY(bool showsInstructions READ showsInstructions CONSTANT FINAL)
    /// The network's label; empty for none.
    Q_PROPERTY(QString networkLabel READ networkLabel CONSTANT FINAL)
    Q_PROPERTY(QString instruction READ instruction CONSTANT FINAL)
    Q_PROPERTY(QString address READ address CONSTANT FINAL)
    Q_PROPERTY(pelmora::TrackerLineQmlNs::Line line READ qmlLine CONSTANT FINAL)
    Q_PROPERTY(QString lineText READ lineText CONSTANT FINAL)
    /// "{n} تأیید شبکه"; empty when unknown or settled.
    Q_PROPERTY(QString confirmationsText READ confirmationsText CONSTANT FINAL)
    /// Empty for none.
    Q_PROPERTY(QString note READ note CONSTANT FINAL)
public:
    static TrackerPage of(const TopupIntent& intent, const std::optional<PaymentStatus>& last,
                          bool stopped, const std::optional<QString>& note);

    const QString& header() const { return m_header; }
    bool showsInstructions() const { return m_showsInstructions; }
    const QString& networkLabel() const { return m_networkLabel; }
    const QString& instruction() const { return m_instruction; }
    const QString& address() const { return m_address; }
    TrackerLine line() const { return m_line; }
    TrackerLineQmlNs::Line qmlLine() const { return TrackerLineQmlNs::Line(m_line); }
    const QString& lineText() const { return m_lineText; }
    const QString& confirmationsText() const { return m_confirmationsText; }
    const QString& note() const { return m_note; }

    friend bool operator==(const TrackerPage&, const TrackerPage&) = default;

private:
    QString m_header;
    bool m_showsInstructions = false;
    QString m_networkLabel;
    QString m_instruction;
    QString m_address;
    TrackerLine m_line = TrackerLine::waiting;
    QString m_lineText;
    QString m_confirmationsText;
    QString m_note;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::TrackerPage)
