#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace zelui::ui {

template <typename Signature>
class MessageHandlerList;

// The handlers of one kind of message, shared with whoever added them. Handlers are
// never taken out one by one: an owner that goes away empties its function, and
// an emptied entry is passed over. A list with `clearOnDestroy` empties every
// function it holds when it goes, so the other holders find them empty.
template <typename... Args>
class MessageHandlerList<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;
    using Handler = std::shared_ptr<Function>;

    MessageHandlerList() = default;
    MessageHandlerList(const MessageHandlerList&) = delete;
    MessageHandlerList& operator=(const MessageHandlerList&) = delete;

    ~MessageHandlerList() {
        if (!clearOnDestroy) return;
        for (auto entry = handlers_.rbegin(); entry != handlers_.rend(); ++entry)
            if (*entry) **entry = nullptr;
    }

    Handler Add(Handler handler) {
        handlers_.push_back(handler);
        return handler;
    }

    // Runs every handler now, in the order they were added. A handler added while
    // the send is under way first runs on the next send. Each call runs on a copy
    // of the function: a handler often destroys the control that owns it, whose
    // list then empties the very function that is running.
    void Send(Args... args) const {
        struct Sending {
            int& depth;
            explicit Sending(int& d) : depth(d) { ++depth; }
            ~Sending() { --depth; }
        } sending(sending_);
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i != count; ++i) {
            const Handler& handler = handlers_[i];
            if (!handler || !*handler) continue;
            const Function call = *handler;
            call(args...);
        }
    }

    std::size_t size() const { return handlers_.size(); }

    // Drops the entries whose owners went (null or emptied), so a list that
    // owners keep joining and leaving does not grow for good. Nothing is
    // dropped while a send is under way, which walks the entries by position.
    void DropEmptied() {
        if (sending_ > 0) return;
        std::erase_if(handlers_, [](const Handler& handler) { return !handler || !*handler; });
    }

    bool clearOnDestroy = false;

private:
    std::vector<Handler> handlers_;
    mutable int sending_ = 0;
};

}  // namespace zelui::ui
