/*
 * Keeps every account's support tickets in memory and turns them into the JSON that the ticket
 * routes and control requests send. Tickets live in one list in creation order. open appends a
 * ticket and then passes it to addMessage for its first message. support derives an account's
 * block from the paid lookup and its open tickets, then lets the account's script omit, replace or
 * override that block. mayOpen reads only the finished block.
 */
#include "tools/standin/ticket_desk.h"

#include "tools/standin/json_fields.h"

#include <QDateTime>
#include <algorithm>

namespace pelmora::standin {

namespace {

constexpr qint64 kPaidSlaHours = 24;
const QString kNeedsPlan = QStringLiteral(
    "ثبت تیکت تازه مخصوص اشتراک‌های پولی است. با خرید اشتراک می‌توانید تیکت بزنید.");
const QString kMayNotOpen = QStringLiteral("ثبت تیکت تازه برای حساب شما فعال نیست.");

} // namespace

// Starts from the creation time, so a ticket without messages still has a time, and an
// earlier-dated message never lowers it: created at 1000 with messages at 900 and 1500 gives 1500.
qint64 TicketRecord::lastMessageAt() const {
    qint64 latest = createdAt;
    for (const TicketMessageRecord& message : messages)
        latest = std::max(latest, message.createdAt);
    return latest;
}

QJsonObject SupportScript::toJson() const {
    QJsonObject object{{QStringLiteral("overrides"), overrides}, {QStringLiteral("omit"), omitted}};
    if (verbatim)
        object.insert(QStringLiteral("support"), *verbatim);
    return object;
}

// The pointers point into m_tickets, so use them before the next open or reset changes that list.
QList<TicketRecord*> TicketDesk::ticketsOf(const QString& accountId) {
    QList<TicketRecord*> list;
    for (TicketRecord& ticket : m_tickets) {
        if (ticket.accountId == accountId)
            list.append(&ticket);
    }
    // The id breaks ties: tickets 3 and 5 last active at 2000 and ticket 4 at 3000 come out as 4,
    // 5, 3.
    std::stable_sort(list.begin(), list.end(), [](const TicketRecord* a, const TicketRecord* b) {
        return a->lastMessageAt() != b->lastMessageAt() ? a->lastMessageAt() > b->lastMessageAt()
                                                        : a->id > b->id;
    });
    return list;
}

TicketRecord* TicketDesk::ticket(const QString& accountId, qint64 id) {
    // Searches all accounts' tickets by id, then hides a match that belongs to another account.
    TicketRecord* found = findById(m_tickets, id);
    return found && found->accountId == accountId ? found : nullptr;
}

TicketRecord& TicketDesk::open(const QString& accountId, const QJsonObject& fields,
                               const QString& senderName, const QList<FormFile>& files) {
    TicketRecord ticket;
    // The counter is shared by all accounts, so a second account's first ticket may get id 7.
    ticket.id = m_nextTicketId++;
    ticket.accountId = accountId;
    ticket.subject = fields.value(QStringLiteral("subject")).toString().trimmed();
    ticket.department = fields.value(QStringLiteral("department")).toString();
    ticket.priority = fields.value(QStringLiteral("priority")).toString();
    ticket.createdAt = QDateTime::currentMSecsSinceEpoch();
    m_tickets.append(ticket);
    // Takes the reference after the append and gives the first message the ticket's creation time,
    // so both times are equal.
    TicketRecord& added = m_tickets.last();
    addMessage(added, true, fields.value(QStringLiteral("body")).toString().trimmed(), senderName,
               files, added.createdAt);
    return added;
}

TicketMessageRecord& TicketDesk::addMessage(TicketRecord& ticket, bool fromUser,
                                            const QString& body, const QString& senderName,
                                            const QList<FormFile>& files, qint64 createdAt) {
    TicketMessageRecord message;
    message.id = m_nextMessageId++;
    message.body = body;
    message.fromUser = fromUser;
    message.senderName = senderName;
    message.createdAt = createdAt;
    // Attachment ids run on across messages and tickets.
    for (const FormFile& file : files)
        message.attachments.append(
            {m_nextAttachmentId++, file.fileName, file.size, file.contentType});
    ticket.messages.append(message);
    return ticket.messages.last();
}

std::optional<QJsonValue> TicketDesk::support(const QString& accountId) {
    const SupportScript& scripted = script(accountId);
    // An omitted block wins over a verbatim one, and a verbatim one skips the derived block and
    // its overrides.
    if (scripted.omitted)
        return std::nullopt;
    if (scripted.verbatim)
        return scripted.verbatim;
    const bool paid = m_paid(accountId);
    const QList<TicketRecord*> tickets = ticketsOf(accountId);
    // Only the status "closed" ends a thread, so "answered" or a scripted status still counts as
    // open.
    const qint64 open =
        std::count_if(tickets.begin(), tickets.end(),
                      [](const TicketRecord* ticket) { return !ticket->isClosed(); });
    // Unpaid with one open and one closed ticket: false, null, the plan refusal, and 1 open
    // thread. Paid: true, 24 and an empty message.
    QJsonObject block{
        {QStringLiteral("may_open_ticket"), paid},
        {QStringLiteral("sla_hours"), paid ? QJsonValue(kPaidSlaHours) : QJsonValue::Null},
        {QStringLiteral("message"), paid ? QString() : kNeedsPlan},
        {QStringLiteral("open_threads"), open},
    };
    // Overrides come last and replace the derived value of the same key.
    for (auto it = scripted.overrides.begin(); it != scripted.overrides.end(); ++it)
        block.insert(it.key(), it.value());
    return block;
}

bool TicketDesk::mayOpen(const QString& accountId, QString* why) {
    // An omitted block, or a verbatim one that is not an object, reads as an empty object and so
    // refuses. Only JSON true passes, while 1 or "true" are refused.
    const QJsonObject block = support(accountId).value_or(QJsonValue()).toObject();
    if (block.value(QStringLiteral("may_open_ticket")) == QJsonValue(true))
        return true;
    // A non-blank string message is passed on; otherwise the generic refusal is used. `why` is
    // written on every refusal, so it must not be null.
    const QJsonValue message = block.value(QStringLiteral("message"));
    *why = message.isString() && !message.toString().trimmed().isEmpty() ? message.toString()
                                                                         : kMayNotOpen;
    return false;
}

QJsonObject TicketDesk::summaryJson(const TicketRecord& ticket) {
    return {
        {QStringLiteral("id"), ticket.id},
        {QStringLiteral("subject"), ticket.subject},
        {QStringLiteral("status"), ticket.status},
        {QStringLiteral("department"), ticket.department},
        {QStringLiteral("priority"), ticket.priority},
        {QStringLiteral("unread"), ticket.unread},
        {QStringLiteral("created_at"), isoTime(ticket.createdAt)},
        {QStringLiteral("last_message_at"), isoTime(ticket.lastMessageAt())},
    };
}

QJsonObject TicketDesk::messageJson(const TicketMessageRecord& message) {
    return {
        {QStringLiteral("id"), message.id},
        {QStringLiteral("body"), message.body},
        {QStringLiteral("sender_type"),
         message.fromUser ? QStringLiteral("user") : QStringLiteral("staff")},
        {QStringLiteral("sender_name"), message.senderName},
        {QStringLiteral("created_at"), isoTime(message.createdAt)},
        {QStringLiteral("attachments"),
         jsonList(message.attachments,
                  [](const TicketAttachmentRecord& file) {
                      return QJsonObject{{QStringLiteral("id"), file.id},
                                         {QStringLiteral("file_name"), file.fileName},
                                         {QStringLiteral("file_size"), file.size},
                                         {QStringLiteral("mime_type"), file.mimeType}};
                  })},
    };
}

QJsonObject TicketDesk::threadJson(const TicketRecord& ticket) {
    return {{QStringLiteral("ticket"), summaryJson(ticket)},
            {QStringLiteral("messages"), jsonList(ticket.messages, &TicketDesk::messageJson)}};
}

void TicketDesk::reset() {
    // Scripts and pending create failures are cleared too; the paid lookup stays.
    m_tickets.clear();
    m_scripts.clear();
    m_createFailures.clear();
    m_nextTicketId = 1;
    m_nextMessageId = 1;
    m_nextAttachmentId = 1;
}

} // namespace pelmora::standin
