/*
 * Parses a multipart/form-data request body into named text fields and file descriptions.
 * formBoundary takes the boundary out of the Content-Type header, and parseMultipartForm then
 * walks the body from one delimiter to the next. Each part is handed to readPart, which splits off
 * its headers and reads the Content-Disposition through parseHeaderValue. For a file part only its
 * name, file name, content type and size are kept, not its bytes.
 */
#include "tools/standin/multipart_form.h"

#include <QHash>

namespace pelmora::standin {

namespace {

/// A header value with its parameters: `form-data; name="subject"`.
struct HeaderValue {
    QByteArray value;                     // lower case
    QHash<QByteArray, QByteArray> params; // names lower case, values unquoted
};

/// Splits a header value at the semicolons that are outside quotes and
/// unquotes the parameter values (a backslash keeps the next character).
HeaderValue parseHeaderValue(const QByteArray& text) {
    QList<QByteArray> pieces;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        // Inside quotes a backslash and the character after it are copied together, so an escaped
        // quote does not end the quoted run; the unquoting below removes the backslash.
        if (quoted && c == '\\' && i + 1 < text.size()) {
            current.append(c).append(text.at(++i));
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            pieces.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    pieces.append(current);

    HeaderValue header;
    // `pieces` always holds at least one entry, so takeFirst is safe even for empty text, which
    // gives an empty value. Example: `form-data; name="a;b"` gives value "form-data" and the
    // parameter name "a;b".
    header.value = pieces.takeFirst().trimmed().toLower();
    for (const QByteArray& piece : std::as_const(pieces)) {
        const qsizetype equals = piece.indexOf('=');
        // A parameter without '=' is skipped. When a name repeats, the last value wins.
        if (equals < 0)
            continue;
        QByteArray value = piece.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            const QByteArray inner = value.mid(1, value.size() - 2);
            value.clear();
            for (qsizetype i = 0; i < inner.size(); ++i)
                value.append(inner.at(i) == '\\' && i + 1 < inner.size() ? inner.at(++i)
                                                                         : inner.at(i));
        }
        header.params.insert(piece.left(equals).trimmed().toLower(), value);
    }
    return header;
}

/// Adds one part (headers, an empty line, content) to `form`.
bool readPart(const QByteArray& part, MultipartForm& form, QString* problem) {
    QByteArray headers;
    QByteArray content;
    // A part that starts with CRLF has an empty header block, and its content begins right after
    // that line end.
    if (part.startsWith("\r\n")) {
        content = part.mid(2);
    } else {
        const qsizetype end = part.indexOf("\r\n\r\n");
        if (end < 0) {
            *problem = QStringLiteral("a part without the empty line after its headers");
            return false;
        }
        headers = part.left(end);
        content = part.mid(end + 4);
    }
    QHash<QByteArray, QByteArray> fields;
    // Lines are split on LF and then trimmed, which also drops the CR of each CRLF; a repeated
    // header name keeps its last value.
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const qsizetype colon = trimmed.indexOf(':');
        // A colon at position 0 means an empty header name, and that is refused like a line with
        // no colon at all.
        if (colon <= 0) {
            *problem = QStringLiteral("a part header without a colon");
            return false;
        }
        fields.insert(trimmed.left(colon).trimmed().toLower(), trimmed.mid(colon + 1).trimmed());
    }
    const HeaderValue disposition = parseHeaderValue(fields.value("content-disposition"));
    if (disposition.value != "form-data" || disposition.params.value("name").isEmpty()) {
        *problem = QStringLiteral("a part without a form-data Content-Disposition and a name");
        return false;
    }
    const QString name = QString::fromUtf8(disposition.params.value("name"));
    // Any filename parameter, even an empty one, makes the part a file; its content type defaults
    // to application/octet-stream and only the content's size is recorded.
    if (disposition.params.contains("filename")) {
        const QByteArray type = fields.value("content-type");
        form.files.append({name, QString::fromUtf8(disposition.params.value("filename")),
                           type.isEmpty() ? QStringLiteral("application/octet-stream")
                                          : QString::fromLatin1(type),
                           content.size()});
    } else {
        form.fields.insert(name, QString::fromUtf8(content));
    }
    return true;
}

} // namespace

QByteArray formBoundary(const QByteArray& contentType) {
    const HeaderValue header = parseHeaderValue(contentType);
    // The result is empty when the type is not multipart/form-data or has no boundary parameter,
    // and parseMultipartForm refuses an empty boundary.
    if (header.value != "multipart/form-data")
        return {};
    return header.params.value("boundary");
}

std::optional<MultipartForm> parseMultipartForm(const QByteArray& boundary, const QByteArray& body,
                                                QString* problem) {
    if (boundary.isEmpty()) {
        *problem = QStringLiteral("no boundary");
        return std::nullopt;
    }
    const QByteArray delimiter = "--" + boundary;
    // A delimiter inside the body must follow a CRLF, and that CRLF belongs to the delimiter
    // rather than to the content of the part before it.
    const QByteArray partEnd = "\r\n" + delimiter;
    qsizetype at = 0;
    if (!body.startsWith(delimiter)) {
        at = body.indexOf(partEnd);
        if (at < 0) {
            *problem = QStringLiteral("no boundary line");
            return std::nullopt;
        }
        // Stepping over the CRLF leaves `at` on the first delimiter, as if the body had started
        // with it.
        at += 2; // the preamble's line end
    }
    MultipartForm form;
    for (;;) {
        at += delimiter.size();
        // Example with boundary "X": "--X\r\n<part>\r\n--X--" gives one part; the loop then lands
        // on the second "--X" and stops at the "--" after it. A body that is only "--X--" gives an
        // empty form.
        if (body.mid(at, 2) == "--")
            return form; // the closing delimiter; any epilogue is ignored
        // Spaces and tabs after a delimiter are skipped before the CRLF that must end the boundary
        // line.
        while (at < body.size() && (body.at(at) == ' ' || body.at(at) == '\t'))
            ++at;
        if (body.mid(at, 2) != "\r\n") {
            *problem = QStringLiteral("a boundary line not ended by CRLF");
            return std::nullopt;
        }
        at += 2;
        const qsizetype end = body.indexOf(partEnd, at);
        if (end < 0) {
            *problem = QStringLiteral("no closing boundary");
            return std::nullopt;
        }
        if (!readPart(body.mid(at, end - at), form, problem))
            return std::nullopt;
        // Skipping the CRLF puts `at` on the next delimiter, which is where the next pass of the
        // loop expects it.
        at = end + 2;
    }
}

} // namespace pelmora::standin
