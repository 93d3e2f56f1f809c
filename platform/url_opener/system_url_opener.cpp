/*
 * Opens links with QDesktopServices only after UrlOpener's scheme and host check, and logs each
 * refusal.
 */
#include "platform/url_opener/system_url_opener.h"

#include <QDesktopServices>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUrlOpener, "pelmora.links")

namespace pelmora {

bool SystemUrlOpener::open(const QUrl& url) {
    if (!isOpenable(url)) {
        qCWarning(lcUrlOpener, "links: refused to open an address that is not a web address");
        return false;
    }
    // False here means the desktop could not hand the address to a handler.
    return QDesktopServices::openUrl(url);
}

} // namespace pelmora
