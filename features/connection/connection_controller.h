#pragma once

#include "features/connection/engine_state.h"

#include <QObject>

namespace pelmora {

class DnsEngine;

/// The connection as screens see it: the engine's one state record, replaced
/// whole on every change, and the toggle. No logic of its own: the engine
/// decides, this only carries its state and the user's verb.
class ConnectionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::EngineState state READ state NOTIFY stateChanged)
public:
    explicit ConnectionController(DnsEngine& engine, QObject* parent = nullptr);

    EngineState state() const;

    /// Connects when off or failed, disconnects otherwise; runs in the
    /// background, its progress shows in `state`.
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void stateChanged();

private:
    DnsEngine& m_engine;
};

} // namespace pelmora
