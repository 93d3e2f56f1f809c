#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace pelmora {

/// What to tell a user whose network is behind carrier-grade NAT. Both
/// texts are empty when the set-up sends no notice. Immutable.
class ConsoleNotice {
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString message READ message CONSTANT FINAL)
public:
    ConsoleNotice() = default;
    ConsoleNotice(QString title, QString message)
        : m_title(std::move(title))
        , m_message(std::move(message)) {}

    /// Reads the notice; a key of the wrong type fails the read.
    static ConsoleNotice fromJson(const QJsonObject& object);

    const QString& title() const { return m_title; }
    const QString& message() const { return m_message; }

    friend bool operator==(const ConsoleNotice&, const ConsoleNotice&) = default;

private:
    QString m_title;
    QString m_message;
};

/// One device model a console or TV set-up covers: its name and the menu
/// path to its DNS settings. Immutable.
class ConsoleDevice {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QStringList steps READ steps CONSTANT FINAL)
    Q_PROPERTY(bool acceptsSecondary READ acceptsSecondary CONSTANT FINAL)
    /// An extra hint for this device, or undefined.
    Q_PROPERTY(QVariant note READ qmlNote CONSTANT FINAL)
public:
    /// The parts of a device, for building one outside a reply.
    struct Parts {
        QString id;
        QString name;
        QStringList steps;
        bool acceptsSecondary = true;
        std::optional<QString> note;
        friend bool operator==(const Parts&, const Parts&) = default;
    };

    /// The empty device: no name, no steps, a field for a second address.
    ConsoleDevice() = default;
    explicit ConsoleDevice(Parts parts)
        : m_parts(std::move(parts)) {}

    /// Reads one device. `accepts_secondary` is false only for JSON false;
    /// a key of the wrong type fails the read.
    static ConsoleDevice fromJson(const QJsonObject& object);

    const QString& id() const { return m_parts.id; }
    const QString& name() const { return m_parts.name; }
    /// The menu path, one step per entry.
    const QStringList& steps() const { return m_parts.steps; }
    /// The device has a field for a second DNS address.
    bool acceptsSecondary() const { return m_parts.acceptsSecondary; }
    const std::optional<QString>& note() const { return m_parts.note; }
    QVariant qmlNote() const { return m_parts.note ? QVariant(*m_parts.note) : QVariant(); }

    friend bool operator==(const ConsoleDevice&, const ConsoleDevice&) = default;

private:
    Parts m_parts;
};

/// How to point a console or TV at the service (GET
/// /api/public/console-setup): the two plain DNS addresses, the device
/// models in display order, notes for every device and the notice for a
/// network behind carrier-grade NAT. Immutable.
///
/// Missing keys take their defaults (empty text, empty list, an empty
/// notice); list entries of the wrong kind are skipped; `cgnat` that is not
/// an object is an empty notice. Any other present value of the wrong type
/// fails the read with the unreadable-reply ApiException.
class ConsoleSetup {
    Q_GADGET
    Q_PROPERTY(QString primaryDns READ primaryDns CONSTANT FINAL)
    Q_PROPERTY(QString secondaryDns READ secondaryDns CONSTANT FINAL)
    /// The devices (ConsoleDevice), in display order.
    Q_PROPERTY(QVariantList devices READ qmlDevices CONSTANT FINAL)
    Q_PROPERTY(QStringList generalNotes READ generalNotes CONSTANT FINAL)
    Q_PROPERTY(pelmora::ConsoleNotice cgnat READ cgnat CONSTANT FINAL)
public:
    struct Parts {
        QString primaryDns;
        QString secondaryDns;
        QList<ConsoleDevice> devices;
        QStringList generalNotes;
        ConsoleNotice cgnat;
        friend bool operator==(const Parts&, const Parts&) = default;
    };

    ConsoleSetup() = default;
    explicit ConsoleSetup(Parts parts)
        : m_parts(std::move(parts)) {}

    static ConsoleSetup fromJson(const QJsonObject& object);

    const QString& primaryDns() const { return m_parts.primaryDns; }
    const QString& secondaryDns() const { return m_parts.secondaryDns; }
    const QList<ConsoleDevice>& devices() const { return m_parts.devices; }
    const QStringList& generalNotes() const { return m_parts.generalNotes; }
    const ConsoleNotice& cgnat() const { return m_parts.cgnat; }

    /// The device whose id is `id` (none: nothing chosen yet); else the
    /// first device; else the empty device (no name, no steps, a field for
    /// a second address).
    ConsoleDevice deviceOrFirst(const std::optional<QString>& id) const;

    QVariantList qmlDevices() const;

    friend bool operator==(const ConsoleSetup&, const ConsoleSetup&) = default;

private:
    Parts m_parts;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ConsoleNotice)
Q_DECLARE_METATYPE(pelmora::ConsoleDevice)
Q_DECLARE_METATYPE(pelmora::ConsoleSetup)
