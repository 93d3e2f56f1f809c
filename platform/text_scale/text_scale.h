#pragma once

namespace pelmora {

/// The user's system-wide text size as a factor (1.0 is the normal size):
/// on Windows the "Make text bigger" accessibility setting; elsewhere 1.0,
/// since there is no desktop-independent source. Never fails: an unreadable
/// setting gives 1.0. The theme clamps the value into its own range.
double systemTextScale();

} // namespace pelmora
