#pragma once

#include <QString>

namespace pelmora {

/// The text of an input field with its selection. Positions are UTF-16
/// offsets into `text`; a caret is a collapsed selection (start == end).
/// A negative position means the field reports no caret.
struct TextEditValue {
    QString text;
    int selectionStart = -1;
    int selectionEnd = -1;

    friend bool operator==(const TextEditValue&, const TextEditValue&) = default;
};

/// The editing rule of the mobile-number field, applied to every edit:
/// Persian and Arabic-Indic digits become ASCII, everything that is not a
/// digit is dropped, at most 11 digits are kept, they are grouped 4-3-4 with
/// spaces, and the caret stays after the same digit it followed.
class MobileInputFormatter {
public:
    MobileInputFormatter() = delete;

    /// `digits` with one space inserted before its fifth and before its
    /// eighth character, whatever its length: 11 digits give groups of
    /// 4, 3 and 4; 5 digits give 4 and 1.
    static QString group(const QString& digits);

    /// The value the field shows after the user turned `oldValue` into
    /// `newValue`. The result is always grouped digits with a collapsed
    /// caret placed after as many digits as preceded the caret (the end of
    /// the new selection) in `newValue`. The outcome depends on `newValue`
    /// only; `oldValue` is taken so the rule fits the field's edit hook.
    static TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                          const TextEditValue& newValue);
};

} // namespace pelmora
