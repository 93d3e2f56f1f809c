#pragma once

#include "platform/network_status/network_status.h"

namespace pelmora::test {

/// The system's network report as the test writes it.
class ScriptedNetworkStatus final : public NetworkStatus {
public:
    bool behindCaptivePortal() const override { return m_portal; }
    /// The system reports (or stops reporting) a captive portal.
    void reportPortal(bool behind) {
        m_portal = behind;
        Q_EMIT captivePortalChanged(behind);
    }

private:
    bool m_portal = false;
};

} // namespace pelmora::test
