#pragma once

#include "kivclient/ClientCore.h"
#include "kivclient/KIVError.h"

#include <mutex>
#include <new>
#include <utility>

namespace kivclient {

// A static object of the component that takes part in the client's start and
// stop. Each links itself at the head of the component's one list when it is
// constructed, so the list runs from the last constructed to the first; its
// static destructor unlinks it without calling the host.
template <typename Policy>
class LazyTerminate {
public:
    LazyTerminate() noexcept {
        next_ = list_.first;
        if (next_) next_->previous_ = this;
        list_.first = this;
        ++list_.count;
    }
    virtual ~LazyTerminate() {
        (previous_ ? previous_->next_ : list_.first) = next_;
        if (next_) next_->previous_ = previous_;
        --list_.count;
    }
    LazyTerminate(const LazyTerminate&) = delete;
    LazyTerminate& operator=(const LazyTerminate&) = delete;

    virtual bool Initialize() { return true; }
    // Drops what the object holds through the host.
    virtual void Terminate() {}
    // Drops what the object holds without calling the host.
    virtual void Forget() {}

    static LazyTerminate* first() { return list_.first; }
    LazyTerminate* next() const { return next_; }
    static int count() { return list_.count; }

private:
    struct List {
        LazyTerminate* first = nullptr;
        int count = 0;
    };
    static inline constinit List list_{};

    LazyTerminate* next_ = nullptr;
    LazyTerminate* previous_ = nullptr;
};

// Initialize on each in list order; at the first that fails, Terminate those
// before it and answer false.
template <typename Policy>
bool InitializeLazyTerminators() {
    for (auto* current = LazyTerminate<Policy>::first(); current; current = current->next()) {
        bool initialized = false;
        if constexpr (Policy::kCatchesInitializerExceptions) {
            try {
                initialized = current->Initialize();
            } catch (...) {}
        } else {
            initialized = current->Initialize();
        }
        if (initialized) continue;
        for (auto* done = LazyTerminate<Policy>::first(); done != current; done = done->next())
            done->Terminate();
        return false;
    }
    return true;
}

template <typename Policy>
void TerminateLazyTerminators() noexcept {
    for (auto* current = LazyTerminate<Policy>::first(); current; current = current->next()) {
        try {
            current->Terminate();
        } catch (...) {
            ReportCurrentKIVException<Policy>();
        }
    }
}

// Withdraws the component's offered interfaces at stop, which moves the host's
// unregister counter and so makes every client rebind. A start that failed
// before KIVUnregisterInterface was bound withdraws nothing.
template <typename Policy>
class KIVRegister : public LazyTerminate<Policy> {
public:
    template <size_t N>
    explicit KIVRegister(const char* const (&interfaceNames)[N]) : names_(interfaceNames), count_(N) {}

    void Terminate() override {
        KIVUnregisterInterface unregister = ClientCore<Policy>::unregisterInterface.load();
        if (unregister == nullptr) return;
        for (size_t i = 0; i < count_; ++i) unregister(names_[i]);
    }

private:
    const char* const* names_;
    size_t count_;
};

// Registers the rows of an offered interface, first to last; the first refusal
// ends the walk and the answer is false.
template <typename Policy>
bool RegisterKIVInterface(const char* interfaceName, const KIVProcRegistration* rows, int rowCount) {
    KIVRegisterProcAddress registerProc = ClientCore<Policy>::registerProcAddress.load();
    if (registerProc == nullptr) return false;
    for (int i = 0; i < rowCount; ++i)
        if (!registerProc(interfaceName, rows[i].shortName, rows[i].fullName, rows[i].procedure))
            return false;
    return true;
}

// An object made on first use in host memory and destroyed at stop.
template <typename Policy, typename T>
class TKIVLazyObjectPointer : public LazyTerminate<Policy> {
public:
    T& get() {
        std::lock_guard<typename Policy::Lock> guard(lock_);
        if (object_ == nullptr) object_ = make();
        return *object_;
    }
    bool exists() const { return object_ != nullptr; }

    void Terminate() override {
        T* object = std::exchange(object_, nullptr);
        if (object == nullptr) return;
        object->~T();
        FreeKIVMemory<Policy>(object);
    }
    void Forget() override { object_ = nullptr; }

private:
    static T* make() {
        auto* memory = CoreTables<Policy>::memory.get();
        if (memory == nullptr) ThrowMissingInterface<Policy>();
        void* block = memory->template proc<KIVMemoryRows::Alloc>()(sizeof(T));
        if (block == nullptr) ThrowBadAlloc();
        try {
            return new (block) T();
        } catch (...) {
            FreeKIVMemory<Policy>(block);
            throw;
        }
    }

    T* object_ = nullptr;
    typename Policy::Lock lock_;
};

}  // namespace kivclient
