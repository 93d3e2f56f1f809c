#pragma once

#include "platform/device_info/device_info.h"

namespace pelmora {

/// The running system's own answers: the computer name is the machine's
/// host name (on Windows, the NetBIOS/DNS computer name).
class SystemDeviceInfo final : public DeviceInfo {
public:
    std::optional<QString> computerName() const override;
};

} // namespace pelmora
