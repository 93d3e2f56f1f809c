#pragma once

#include "platform/clipboard/clipboard.h"

namespace pelmora {

/// The system's clipboard (needs a GUI application, so it lives in a
/// library of its own that non-GUI builds leave out).
class SystemClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
};

} // namespace pelmora
