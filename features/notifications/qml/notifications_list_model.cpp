#include "features/notifications/qml/notifications_list_model.h"

#include "features/notifications/notifications_controller.h"

#include <algorithm>

namespace pelmora::qml {

namespace {
bool sameNotifications(const QList<AppNotification>& a, const QList<AppNotification>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const AppNotification& x, const AppNotification& y) { return x.id() == y.id(); });
}
} // namespace

NotificationsListModel::NotificationsListModel(QObject* parent)
    : QAbstractListModel(parent) {}

void NotificationsListModel::setSource(NotificationsController* source) {
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &NotificationsController::stateChanged, this,
                &NotificationsListModel::follow);
    follow();
    Q_EMIT sourceChanged();
}

void NotificationsListModel::follow() {
    const QList<AppNotification> next =
        m_source && m_source->state().data() ? *m_source->state().data() : QList<AppNotification>();
    if (sameNotifications(m_rows, next)) {
        for (qsizetype row = 0; row < next.size(); ++row) {
            if (m_rows.at(row) == next.at(row))
                continue;
            m_rows[row] = next.at(row);
            const QModelIndex changed = index(int(row));
            Q_EMIT dataChanged(changed, changed, {NotificationRole});
        }
        return;
    }
    const bool countChanges = next.size() != m_rows.size();
    beginResetModel();
    m_rows = next;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

int NotificationsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NotificationsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || role != NotificationRole)
        return {};
    return QVariant::fromValue(m_rows.at(index.row()));
}

QHash<int, QByteArray> NotificationsListModel::roleNames() const {
    return {{NotificationRole, QByteArrayLiteral("notification")}};
}

} // namespace pelmora::qml
