// pelmora-icon-sizes SOURCE.png OUTDIR SIZE...: writes SOURCE scaled to each
// SIZE (smoothly, keeping its transparency) as OUTDIR/SIZExSIZE/pelmora-dns.png,
// the layout of the hicolor icon theme. Run by the build for the package.
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fputs("usage: pelmora-icon-sizes SOURCE.png OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "pelmora-icon-sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0)
            return 2;
        const QString dir = QStringLiteral("%1/%2x%2").arg(out).arg(size);
        if (!QDir().mkpath(dir))
            return 1;
        const QImage scaled =
            source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!scaled.save(dir + QStringLiteral("/pelmora-dns.png")))
            return 1;
    }
    return 0;
}
