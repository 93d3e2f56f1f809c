#pragma once

#include "tools/standin/api_common.h"
#include "tools/standin/multipart_form.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace pelmora::standin {

struct TicketAttachmentRecord {
    qint64 id = 0;
    QString fileName;
    qint64 size = 0;
    QString mimeType;
};

struct TicketMessageRecord {
    qint64 id = 0;
    QString body;
    bool fromUser = true; // else the support staff's
    QString senderName;   // "" for none
    qint64 createdAt = 0; // ms since the epoch
    QList<TicketAttachmentRecord> attachments;
};

struct TicketRecord {
    qint64 id = 0;
    QString accountId;
    QString subject;
    QString department;
    QString priority;
    QString status = QStringLiteral("open"); // "open", "answered", "pending", "closed" or scripted
    bool unread = false;                     // news for the user since they last read the thread
    qint64 createdAt = 0;
    QList<TicketMessageRecord> messages; // oldest first

    bool isClosed() const { return status == QLatin1String("closed"); }
    /// The latest message's time (the creation's without any).
    qint64 lastMessageAt() const;
};

/// What the control channel scripts of an account's support block: values
/// sent instead of the derived ones, or a whole `support` member sent
/// verbatim, or none at all.
struct SupportScript {
    QJsonObject overrides;              // block keys → any JSON value, sent as they are
    std::optional<QJsonValue> verbatim; // the whole member, replacing the block
    bool omitted = false;               // the inbox has no `support` member

    QJsonObject toJson() const;
};

/// Every account's tickets and support rules, shared by the ticket routes
/// and their control requests; kept until the next reset. Ticket, message
/// and attachment ids count up from 1 across all accounts.
///
/// The support block is derived from the account's billing: a paid plan
/// whose subscription is active may open tickets (24 hours of SLA); any
/// other account may not, with a Persian explanation. The control channel's
/// script changes what is sent, and the create route follows what is sent:
/// only a `may_open_ticket` of exactly JSON true lets a ticket be opened.
class TicketDesk {
public:
    /// Whether the account has a paid plan in service now.
    using PaidLookup = std::function<bool(const QString& accountId)>;

    explicit TicketDesk(PaidLookup paid)
        : m_paid(std::move(paid)) {}

    /// The account's tickets, the latest activity first (then the newest id).
    QList<TicketRecord*> ticketsOf(const QString& accountId);
    /// The account's ticket `id`, or null (also for another account's).
    TicketRecord* ticket(const QString& accountId, qint64 id);

    /// A new open ticket whose first message is the user's `body`.
    TicketRecord& open(const QString& accountId, const QJsonObject& fields,
                       const QString& senderName, const QList<FormFile>& files);
    /// Adds a message to `ticket`: the files by name, size and type.
    TicketMessageRecord& addMessage(TicketRecord& ticket, bool fromUser, const QString& body,
                                    const QString& senderName, const QList<FormFile>& files,
                                    qint64 createdAt);

    /// The inbox's `support` member as sent now; none when scripted away.
    std::optional<QJsonValue> support(const QString& accountId);
    /// Whether the support member sent now lets the account open a ticket,
    /// and otherwise the refusal's Persian message.
    bool mayOpen(const QString& accountId, QString* why);

    SupportScript& script(const QString& accountId) { return m_scripts[accountId]; }
    /// The refusal the account's next create gets instead of its answer.
    QHash<QString, ApiRefusal>& createFailures() { return m_createFailures; }

    static QJsonObject summaryJson(const TicketRecord& ticket);
    static QJsonObject messageJson(const TicketMessageRecord& message);
    /// {"ticket": summary, "messages": [message…] oldest first}.
    static QJsonObject threadJson(const TicketRecord& ticket);

    void reset();

private:
    PaidLookup m_paid;
    QList<TicketRecord> m_tickets; // every account's, oldest first
    QHash<QString, SupportScript> m_scripts;
    QHash<QString, ApiRefusal> m_createFailures;
    qint64 m_nextTicketId = 1;
    qint64 m_nextMessageId = 1;
    qint64 m_nextAttachmentId = 1;
};

} // namespace pelmora::standin
