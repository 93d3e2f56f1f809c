#pragma once

#include <QLoggingCategory>

// The account feature's log lines start with "account: " or "sign-in: ".
Q_DECLARE_LOGGING_CATEGORY(lcAccount)
