#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/social/social_account.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariant>
#include <optional>

namespace pelmora {

class PreferencesFile;
class SocialRepository;
class UrlOpener;

/// The service's social channels, for the three places that show them (the
/// account screen's section, the settings screen's icon row, the home
/// screen's community invite), and the way to open one.
///
/// A build shows the offline copy at once, then asks the service: a fresh
/// list replaces the copy and is shown; a service error (ApiException)
/// shows the copy instead; any other failure is the error state, in which
/// the list shown last stays. One state record (`state()`), replaced whole;
/// QML reads `accounts` (the list shown, empty when there is none),
/// `loading` and `failed`.
class SocialLinksController : public QObject {
    Q_OBJECT
    /// The accounts shown (a list of SocialAccount); empty when none.
    Q_PROPERTY(QVariantList accounts READ qmlAccounts NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    /// The last build failed otherwise than by a service error.
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
public:
    using State = LoadState<QList<SocialAccount>>;

    SocialLinksController(SocialRepository& repository, PreferencesFile& preferences,
                          UrlOpener& opener, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    /// The list shown: the data of the state, or empty.
    QList<SocialAccount> accounts() const;

    /// Builds unless a list is shown or a build runs.
    Q_INVOKABLE void ensureLoaded();
    /// Builds again (a build still running is superseded): the account
    /// screen's refresh.
    Q_INVOKABLE void refresh();
    /// The whole build, for callers that wait for it; its result is in
    /// `state()` once it ends.
    QCoro::Task<void> build();

    /// Opens `account` in the system's browser (or the network's own
    /// program). Only an https address with a host is opened. Gives none
    /// when it opened, else the problem text to show.
    std::optional<QString> open(const SocialAccount& account);
    /// `open` for QML: undefined when it opened, else the problem text.
    Q_INVOKABLE QVariant openAccount(const pelmora::SocialAccount& account);

    QVariantList qmlAccounts() const;
    bool loading() const { return m_state.isLoading(); }
    bool failed() const { return m_state.failure().has_value(); }

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> run(Guard::Ticket ticket);
    void setState(const State& state);

    SocialRepository& m_repository;
    PreferencesFile& m_preferences;
    UrlOpener& m_opener;
    State m_state;
    Guard m_builds;
};

} // namespace pelmora
