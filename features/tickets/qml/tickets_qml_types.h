#pragma once

// What QML sees of support tickets, declared for the module Pelmora.Tickets
// so that qmllint and the QML compiler know every type. The C++ classes
// themselves stay free of QML registration.

#include "features/tickets/ticket_draft.h"
#include "features/tickets/ticket_format.h"
#include "features/tickets/ticket_pages.h"
#include "features/tickets/ticket_thread_controller.h"
#include "features/tickets/ticket_threads.h"
#include "features/tickets/tickets_controller.h"
#include "features/tickets/tickets_texts.h"

#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `TicketsController`: the inbox and new tickets.
struct TicketsControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketsController)
    QML_NAMED_ELEMENT(TicketsController)
    QML_SINGLETON
public:
    static void provide(TicketsController* controller);
    static TicketsController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `TicketThreads`: `TicketThreads.of(id)` gives a ticket's
/// thread controller.
struct TicketThreadsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketThreads)
    QML_NAMED_ELEMENT(TicketThreads)
    QML_SINGLETON
public:
    static void provide(TicketThreads* threads);
    static TicketThreads* create(QQmlEngine*, QJSEngine*);
};

struct TicketThreadControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketThreadController)
    QML_NAMED_ELEMENT(TicketThreadController)
    QML_UNCREATABLE("thread controllers come from TicketThreads.of")
};

/// The singleton `TicketsTexts`: the tickets' Persian texts.
struct TicketsTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketsTexts)
    QML_NAMED_ELEMENT(TicketsTexts)
    QML_SINGLETON
public:
    static TicketsTexts* create(QQmlEngine*, QJSEngine*);
};

/// `TicketTone.Good`, …
namespace TicketToneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::TicketToneQmlNs)
QML_NAMED_ELEMENT(TicketTone)
} // namespace TicketToneForeign

/// The singleton `TicketsFormat`: what the screens word at the moment they
/// draw, through the same functions the C++ side uses.
class TicketsFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The departments a new ticket may go to, in order, as a VSelect's
    /// options: objects with `value` (the key) and `label`.
    Q_PROPERTY(QVariantList departments READ departments CONSTANT)
public:
    explicit TicketsFormat(QObject* parent = nullptr)
        : QObject(parent) {}

    static QVariantList departments();
    /// The age of `at` on the local clock now; empty for an invalid time.
    Q_INVOKABLE static QString age(const QDateTime& at);
    /// "تیکت #{id}" in Persian digits.
    Q_INVOKABLE static QString threadTitle(qint64 id);
    /// "ارسال" may be pressed for this subject and description.
    Q_INVOKABLE static bool sendable(const QString& subject, const QString& body);
};

struct TicketCardForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketCard)
    QML_VALUE_TYPE(ticketCard)
    QML_UNCREATABLE("cards come from TicketsController.page")
};

struct TicketListForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketList)
    QML_VALUE_TYPE(ticketList)
    QML_UNCREATABLE("lists come from TicketsController.page")
};

struct TicketBubbleForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketBubble)
    QML_VALUE_TYPE(ticketBubble)
    QML_UNCREATABLE("bubbles come from a thread's page")
};

struct TicketThreadPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketThreadPage)
    QML_VALUE_TYPE(ticketThreadPage)
    QML_UNCREATABLE("pages come from a TicketThreadController")
};

struct TicketDraftForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TicketDraft)
    QML_VALUE_TYPE(ticketDraft)
    QML_UNCREATABLE("drafts come from TicketsController.keptDraft")
};

} // namespace pelmora::qml
