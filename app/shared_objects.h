#pragma once

namespace pelmora {

class AppRegistry;

/// Defines how every shared object of the program is made: the one place
/// that chooses the platform's implementations and wires collaborators.
/// Nothing is made here; each object comes into being on its first use.
void defineSharedObjects(AppRegistry& registry);

} // namespace pelmora
