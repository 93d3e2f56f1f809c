#pragma once

#include "platform/process/threaded_elevated_runner.h"

#include <cstdint>
#include <functional>

namespace pelmora {

/// Elevation on Windows, asked by this program itself rather than by a
/// helper without a window: the consent prompt is owned by the window
/// `owner` names at each run (its native handle; 0: none), so it opens in
/// front of that window instead of behind it. The blocking shell call runs
/// on a thread of its own (ThreadedElevatedRunner), bounded by the limit.
class ShellElevatedRunner : public ThreadedElevatedRunner {
public:
    explicit ShellElevatedRunner(std::function<std::uintptr_t()> owner);
};

} // namespace pelmora
