#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the shell's tabs, shown as they are. QML reads them
/// as the properties of the singleton `NavigationTexts`.
class NavigationTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(QString services READ services CONSTANT)
    Q_PROPERTY(QString subscription READ subscription CONSTANT)
    Q_PROPERTY(QString account READ account CONSTANT)
public:
    using QObject::QObject;

    static QString home() { return QStringLiteral("خانه"); }
    static QString services() { return QStringLiteral("سرویس‌ها"); }
    static QString subscription() { return QStringLiteral("اشتراک"); }
    static QString account() { return QStringLiteral("حساب"); }
};

} // namespace pelmora
