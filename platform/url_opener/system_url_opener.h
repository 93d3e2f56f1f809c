#pragma once

#include "platform/url_opener/url_opener.h"

namespace pelmora {

/// Opens addresses with the desktop's default handler for them (the
/// browser), on Windows and Linux alike.
class SystemUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

} // namespace pelmora
