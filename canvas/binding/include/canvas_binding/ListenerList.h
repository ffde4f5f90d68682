#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tolvo::tamsel_canvas {

// Keeps listener functions alive for their owner while others (the theme's registry
// of change listeners) hold the same shared functions as tokens. An owner that sets
// clear-on-destroy empties every function when it goes, so the other holders find
// them empty and skip them instead of calling into a dead owner.
class ListenerList {
public:
    using Listener = std::function<void()>;
    using Token = std::shared_ptr<Listener>;

    explicit ListenerList(bool clearOnDestroy = false) : clearOnDestroy_(clearOnDestroy) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList();

    // Drops emptied entries, appends the listener and returns its token.
    Token Add(Listener listener);
    // Drops every entry whose function is empty.
    void Compact();

    std::size_t size() const { return listeners_.size(); }
    bool clearOnDestroy() const { return clearOnDestroy_; }
    void setClearOnDestroy(bool clearOnDestroy) { clearOnDestroy_ = clearOnDestroy; }

private:
    std::vector<Token> listeners_;
    bool clearOnDestroy_;
};

}  // namespace tolvo::tamsel_canvas
