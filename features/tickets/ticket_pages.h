#pragma once

#include "features/tickets/ticket_format.h"
#include "features/tickets/ticket_summary.h"
#include "features/tickets/ticket_thread.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace pelmora {

/// One ticket's card in the list. Immutable.
class TicketCard {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    Q_PROPERTY(QString subject READ subject CONSTANT FINAL)
    /// The ticket has news: the card is highlighted and the subject bold.
    Q_PROPERTY(bool unread READ unread CONSTANT FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT FINAL)
    Q_PROPERTY(pelmora::TicketToneQmlNs::Tone statusTone READ qmlStatusTone CONSTANT FINAL)
    /// "#{id}" in Persian digits.
    Q_PROPERTY(QString number READ number CONSTANT FINAL)
    Q_PROPERTY(QString departmentLabel READ departmentLabel CONSTANT FINAL)
    /// The newest message's time (a date-time), or undefined; its age is
    /// worded when drawn, against the clock of that moment.
    Q_PROPERTY(QVariant lastMessageAt READ lastMessageAt CONSTANT FINAL)
public:
    static TicketCard of(const TicketSummary& ticket);

    qint64 id() const { return m_id; }
    const QString& subject() const { return m_subject; }
    bool unread() const { return m_unread; }
    const QString& statusLabel() const { return m_statusLabel; }
    TicketTone statusTone() const { return m_statusTone; }
    TicketToneQmlNs::Tone qmlStatusTone() const { return TicketToneQmlNs::Tone(m_statusTone); }
    const QString& number() const { return m_number; }
    const QString& departmentLabel() const { return m_departmentLabel; }
    QVariant lastMessageAt() const { return m_lastMessageAt; }

    friend bool operator==(const TicketCard&, const TicketCard&) = default;

private:
    qint64 m_id = 0;
    QString m_subject;
    bool m_unread = false;
    QString m_statusLabel;
    TicketTone m_statusTone = TicketTone::info;
    QString m_number;
    QString m_departmentLabel;
    QVariant m_lastMessageAt;
};

/// What the ticket list shows of an inbox. Immutable.
class TicketList {
    Q_GADGET
    /// The cards (TicketCard), in the service's order.
    Q_PROPERTY(QVariantList cards READ cards CONSTANT FINAL)
    /// New tickets may be opened: "تیکت تازه" shows, the needs-plan card
    /// does not.
    Q_PROPERTY(bool mayOpen READ mayOpen CONSTANT FINAL)
    /// The empty view with "نوشتن تیکت" shows instead of cards: no tickets,
    /// and new ones may be opened.
    Q_PROPERTY(bool showsEmpty READ showsEmpty CONSTANT FINAL)
    /// The needs-plan card's text: the service's message, or ours.
    Q_PROPERTY(QString needsPlanMessage READ needsPlanMessage CONSTANT FINAL)
    /// The needs-plan card adds that open conversations stay open.
    Q_PROPERTY(bool showsOpenThreadsNote READ showsOpenThreadsNote CONSTANT FINAL)
public:
    static TicketList of(const TicketInbox& inbox);

    const QVariantList& cards() const { return m_cards; }
    bool mayOpen() const { return m_mayOpen; }
    bool showsEmpty() const { return m_showsEmpty; }
    const QString& needsPlanMessage() const { return m_needsPlanMessage; }
    bool showsOpenThreadsNote() const { return m_showsOpenThreadsNote; }

    friend bool operator==(const TicketList&, const TicketList&) = default;

private:
    QVariantList m_cards;
    bool m_mayOpen = false;
    bool m_showsEmpty = false;
    QString m_needsPlanMessage;
    bool m_showsOpenThreadsNote = false;
};

/// One message of a thread as a bubble. Immutable.
class TicketBubble {
    Q_GADGET
    Q_PROPERTY(qint64 id READ id CONSTANT FINAL)
    /// The user's own message: at the end side, on the brand's tint.
    Q_PROPERTY(bool fromUser READ fromUser CONSTANT FINAL)
    /// The sender's name, or "شما" / "پشتیبانی" without one.
    Q_PROPERTY(QString sender READ sender CONSTANT FINAL)
    Q_PROPERTY(QString body READ body CONSTANT FINAL)
    /// The attachments' file names.
    Q_PROPERTY(QStringList attachments READ attachments CONSTANT FINAL)
    /// "HH:mm" of the local time in Persian digits; empty without a time.
    Q_PROPERTY(QString time READ time CONSTANT FINAL)
public:
    static TicketBubble of(const TicketMessage& message);

    qint64 id() const { return m_id; }
    bool fromUser() const { return m_fromUser; }
    const QString& sender() const { return m_sender; }
    const QString& body() const { return m_body; }
    const QStringList& attachments() const { return m_attachments; }
    const QString& time() const { return m_time; }

    friend bool operator==(const TicketBubble&, const TicketBubble&) = default;

private:
    qint64 m_id = 0;
    bool m_fromUser = false;
    QString m_sender;
    QString m_body;
    QStringList m_attachments;
    QString m_time;
};

/// What the thread screen shows of a thread. Immutable.
class TicketThreadPage {
    Q_GADGET
    Q_PROPERTY(QString subject READ subject CONSTANT FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT FINAL)
    Q_PROPERTY(pelmora::TicketToneQmlNs::Tone statusTone READ qmlStatusTone CONSTANT FINAL)
    Q_PROPERTY(QString departmentLabel READ departmentLabel CONSTANT FINAL)
    /// The ticket is closed: the closed notice replaces the composer.
    Q_PROPERTY(bool closed READ closed CONSTANT FINAL)
    /// The bubbles (TicketBubble), in the service's order.
    Q_PROPERTY(QVariantList bubbles READ bubbles CONSTANT FINAL)
public:
    static TicketThreadPage of(const TicketThread& thread);

    const QString& subject() const { return m_subject; }
    const QString& statusLabel() const { return m_statusLabel; }
    TicketTone statusTone() const { return m_statusTone; }
    TicketToneQmlNs::Tone qmlStatusTone() const { return TicketToneQmlNs::Tone(m_statusTone); }
    const QString& departmentLabel() const { return m_departmentLabel; }
    bool closed() const { return m_closed; }
    const QVariantList& bubbles() const { return m_bubbles; }

    friend bool operator==(const TicketThreadPage&, const TicketThreadPage&) = default;

private:
    QString m_subject;
    QString m_statusLabel;
    TicketTone m_statusTone = TicketTone::info;
    QString m_departmentLabel;
    bool m_closed = false;
    QVariantList m_bubbles;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::TicketCard)
Q_DECLARE_METATYPE(pelmora::TicketList)
Q_DECLARE_METATYPE(pelmora::TicketBubble)
Q_DECLARE_METATYPE(pelmora::TicketThreadPage)
