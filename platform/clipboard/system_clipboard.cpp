/*
 * Puts text on the application's clipboard; does nothing when no clipboard exists.
 */
#include "platform/clipboard/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pelmora {

void SystemClipboard::setText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace pelmora
