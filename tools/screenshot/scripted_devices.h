#pragma once

#include "features/devices/devices_controller.h"
#include "tools/screenshot/no_clipboard.h"
#include "tools/screenshot/scripted_session.h"

#include <QStringList>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The devices screen of the pictures (/account/devices): the real
/// controller over a devices API that answers at once from a script,
/// signed in. `list` (three devices, one without an address, below the
/// limit), `limit` (every allowed device used), `paused` (the service
/// cannot issue addresses), `empty`, `rename` and `revoke` (as `list`, with
/// that dialog open); `failed`: every fetch fails.
class ScriptedDevices {
public:
    static const QStringList& places();

    ScriptedDevices();
    ~ScriptedDevices();

    /// Hands the controller to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);
    /// For `rename` and `revoke`: opens that dialog on the devices screen
    /// shown in `window`; true otherwise, false without the screen.
    bool finish(QQmlEngine& engine, QQuickWindow& window) const;

private:
    class Answers;

    ScriptedSession m_signedIn;
    std::unique_ptr<Answers> m_answers;
    NoClipboard m_clipboard;
    DevicesController m_devices;
    QString m_place;
};

} // namespace pelmora::screenshot
