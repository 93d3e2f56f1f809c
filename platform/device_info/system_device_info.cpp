#include "platform/device_info/system_device_info.h"

#include <QSysInfo>

namespace pelmora {

std::optional<QString> SystemDeviceInfo::computerName() const {
    // The host name query has no failure signal of its own; a name the
    // system cannot give comes back empty and is treated as an empty name.
    return QSysInfo::machineHostName();
}

} // namespace pelmora
