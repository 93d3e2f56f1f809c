#pragma once

#include "core/network/api_exception.h"
#include "features/home/activation_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <optional>

namespace pelmora::test {

/// The activation API without a service: each call counted, answered with
/// `reply` through the real reader, failed while `failures` is above 0
/// (one failure per call), and held until `release()` while `hold` is set.
class FakeActivationRepository final : public QObject, public ActivationRepository {
    Q_OBJECT
public:
    /// A reply as the service sends it.
    static QJsonObject reply(bool needs, bool identity, bool served, bool paid) {
        return {{QStringLiteral("needs_activation"), needs},
                {QStringLiteral("has_identity"), identity},
                {QStringLiteral("ever_served"), served},
                {QStringLiteral("is_paid"), paid},
                {QStringLiteral("ip_count"), 0},
                {QStringLiteral("token_count"), 1},
                {QStringLiteral("serving_via"), QStringLiteral("doh")},
                {QStringLiteral("may_control_services"), paid},
                {QStringLiteral("plan_name"), QStringLiteral("پایه")}};
    }

    QCoro::Task<Activation> activation() override {
        ++calls;
        const QJsonObject answer = reply_;
        if (hold)
            co_await qCoro(this, &FakeActivationRepository::released);
        if (failures > 0) {
            --failures;
            throw failure;
        }
        co_return Activation::fromJson(answer);
    }

    /// Lets every held call go on.
    void release() { Q_EMIT released(); }

    int calls = 0;
    bool hold = false;
    /// The reply a call reads (as it stands when the call starts).
    QJsonObject reply_ = reply(true, false, false, false);
    int failures = 0;
    ApiException failure = ApiException::from(HttpFailure{});

Q_SIGNALS:
    void released();
};

} // namespace pelmora::test
