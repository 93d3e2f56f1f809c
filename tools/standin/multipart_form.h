#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::standin {

/// A file part of a multipart form: what the service keeps of an upload.
struct FormFile {
    QString field;       // the part's name
    QString fileName;    // its filename parameter, as sent
    QString contentType; // the part's Content-Type; application/octet-stream without one
    qint64 size = 0;     // bytes
};

/// A multipart/form-data body read into its parts: the text parts by name
/// (UTF-8; a name sent twice keeps its last value) and the file parts (those
/// with a filename) in the order sent.
struct MultipartForm {
    QJsonObject fields;
    QList<FormFile> files;
};

/// The boundary of a Content-Type "multipart/form-data; boundary=…" (quoted
/// or not, any letter case in the type and parameter names); empty for any
/// other content type or a missing or empty boundary.
QByteArray formBoundary(const QByteArray& contentType);

/// Reads `body` as the multipart/form-data of `boundary` (RFC 7578 over RFC
/// 2046): an optional preamble, parts each opened by "--boundary" and a
/// CRLF, headers up to an empty line, and the closing "--boundary--". Every
/// part needs a Content-Disposition of form-data with a name. None, with
/// `problem` saying why, for anything else (no closing delimiter, a header
/// line without a colon).
std::optional<MultipartForm> parseMultipartForm(const QByteArray& boundary, const QByteArray& body,
                                                QString* problem);

} // namespace pelmora::standin
