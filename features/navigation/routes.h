#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::Routes {

// The paths of the program's destinations. Paths are exact; a nested path
// opens on top of its tab's root.

inline QString splash() {
    return QStringLiteral("/");
}
inline QString maintenance() {
    return QStringLiteral("/maintenance");
}
inline QString blocked() {
    return QStringLiteral("/blocked");
}
inline QString update() {
    return QStringLiteral("/update");
}
inline QString welcome() {
    return QStringLiteral("/welcome");
}
inline QString intro() {
    return QStringLiteral("/intro");
}
inline QString signIn() {
    return QStringLiteral("/sign-in");
}

inline QString home() {
    return QStringLiteral("/home");
}
inline QString services() {
    return QStringLiteral("/services");
}
inline QString subscription() {
    return QStringLiteral("/subscription");
}
inline QString account() {
    return QStringLiteral("/account");
}

/// The roots of the shell's four tabs, in tab order.
inline QStringList tabRoots() {
    return {home(), services(), subscription(), account()};
}

/// The destinations outside the four-tab shell.
inline QStringList outer() {
    return {splash(), signIn(), welcome(), intro(), maintenance(), blocked(), update()};
}

/// The path of `location`, without its query.
QString pathOf(const QString& location);
/// The tab whose branch holds `location` (0 to 3); -1 outside the shell.
int tabOf(const QString& location);
/// Whether `location` names a screen of the route table. The wallet exists
/// only in builds that take money outside the store.
bool isKnown(const QString& location, bool withWallet);

} // namespace pelmora::Routes
