#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace pelmora {

/// What the service says about this account's right to open tickets (the
/// inbox's `support` object). Immutable.
class TicketSupport {
    Q_GADGET
    Q_PROPERTY(bool mayOpenTicket READ mayOpenTicket CONSTANT FINAL)
    Q_PROPERTY(QString message READ message CONSTANT FINAL)
    Q_PROPERTY(qint64 openThreads READ openThreads CONSTANT FINAL)
public:
    /// The defaults of an inbox without a `support` object: may not open,
    /// no SLA, no message, no open threads.
    TicketSupport() = default;

    /// Reads `support`; a value that is not an object gives the defaults.
    /// `may_open_ticket` counts only as JSON true (the text "true" is false).
    static TicketSupport fromJson(const QJsonValue& value);

    bool mayOpenTicket() const { return m_mayOpenTicket; }
    /// Hours within which support answers; kept, never shown.
    std::optional<qint64> slaHours() const { return m_slaHours; }
    /// Why tickets cannot be opened, in the service's words; may be empty.
    const QString& message() const { return m_message; }
    /// How many of the account's tickets are still open.
    qint64 openThreads() const { return m_openThreads; }

    friend bool operator==(const TicketSupport&, const TicketSupport&) = default;

private:
    bool m_mayOpenTicket = false;
    std::optional<qint64> m_slaHours;
    QString m_message;
    qint64 m_openThreads = 0;
};

/// One ticket as the list and the thread's header show it. Immutable.
class TicketSummary {
    Q_GADGET
public:
    TicketSummary() = default;

    /// Reads one ticket; a key of the wrong type fails the read with the
    /// unreadable-reply ApiException.
    static TicketSummary fromJson(const QJsonObject& object);

    qint64 id() const { return m_id; }
    const QString& subject() const { return m_subject; }
    /// "open", "answered", "pending", "closed", or another text as sent.
    const QString& status() const { return m_status; }
    /// "general", "technical", "billing", "report", or another text as sent.
    const QString& department() const { return m_department; }
    /// The service marks news for the user (only JSON true counts).
    bool unread() const { return m_unread; }
    /// The time of the newest message, when the service gave a readable one.
    std::optional<QDateTime> lastMessageAt() const { return m_lastMessageAt; }
    bool isClosed() const { return m_status == QLatin1StringView("closed"); }

    friend bool operator==(const TicketSummary&, const TicketSummary&) = default;

private:
    qint64 m_id = 0;
    QString m_subject;
    QString m_status = QStringLiteral("open");
    QString m_department = QStringLiteral("general");
    bool m_unread = false;
    std::optional<QDateTime> m_lastMessageAt;
};

/// The reply of the ticket list: the tickets in the service's order and
/// the support block. Immutable.
struct TicketInbox {
    QList<TicketSummary> items;
    TicketSupport support;

    /// Object elements of `items` become tickets; others are skipped.
    static TicketInbox fromJson(const QJsonObject& reply);

    friend bool operator==(const TicketInbox&, const TicketInbox&) = default;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::TicketSupport)
