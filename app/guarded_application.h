#pragma once

#include <QApplication>

namespace pelmora {

/// The application object. An exception escaping an event handler is handed
/// to the uncaught-error receiver and the event counts as not handled;
/// without this it would unwind through the event loop, which Qt does not
/// support.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace pelmora
