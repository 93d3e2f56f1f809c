/*
 * Builds the new-ticket value and decides when sending is allowed, both on trimmed text.
 */
#include "features/tickets/ticket_draft.h"

namespace pelmora {

TicketDraft::TicketDraft(const QString& subject, const QString& department, const QString& body)
    : m_subject(subject.trimmed())
    , m_department(department.isEmpty() ? QStringLiteral("general") : department)
    , m_body(body.trimmed()) {}

bool TicketDraft::sendable(const QString& subject, const QString& body) {
    // For example, "ab  " trims to 2 characters and fails, while "abc" passes.
    return subject.trimmed().size() > 2 && body.trimmed().size() > 4;
}

} // namespace pelmora
