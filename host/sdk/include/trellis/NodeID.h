#pragma once

// A node of a tree view as the plug-in that fills the tree identifies it:
// `NodeIDClass` is the base of each plug-in's node kind, `NodeID` holds one
// (or none) by value. A node is deleted through its own virtual destructor, so
// it always goes back to the module that made it.
#include "lintel/TSString.h"

#include <cstdint>
#include <memory>

class ITSStream;

using NodeType = std::int32_t;

class NodeIDClass {
public:
    virtual ~NodeIDClass() = default;
    // Tells node kinds apart; nodes of different types never compare equal.
    virtual NodeType GetNodeType() const = 0;
    // Negative, 0 or positive; called only with a node of the same type.
    virtual std::int32_t Compare(const NodeIDClass* other) const = 0;
    // A copy made by the node's own module.
    virtual NodeIDClass* Clone() const = 0;
    virtual void Read(ITSStream* stream) = 0;
    virtual void Write(ITSStream* stream) const = 0;
    virtual TSString GetDescription() const {
        TSString text(L"Override NodeID::GetDescription() to provide useful information here");
        text.SetTranslatable(kFalse);
        return text;
    }
};

class NodeID {
public:
    NodeID() = default;
    // Takes the node over.
    explicit NodeID(NodeIDClass* node) : node_(node) {}
    NodeID(const NodeID& other) : node_(other.node_ ? other.node_->Clone() : nullptr) {}
    NodeID(NodeID&&) noexcept = default;
    NodeID& operator=(const NodeID& other) {
        if (this != &other) node_.reset(other.node_ ? other.node_->Clone() : nullptr);
        return *this;
    }
    NodeID& operator=(NodeID&&) noexcept = default;

    template <class T, class... Args>
    static NodeID Make(Args&&... args) {
        return NodeID(new T(std::forward<Args>(args)...));
    }

    bool IsValid() const { return node_ != nullptr; }
    const NodeIDClass* Get() const { return node_.get(); }
    // The node as its own kind, or null when it is none or of another type.
    template <class T>
    const T* As() const {
        return node_ && node_->GetNodeType() == T::kNodeType ? static_cast<const T*>(node_.get()) : nullptr;
    }

    friend bool operator==(const NodeID& a, const NodeID& b) {
        if (!a.node_ || !b.node_) return !a.node_ && !b.node_;
        return a.node_->GetNodeType() == b.node_->GetNodeType() && a.node_->Compare(b.node_.get()) == 0;
    }

private:
    std::unique_ptr<NodeIDClass> node_;
};
