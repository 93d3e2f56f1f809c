#pragma once

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "tools/screenshot/memory_secure_store.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace pelmora::screenshot {

/// A signed-in session of its own for a scripted controller of the
/// pictures: tokens in memory, nothing on disk.
struct ScriptedSession {
    MemorySecureStore store;
    SessionSignal signal;
    TokenStore tokens{store};
    SessionController session{signal, tokens};

    /// Signs in with picture tokens, at once.
    void signIn() {
        detach(session.acceptTokens(
            TokenPair{QStringLiteral("at-picture"), QStringLiteral("rt-picture")}));
        QCoreApplication::processEvents();
    }
};

/// The item named `name` among the items drawn below `item`; none when
/// there is none.
inline QQuickItem* findDrawn(QQuickItem* item, const QString& name) {
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findDrawn(child, name))
            return found;
    }
    return nullptr;
}

} // namespace pelmora::screenshot
