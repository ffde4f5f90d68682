/*
 * Holds the one installed error manager and gives each manager a list of its deferred reporters,
 * newest first. A manager and its reporters may die in either order, as each side unlinks itself
 * from the other.
 */
#include "canvas_core/ErrorManager.h"

#include "canvas_core/DeferredErrorReporter.h"

#include <stdexcept>

namespace zelcore::config {
namespace {

std::unique_ptr<ErrorManager>& installedManager() {
    static std::unique_ptr<ErrorManager> manager;
    return manager;
}

}  // namespace

ErrorManager::~ErrorManager() {
    // Surviving reporters must not call removeReporter on a destroyed manager.
    for (DeferredErrorReporter* reporter : reporters_) reporter->manager_ = nullptr;
}

bool ErrorManager::TryFreeMemory(std::size_t) { return false; }

void ErrorManager::BeginDrawingPass() {}

void ErrorManager::EndDrawingPass() {}

int ErrorManager::RunGuarded(std::function<int()> function) {
    try {
        // The local owns the callable, so its captures are destroyed before RunGuarded returns,
        // also after a throw. Calling an empty function throws as well and gives 1.
        const std::function<int()> call = std::move(function);
        return call();
    } catch (...) {
        return 1;
    }
}

DeferredErrorReporter* ErrorManager::CreateDeferredReporter(bool reportOnRelease) {
    auto* reporter = new DeferredErrorReporter(reportOnRelease);
    // This reference belongs to the caller, who ends it with Release.
    reporter->addRef();
    reporter->manager_ = this;
    reporters_.push_front(reporter);
    return reporter;
}

void ErrorManager::removeReporter(DeferredErrorReporter* reporter) { reporters_.remove(reporter); }

ErrorManager& get_error_manager() {
    if (!installedManager())
        throw std::logic_error("zel::config::ErrorManager not initialized. Check zel/config/Errors.h.");
    return *installedManager();
}

bool has_error_manager() { return installedManager() != nullptr; }

void install_error_manager(std::unique_ptr<ErrorManager> manager) { installedManager() = std::move(manager); }

}  // namespace zelcore::config
