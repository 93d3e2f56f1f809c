#pragma once

#include "features/notifications/app_notification.h"
#include "features/notifications/notifications_controller.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// The notifications of a NotificationsController as a list model, so that
/// a view keeps its delegates while the list changes in place: when the
/// controller's list holds the same notifications in the same order (one
/// was marked read), only the rows that changed are announced; any other
/// change resets the model. Without a list the model is empty. One role,
/// `notification`: the AppNotification of the row.
class NotificationsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        pelmora::NotificationsController* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { NotificationRole = Qt::UserRole + 1 };

    explicit NotificationsListModel(QObject* parent = nullptr);

    NotificationsController* source() const { return m_source; }
    void setSource(NotificationsController* source);
    int count() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void countChanged();

private:
    void follow();

    QPointer<NotificationsController> m_source;
    QList<AppNotification> m_rows;
};

} // namespace pelmora::qml
