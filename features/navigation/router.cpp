/*
 * Keeps where the user is: either one outer location, or a current tab whose stack ends in the
 * screen shown. Each navigation call first places the location on a tab or outside the shell. It
 * then runs redirect, which keeps asking resolveDestination for a new target until there is none,
 * and finally emits changed. setInputs stores the inputs and reruns redirect in the same way.
 */
#include "features/navigation/router.h"

#include "features/navigation/destination.h"
#include "features/navigation/routes.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRouter, "pelmora.router")

namespace pelmora {

namespace {
// Bounds redirect's loop: a chain of destinations that never settles stops after five placements
// and leaves the last one shown.
constexpr int kMostRedirects = 5;
} // namespace

Router::Router(bool withWallet, QObject* parent)
    : QObject(parent)
    , m_withWallet(withWallet)
    , m_outer(Routes::splash()) {
    // Creates one root-only stack per tab; place and back index m_stacks by tab and rely on all
    // four being there.
    resetStacks();
}

QString Router::location() const {
    return m_inShell ? m_stacks[m_tab].last() : m_outer;
}

void Router::resetStacks() {
    m_stacks.clear();
    for (const QString& root : Routes::tabRoots())
        m_stacks.append(QStringList{root});
}

void Router::setInputs(const Inputs& inputs) {
    m_inputs = inputs;
    redirect();
    Q_EMIT changed();
}

void Router::place(const QString& location) {
    const int tab = Routes::tabOf(location);
    if (tab < 0) {
        if (m_inShell)
            resetStacks();
        m_inShell = false;
        m_outer = location;
        return;
    }
    m_inShell = true;
    m_tab = tab;
    QStringList& stack = m_stacks[tab];
    // For example, place("/account/devices?id=1") selects tab 3, sets its stack to /account and
    // appends the whole location, query included. place("/account?x") compares only the path, so
    // that stack is left as just /account.
    stack = QStringList{Routes::tabRoots()[tab]};
    if (Routes::pathOf(location) != stack.first())
        stack.append(location);
}

void Router::redirect() {
    for (int i = 0; i < kMostRedirects; ++i) {
        const std::optional<QString> to =
            resolveDestination(Routes::pathOf(location()), m_inputs.introPending,
                               m_inputs.upgradeNoticePending, m_inputs.session, m_inputs.gate);
        if (!to)
            return;
        place(*to);
    }
    qCWarning(lcRouter, "router: still redirecting after %d steps; staying at %s", kMostRedirects,
              qUtf8Printable(Routes::pathOf(location())));
}

void Router::go(const QString& location) {
    if (!Routes::isKnown(location, m_withWallet)) {
        qCWarning(lcRouter, "router: no screen at %s", qUtf8Printable(Routes::pathOf(location)));
        return;
    }
    place(location);
    // Redirect runs after placing, so a destination the rules refuse is replaced before changed is
    // emitted.
    redirect();
    Q_EMIT changed();
}

void Router::push(const QString& location) {
    // Outside the shell, or for another tab's location, push acts as go, and the target tab
    // restarts from its root.
    if (!m_inShell || Routes::tabOf(location) != m_tab) {
        go(location);
        return;
    }
    if (!Routes::isKnown(location, m_withWallet)) {
        qCWarning(lcRouter, "router: no screen at %s", qUtf8Printable(Routes::pathOf(location)));
        return;
    }
    m_stacks[m_tab].append(location);
    redirect();
    Q_EMIT changed();
}

bool Router::back() {
    if (!m_inShell || m_stacks[m_tab].size() <= 1)
        return false;
    m_stacks[m_tab].removeLast();
    Q_EMIT changed();
    return true;
}

void Router::selectTab(int index) {
    if (index < 0 || index >= m_stacks.size() || !m_inShell)
        return;
    if (index == m_tab)
        m_stacks[index] = QStringList{m_stacks[index].first()};
    m_tab = index;
    Q_EMIT changed();
}

QVariantList Router::qmlStacks() const {
    QVariantList stacks;
    for (const QStringList& stack : m_stacks)
        stacks.append(stack);
    return stacks;
}

} // namespace pelmora
