#pragma once

#include "core/network/api_exception.h"
#include "features/consoles/console_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

namespace pelmora::test {

/// The console API without a service: answers `setupJson` and `checkJson`
/// through the real readers, counting the calls. While `failSetups` or
/// `failChecks` is above 0 the next call of that kind fails with a service
/// error and counts it down. While `holdChecks` (or `holdSetups`) is set a
/// call waits for `release()`.
class FakeConsoleRepository final : public QObject, public ConsoleRepository {
    Q_OBJECT
public:
    QCoro::Task<ConsoleSetup> setup() override {
        ++setupCalls;
        const QJsonObject reply = setupJson;
        const bool fails = failSetups > 0;
        if (fails)
            --failSetups;
        if (holdSetups)
            co_await qCoro(this, &FakeConsoleRepository::released);
        if (fails)
            throw refusal();
        co_return ConsoleSetup::fromJson(reply);
    }

    QCoro::Task<ConsoleCheck> check() override {
        ++checkCalls;
        const QJsonObject reply = checkJson;
        const bool fails = failChecks > 0;
        if (fails)
            --failChecks;
        if (holdChecks)
            co_await qCoro(this, &FakeConsoleRepository::released);
        if (fails)
            throw refusal();
        co_return ConsoleCheck::fromJson(reply);
    }

    /// Lets every held call go on.
    void release() { Q_EMIT released(); }

    static ApiException refusal() {
        return ApiException::fromReply(
            503, QJsonDocument(QJsonObject{{QStringLiteral("detail"),
                                            QStringLiteral("سرویس در دسترس نیست.")}})
                     .toJson());
    }

    QJsonObject setupJson;
    QJsonObject checkJson;
    int setupCalls = 0;
    int checkCalls = 0;
    int failSetups = 0;
    int failChecks = 0;
    bool holdSetups = false;
    bool holdChecks = false;

Q_SIGNALS:
    void released();
};

} // namespace pelmora::test
