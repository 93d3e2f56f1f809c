#pragma once

#include "core/network/api_exception.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace pelmora::test {

/// The JSON object written in `text`, with single quotes standing for
/// double quotes so that replies read well inside C++ literals. Not an
/// object: the test stops.
inline QJsonObject jsonObject(const QByteArray& text) {
    QByteArray written(text);
    written.replace('\'', '"');
    const QJsonDocument document = QJsonDocument::fromJson(written);
    if (!document.isObject())
        qFatal("not a JSON object: %s", written.constData());
    return document.object();
}

/// Whether `read` fails with the unreadable-reply ApiException.
inline bool failsUnreadable(const std::function<void()>& read) {
    try {
        read();
    } catch (const ApiException& e) {
        return e.kind == ApiException::Kind::unreadable;
    }
    return false;
}

} // namespace pelmora::test
