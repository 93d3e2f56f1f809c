#pragma once

#include "core/network/api_exception.h"
#include "features/notifications/notifications_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace pelmora::test {

/// The notifications API without a service: every call recorded as
/// "<call> <arguments…>", answered from the replies below through the real
/// readers (so a test can hand it a reply as the service would send it),
/// the next call of a kind failed on request, and calls held until
/// `release()` while `hold` is set.
class FakeNotificationsRepository final : public QObject, public NotificationsRepository {
    Q_OBJECT
public:
    /// A notification object as the service sends one.
    static QJsonObject notification(qint64 id, const QString& title, bool read = false,
                                    const QString& type = QStringLiteral("payment"),
                                    const QString& body = QStringLiteral("متن")) {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("title"), title},
                {QStringLiteral("body"), body},
                {QStringLiteral("type"), type},
                {QStringLiteral("read"), read}};
    }
    /// An unread-count reply; `latest` is sent as it is (an object, null…).
    static QJsonObject countReply(qint64 unread,
                                  const QJsonValue& latest = QJsonValue(QJsonValue::Null)) {
        return {{QStringLiteral("unread"), unread}, {QStringLiteral("latest"), latest}};
    }
    /// A `latest` object.
    static QJsonObject latest(qint64 id, const QString& title,
                              const QString& body = QStringLiteral("متن")) {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("title"), title},
                {QStringLiteral("body"), body}};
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
    /// A call that never reached the service.
    static ApiException offline() { return ApiException::from(HttpFailure{}); }

    QCoro::Task<QList<AppNotification>> list() override {
        co_await enter(QStringLiteral("list"), failList);
        co_return AppNotification::listFromJson(QJsonObject{{QStringLiteral("items"), items}});
    }
    QCoro::Task<UnreadSummary> unreadCount() override {
        co_await enter(QStringLiteral("unreadCount"), failCount);
        if (countBreaks)
            throw std::runtime_error("the count's reader broke");
        co_return UnreadSummary::fromJson(count);
    }
    QCoro::Task<void> markRead(qint64 id) override {
        co_await enter(QStringLiteral("markRead %1").arg(id), failMarkRead);
    }
    QCoro::Task<void> markAllRead() override {
        co_await enter(QStringLiteral("markAllRead"), failMarkAll);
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
    /// While set, calls wait for `release()`.
    bool hold = false;
    /// The list's `items`, as the service sends them.
    QJsonArray items;
    /// The unread-count reply.
    QJsonObject count = countReply(0);
    /// The next call of each kind fails with this error.
    std::optional<ApiException> failList;
    std::optional<ApiException> failCount;
    std::optional<ApiException> failMarkRead;
    std::optional<ApiException> failMarkAll;
    /// While set, the count fails with an error that is no ApiException.
    bool countBreaks = false;

Q_SIGNALS:
    void released();

private:
    QCoro::Task<void> enter(QString call, std::optional<ApiException>& failure) {
        calls << call;
        if (hold)
            co_await qCoro(this, &FakeNotificationsRepository::released);
        if (failure) {
            const ApiException error = *failure;
            failure.reset();
            throw error;
        }
    }
};

} // namespace pelmora::test
