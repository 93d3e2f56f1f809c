#pragma once

#include "features/connection/engine_state.h"

#include <QObject>
#include <functional>

namespace pelmora {

class DnsEngine;

/// The connection as screens see it: the engine's one state record, replaced
/// whole on every change, and the toggle. No logic of its own: the engine
/// decides, this only carries its state and the user's verb.
class ConnectionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::EngineState state READ state NOTIFY stateChanged)
public:
    /// Where the state comes from and where a toggle goes: the program's
    /// engine, or a scripted state for pictures of the screens.
    struct Source {
        std::function<EngineState()> state;
        std::function<void()> toggle;
        /// The captive portal's verbs; none does nothing.
        std::function<void()> openPortal = {};
        std::function<void()> closePortal = {};
    };

    /// Over the program's engine, following its state.
    explicit ConnectionController(DnsEngine& engine, QObject* parent = nullptr);
    /// Over any source; its owner calls `sourceChanged` after each change.
    explicit ConnectionController(Source source, QObject* parent = nullptr);

    EngineState state() const;

    /// Connects when off or failed, disconnects otherwise; runs in the
    /// background, its progress shows in `state`.
    Q_INVOKABLE void toggle();
    /// Under a captive portal that was offered: the network's own DNS for
    /// a while, and the sign-in page opens.
    Q_INVOKABLE void openPortal();
    /// Back to encrypted DNS only, now.
    Q_INVOKABLE void closePortal();

    /// The source's state changed.
    void sourceChanged() { Q_EMIT stateChanged(); }

Q_SIGNALS:
    void stateChanged();

private:
    Source m_source;
};

} // namespace pelmora
