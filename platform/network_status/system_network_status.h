#pragma once

#include "platform/network_status/network_status.h"

namespace pelmora {

/// The system's report through Qt's network information (Network List
/// Manager on Windows, NetworkManager on Linux). Where no backend can tell
/// of captive portals, no portal is ever reported.
class SystemNetworkStatus final : public NetworkStatus {
    Q_OBJECT
public:
    explicit SystemNetworkStatus(QObject* parent = nullptr);
    bool behindCaptivePortal() const override;
};

} // namespace pelmora
