#pragma once

#include <QLoggingCategory>

// The query-logs feature's log lines start with "logs: ".
Q_DECLARE_LOGGING_CATEGORY(lcLogs)
