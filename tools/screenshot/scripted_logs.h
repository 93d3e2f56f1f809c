#pragma once

#include "features/logs/query_logs_controller.h"
#include "tools/screenshot/scripted_session.h"

#include <QStringList>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The history of DNS questions of the pictures: the real controller over a
/// logs API that answers at once from a script, for a session that is
/// signed in. `rows`: recording on, 250 stored and a page of entries of
/// every outcome; `off`: off with nothing stored; `empty`: on with nothing
/// stored yet; `locked`: off on a plan without the history; `dialog`: as
/// `rows`, with the clearing question open.
class ScriptedLogs {
public:
    static const QStringList& places();

    ScriptedLogs();
    ~ScriptedLogs();

    /// Hands the controller to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);
    /// For `dialog`: opens the clearing question on the history screen
    /// shown in `window`; true otherwise, false without the screen.
    bool finish(QQmlEngine& engine, QQuickWindow& window) const;

private:
    class Answers;

    ScriptedSession m_signedIn;
    std::unique_ptr<Answers> m_answers;
    QueryLogsController m_controller;
    QString m_place;
};

} // namespace pelmora::screenshot
