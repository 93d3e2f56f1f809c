#pragma once

#include "core/async/load_state.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace pelmora {

/// What two calls made at once gave: both values, or the failure of the
/// first that failed (worded when it was the service's).
template <typename A, typename B> struct BothAtOnce {
    std::optional<A> first;
    std::optional<B> second;
    std::optional<LoadFailure> failure;
};

/// Awaits two calls already under way, both of them, so neither outlives
/// the caller's step even when the other failed.
template <typename A, typename B>
QCoro::Task<BothAtOnce<A, B>> awaitBoth(QCoro::Task<A> first, QCoro::Task<B> second) {
    BothAtOnce<A, B> result;
    const auto failed = [&result](std::exception_ptr error) {
        if (result.failure)
            return;
        try {
            std::rethrow_exception(error);
        } catch (const ApiException& e) {
            result.failure = LoadFailure{presentError(e)};
        } catch (const std::exception&) {
            result.failure = LoadFailure{};
        }
    };
    try {
        result.first = co_await std::move(first);
    } catch (const std::exception&) {
        failed(std::current_exception());
    }
    try {
        result.second = co_await std::move(second);
    } catch (const std::exception&) {
        failed(std::current_exception());
    }
    co_return result;
}

} // namespace pelmora
