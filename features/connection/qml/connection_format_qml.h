#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// How the home screen writes the connection, as the singleton
/// `ConnectionFormat`; each goes through the function the C++ side uses
/// (pelmora::ConnectionFormat). Phases are ConnectionPhase values.
class ConnectionFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    /// The latency pill's colour role, from good to bad.
    enum class Tone { Accent, Warning, Danger };
    Q_ENUM(Tone)

    explicit ConnectionFormat(QObject* parent = nullptr)
        : QObject(parent) {}

    Q_INVOKABLE static QString statusTitle(int phase);
    /// `dohHost` is the state's host name or undefined.
    Q_INVOKABLE static QString statusDetail(int phase, const QVariant& dohHost);
    Q_INVOKABLE static bool buttonActs(int phase);
    Q_INVOKABLE static QString buttonLabel(int phase);
    Q_INVOKABLE static QString latencyText(qint64 microseconds);
    Q_INVOKABLE static pelmora::qml::ConnectionFormat::Tone latencyTone(qint64 microseconds);
    /// The step of 10 whole milliseconds the latency is in: the pill
    /// animates only when this changes.
    Q_INVOKABLE static qint64 latencyStep(qint64 microseconds);
    Q_INVOKABLE static QString uptimeText(qint64 milliseconds);
    /// The open portal pass's sentence with `milliseconds` left.
    Q_INVOKABLE static QString portalOpenText(qint64 milliseconds);
    /// The captive portal's fixed texts.
    Q_INVOKABLE static QString portalOffer();
    Q_INVOKABLE static QString portalOpen();
    Q_INVOKABLE static QString portalClose();
    Q_INVOKABLE static QString portalNoServers();
    /// Now on the monotonic clock the state's `connectedAtMs` is on.
    Q_INVOKABLE static qint64 monotonicNowMs();
};

} // namespace pelmora::qml
