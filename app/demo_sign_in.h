#pragma once

#include <QString>

namespace pelmora {

class Router;
class SignInController;

/// For the demo only: the first time the router puts the user on the
/// sign-in screen, signs in with `mobile` and `password` through the
/// ordinary flow, as a person would type them (the number, then the
/// password when the flow asks for it).
void signInForDemo(SignInController& flow, Router& router, const QString& mobile,
                   const QString& password);

} // namespace pelmora
