/*
 * Implements TrayIcon over one QSystemTrayIcon and a QMenu. setMenu rebuilds the menu from
 * TrayMenuItem values, and each action reports its item's key through itemChosen. Primary-button
 * clicks on the icon become activated. Pictures load from the Qt resource root. The accessors at
 * the end report what the Qt icon holds at the moment.
 */
#include "platform/tray/system_tray_icon.h"

#include <QIcon>
#include <QLoggingCategory>
#include <QMenu>
#include <QSystemTrayIcon>

Q_LOGGING_CATEGORY(lcTrayIcon, "pelmora.tray.icon")

namespace pelmora {

SystemTrayIcon::SystemTrayIcon(QObject* parent)
    : TrayIcon(parent)
    , m_menu(std::make_unique<QMenu>())
    , m_icon(new QSystemTrayIcon(this)) {
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // The context menu opens by itself on the right button.
                if (reason == QSystemTrayIcon::Trigger)
                    Q_EMIT activated();
            });
}

SystemTrayIcon::~SystemTrayIcon() {
    // The icon is taken out of the notification area before its Qt object goes away with this
    // parent.
    m_icon->hide();
}

bool SystemTrayIcon::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::show() {
    m_icon->show();
}

void SystemTrayIcon::hide() {
    m_icon->hide();
}

bool SystemTrayIcon::setIcon(const QString& assetPath) {
    const QIcon icon(QStringLiteral(":/") + assetPath);
    // Either a null icon or one with no sizes counts as unreadable. The current picture is then
    // kept and false is returned.
    if (icon.isNull() || icon.availableSizes().isEmpty()) {
        qCWarning(lcTrayIcon, "tray icon: no picture at %s", qUtf8Printable(assetPath));
        return false;
    }
    m_icon->setIcon(icon);
    return true;
}

void SystemTrayIcon::setToolTip(const QString& text) {
    m_icon->setToolTip(text);
}

void SystemTrayIcon::setMenu(const QList<TrayMenuItem>& items) {
    // clear drops the menu's previous actions, and with them the connections made for their keys.
    m_menu->clear();
    for (const TrayMenuItem& item : items) {
        if (item.separator) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(item.label);
        action->setEnabled(item.enabled);
        // The key is copied into the lambda, so the signal still carries it after items is gone.
        const QString key = item.key;
        connect(action, &QAction::triggered, this, [this, key] { Q_EMIT itemChosen(key); });
    }
}

bool SystemTrayIcon::showMessage(const QString& title, const QString& body) {
    // A hidden icon has nowhere to show a balloon, so the message is refused.
    if (!QSystemTrayIcon::supportsMessages() || !m_icon->isVisible())
        return false;
    m_icon->showMessage(title, body, QSystemTrayIcon::NoIcon);
    return true;
}

QIcon SystemTrayIcon::currentIcon() const {
    return m_icon->icon();
}

QString SystemTrayIcon::currentToolTip() const {
    return m_icon->toolTip();
}

} // namespace pelmora
