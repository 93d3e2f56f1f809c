/*
 * Turns the service's ticket models into immutable view records for QML. Labels, tones and numbers
 * are worded once here through TicketFormat, except the card's time, which stays a raw date-time
 * so QML words its age when drawing. Cards and bubbles are carried as QVariantLists of gadgets, in
 * the service's order.
 */
#include "features/tickets/ticket_pages.h"

#include "features/tickets/tickets_texts.h"

namespace pelmora {

TicketCard TicketCard::of(const TicketSummary& ticket) {
    TicketCard card;
    card.m_id = ticket.id();
    card.m_subject = ticket.subject();
    card.m_unread = ticket.unread();
    card.m_statusLabel = TicketFormat::statusLabel(ticket.status());
    card.m_statusTone = TicketFormat::listTone(ticket.status());
    card.m_number = TicketFormat::number(ticket.id());
    card.m_departmentLabel = TicketFormat::departmentLabel(ticket.department());
    // Without a time the variant stays invalid, which QML reads as undefined.
    if (ticket.lastMessageAt())
        card.m_lastMessageAt = *ticket.lastMessageAt();
    return card;
}

TicketList TicketList::of(const TicketInbox& inbox) {
    TicketList list;
    for (const TicketSummary& ticket : inbox.items)
        list.m_cards.append(QVariant::fromValue(TicketCard::of(ticket)));
    list.m_mayOpen = inbox.support.mayOpenTicket();
    // With no tickets and no permission the empty view stays hidden and the needs-plan card shows
    // instead.
    list.m_showsEmpty = inbox.items.isEmpty() && list.m_mayOpen;
    // An empty service message falls back to the built-in text.
    list.m_needsPlanMessage = inbox.support.message().isEmpty() ? TicketsTexts::needsPlanMessage()
                                                                : inbox.support.message();
    list.m_showsOpenThreadsNote = inbox.support.openThreads() > 0;
    return list;
}

TicketBubble TicketBubble::of(const TicketMessage& message) {
    TicketBubble bubble;
    bubble.m_id = message.id();
    bubble.m_fromUser = message.fromUser();
    // A named sender wins; otherwise the side of the message picks the built-in name.
    if (!message.senderName().isEmpty())
        bubble.m_sender = message.senderName();
    else
        bubble.m_sender = message.fromUser() ? TicketsTexts::you() : TicketsTexts::support();
    bubble.m_body = message.body();
    bubble.m_attachments = message.attachmentNames();
    // Without a creation time the bubble's time stays empty.
    if (message.createdAt())
        bubble.m_time = TicketFormat::clockText(*message.createdAt());
    return bubble;
}

TicketThreadPage TicketThreadPage::of(const TicketThread& thread) {
    TicketThreadPage page;
    page.m_subject = thread.ticket.subject();
    page.m_statusLabel = TicketFormat::statusLabel(thread.ticket.status());
    // headerTone, not listTone, so only a closed ticket differs from info here.
    page.m_statusTone = TicketFormat::headerTone(thread.ticket.status());
    page.m_departmentLabel = TicketFormat::departmentLabel(thread.ticket.department());
    page.m_closed = thread.ticket.isClosed();
    for (const TicketMessage& message : thread.messages)
        page.m_bubbles.append(QVariant::fromValue(TicketBubble::of(message)));
    return page;
}

} // namespace pelmora
