#pragma once

#include "platform/clipboard/clipboard.h"

#include <QString>

namespace pelmora::test {

/// Copies nothing to the system: keeps the last text it was given.
class RecordingClipboard final : public Clipboard {
public:
    void setText(const QString& text) override { copied = text; }
    QString copied;
};

} // namespace pelmora::test
