/*
 * Builds the development CA and its server certificates by running the repository's make-dev-ca
 * script into the object's temporary folder, which it finds through the PELMORA_TEST_SOURCE_DIR
 * variable.
 */
#include "tests/support/dns/dev_ca.h"

#include <QProcess>
#include <QtTest>

namespace pelmora::test {

QString sourceDir() {
    const QString dir = qEnvironmentVariable("PELMORA_TEST_SOURCE_DIR");
    if (dir.isEmpty())
        qFatal("PELMORA_TEST_SOURCE_DIR is not set");
    return dir;
}

DevCa::DevCa() {
    QProcess p;
    // The script's errors go straight to the test's own error output, and a run that times out or
    // exits nonzero ends the test run.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("bash"),
            {sourceDir() + QStringLiteral("/scripts/make-dev-ca"), QStringLiteral("--expired"),
             QStringLiteral("--wrong-name"), m_dir.path()});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("make-dev-ca failed");
}

} // namespace pelmora::test
