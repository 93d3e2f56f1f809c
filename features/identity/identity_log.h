#pragma once

#include <QLoggingCategory>

// The network identity feature's log lines start with "identity: ".
Q_DECLARE_LOGGING_CATEGORY(lcIdentity)
