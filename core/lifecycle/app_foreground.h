#pragma once

#include <QObject>

namespace pelmora {

/// Whether the program is in front of the user: its window shown and
/// active. The composition root feeds it from the window (on every system
/// from the window's activation); tests set it themselves. Watchers that
/// poll while in front and check again on return read it here.
class AppForeground : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool inFront READ inFront NOTIFY inFrontChanged)
public:
    explicit AppForeground(bool inFront = true, QObject* parent = nullptr)
        : QObject(parent)
        , m_inFront(inFront) {}

    bool inFront() const { return m_inFront; }

    /// Records whether the program is in front; turning in front again
    /// emits `returned` after `inFrontChanged`.
    void setInFront(bool inFront) {
        if (inFront == m_inFront)
            return;
        m_inFront = inFront;
        Q_EMIT inFrontChanged();
        if (inFront)
            Q_EMIT returned();
    }

Q_SIGNALS:
    void inFrontChanged();
    /// The program came back to the front (not emitted for the first show).
    void returned();

private:
    bool m_inFront;
};

} // namespace pelmora
