#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>

class QWindow;

namespace pelmora {

class PreferencesFile;

/// Remembers the window's size each time the user has finished resizing it.
///
/// The platform reports a drag as a stream of resize events with no "done"
/// signal, so a resize counts as finished once `settleInterval` has passed
/// without another. The size is then stored only when the window is in its
/// normal state: a maximised, minimised or full-screen size is the screen's,
/// not the user's choice, and restoring must come back to the user's size.
class WindowSizeRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultSettleInterval{300};

    /// Watches `window` (which becomes the parent unless `parent` is given)
    /// and writes to `preferences`, which must outlive this object.
    WindowSizeRecorder(QWindow& window, PreferencesFile& preferences,
                       std::chrono::milliseconds settleInterval = defaultSettleInterval,
                       QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resizeEnded();

    QPointer<QWindow> m_window;
    PreferencesFile& m_preferences;
    QTimer m_settle;
};

} // namespace pelmora
