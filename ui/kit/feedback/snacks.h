#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pelmora {

/// The snack operations a screen calls, as the singleton `Snacks`:
/// `Snacks.showDone(text)` and the others. Each is handed to the window's
/// message area, the VSnack placed there; where no area listens nothing
/// happens.
class Snacks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// Tone success.
    Q_INVOKABLE void showDone(const QString& text);
    /// Tone neutral.
    Q_INVOKABLE void showNote(const QString& text);
    /// Tone failure.
    Q_INVOKABLE void showProblem(const QString& text);
    /// Tone failure, worded from `error`: an AsyncError's text, else the
    /// general text.
    Q_INVOKABLE void showFailure(const QVariant& error);

    /// The text a failure snack shows for `error`.
    Q_INVOKABLE static QString failureText(const QVariant& error);

Q_SIGNALS:
    /// For the message area: show `text` in `tone` (a VSnackTone).
    void requested(int tone, const QString& text);
};

} // namespace pelmora
