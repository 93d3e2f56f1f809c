#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pelmora::fuzz {

/// The input as bytes.
inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// The application object some readers need (event loop, paths); made once.
/// The program's own log lines are off: millions of refused inputs would
/// only fill the fuzzer's log.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "pelmora-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    QLoggingCategory::setFilterRules(QStringLiteral("pelmora.*=false"));
}

/// Deletes what asynchronous code handed to deleteLater during one input.
/// No event loop runs between inputs, so without this each input's objects
/// would pile up and look like a leak of the code under test.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// A property every input must keep; a violation is a finding (abort, so
/// that the fuzzer keeps the input).
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

/// A private temporary folder for targets that read files, made once.
inline QTemporaryDir& privateFolder() {
    static QTemporaryDir dir;
    require(dir.isValid(), "a temporary folder");
    return dir;
}

} // namespace pelmora::fuzz
