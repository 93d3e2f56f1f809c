#pragma once

#include "core/network/api_exception.h"
#include "features/referral/referral_repository.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <optional>
#include <stdexcept>

namespace pelmora::test {

/// The referral API without a service: answers with `overviewJson` read by
/// the real reader (so a test hands it the reply as the service sends it).
/// Each call takes the reply and whether it fails at the moment it is made:
/// while `failReads` is above 0 a call fails with `failure` (a service
/// error) and counts it down; with `breaks` it fails with something that is
/// not a service error. While `hold` is set a call waits until it is
/// released, one by one (`release(n)`, n from 1 counting every call) or all
/// at once (`release()`). Counts its calls in `reads`.
class FakeReferralRepository final : public QObject, public ReferralRepository {
    Q_OBJECT
public:
    QCoro::Task<ReferralOverview> overview() override {
        const int call = ++reads;
        const QJsonObject reply = overviewJson;
        const bool fails = failReads > 0;
        if (fails)
            --failReads;
        const bool broken = breaks;
        if (hold) {
            for (;;) {
                const int freed = co_await qCoro(this, &FakeReferralRepository::released);
                if (freed == 0 || freed == call)
                    break;
            }
        }
        if (fails)
            throw failure;
        if (broken)
            throw std::runtime_error("the reply broke the reader");
        co_return ReferralOverview::fromJson(reply);
    }

    /// Lets the held call `call` go on, or every held call when 0.
    void release(int call = 0) { Q_EMIT released(call); }

    /// A service error with status 503 and the service's own words.
    static ApiException refusal(const QString& detail) {
        return ApiException::fromReply(
            503, QJsonDocument(QJsonObject{{QStringLiteral("detail"), detail}}).toJson());
    }

    QJsonObject overviewJson;
    bool hold = false;
    int failReads = 0;
    ApiException failure = refusal(QStringLiteral("سرویس در دسترس نیست."));
    bool breaks = false;
    int reads = 0;

Q_SIGNALS:
    void released(int call);
};

} // namespace pelmora::test
