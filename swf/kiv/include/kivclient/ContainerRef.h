#pragma once

#include "kivclient/KIVError.h"

#include <utility>

namespace kivclient {

// One counted reference to a host container.
template <typename Policy>
class KIVContainerRef {
public:
    KIVContainerRef() = default;
    // Adds a reference; a container the host refuses raises "invalid container"
    // under a policy that raises, else the reference holds null.
    explicit KIVContainerRef(KIVContainer container) : container_(addRef(container)) {}
    // Takes over a reference the caller holds.
    static KIVContainerRef adopt(KIVContainer container) {
        KIVContainerRef held;
        held.container_ = container;
        return held;
    }
    KIVContainerRef(const KIVContainerRef& other) : container_(addRef(other.container_)) {}
    KIVContainerRef(KIVContainerRef&& other) noexcept
        : container_(std::exchange(other.container_, nullptr)) {}
    KIVContainerRef& operator=(KIVContainerRef other) noexcept {
        std::swap(container_, other.container_);
        return *this;
    }
    ~KIVContainerRef() {
        auto release = CoreTables<Policy>::containers.template proc<KIVContainerRows::Release>();
        if (container_ && release) release(container_);
    }

    KIVContainer get() const { return container_; }
    explicit operator bool() const { return container_ != nullptr; }
    // Hands the reference on to a new owner.
    KIVContainer release() noexcept { return std::exchange(container_, nullptr); }

private:
    static KIVContainer addRef(KIVContainer container) {
        if (container == nullptr) return nullptr;
        auto* containers = CoreTables<Policy>::containers.get();
        if (containers == nullptr) {
            if constexpr (!Policy::kRaisesOnMissingRow) return nullptr;
            ThrowMissingInterface<Policy>();
        }
        KIVContainer added = containers->template proc<KIVContainerRows::AddRef>()(container);
        if (added == nullptr && Policy::kRaisesOnInvalidContainer)
            ThrowKIVErrorMessage<Policy>("invalid container");
        return added;
    }

    KIVContainer container_ = nullptr;
};

}  // namespace kivclient
