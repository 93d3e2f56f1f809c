#pragma once

#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/storage/preferences_file.h"
#include "features/notifications/notifications_controller.h"
#include "features/notifications/unread_count.h"
#include "tools/screenshot/memory_secure_store.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace pelmora::screenshot {

/// The notifications of the pictures: the real list controller and unread
/// count over a notifications API that answers at once from a script, for a
/// session that is signed in. `filled` holds five notifications of every
/// kind and age, three of them unread; `empty` holds none; `error` fails to
/// load the list.
class ScriptedNotifications {
public:
    static const QStringList& places();

    ScriptedNotifications();
    ~ScriptedNotifications();

    /// Hands the controller and the count to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`) and fetches the count;
    /// false when unknown.
    bool goTo(const QString& place);

private:
    class Answers;

    std::unique_ptr<MemorySecureStore> m_store;
    SessionSignal m_signal;
    TokenStore m_tokens;
    SessionController m_session;
    AppForeground m_foreground;
    QTemporaryDir m_dir;
    std::unique_ptr<PreferencesFile> m_preferences;
    std::unique_ptr<Answers> m_answers;
    UnreadCount m_count;
    NotificationsController m_controller;
};

} // namespace pelmora::screenshot
