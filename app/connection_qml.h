#pragma once

namespace pelmora {

class DnsEngine;

/// Makes the connection engine visible to QML as the singleton
/// `ConnectionEngine` of the module `Pelmora.Connection`. Screens read
/// `ConnectionEngine.state` (an EngineState record, replaced whole on every
/// change; its phase and fault by name) and call
/// `ConnectionEngine.requestToggle()`. Call once, before QML that imports the
/// module is loaded; `engine` must outlive every QML engine.
void registerConnectionForQml(DnsEngine& engine);

} // namespace pelmora
