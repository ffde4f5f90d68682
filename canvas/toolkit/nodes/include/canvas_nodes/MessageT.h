#pragma once

namespace zelui::ui {

class UI_Node;

// The base of every message a node sends through a MessageHandlerList: built on
// the sender's stack for the length of one send, never copied. `Node` is
// `UI_Node` for change and interaction messages and `UI_Node const` for the
// messages that ask for a picture.
template <typename Node>
struct MessageT {
    explicit MessageT(Node* sender) : sender(sender) {}
    MessageT(const MessageT&) = delete;
    MessageT& operator=(const MessageT&) = delete;
    virtual ~MessageT() = default;

    Node* sender;  // not held: the sender outlives the send
};

using NodeMessage = MessageT<UI_Node>;
using ConstNodeMessage = MessageT<UI_Node const>;

}  // namespace zelui::ui
