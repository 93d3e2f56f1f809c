#pragma once

#include <QString>

namespace pelmora {

/// The family every text of the program is set in.
inline constexpr const char* kTextFamily = "Vazirmatn";

/// Registers the fonts shipped inside the program (nothing is downloaded)
/// and gives the number of faces loaded. Needs a QGuiApplication.
int loadBundledFonts();

} // namespace pelmora
