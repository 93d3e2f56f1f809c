#pragma once

#include "features/onboarding/pending_notice.h"

#include <QVariantList>

namespace pelmora {

/// The four-page introduction of a fresh installation: `pending` while the
/// preferences key `intro_pending` is true (see PendingNotice), and the
/// slides the introduction shows.
class IntroController : public PendingNotice {
    Q_OBJECT
    /// The four slides (IntroSlide), in the order they are shown.
    Q_PROPERTY(QVariantList slides READ slides CONSTANT)
public:
    explicit IntroController(PreferencesFile& preferences, QObject* parent = nullptr);

    QVariantList slides() const;

    /// The introduction is over (skipped or seen to the end): `pending`
    /// turns false at once and `intro_pending` is removed for good.
    Q_INVOKABLE void finish();
};

} // namespace pelmora
