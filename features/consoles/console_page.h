#pragma once

#include "features/consoles/console_check.h"
#include "features/consoles/console_setup.h"
#include "features/identity/identity_status.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace pelmora {

/// The colour role of a console check's verdict.
enum class ConsoleTone { good, warning, info, muted };

namespace ConsoleToneQmlNs {
Q_NAMESPACE
enum Tone {
    Good = int(ConsoleTone::good),
    Warning = int(ConsoleTone::warning),
    Info = int(ConsoleTone::info),
    Muted = int(ConsoleTone::muted),
};
Q_ENUM_NS(Tone)
} // namespace ConsoleToneQmlNs
static_assert(int(ConsoleToneQmlNs::Muted) == int(ConsoleTone::muted));

/// What the address status card says of the current network, in the order
/// the screen tells them apart.
enum class ConsoleNetwork {
    unknown,     ///< no status fetched yet: a placeholder
    behindCgnat, ///< carrier-grade NAT: the set-up's notice, and no check
    registered,  ///< the address, or the network through its other stack, is registered
    unregistered ///< not registered: the warning and the way to register
};

namespace ConsoleNetworkQmlNs {
Q_NAMESPACE
enum Network {
    Unknown = int(ConsoleNetwork::unknown),
    BehindCgnat = int(ConsoleNetwork::behindCgnat),
    Registered = int(ConsoleNetwork::registered),
    Unregistered = int(ConsoleNetwork::unregistered),
};
Q_ENUM_NS(Network)
} // namespace ConsoleNetworkQmlNs
static_assert(int(ConsoleNetworkQmlNs::Unregistered) == int(ConsoleNetwork::unregistered));

/// Where the current network stands for consoles; `unknown` without a status.
ConsoleNetwork consoleNetworkOf(const std::optional<IdentityStatus>& status);

/// The text of the unregistered card: the service's warning, else ours.
QString unregisteredText(const std::optional<IdentityStatus>& status);

/// One step of a menu path. Immutable.
class ConsoleStep {
    Q_GADGET
    /// 1-based, written in Western digits.
    Q_PROPERTY(QString number READ number CONSTANT FINAL)
    Q_PROPERTY(QString text READ text CONSTANT FINAL)
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT FINAL)
public:
    ConsoleStep() = default;
    ConsoleStep(int number, QString text);

    const QString& number() const { return m_number; }
    const QString& text() const { return m_text; }
    bool rightToLeft() const { return m_rightToLeft; }

    friend bool operator==(const ConsoleStep&, const ConsoleStep&) = default;

private:
    QString m_number;
    QString m_text;
    bool m_rightToLeft = true;
};

/// One device chip. Immutable.
class ConsoleChip {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(bool selected READ selected CONSTANT FINAL)
public:
    ConsoleChip() = default;
    ConsoleChip(QString id, QString name, bool selected)
        : m_id(std::move(id))
        , m_name(std::move(name))
        , m_selected(selected) {}

    const QString& id() const { return m_id; }
    const QString& name() const { return m_name; }
    bool selected() const { return m_selected; }

    friend bool operator==(const ConsoleChip&, const ConsoleChip&) = default;

private:
    QString m_id;
    QString m_name;
    bool m_selected = false;
};

