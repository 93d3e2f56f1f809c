#pragma once

#include "platform/tray/tray_icon.h"

#include <QPointer>
#include <memory>

class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace pelmora {

/// The tray icon through Qt's QSystemTrayIcon and a QMenu: the Windows
/// notification area natively, the StatusNotifierItem protocol over D-Bus
/// on Linux desktops. Pictures are read from the program's resources
/// (":/" + asset path).
class SystemTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    explicit SystemTrayIcon(QObject* parent = nullptr);
    ~SystemTrayIcon() override;

    bool isAvailable() const override;
    void show() override;
    void hide() override;
    bool setIcon(const QString& assetPath) override;
    void setToolTip(const QString& text) override;
    void setMenu(const QList<TrayMenuItem>& items) override;
    bool showMessage(const QString& title, const QString& body) override;

    // What the icon shows now, for pictures of it.
    QMenu* menu() const { return m_menu.get(); }
    QIcon currentIcon() const;
    QString currentToolTip() const;

private:
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_icon;
};

} // namespace pelmora
