#pragma once

#include "canvas_nodes/UI_Node.h"

#include <functional>
#include <memory>

namespace zelui::ui {

// Lets a function of one message class sit in a list of the base class: the message
// is cast on every call; a message of another class is reported as an invalid type
// conversion and the function gets null.
template <typename Message, typename Base>
class MessageFunctionAdapter {
public:
    explicit MessageFunctionAdapter(std::function<void(Message*)> function)
        : function_(std::move(function)) {}

    void operator()(Base& message) const {
        Message* cast = dynamic_cast<Message*>(&message);
        if (!cast) reportInvalidNodeCast();
        // An empty function raises std::bad_function_call.
        function_(cast);
    }

    // The adapter as a shared handler of a list of `Base` messages.
    static std::shared_ptr<std::function<void(Base&)>> Handler(std::function<void(Message*)> function) {
        return std::make_shared<std::function<void(Base&)>>(MessageFunctionAdapter(std::move(function)));
    }

private:
    std::function<void(Message*)> function_;
};

}  // namespace zelui::ui
