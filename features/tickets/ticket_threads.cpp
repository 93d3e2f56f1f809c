/*
 * Keeps one TicketThreadController per ticket id. Each is owned by this object through Qt
 * parenting, and all are emptied when the session runs the callback given to join.
 */
#include "features/tickets/ticket_threads.h"

#include "core/auth/session_controller.h"

namespace pelmora {

TicketThreads::TicketThreads(TicketsRepository& repository, TicketsController& inbox,
                             SessionController& session, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_inbox(inbox) {
    session.join(this, [this] { forget(); });
}

TicketThreadController* TicketThreads::of(qint64 id) {
    // A second of(7) returns the same controller, so its fetched thread and running actions
    // survive leaving and reopening the screen.
    auto found = m_controllers.constFind(id);
    if (found != m_controllers.constEnd())
        return *found;
    auto* made = new TicketThreadController(id, m_repository, m_inbox, this);
    m_controllers.insert(id, made);
    return made;
}

void TicketThreads::forget() {
    // Emptied, not deleted: a screen still showing one keeps a live object.
    for (TicketThreadController* controller : std::as_const(m_controllers))
        controller->forget();
}

} // namespace pelmora
