#pragma once

#include <QUrl>

namespace pelmora {

/// Opens web addresses outside the program, in the system's default
/// browser. Only `http` and `https` addresses that parse are ever opened:
/// the addresses come from the service, and another scheme (a file, a
/// program's own handler) could make the system run something.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Whether `url` may be opened: valid, absolute, http or https, with a
    /// host.
    static bool isOpenable(const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        return url.isValid() &&
               (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
               !url.host().isEmpty();
    }

    /// Whether `url` is a link the service may send the user to (a payment
    /// page, a social channel): valid, https, with a host. A plain-http
    /// link could be read or changed on the way.
    static bool isSecureLink(const QUrl& url) {
        return url.isValid() && url.scheme().toLower() == QLatin1String("https") &&
               !url.host().isEmpty();
    }

    /// Opens `url` when it may be opened; false when it may not or the
    /// system could not open it.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace pelmora
