#pragma once

namespace zelui::ui {

// Raises a nesting counter for the life of the scope, also when a handler throws.
class ScopedCounter {
public:
    explicit ScopedCounter(int* counter, bool armed = true) : counter_(counter), armed_(armed) {
        if (armed_) ++*counter_;
    }
    ~ScopedCounter() {
        if (armed_) --*counter_;
    }
    ScopedCounter(const ScopedCounter&) = delete;
    ScopedCounter& operator=(const ScopedCounter&) = delete;

private:
    int* counter_;
    bool armed_;
};

}  // namespace zelui::ui
