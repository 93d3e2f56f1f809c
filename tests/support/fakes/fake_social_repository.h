#pragma once

#include "core/network/api_exception.h"
#include "features/social/social_repository.h"

#include <QJsonValue>
#include <optional>
#include <stdexcept>

namespace pelmora::test {

/// The social channels without a service: answers with `social` read by the
/// real reader (so a test hands it the member as the service sends it), or
/// fails with `refusal` (a service error) or with a failure that is not a
/// service error when `breaks` is set. Counts its calls.
class FakeSocialRepository final : public SocialRepository {
public:
    QCoro::Task<QList<SocialAccount>> accounts() override {
        ++calls;
        if (refusal)
            throw *refusal;
        if (breaks)
            throw std::runtime_error("the reply broke the reader");
        co_return SocialAccount::listFromJson(social);
    }

    /// A call that never reached the service.
    static ApiException offline() { return ApiException::from(HttpFailure{}); }

    QJsonValue social;
    std::optional<ApiException> refusal;
    bool breaks = false;
    int calls = 0;
};

} // namespace pelmora::test
