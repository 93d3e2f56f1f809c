#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace pelmora {

/// One entry of the tray icon's context menu: an item the user can choose
/// (by its key), or a separator, which has no key and cannot be chosen.
struct TrayMenuItem {
    QString key;
    QString label;
    bool enabled = true;
    bool separator = false;

    static TrayMenuItem item(QString key, QString label, bool enabled = true) {
        return {std::move(key), std::move(label), enabled, false};
    }
    static TrayMenuItem separatorLine() { return {{}, {}, false, true}; }

    friend bool operator==(const TrayMenuItem&, const TrayMenuItem&) = default;
};

/// The program's icon in the system's notification area (on Windows the
/// notification area, on Linux a StatusNotifierItem), with a hover text and
/// a context menu that opens on the right button.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TrayIcon() override = default;

    /// Whether the desktop has a notification area at all. Without one the
    /// icon is never seen, so nothing may rely on it (closing the window
    /// must then end the program instead of hiding it).
    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    /// Removes the icon from the notification area.
    virtual void hide() = 0;
    /// Sets the picture from `assetPath`, a path inside the program's
    /// resources; false (and the picture unchanged) when it cannot be read.
    virtual bool setIcon(const QString& assetPath) = 0;
    virtual void setToolTip(const QString& text) = 0;
    /// Replaces the context menu with `items`, in order.
    virtual void setMenu(const QList<TrayMenuItem>& items) = 0;
    /// A short message from the icon (a balloon, or the system's
    /// notification); false when the desktop cannot show one.
    virtual bool showMessage(const QString& title, const QString& body) = 0;

Q_SIGNALS:
    /// The icon was clicked with the primary button.
    void activated();
    /// A menu item was chosen; never emitted for a separator or a greyed-out
    /// item.
    void itemChosen(const QString& key);
};

} // namespace pelmora
