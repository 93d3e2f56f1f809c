#pragma once

#include <QObject>

namespace pelmora {
namespace HostPlatformNs {
Q_NAMESPACE

/// Host systems the service knows. This program always reports `windows`,
/// also when it runs on Linux through the platform layer: screens word
/// things the Windows way.
enum class HostPlatform {
    android,
    ios,
    macos,
    windows,
};
Q_ENUM_NS(HostPlatform)
} // namespace HostPlatformNs
using HostPlatformNs::HostPlatform;

} // namespace pelmora
