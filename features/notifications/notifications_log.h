#pragma once

#include <QLoggingCategory>

// The notifications feature's log lines start with "notifications: ".
Q_DECLARE_LOGGING_CATEGORY(lcNotifications)
