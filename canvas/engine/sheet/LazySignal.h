#pragma once

#include <boost/signals2/signal.hpp>

#include <memory>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// A signal made on its first connection: most cells are never monitored, and
// even an empty signal costs an allocation to make and a lock to ask.
template <typename Signature>
class lazy_signal_t {
public:
    template <typename Slot>
    boost::signals2::connection connect(Slot&& slot) {
        if (!signal_m) signal_m = std::make_unique<signal_type>();
        return signal_m->connect(std::forward<Slot>(slot));
    }

    bool empty() const { return !signal_m || signal_m->empty(); }

    template <typename... Arguments>
    void operator()(Arguments&&... arguments) {
        if (signal_m) (*signal_m)(std::forward<Arguments>(arguments)...);
    }

private:
    using signal_type = boost::signals2::signal<Signature>;
    std::unique_ptr<signal_type> signal_m;
};

}  // namespace version_1
}  // namespace tolvo
