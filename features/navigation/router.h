#pragma once

#include "core/auth/session_controller.h"
#include "features/gate/app_status.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace pelmora {

/// Where the user is: one destination outside the shell, or the four-tab
/// shell, each tab with its own stack of screens that survives switching
/// tabs. Every change of the inputs (the gate's answer, the session, the
/// onboarding flags) and every navigation runs the redirect rule again, at
/// most five times in a row.
///
/// Leaving the shell for a destination outside it (a lost session, the gate
/// turning to maintenance) returns every tab to its root, so nothing of one
/// signed-in session is left on a stack for the next.
class Router : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(bool inShell READ inShell NOTIFY changed)
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(QVariantList stacks READ qmlStacks NOTIFY changed)
public:
    /// What the redirect rule reads.
    struct Inputs {
        std::optional<AppStatus> gate;
        SessionStatus session = SessionStatus::signedOut;
        bool introPending = false;
        bool upgradeNoticePending = false;
    };

    /// Starts at the splash. `withWallet`: the wallet's route exists.
    explicit Router(bool withWallet, QObject* parent = nullptr);

    /// The location shown: the outer destination, or the top of the current
    /// tab's stack (with its query, when it had one).
    QString location() const;
    bool inShell() const { return m_inShell; }
    /// The current tab, 0 to 3; kept while outside the shell.
    int tab() const { return m_tab; }
    /// The stack of tab `index`, root first.
    QStringList stackOf(int index) const { return m_stacks.value(index); }

    void setInputs(const Inputs& inputs);
    const Inputs& inputs() const { return m_inputs; }

    /// Goes to `location`: an outer destination, or a tab's root with the
    /// location on top of it. An unknown location is ignored.
    Q_INVOKABLE void go(const QString& location);
    /// Opens `location` on top of the current tab's stack (it must belong
    /// to that tab; otherwise it is gone to).
    Q_INVOKABLE void push(const QString& location);
    /// Closes the screen on top of the current tab; false at its root or
    /// outside the shell.
    Q_INVOKABLE bool back();
    /// Shows tab `index`; the current tab's own item returns it to its root.
    Q_INVOKABLE void selectTab(int index);

    QVariantList qmlStacks() const;

Q_SIGNALS:
    void changed();

private:
    void place(const QString& location);
    void redirect();
    void resetStacks();

    bool m_withWallet;
    Inputs m_inputs;
    QString m_outer;
    bool m_inShell = false;
    int m_tab = 0;
    QList<QStringList> m_stacks;
};

} // namespace pelmora
