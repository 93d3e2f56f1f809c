#pragma once

#include <QString>

namespace pelmora {

/// Where copied text goes: the system's clipboard in the program, a
/// recording double in tests.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    /// Replaces the clipboard's text.
    virtual void setText(const QString& text) = 0;
};

} // namespace pelmora
