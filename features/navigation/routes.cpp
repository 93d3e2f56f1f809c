/*
 * Parses and checks navigation locations. pathOf strips the query. tabOf gives the tab whose root
 * equals the path or prefixes it with a slash. isKnown tests the path against a fixed table, the
 * wallet switch and two numeric-id patterns.
 */
#include "features/navigation/routes.h"

#include <QRegularExpression>

namespace pelmora::Routes {

QString pathOf(const QString& location) {
    // Only the first "?" splits, so "/a?b?c" gives "/a".
    const qsizetype query = location.indexOf(u'?');
    return query < 0 ? location : location.left(query);
}

int tabOf(const QString& location) {
    const QString path = pathOf(location);
    const QStringList roots = tabRoots();
    for (int i = 0; i < roots.size(); ++i) {
        // The added slash keeps "/homework" from counting as tab 0, while "/home/x" does count.
        if (path == roots[i] || path.startsWith(roots[i] + u'/'))
            return i;
    }
    return -1;
}

bool isKnown(const QString& location, bool withWallet) {
    const QString path = pathOf(location);
    static const QStringList exact{
        splash(),
        maintenance(),
        blocked(),
        update(),
        welcome(),
        intro(),
        signIn(),
        home(),
        services(),
        QStringLiteral("/services/filters"),
        subscription(),
        QStringLiteral("/subscription/checkout"),
        QStringLiteral("/subscription/invoices"),
        account(),
        QStringLiteral("/account/devices"),
        QStringLiteral("/account/addresses"),
        QStringLiteral("/account/consoles"),
        QStringLiteral("/account/logs"),
        QStringLiteral("/account/profile"),
        QStringLiteral("/account/notifications"),
        QStringLiteral("/account/tickets"),
        QStringLiteral("/account/referral"),
        QStringLiteral("/account/settings"),
    };
    if (exact.contains(path))
        return true;
    if (path == QLatin1String("/subscription/wallet"))
        return withWallet;
    // The two screens of one record, named by its whole-number id.
    static const QRegularExpression withId(
        QStringLiteral("^/(subscription/invoices|account/tickets)/[0-9]+$"));
    // For example, "/account/tickets/42" and "/account/tickets/007" match; "/account/tickets/" and
    // "/account/tickets/4a" do not.
    return withId.match(path).hasMatch();
}

} // namespace pelmora::Routes
