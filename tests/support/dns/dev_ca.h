#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pelmora::test {

/// A development CA and server certificates made by scripts/make-dev-ca in a
/// temporary folder that lives as long as this object.
class DevCa {
public:
    /// Makes the CA and a certificate for the default test names, plus the
    /// expired and wrong-name certificates. Fails the test on error.
    DevCa();

    QString caPem() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString serverPem() const { return m_dir.filePath(QStringLiteral("server.pem")); }
    QString serverKey() const { return m_dir.filePath(QStringLiteral("server.key")); }
    QString expiredPem() const { return m_dir.filePath(QStringLiteral("expired.pem")); }
    QString expiredKey() const { return m_dir.filePath(QStringLiteral("expired.key")); }
    QString wrongNamePem() const { return m_dir.filePath(QStringLiteral("wrong-name.pem")); }
    QString wrongNameKey() const { return m_dir.filePath(QStringLiteral("wrong-name.key")); }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

/// The repository's root, from PELMORA_TEST_SOURCE_DIR (set by CTest).
QString sourceDir();

} // namespace pelmora::test
