#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pelmora::qml {

/// The text rules of the sign-in inputs that QML applies on every edit, as
/// the singleton `SignInFormat`; each goes through the same function the
/// C++ side uses.
class SignInFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SignInFormat(QObject* parent = nullptr)
        : QObject(parent) {}

    /// The mobile field after an edit left `text` with the caret at
    /// `caret`: {"text": grouped digits, "caret": where the caret goes}.
    Q_INVOKABLE static QVariantMap mobileEdit(const QString& text, int caret);
    /// The grouped digits of a national number, for pre-filling the field.
    Q_INVOKABLE static QString groupedMobile(const QString& phone);
    /// A number as shown inside Persian text: grouped, Persian digits,
    /// isolated left to right.
    Q_INVOKABLE static QString displayMobile(const QString& phone);
    /// The code field's text after an edit: ASCII digits only (Persian and
    /// Arabic-Indic digits converted), at most `length`.
    Q_INVOKABLE static QString codeDigits(const QString& text, int length);
    /// The first character of a name as one whole grapheme (a letter with
    /// its marks, an emoji), trimmed; "؟" for an empty name.
    Q_INVOKABLE static QString initialOf(const QString& name);
};

} // namespace pelmora::qml
