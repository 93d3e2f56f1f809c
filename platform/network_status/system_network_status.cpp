/*
 * Reports captive portals through Qt's network information, loading a backend that supports the
 * feature when the current one does not, and forwards its changes as captivePortalChanged.
 */
#include "platform/network_status/system_network_status.h"

#include <QLoggingCategory>
#include <QNetworkInformation>

Q_LOGGING_CATEGORY(lcNetworkStatus, "pelmora.network")

namespace pelmora {

SystemNetworkStatus::SystemNetworkStatus(QObject* parent)
    : NetworkStatus(parent) {
    QNetworkInformation* info = QNetworkInformation::instance();
    // An instance already loaded is reused only when it can report captive portals.
    if (!info || !info->supports(QNetworkInformation::Feature::CaptivePortal)) {
        if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::CaptivePortal))
            info = QNetworkInformation::instance();
    }
    // Without such a backend nothing is connected, so the signal never fires.
    if (!info || !info->supports(QNetworkInformation::Feature::CaptivePortal)) {
        qCInfo(lcNetworkStatus, "network: this system does not report captive portals");
        return;
    }
    connect(info, &QNetworkInformation::isBehindCaptivePortalChanged, this, [this](bool behind) {
        qCInfo(lcNetworkStatus, "network: %s",
               behind ? "behind a captive portal" : "no captive portal");
        Q_EMIT captivePortalChanged(behind);
    });
}

bool SystemNetworkStatus::behindCaptivePortal() const {
    // Checked again on every call, so an unsupported or absent backend reads as false.
    const QNetworkInformation* info = QNetworkInformation::instance();
    return info && info->supports(QNetworkInformation::Feature::CaptivePortal) &&
           info->isBehindCaptivePortal();
}

} // namespace pelmora
