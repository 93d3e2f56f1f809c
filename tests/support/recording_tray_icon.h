#pragma once

#include "platform/tray/tray_icon.h"

#include <QList>
#include <QPair>
#include <QString>

namespace pelmora::test {

/// A tray icon that shows nothing: records every call, in order, and lets a
/// test click it, choose from its menu, take the notification area away and
/// make pictures fail to load.
class RecordingTrayIcon final : public TrayIcon {
public:
    bool isAvailable() const override { return available; }
    void show() override {
        visible = true;
        calls << QStringLiteral("show");
    }
    void hide() override {
        visible = false;
        calls << QStringLiteral("hide");
    }
    bool setIcon(const QString& assetPath) override {
        calls << QStringLiteral("setIcon");
        if (failPictures)
            return false;
        icon = assetPath;
        return true;
    }
    void setToolTip(const QString& text) override {
        calls << QStringLiteral("setToolTip");
        toolTip = text;
    }
    void setMenu(const QList<TrayMenuItem>& items) override {
        calls << QStringLiteral("setMenu");
        menu = items;
    }
    bool showMessage(const QString& title, const QString& body) override {
        calls << QStringLiteral("showMessage");
        if (!available || !visible)
            return false;
        messages << qMakePair(title, body);
        return true;
    }

    /// The primary button on the icon.
    void click() { Q_EMIT activated(); }
    /// Chooses the menu item `key` as a person could: only an item that is
    /// on the menu and not greyed out.
    bool choose(const QString& key) {
        for (const TrayMenuItem& item : menu) {
            if (!item.separator && item.key == key && item.enabled) {
                Q_EMIT itemChosen(key);
                return true;
            }
        }
        return false;
    }

    bool available = true;
    bool failPictures = false;
    bool visible = false;
    QString icon;
    QString toolTip;
    QList<TrayMenuItem> menu;
    QList<QPair<QString, QString>> messages;
    /// The names of the calls, in order.
    QStringList calls;
};

} // namespace pelmora::test
