#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

namespace pelmora {

/// A new ticket as the compose sheet hands it over: the subject and the
/// description trimmed, and the department's key. Immutable.
class TicketDraft {
    Q_GADGET
    Q_PROPERTY(QString subject READ subject CONSTANT FINAL)
    Q_PROPERTY(QString department READ department CONSTANT FINAL)
    Q_PROPERTY(QString body READ body CONSTANT FINAL)
public:
    TicketDraft() = default;
    /// Trims `subject` and `body`; an empty `department` is "general".
    TicketDraft(const QString& subject, const QString& department, const QString& body);

    /// "ارسال" is enabled: the trimmed subject is longer than 2 characters
    /// and the trimmed description longer than 4.
    static bool sendable(const QString& subject, const QString& body);

    const QString& subject() const { return m_subject; }
    const QString& department() const { return m_department; }
    const QString& body() const { return m_body; }

    friend bool operator==(const TicketDraft&, const TicketDraft&) = default;

private:
    QString m_subject;
    QString m_department = QStringLiteral("general");
    QString m_body;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::TicketDraft)
