#pragma once

#include "platform/url_opener/url_opener.h"

#include <QList>

namespace pelmora::test {

/// Opens nothing: records every address it would have opened.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        if (!isOpenable(url))
            return false;
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

} // namespace pelmora::test
