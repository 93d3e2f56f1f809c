#pragma once

#include <QString>

namespace pelmora {

/// Where a notice comes from; the channel does not change how it looks.
enum class NoticeChannel {
    connection, ///< the connection's changes
    account,    ///< the account's new messages
};

/// One notice for the system's notification facility. A new notice with the
/// id of one still on screen replaces it. Immutable; equal when all four
/// fields are.
class Notice {
public:
    /// The one id every connection notice shares: at most one is on screen.
    static constexpr qint64 kConnectionId = 100;
    /// Added to a server notification's id to make its notice's id.
    static constexpr qint64 kAccountIdOffset = 1000;

    Notice(qint64 id, NoticeChannel channel, QString title, QString body)
        : m_id(id)
        , m_channel(channel)
        , m_title(std::move(title))
        , m_body(std::move(body)) {}

    qint64 id() const { return m_id; }
    NoticeChannel channel() const { return m_channel; }
    const QString& title() const { return m_title; }
    const QString& body() const { return m_body; }

    friend bool operator==(const Notice&, const Notice&) = default;

private:
    qint64 m_id;
    NoticeChannel m_channel;
    QString m_title;
    QString m_body;
};

} // namespace pelmora
