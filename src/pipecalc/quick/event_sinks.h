/// The receivers of one event of the calculation class.
#pragma once

#include <functional>
#include <vector>

namespace pipecalc {

/// Receivers are called in the order in which they connected; a slot freed by `disconnect` is taken by the
/// next receiver to connect. A receiver that throws does not keep the event from the ones after it.
template <class... Args>
class EventSinks {
public:
    using Sink = std::function<void(Args...)>;

    /// Returns the cookie that `disconnect` takes.
    int connect(Sink sink) {
        for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
            if (!slots_[slot]) {
                slots_[slot] = std::move(sink);
                return static_cast<int>(slot) + 1;
            }
        }
        slots_.push_back(std::move(sink));
        return static_cast<int>(slots_.size());
    }

    /// An unknown cookie does nothing.
    void disconnect(int cookie) {
        if (cookie > 0 && cookie <= static_cast<int>(slots_.size()))
            slots_[cookie - 1] = nullptr;
    }

    void operator()(Args... args) const {
        // By index: a receiver may connect another one while it is called.
        for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
            if (!slots_[slot])
                continue;
            try {
                Sink sink = slots_[slot];
                sink(args...);
            } catch (...) {  // NOLINT(bugprone-empty-catch): one receiver's failure is not the event's
            }
        }
    }

private:
    std::vector<Sink> slots_;
};

/// Disconnects its receiver when it goes.
template <class Sinks>
class EventConnection {
public:
    EventConnection(Sinks& sinks, typename Sinks::Sink sink) : sinks_(sinks), cookie_(sinks.connect(std::move(sink))) {}
    ~EventConnection() { sinks_.disconnect(cookie_); }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;

private:
    Sinks& sinks_;
    int cookie_;
};

}  // namespace pipecalc
