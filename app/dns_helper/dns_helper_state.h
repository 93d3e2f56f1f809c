#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1StringView>

namespace pelmora::DnsHelperState {

// Where the privileged DNS helper keeps the resolver file's previous state:
// one JSON file, root's to write and everyone's to read, holding the saved
// configuration under one key (as the program's preferences file does).
inline constexpr QLatin1StringView directory{"/var/lib/pelmora-dns"};
inline constexpr QLatin1StringView file{"/var/lib/pelmora-dns/saved-dns.json"};
inline constexpr QLatin1StringView savedKey{"linux_resolv_previous"};

/// Whether the helper holds a saved configuration now (read without
/// privileges; a missing or unreadable file holds none).
inline bool holdsSaved() {
    QFile state{QString(file)};
    if (!state.open(QIODevice::ReadOnly))
        return false;
    // The preferences file's layout: {"format":1,"values":{KEY:{"string":TEXT}}}.
    const QJsonValue saved = QJsonDocument::fromJson(state.readAll())
                                 .object()
                                 .value(QLatin1StringView("values"))
                                 .toObject()
                                 .value(savedKey)
                                 .toObject()
                                 .value(QLatin1StringView("string"));
    return saved.isString() && !saved.toString().isEmpty();
}

} // namespace pelmora::DnsHelperState
