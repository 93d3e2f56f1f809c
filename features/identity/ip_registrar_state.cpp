/*
 * Builds a changed copy of a registrar state: unset fields keep their values, and clearMessage
 * wins over a message given in the same change.
 */
#include "features/identity/ip_registrar_state.h"

namespace pelmora {

IpRegistrarState IpRegistrarState::copyWith(const Changes& changes) const {
    IpRegistrarState next = *this;
    next.m_phase = changes.phase.value_or(m_phase);
    if (changes.status)
        next.m_status = changes.status;
    if (changes.clearMessage)
        next.m_message.reset();
    else if (changes.message)
        next.m_message = changes.message;
    return next;
}

} // namespace pelmora
