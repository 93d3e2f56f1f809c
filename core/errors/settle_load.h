#pragma once

#include "core/async/load_state.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"

#include <coroutine>
#include <exception>
#include <qcorotask.h>

namespace pelmora {

/// Awaits `load` and folds its outcome into `from`: the data (succeeded),
/// or the failure beside what `from` held, worded when the service refused
/// (failed). Any other exception is a failure without words. `from` is
/// taken by value, so the caller's state may change or go meanwhile.
template <typename T> QCoro::Task<LoadState<T>> settleLoad(QCoro::Task<T> load, LoadState<T> from) {
    try {
        T data = co_await std::move(load);
        co_return from.succeeded(std::move(data));
    } catch (const ApiException& e) {
        co_return from.failed(LoadFailure{presentError(e)});
    } catch (const std::exception&) {
        co_return from.failed(LoadFailure{});
    }
}

} // namespace pelmora
