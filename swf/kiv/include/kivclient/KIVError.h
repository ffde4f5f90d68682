#pragma once

#include "kivclient/CoreTables.h"

#include <cstring>
#include <exception>
#include <new>
#include <utility>

namespace kivclient {

// std::bad_alloc with the text callers of the host's memory and string services expect.
class KIVBadAlloc : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

[[noreturn]] inline void ThrowBadAlloc() { throw KIVBadAlloc(); }

// Raising and releasing go through the slots as last bound and never rebind:
// an error must be raisable while a table is being bound, and a static error
// value can be copied and destroyed before a start and after a stop.
template <typename Policy>
struct ErrorProcs {
    static KIVErr addRef(KIVErr handle) noexcept {
        auto addRefProc = CoreTables<Policy>::errors.template proc<KIVErrorRows::AddRef>();
        if (handle && addRefProc) addRefProc(handle);
        return handle;
    }
    static void release(KIVErr handle) noexcept {
        auto releaseProc = CoreTables<Policy>::errors.template proc<KIVErrorRows::Release>();
        if (handle && releaseProc) releaseProc(handle);
    }
    static KIVErr newError(const char* message, const char* component) noexcept {
        auto newErrorProc = CoreTables<Policy>::errors.template proc<KIVErrorRows::NewError>();
        return newErrorProc ? newErrorProc(message, component, 0, 0, 0) : nullptr;
    }
    static KIVErr coreError(KIVInt32 number) noexcept {
        auto coreProc = CoreTables<Policy>::errors.template proc<KIVErrorRows::GetCoreError>();
        return coreProc ? coreProc(number) : nullptr;
    }
    static const char* atomText(KIVAtom atom) noexcept {
        auto text = CoreTables<Policy>::strings.template proc<KIVStringRows::GetCString>();
        return atom && text ? text(atom) : nullptr;
    }
    static const char* component(KIVErr handle) noexcept {
        auto get = CoreTables<Policy>::errors.template proc<KIVErrorRows::GetComponent>();
        return handle && get ? atomText(get(handle)) : nullptr;
    }
    static KIVInt32 id(KIVErr handle) noexcept {
        auto get = CoreTables<Policy>::errors.template proc<KIVErrorRows::GetID>();
        return handle && get ? get(handle) : 0;
    }
};

// The exception that carries one counted host error handle (none = empty).
template <typename Policy>
class BasicKIVError : public std::exception {
public:
    BasicKIVError() noexcept = default;
    // Takes over the caller's reference.
    explicit BasicKIVError(KIVErr handle) noexcept : handle_(handle) {}
    BasicKIVError(const BasicKIVError& other) noexcept : handle_(ErrorProcs<Policy>::addRef(other.handle_)) {}
    BasicKIVError& operator=(const BasicKIVError& other) noexcept {
        BasicKIVError copy(other);
        std::swap(handle_, copy.handle_);
        return *this;
    }
    ~BasicKIVError() override { ErrorProcs<Policy>::release(handle_); }

    // The message atom's text. The atom gets a reference while its text is
    // read; host atoms live as long as the process, so the text stays valid.
    const char* what() const noexcept override {
        if (handle_ == nullptr) return "Invalid CKIVError";
        auto& errors = CoreTables<Policy>::errors;
        auto& strings = CoreTables<Policy>::strings;
        auto getMessage = errors.template proc<KIVErrorRows::GetErrorMessage>();
        auto addRef = strings.template proc<KIVStringRows::AddRef>();
        auto drop = strings.template proc<KIVStringRows::DeleteStringAtom>();
        KIVAtom message = getMessage ? getMessage(handle_) : nullptr;
        if (message == nullptr || addRef == nullptr || drop == nullptr) return "";
        addRef(message);
        const char* text = ErrorProcs<Policy>::atomText(message);
        drop(message);
        return text ? text : "";
    }

    KIVErr handle() const noexcept { return handle_; }
    // Hands the reference on to a caller that owns it from now on.
    KIVErr release() noexcept { return std::exchange(handle_, nullptr); }

private:
    KIVErr handle_ = nullptr;
};

// The host's out-of-memory error: component "KSM", identifier 1.
template <typename Policy>
bool IsKIVOutOfMemoryError(KIVErr handle) noexcept {
    const char* component = ErrorProcs<Policy>::component(handle);
    return component && std::strcmp(component, "KSM") == 0 && ErrorProcs<Policy>::id(handle) == 1;
}

// A build whose host errors are raised by the host library rather than here.
template <typename Policy>
concept HandsErrorsToHost = requires(const BasicKIVError<Policy>& error) {
    Policy::HandOverKIVError(error);
};

// Takes over the handle. A build that hands errors to the host passes it on
// as it is; otherwise the out-of-memory error comes out as std::bad_alloc.
template <typename Policy>
[[noreturn]] void RaiseKIVError(KIVErr handle) {
    BasicKIVError<Policy> error(handle);
    if constexpr (HandsErrorsToHost<Policy>) {
        Policy::HandOverKIVError(error);
    } else {
        if (IsKIVOutOfMemoryError<Policy>(handle)) ThrowBadAlloc();
        throw error;
    }
}

template <typename Policy>
[[noreturn]] void ThrowKIVError(const char* message, const char* component) {
    KIVErr handle = ErrorProcs<Policy>::newError(message, component);
    if (handle == nullptr) ThrowBadAlloc();
    RaiseKIVError<Policy>(handle);
}

template <typename Policy>
[[noreturn]] void ThrowKIVErrorMessage(const char* message) {
    ThrowKIVError<Policy>(message, "");
}

template <typename Policy>
[[noreturn]] void ThrowMissingInterface() {
    ThrowKIVError<Policy>("Missing Interface", "KIV");
}

// For code the host called and that answers an error handle: a new reference
// the host owns.
template <typename Policy>
KIVErr KIVErrorFromException(const std::exception& caught) noexcept {
    if (auto* error = dynamic_cast<const BasicKIVError<Policy>*>(&caught)) {
        // An empty error must not read as success to the host.
        if (error->handle() == nullptr) return ErrorProcs<Policy>::coreError(0);
        return ErrorProcs<Policy>::addRef(error->handle());
    }
    if (dynamic_cast<const std::bad_alloc*>(&caught)) return ErrorProcs<Policy>::coreError(1);
    return ErrorProcs<Policy>::newError(caught.what(), "KSM");
}

// For host callbacks that cannot answer an error: call inside a catch block.
template <typename Policy>
void ReportCurrentKIVException() noexcept {
    KIVReportError report = ClientCore<Policy>::reportError.load();
    if (report == nullptr) return;
    try {
        throw;
    } catch (const std::exception& caught) {
        report(caught.what());
    } catch (...) {
        report("unknown KIV error");
    }
}

}  // namespace kivclient
