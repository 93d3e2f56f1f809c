#pragma once

#include <exception>
#include <functional>

namespace pelmora {

/// The one place where errors that nothing caught are reported: an
/// exception escaping an event handler or a detached asynchronous task.
/// Until a receiver is installed (the crash log, once the stores are open)
/// such errors are only written to the debug log.
namespace UncaughtErrors {

using Receiver = std::function<void(std::exception_ptr)>;

/// Installs the receiver and gives back the previous one.
Receiver setReceiver(Receiver receiver);

/// Hands `error` to the receiver. Never throws.
void report(std::exception_ptr error) noexcept;

/// Text of an exception: what() for std::exception, a fixed text otherwise.
const char* describe(std::exception_ptr error) noexcept;

} // namespace UncaughtErrors
} // namespace pelmora
