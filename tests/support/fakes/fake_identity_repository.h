#pragma once

#include "core/network/api_exception.h"
#include "features/identity/identity_repository.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmora::test {

/// The identity API without a service: every call recorded as "<call>
/// <argument>" ("status", "startProbe 198.51.100.24", "lookup <host>",
/// "pollProbe n1", "confirm n1", "remove 7"), answered from the scripted
/// replies through the real readers, one call failed on request, and calls
/// held until `release()` while `hold` is set.
class FakeIdentityRepository final : public QObject, public IdentityRepository {
    Q_OBJECT
public:
    /// The address the scripted network has unless a test says otherwise.
    static QString address() { return QStringLiteral("198.51.100.24"); }
    static QString nonce() { return QStringLiteral("n1"); }
    static QString host() { return QStringLiteral("n1.probe.resolver.pelmora.test"); }

    /// A JSON object written with single quotes, which stand for double quotes.
    static QJsonObject json(const QString& text) {
        QByteArray written = text.toUtf8();
        written.replace('\'', '"');
        return QJsonDocument::fromJson(written).object();
    }
    /// A refusal as the service words it, with `status`.
    static ApiException refusal(int status, const QString& message) {
        return ApiException::fromReply(
            status,
            QJsonDocument(
                QJsonObject{{QStringLiteral("detail"),
                             QJsonObject{{QStringLiteral("message"), message},
                                         {QStringLiteral("reason"), QStringLiteral("refused")}}}})
                .toJson());
    }

    QCoro::Task<IdentityStatus> status() override {
        const QJsonObject reply = next(statuses);
        co_await enter(QStringLiteral("status"));
        co_return IdentityStatus::fromJson(reply);
    }
    QCoro::Task<ProbeChallenge> startProbe(QString address) override {
        co_await enter(QStringLiteral("startProbe ") + address);
        co_return ProbeChallenge::fromJson(challenge);
    }
    QCoro::Task<ProbeResult> pollProbe(QString nonce) override {
        const QJsonObject reply = next(polls);
        co_await enter(QStringLiteral("pollProbe ") + nonce);
        co_return ProbeResult::fromJson(reply);
    }
    QCoro::Task<AuthorizedIp> confirm(QString nonce) override {
        co_await enter(QStringLiteral("confirm ") + nonce);
        co_return AuthorizedIp::fromJson(
            QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("ip"), address()}});
    }
    QCoro::Task<void> remove(qint64 id) override {
        co_await enter(QStringLiteral("remove ") + QString::number(id));
    }
    QCoro::Task<void> triggerLookup(QString host) override {
        co_await enter(QStringLiteral("lookup ") + host);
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
    /// Hears every call as it is made (before it is held or fails).
    std::function<void(const QString& call)> heard;
    /// While set, calls wait for `release()`.
    bool hold = false;
    /// The status replies, one per call; the last one answers every later call.
    QList<QJsonObject> statuses{
        json(QStringLiteral("{'current_ip':'198.51.100.24','active_count':0,'max_ips':3}"))};
    /// The poll replies, one per call; the last one answers every later call.
    QList<QJsonObject> polls{json(QStringLiteral("{'status':'matched'}"))};
    QJsonObject challenge{{QStringLiteral("nonce"), nonce()},
                          {QStringLiteral("hostname"), host()},
                          {QStringLiteral("expires_in_seconds"), 120}};
    /// The call that fails with `failure`: its name and which of its calls
    /// ("confirm", 1). Empty: none.
    QString failCall;
    int failOccurrence = 1;
    ApiException failure = refusal(400, QStringLiteral("نپذیرفت"));

Q_SIGNALS:
    void released();

private:
    static QJsonObject next(QList<QJsonObject>& replies) {
        return replies.size() > 1 ? replies.takeFirst() : replies.value(0);
    }

    QCoro::Task<void> enter(QString call) {
        calls << call;
        if (heard)
            heard(call);
        const QString name = call.split(QLatin1Char(' ')).first();
        const bool fails = name == failCall && callsTo(name) == failOccurrence;
        if (hold)
            co_await qCoro(this, &FakeIdentityRepository::released);
        if (fails)
            throw ApiException(failure);
    }
};

} // namespace pelmora::test
