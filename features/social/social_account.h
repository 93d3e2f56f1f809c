#pragma once

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

namespace pelmora {

/// One of the service's social-media channels, as the `social` list of the
/// public app status describes it. Immutable.
class SocialAccount {
    Q_GADGET
    Q_PROPERTY(QString key READ key CONSTANT FINAL)
    Q_PROPERTY(QString url READ url CONSTANT FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString handle READ handle CONSTANT FINAL)
    Q_PROPERTY(QString icon READ icon CONSTANT FINAL)
public:
    SocialAccount() = default;
    SocialAccount(QString key, QString url, QString label, QString handle);

    /// Reads one element of the list. Each of `key`, `label`, `url` and
    /// `handle` is taken when it is a text (trimmed), else as empty. The
    /// element is kept only when it is an object with a `key` and a `label`
    /// and a `url` that parses as an http or https address with a host;
    /// anything else is none (the element is dropped, never the list).
    static std::optional<SocialAccount> fromJson(const QJsonValue& element);

    /// Reads the whole `social` value: its usable elements in order; a value
    /// that is not a list is an empty list.
    static QList<SocialAccount> listFromJson(const QJsonValue& social);

    /// The list as the offline copy keeps it: objects with `key`, `url`,
    /// `label` and `handle`, in order; `listFromJson` reads it back.
    static QJsonArray listToJson(const QList<SocialAccount>& accounts);

    /// The network's identifier ("telegram").
    QString key() const { return m_key; }
    QString url() const { return m_url; }
    /// The name shown.
    QString label() const { return m_label; }
    /// The account's name on that network; may be empty.
    QString handle() const { return m_handle; }
    /// The icon's ligature name, chosen by `key`.
    QString icon() const { return iconFor(m_key); }

    /// The icon of a network: a paper plane for telegram, a camera for
    /// instagram, speech bubbles for discord, an at sign for x and twitter,
    /// a video player for youtube, a globe for anything else.
    static QString iconFor(const QString& key);

    friend bool operator==(const SocialAccount&, const SocialAccount&) = default;

private:
    QString m_key;
    QString m_url;
    QString m_label;
    QString m_handle;
};

size_t qHash(const SocialAccount& account, size_t seed = 0) noexcept;

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::SocialAccount)
