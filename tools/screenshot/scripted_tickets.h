#pragma once

#include "features/tickets/ticket_threads.h"
#include "features/tickets/tickets_controller.h"
#include "tools/screenshot/scripted_session.h"

#include <QStringList>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The support screens of the pictures: the real inbox and thread
/// controllers over a tickets API that answers at once from a script,
/// signed in. For /account/tickets: `list` (a ticket of every status, one
/// unread), `needs` (an account without a plan, with open tickets),
/// `empty`, or `compose` (as `list`, with the compose sheet open and
/// filled); for /account/tickets/7: `thread` (an answered conversation with
/// an attachment) or `closed`; `failed`: every fetch fails.
class ScriptedTickets {
public:
    static const QStringList& places();

    ScriptedTickets();
    ~ScriptedTickets();

    /// Hands the controllers to QML; before the root is loaded.
    void provide();
    /// Sets the script to `place` (one of `places`); false when unknown.
    bool goTo(const QString& place);
    /// For `compose`: opens the compose sheet on the list shown in
    /// `window`; true otherwise, false without the list.
    bool finish(QQmlEngine& engine, QQuickWindow& window) const;

private:
    class Answers;

    ScriptedSession m_signedIn;
    std::unique_ptr<Answers> m_answers;
    TicketsController m_inbox;
    TicketThreads m_threads;
    QString m_place;
};

} // namespace pelmora::screenshot