/// What the addresses card, the chips and the steps card show for the
/// selected device of a set-up. Immutable.
class ConsoleSetupPage {
    Q_GADGET
    Q_PROPERTY(QString primaryDns READ primaryDns CONSTANT FINAL)
    Q_PROPERTY(QString secondaryDns READ secondaryDns CONSTANT FINAL)
    /// The selected device has a field for a second address.
    Q_PROPERTY(bool acceptsSecondary READ acceptsSecondary CONSTANT FINAL)
    /// "{name} فقط یک خانهٔ DNS دارد، …"; empty when it accepts a second.
    Q_PROPERTY(QString oneFieldText READ oneFieldText CONSTANT FINAL)
    /// The chips (ConsoleChip), in display order.
    Q_PROPERTY(QVariantList chips READ qmlChips CONSTANT FINAL)
    Q_PROPERTY(QString stepsTitle READ stepsTitle CONSTANT FINAL)
    /// The steps (ConsoleStep).
    Q_PROPERTY(QVariantList steps READ qmlSteps CONSTANT FINAL)
    /// The selected device's note, or undefined.
    Q_PROPERTY(QVariant note READ note CONSTANT FINAL)
    Q_PROPERTY(QStringList generalNotes READ generalNotes CONSTANT FINAL)
    Q_PROPERTY(QString cgnatTitle READ cgnatTitle CONSTANT FINAL)
    Q_PROPERTY(QString cgnatMessage READ cgnatMessage CONSTANT FINAL)
public:
    ConsoleSetupPage() = default;
    /// The page of `setup` with the device `selectedId` (none: nothing
    /// chosen) selected, by the rule of ConsoleSetup::deviceOrFirst.
    static ConsoleSetupPage of(const ConsoleSetup& setup, const std::optional<QString>& selectedId);

    const QString& primaryDns() const { return m_primaryDns; }
    const QString& secondaryDns() const { return m_secondaryDns; }
    bool acceptsSecondary() const { return m_acceptsSecondary; }
    const QString& oneFieldText() const { return m_oneFieldText; }
    const QList<ConsoleChip>& chips() const { return m_chips; }
    const QString& stepsTitle() const { return m_stepsTitle; }
    const QList<ConsoleStep>& steps() const { return m_steps; }
    const QVariant& note() const { return m_note; }
    const QStringList& generalNotes() const { return m_generalNotes; }
    const QString& cgnatTitle() const { return m_cgnatTitle; }
    const QString& cgnatMessage() const { return m_cgnatMessage; }

    QVariantList qmlChips() const;
    QVariantList qmlSteps() const;

    friend bool operator==(const ConsoleSetupPage&, const ConsoleSetupPage&) = default;

private:
    QString m_primaryDns;
    QString m_secondaryDns;
    bool m_acceptsSecondary = true;
    QString m_oneFieldText;
    QList<ConsoleChip> m_chips;
    QString m_stepsTitle;
    QList<ConsoleStep> m_steps;
    QVariant m_note;
    QStringList m_generalNotes;
    QString m_cgnatTitle;
    QString m_cgnatMessage;
};

/// One figure of the check card: "{label}: " and its value. Immutable.
class ConsoleFigure {
    Q_GADGET
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString value READ value CONSTANT FINAL)
    /// The value shows in the good colour.
    Q_PROPERTY(bool good READ good CONSTANT FINAL)
public:
    ConsoleFigure() = default;
    ConsoleFigure(QString label, QString value, bool good)
        : m_label(std::move(label))
        , m_value(std::move(value))
        , m_good(good) {}

    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }
    bool good() const { return m_good; }

    friend bool operator==(const ConsoleFigure&, const ConsoleFigure&) = default;

private:
    QString m_label;
    QString m_value;
    bool m_good = false;
};

/// One evidence box of the check card. Immutable.
class ConsoleEvidenceRow {
    Q_GADGET
    Q_PROPERTY(QString domain READ domain CONSTANT FINAL)
    /// "{group_label} — {response_label}".
    Q_PROPERTY(QString detail READ detail CONSTANT FINAL)
    Q_PROPERTY(QString age READ age CONSTANT FINAL)
    Q_PROPERTY(bool console READ console CONSTANT FINAL)
public:
    ConsoleEvidenceRow() = default;
    static ConsoleEvidenceRow of(const ConsoleCheckEvidence& evidence);

    const QString& domain() const { return m_domain; }
    const QString& detail() const { return m_detail; }
    const QString& age() const { return m_age; }
    bool console() const { return m_console; }

    friend bool operator==(const ConsoleEvidenceRow&, const ConsoleEvidenceRow&) = default;

private:
    QString m_domain;
    QString m_detail;
    QString m_age;
    bool m_console = false;
};

