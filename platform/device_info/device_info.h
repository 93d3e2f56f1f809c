#pragma once

#include <QString>
#include <optional>

namespace pelmora {

/// What the operating system tells about this computer.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    /// The computer's name as the system reports it (untrimmed, possibly
    /// empty); none when the system could not be asked.
    virtual std::optional<QString> computerName() const = 0;
};

} // namespace pelmora
