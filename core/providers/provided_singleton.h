#pragma once

#include <QJSEngine>
#include <QPointer>
#include <stdexcept>
#include <string>

namespace pelmora {

/// The object the program hands over for a QML singleton of type `T`: the
/// composition root (or a test) provides it before any QML imports the
/// singleton's module, and the module's `create` hands it out. The program
/// keeps ownership; QML never deletes it. For the QML registration shims
/// only (it needs Qt Qml).
template <typename T> class ProvidedSingleton {
public:
    static void provide(T* object) { slot() = object; }

    /// The provided object; a programming fault (std::logic_error naming
    /// `name`) when none was provided.
    static T* handOut(const char* name) {
        T* object = slot();
        if (!object)
            throw std::logic_error(std::string(name) +
                                   " used in QML before the program provided it");
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }

private:
    static QPointer<T>& slot() {
        static QPointer<T> object;
        return object;
    }
};

} // namespace pelmora
