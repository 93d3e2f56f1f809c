#pragma once

#include <QString>

namespace pelmora {

/// What one notice shows: its id (a new notice with the id of one still on
/// screen replaces it), its first line and its second.
struct NoticeContent {
    qint64 id = 0;
    QString title;
    QString body;
};

/// Posts notices through the operating system's notification facility.
/// Nothing here ever fails loudly: a notice the facility cannot take is
/// dropped (and logged), and the program goes on.
class NoticeSink {
public:
    virtual ~NoticeSink() = default;

    /// Readies the facility once; true when it is ready. After a failure
    /// the next call tries again.
    virtual bool prepare() = 0;

    /// Prepares first; when the facility is not ready the notice is dropped
    /// silently. Otherwise posts it, replacing the one with the same id.
    virtual void show(const NoticeContent& notice) = 0;
};

} // namespace pelmora
