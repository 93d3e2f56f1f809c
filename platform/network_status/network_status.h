#pragma once

#include <QObject>

namespace pelmora {

/// What the operating system reports of the network beyond its interfaces.
class NetworkStatus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Whether the system reports a captive portal: a network that shows a
    /// sign-in page (a hotel's, a café's, a train's) before it lets
    /// traffic through. False where the system cannot tell.
    virtual bool behindCaptivePortal() const = 0;

Q_SIGNALS:
    /// `behindCaptivePortal` changed.
    void captivePortalChanged(bool behind);
};

} // namespace pelmora
