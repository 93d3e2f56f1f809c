/*
 * Decides whether, and after how long, a failed load is tried again, by sorting the caught
 * exception into an API error, a programming fault or anything else; `retrying` in the header
 * calls apiRetry after each failed attempt and awaits the sleeper between attempts.
 */
#include "core/network/api_retry.h"

#include "core/network/api_exception.h"

#include <QCoro/QCoroTimer>
#include <functional>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace pelmora {
namespace {
enum class ErrorKind { api, fault, operational };

// Rethrows the stored exception so it can be matched by type; `*api` is set only on the
// ApiException branch, so callers read it only when `ErrorKind::api` comes back.
ErrorKind classify(const std::exception_ptr& error, const ApiException** api) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        *api = &e; // the exception object lives as long as `error`
        return ErrorKind::api;
    } catch (const std::logic_error&) {
        return ErrorKind::fault;
    } catch (const std::bad_cast&) {
        return ErrorKind::fault;
    } catch (const std::bad_optional_access&) {
        return ErrorKind::fault;
    } catch (const std::bad_variant_access&) {
        return ErrorKind::fault;
    } catch (const std::bad_function_call&) {
        return ErrorKind::fault;
    } catch (...) {
        return ErrorKind::operational;
    }
}
} // namespace

// A null `error` skips classification and gets the plain backoff.
std::optional<std::chrono::milliseconds> apiRetry(int retryCount, std::exception_ptr error) {
    if (retryCount >= 3)
        return std::nullopt;
    if (error) {
        const ApiException* api = nullptr;
        const ErrorKind kind = classify(error, &api);
        if (kind == ErrorKind::fault)
            return std::nullopt;
        if (kind == ErrorKind::api && !api->isNetwork) {
            const std::optional<int> status = api->statusCode;
            if (!status)
                return std::nullopt;
            if (*status < 500 && *status != 408 && *status != 429)
                return std::nullopt;
        }
    }
    // Doubles from 500 ms: retry 0 waits 500, retry 1 waits 1000 and retry 2 waits 2000; retry 3
    // was already stopped above.
    return std::chrono::milliseconds(500 << retryCount);
}

RetrySleeper realRetrySleeper() {
    return
        [](std::chrono::milliseconds wait) -> QCoro::Task<void> { co_await QCoro::sleepFor(wait); };
}

} // namespace pelmora