/// What the check card shows of a check result. Immutable.
class ConsoleCheckPage {
    Q_GADGET
    /// False for `unregistered`: no card at all.
    Q_PROPERTY(bool shown READ shown CONSTANT FINAL)
    Q_PROPERTY(bool highlighted READ highlighted CONSTANT FINAL)
    Q_PROPERTY(QString icon READ icon CONSTANT FINAL)
    Q_PROPERTY(pelmora::ConsoleToneQmlNs::Tone tone READ qmlTone CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString message READ message CONSTANT FINAL)
    /// The secondary remark, or undefined.
    Q_PROPERTY(QVariant note READ note CONSTANT FINAL)
    Q_PROPERTY(bool browsingElsewhere READ browsingElsewhere CONSTANT FINAL)
    /// The watched addresses joined by "، ".
    Q_PROPERTY(QString watchingText READ watchingText CONSTANT FINAL)
    /// The current address, or "—".
    Q_PROPERTY(QString currentIpText READ currentIpText CONSTANT FINAL)
    /// What to do next, or undefined.
    Q_PROPERTY(QVariant nextStep READ nextStep CONSTANT FINAL)
    /// The figures (ConsoleFigure).
    Q_PROPERTY(QVariantList figures READ qmlFigures CONSTANT FINAL)
    /// The evidence boxes (ConsoleEvidenceRow).
    Q_PROPERTY(QVariantList evidence READ qmlEvidence CONSTANT FINAL)
    /// The action button's label, icon and route; all empty for none.
    Q_PROPERTY(QString actionLabel READ actionLabel CONSTANT FINAL)
    Q_PROPERTY(QString actionIcon READ actionIcon CONSTANT FINAL)
    Q_PROPERTY(QString actionRoute READ actionRoute CONSTANT FINAL)
public:
    ConsoleCheckPage() = default;
    static ConsoleCheckPage of(const ConsoleCheck& check);

    bool shown() const { return m_shown; }
    bool highlighted() const { return m_highlighted; }
    const QString& icon() const { return m_icon; }
    ConsoleTone tone() const { return m_tone; }
    ConsoleToneQmlNs::Tone qmlTone() const { return ConsoleToneQmlNs::Tone(m_tone); }
    const QString& title() const { return m_title; }
    const QString& message() const { return m_message; }
    const QVariant& note() const { return m_note; }
    bool browsingElsewhere() const { return m_browsingElsewhere; }
    const QString& watchingText() const { return m_watchingText; }
    const QString& currentIpText() const { return m_currentIpText; }
    const QVariant& nextStep() const { return m_nextStep; }
    const QList<ConsoleFigure>& figures() const { return m_figures; }
    const QList<ConsoleEvidenceRow>& evidence() const { return m_evidence; }
    const QString& actionLabel() const { return m_actionLabel; }
    const QString& actionIcon() const { return m_actionIcon; }
    const QString& actionRoute() const { return m_actionRoute; }

    QVariantList qmlFigures() const;
    QVariantList qmlEvidence() const;

    friend bool operator==(const ConsoleCheckPage&, const ConsoleCheckPage&) = default;

private:
    bool m_shown = false;
    bool m_highlighted = false;
    QString m_icon;
    ConsoleTone m_tone = ConsoleTone::muted;
    QString m_title;
    QString m_message;
    QVariant m_note;
    bool m_browsingElsewhere = false;
    QString m_watchingText;
    QString m_currentIpText;
    QVariant m_nextStep;
    QList<ConsoleFigure> m_figures;
    QList<ConsoleEvidenceRow> m_evidence;
    QString m_actionLabel;
    QString m_actionIcon;
    QString m_actionRoute;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::ConsoleStep)
Q_DECLARE_METATYPE(pelmora::ConsoleChip)
Q_DECLARE_METATYPE(pelmora::ConsoleSetupPage)
Q_DECLARE_METATYPE(pelmora::ConsoleFigure)
Q_DECLARE_METATYPE(pelmora::ConsoleEvidenceRow)
Q_DECLARE_METATYPE(pelmora::ConsoleCheckPage)
