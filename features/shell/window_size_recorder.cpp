/*
 * Debounces the window's resize events with a single-shot timer and, when it fires, stores the
 * size through WindowGeometry::remember unless the window is maximised, minimised or full screen.
 */
#include "features/shell/window_size_recorder.h"

#include "features/shell/window_geometry.h"

#include <QEvent>
#include <QWindow>

namespace pelmora {

WindowSizeRecorder::WindowSizeRecorder(QWindow& window, PreferencesFile& preferences,
                                       std::chrono::milliseconds settleInterval, QObject* parent)
    : QObject(parent ? parent : &window)
    , m_window(&window)
    , m_preferences(preferences) {
    // Single-shot, so each burst of resizes ends in at most one write.
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleInterval);
    connect(&m_settle, &QTimer::timeout, this, &WindowSizeRecorder::resizeEnded);
    window.installEventFilter(this);
}

bool WindowSizeRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize)
        m_settle.start(); // restarts: only the last resize of a burst counts
    return QObject::eventFilter(watched, event);
}

void WindowSizeRecorder::resizeEnded() {
    // The window is held by a QPointer, so a timeout after the window is gone stops here.
    if (!m_window)
        return;
    constexpr Qt::WindowStates notTheUsersSize =
        Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    if (m_window->windowStates() & notTheUsersSize)
        return;
    WindowGeometry::remember(m_preferences, QSizeF(m_window->size()));
}

} // namespace pelmora
