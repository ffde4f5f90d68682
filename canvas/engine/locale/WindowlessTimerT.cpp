/*
 * Win32 timers without a window are tied to their objects through a registry of identifiers.
 * Windows passes the procedure only an identifier, which is looked up to find the timer and its
 * action. A destroyed timer leaves the registry, so a late expiry finds nothing.
 */
#include "canvas_locale/WindowlessTimerT.h"

#include "TimerProcedure.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

namespace {

using registry_t = std::vector<std::pair<UINT_PTR, windowless_timer_t*>>;

// The live timers in the order they were made.
registry_t& timer_registry() {
    static registry_t registry;
    return registry;
}

registry_t::iterator registered(UINT_PTR identifier) {
    registry_t& registry = timer_registry();
    return std::find_if(registry.begin(), registry.end(), [identifier](const registry_t::value_type& entry) {
        return entry.first == identifier;
    });
}

}  // namespace

windowless_timer_t::windowless_timer_t(action_t action, UINT milliseconds)
    : action_(std::make_shared<const action_t>(std::move(action))) {
    // Room is made first, so that emplace_back cannot throw once SetTimer has succeeded. The
    // destructor of a half-made object does not run, and the Windows timer would stay alive.
    timer_registry().reserve(timer_registry().size() + 1);
    identifier_ = ::SetTimer(nullptr, 0, milliseconds, windowless_timer_procedure);
    if (!identifier_) throw std::runtime_error("SetTimer");
    timer_registry().emplace_back(identifier_, this);
}

windowless_timer_t::~windowless_timer_t() {
    auto entry = registered(identifier_);
    if (entry != timer_registry().end()) timer_registry().erase(entry);
    ::KillTimer(nullptr, identifier_);
}

void CALLBACK windowless_timer_procedure(HWND, UINT, UINT_PTR identifier, DWORD) {
    auto entry = registered(identifier);
    if (entry == timer_registry().end()) return;
    // This copy keeps the action alive while it runs, even if it destroys its timer; entry must
    // not be used after the call.
    const std::shared_ptr<const windowless_timer_t::action_t> action = entry->second->action_;
    try {
        if (*action) (*action)();
    } catch (...) {}
}

// A copy runs, so that the function may replace itself or end the periodical.
periodical_t::periodical_t(std::function<void()> f)
    : function(std::move(f)), timer([this] {
          // An empty function skips the expiry but leaves the timer running, so a function
          // assigned later is called.
          if (!function) return;
          const std::function<void()> running = function;
          running();
      }) {}

}  // namespace version_1
}  // namespace tolvo
