#pragma once

#include <QtGlobal>
#include <memory>

namespace pelmora {
namespace detail {
struct GuardState {
    quint64 generation = 0;
    bool closed = false;
};
} // namespace detail

/// Tells a suspended coroutine, when it resumes, whether it may still touch
/// the object that started it.
///
/// The object owns a Guard; a coroutine takes a Ticket before it awaits and
/// checks it after every await. A ticket is void once the owner is gone (the
/// guard's shared state dies with it) or once the owner called `cancel()`
/// (every ticket taken before that call turns void; later ones are valid).
/// This replaces a QPointer "self" plus a "disposed" flag, and also gives a
/// sequence a way to learn that a newer operation superseded it.
///
///     const Guard::Ticket alive = m_guard.ticket();
///     co_await something();
///     if (!alive)
///         co_return; // the owner is gone or the operation was cancelled
class Guard {
public:
    class Ticket {
    public:
        Ticket() = default;
        /// True while the owner lives and no cancel() came after this ticket.
        bool valid() const {
            const std::shared_ptr<const State> state = m_state.lock();
            return state && !state->closed && state->generation == m_generation;
        }
        explicit operator bool() const { return valid(); }

    private:
        friend class Guard;
        using State = detail::GuardState;
        Ticket(std::weak_ptr<const State> state, quint64 generation)
            : m_state(std::move(state))
            , m_generation(generation) {}
        std::weak_ptr<const State> m_state;
        quint64 m_generation = 0;
    };

    Guard()
        : m_state(std::make_shared<detail::GuardState>()) {}
    ~Guard() { close(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    Ticket ticket() const { return Ticket(m_state, m_state->generation); }
    /// Voids every ticket taken so far.
    void cancel() { ++m_state->generation; }
    /// Voids every ticket, now and later (disposal).
    void close() { m_state->closed = true; }
    bool closed() const { return m_state->closed; }

private:
    std::shared_ptr<detail::GuardState> m_state;
};

} // namespace pelmora
