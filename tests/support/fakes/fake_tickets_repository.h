#pragma once

#include "core/network/api_exception.h"
#include "features/tickets/tickets_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <optional>

namespace pelmora::test {

/// The tickets API without a service: every call recorded as
/// "<call> <arguments…>" (a draft as "create <subject>|<department>|<body>"),
/// answered from the replies below through the real readers, the next call
/// of a kind failed on request, and calls held until `release()` while
/// `hold` is set.
class FakeTicketsRepository final : public QObject, public TicketsRepository {
    Q_OBJECT
public:
    /// A ticket summary as the service sends one.
    static QJsonObject ticket(qint64 id, const QString& subject,
                              const QString& status = QStringLiteral("open"),
                              const QString& department = QStringLiteral("general")) {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("subject"), subject},
                {QStringLiteral("status"), status},
                {QStringLiteral("department"), department}};
    }
    /// A message as the service sends one.
    static QJsonObject message(qint64 id, const QString& body, bool fromUser = true,
                               const QString& senderName = QString()) {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("body"), body},
                {QStringLiteral("sender_type"),
                 fromUser ? QStringLiteral("user") : QStringLiteral("staff")},
                {QStringLiteral("sender_name"), senderName}};
    }
    /// The support block of an account that may open tickets.
    static QJsonObject mayOpen() {
        return {{QStringLiteral("may_open_ticket"), true}, {QStringLiteral("sla_hours"), 24}};
    }
    /// A refusal as the service words it, with `status`.
    static ApiException refusal(int status, const QString& message = QStringLiteral("نه")) {
        return ApiException::fromReply(
            status,
            QJsonDocument(
                QJsonObject{{QStringLiteral("detail"),
                             QJsonObject{{QStringLiteral("message"), message},
                                         {QStringLiteral("reason"), QStringLiteral("refused")}}}})
                .toJson());
    }

    QCoro::Task<TicketInbox> inbox() override {
        co_await enter(QStringLiteral("inbox"), failInbox);
        QJsonObject reply{{QStringLiteral("items"), items}};
        if (support)
            reply.insert(QStringLiteral("support"), *support);
        co_return TicketInbox::fromJson(reply);
    }
    QCoro::Task<qint64> create(TicketDraft draft) override {
        co_await enter(QStringLiteral("create %1|%2|%3")
                           .arg(draft.subject(), draft.department(), draft.body()),
                       failCreate);
        co_return newId;
    }
    QCoro::Task<TicketThread> thread(qint64 id) override {
        co_await enter(QStringLiteral("thread %1").arg(id), failThread);
        co_return TicketThread::fromJson(threads.value(id));
    }
    QCoro::Task<void> reply(qint64 id, QString text) override {
        co_await enter(QStringLiteral("reply %1 %2").arg(id).arg(text), failReply);
    }
    QCoro::Task<void> close(qint64 id) override {
        co_await enter(QStringLiteral("close %1").arg(id), failClose);
    }

    /// Lets every held call go on (on the next turn of the event loop).
    void release() { Q_EMIT released(); }
    /// The calls recorded whose name is `call`.
    int callsTo(const QString& call) const {
        int n = 0;
        for (const QString& each : calls)
            n += each.split(QLatin1Char(' ')).first() == call ? 1 : 0;
        return n;
    }

    QStringList calls;
    bool hold = false;
    /// The inbox's `items` and `support` (none: the key is left out).
    QJsonArray items;
    std::optional<QJsonValue> support = QJsonValue(mayOpen());
    /// What `create` answers.
    qint64 newId = 0;
    /// Each ticket's thread reply.
    QMap<qint64, QJsonObject> threads;
    std::optional<ApiException> failInbox;
    std::optional<ApiException> failCreate;
    std::optional<ApiException> failThread;
    std::optional<ApiException> failReply;
    std::optional<ApiException> failClose;

Q_SIGNALS:
    void released();

private:
    QCoro::Task<void> enter(QString call, std::optional<ApiException>& failure) {
        calls << call;
        if (hold)
            co_await qCoro(this, &FakeTicketsRepository::released);
        if (failure) {
            const ApiException error = *failure;
            failure.reset();
            throw error;
        }
    }
};

} // namespace pelmora::test
