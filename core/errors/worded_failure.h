#pragma once

#include "core/errors/error_presenter.h"
#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"

#include <QString>
#include <coroutine>
#include <exception>
#include <optional>
#include <qcorotask.h>

namespace pelmora {

/// Awaits `action` and gives the words of its failure for the user: the
/// presented ApiException, or the unknown-failure text for another
/// exception; none when it succeeded. For verbs a screen starts and whose
/// refusal it shows in a snack.
inline QCoro::Task<std::optional<QString>> wordedFailure(QCoro::Task<void> action) {
    try {
        co_await std::move(action);
    } catch (const ApiException& e) {
        co_return presentError(e);
    } catch (const std::exception&) {
        co_return ErrorTexts::unknown();
    }
    co_return std::nullopt;
}

} // namespace pelmora
