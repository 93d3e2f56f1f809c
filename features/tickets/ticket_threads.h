#pragma once

#include "features/tickets/ticket_thread_controller.h"

#include <QMap>
#include <QObject>

namespace pelmora {

class SessionController;
class TicketsController;
class TicketsRepository;

/// One TicketThreadController per ticket, made the first time the ticket is
/// opened and kept for the rest of the run. Signing out empties them all
/// (they hold the account's conversations): each is then as new.
class TicketThreads : public QObject {
    Q_OBJECT
public:
    TicketThreads(TicketsRepository& repository, TicketsController& inbox,
                  SessionController& session, QObject* parent = nullptr);

    /// The controller of ticket `id`, made on first use.
    Q_INVOKABLE pelmora::TicketThreadController* of(qint64 id);

private:
    void forget();

    TicketsRepository& m_repository;
    TicketsController& m_inbox;
    QMap<qint64, TicketThreadController*> m_controllers;
};

} // namespace pelmora
