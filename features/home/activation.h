#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>

namespace pelmora {

/// Where a new account stands on its way into service, as the service says.
/// Immutable. Each flag is true only for JSON `true`; keys the program does
/// not use are still checked for their type, so a reply that mixes them up
/// is unreadable as a whole.
class Activation {
    Q_GADGET
    Q_PROPERTY(bool needsActivation READ needsActivation CONSTANT)
    Q_PROPERTY(bool hasIdentity READ hasIdentity CONSTANT)
    Q_PROPERTY(bool everServed READ everServed CONSTANT)
    Q_PROPERTY(bool isPaid READ isPaid CONSTANT)
public:
    Activation() = default;
    Activation(bool needsActivation, bool hasIdentity, bool everServed, bool isPaid)
        : m_needsActivation(needsActivation)
        , m_hasIdentity(hasIdentity)
        , m_everServed(everServed)
        , m_isPaid(isPaid) {}

    /// Throws the unreadable-reply ApiException for a value of the wrong type.
    static Activation fromJson(const QJsonObject& json);

    /// Whether the set-up checklist shows at all.
    bool needsActivation() const { return m_needsActivation; }
    /// This device has its resolver identity.
    bool hasIdentity() const { return m_hasIdentity; }
    /// The resolver has answered this account at least once.
    bool everServed() const { return m_everServed; }
    /// The account has a paid plan.
    bool isPaid() const { return m_isPaid; }

    friend bool operator==(const Activation&, const Activation&) = default;

private:
    bool m_needsActivation = false;
    bool m_hasIdentity = false;
    bool m_everServed = false;
    bool m_isPaid = false;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::Activation)
