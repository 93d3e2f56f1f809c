#pragma once

#include <QLoggingCategory>

// The social feature's log lines start with "social: ".
Q_DECLARE_LOGGING_CATEGORY(lcSocial)
