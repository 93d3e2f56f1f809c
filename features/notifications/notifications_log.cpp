#include "features/notifications/notifications_log.h"

Q_LOGGING_CATEGORY(lcNotifications, "pelmora.notifications")
