#pragma once

#include "platform/clipboard/clipboard.h"

namespace pelmora::screenshot {

/// The clipboard of the pictures: copies go nowhere.
class NoClipboard final : public Clipboard {
public:
    void setText(const QString&) override {}
};

} // namespace pelmora::screenshot
