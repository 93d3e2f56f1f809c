#pragma once

#include "features/tickets/ticket_draft.h"
#include "features/tickets/ticket_summary.h"
#include "features/tickets/ticket_thread.h"

#include <QCoro/QCoroTask>

namespace pelmora {

class ApiClient;

/// The service API for support tickets. Every call fails with ApiException
/// when the service cannot be reached, refuses the request or sends a reply
/// the records cannot read. New tickets and replies are multipart forms,
/// never JSON: the service reads them as forms (so that files can join
/// them).
class TicketsRepository {
public:
    TicketsRepository() = default;
    virtual ~TicketsRepository() = default;
    TicketsRepository(const TicketsRepository&) = delete;
    TicketsRepository& operator=(const TicketsRepository&) = delete;

    /// GET /api/user/tickets?per_page=30: the first page and the support
    /// block. Only this page is ever asked for.
    virtual QCoro::Task<TicketInbox> inbox() = 0;
    /// POST /api/user/tickets as a form of `subject`, `department`,
    /// `priority` ("normal", always) and `body`: the new ticket's id, 0
    /// when the reply names none.
    virtual QCoro::Task<qint64> create(TicketDraft draft) = 0;
    /// GET /api/user/tickets/{id}.
    virtual QCoro::Task<TicketThread> thread(qint64 id) = 0;
    /// POST /api/user/tickets/{id}/reply as a form of the one field `body`.
    virtual QCoro::Task<void> reply(qint64 id, QString text) = 0;
    /// POST /api/user/tickets/{id}/close without a body.
    virtual QCoro::Task<void> close(qint64 id) = 0;
};

/// The tickets repository over the service API client.
class ApiTicketsRepository final : public TicketsRepository {
public:
    /// How many tickets the list asks for.
    static constexpr int kPageSize = 30;

    explicit ApiTicketsRepository(ApiClient& api)
        : m_api(api) {}

    QCoro::Task<TicketInbox> inbox() override;
    QCoro::Task<qint64> create(TicketDraft draft) override;
    QCoro::Task<TicketThread> thread(qint64 id) override;
    QCoro::Task<void> reply(qint64 id, QString text) override;
    QCoro::Task<void> close(qint64 id) override;

private:
    ApiClient& m_api;
};

} // namespace pelmora
