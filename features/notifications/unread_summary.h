#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace pelmora {

/// The newest unread notification as the unread-count reply names it, read
/// for announcing only: an id that is not a number, or a title that is not
/// a text, is none rather than a failure.
struct LatestNotification {
    /// The whole part of `id` when it is a number.
    std::optional<qint64> id;
    /// `title` trimmed; none when missing, not a text or blank.
    std::optional<QString> title;
    /// `body` trimmed; empty when missing or not a text.
    QString body;

    friend bool operator==(const LatestNotification&, const LatestNotification&) = default;
};

/// The reply of the unread count. Immutable.
class UnreadSummary {
public:
    UnreadSummary() = default;

    /// Reads {"unread": n, "latest": {…} or anything else}. `unread` is
    /// truncated to a whole number, missing is 0 and below 0 counts as 0;
    /// `unread` of another type than a number fails the read with the
    /// unreadable-reply ApiException. `latest` counts only when it is an
    /// object.
    static UnreadSummary fromJson(const QJsonObject& reply);

    qint64 unread() const { return m_unread; }
    /// None unless the reply's `latest` was an object.
    const std::optional<LatestNotification>& latest() const { return m_latest; }

    friend bool operator==(const UnreadSummary&, const UnreadSummary&) = default;

private:
    qint64 m_unread = 0;
    std::optional<LatestNotification> m_latest;
};

} // namespace pelmora
