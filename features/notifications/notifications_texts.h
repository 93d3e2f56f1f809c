#pragma once

#include <QObject>
#include <QString>

namespace pelmora {

/// The Persian texts of the notifications screen, shown as they are. C++
/// reads the static functions; QML reads the same texts as the properties
/// of the singleton `NotificationsTexts`. Texts with `%1` are filled with
/// QString::arg.
class NotificationsTexts : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString markAllRead READ markAllRead CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT)
    Q_PROPERTY(QString unread READ unread CONSTANT)
public:
    using QObject::QObject;

    /// The screen's title.
    static QString title() { return QStringLiteral("اعلان‌ها"); }
    /// The app-bar button that marks every notification read.
    static QString markAllRead() { return QStringLiteral("همه خوانده شد"); }
    static QString emptyTitle() { return QStringLiteral("اعلانی ندارید"); }
    static QString emptyMessage() {
        return QStringLiteral(
            "خبرهای اشتراک، پرداخت و پشتیبانی اینجا می‌آید.");
    }
    /// For assistive technology: said before the title of an unread card.
    static QString unread() { return QStringLiteral("خوانده‌نشده"); }
};

} // namespace pelmora
