#pragma once

#include <QString>
#include <optional>

namespace pelmora {

/// Where a DNS switcher keeps the configuration it is about to replace, so
/// that a crash at any moment leaves it for the next start to put back.
/// Injected by the program, which decides where it lives on disk.
///
/// `save` and `forget` return only once the change is durably on disk, or
/// with the reason it is not; a switcher changes nothing whose previous
/// state it could not save.
class SavedDnsConfiguration {
public:
    virtual ~SavedDnsConfiguration() = default;

    /// The saved text; none when nothing is saved.
    virtual std::optional<QString> read() const = 0;
    /// Stores `text` durably; the error in English when it could not.
    virtual std::optional<QString> save(const QString& text) = 0;
    /// Removes the saved text durably; the error in English when it could not.
    virtual std::optional<QString> forget() = 0;
};

} // namespace pelmora
