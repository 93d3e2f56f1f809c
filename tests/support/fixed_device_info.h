#pragma once

#include "platform/device_info/device_info.h"

namespace pelmora::test {

/// A computer name that is always there.
class FixedDeviceInfo final : public DeviceInfo {
public:
    std::optional<QString> computerName() const override { return QStringLiteral("test-pc"); }
};

} // namespace pelmora::test
