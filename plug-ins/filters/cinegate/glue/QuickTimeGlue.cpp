#include "QuickTimeGlue.h"

namespace cinegate {
namespace {

template <typename Proc>
bool resolve(HMODULE module, const char* name, Proc* proc) {
    *proc = module ? reinterpret_cast<Proc>(GetProcAddress(module, name)) : nullptr;
    return *proc != nullptr;
}

}  // namespace

using quicktime::kNotInitializedErr;
using quicktime::OSErr;

QuickTimeGlue::QuickTimeGlue(const wchar_t* module) : module_(LoadLibraryW(module)) {
    // Every call is resolved, so one missing from the library is not taken for a success.
    const bool resolved[] = {
        resolve(module_, "InitializeQTML", &initializeQTML_),
        resolve(module_, "TerminateQTML", &terminateQTML_), resolve(module_, "EnterMovies", &enterMovies_),
        resolve(module_, "ExitMovies", &exitMovies_), resolve(module_, "Gestalt", &gestalt_)};
    available_ = true;
    for (const bool found : resolved) available_ = available_ && found;
}

QuickTimeGlue::~QuickTimeGlue() {
    if (module_) FreeLibrary(module_);
}

OSErr QuickTimeGlue::InitializeQTML(long flags) const {
    return available_ ? initializeQTML_(flags) : kNotInitializedErr;
}

void QuickTimeGlue::TerminateQTML() const {
    if (available_) terminateQTML_();
}

OSErr QuickTimeGlue::EnterMovies() const { return available_ ? enterMovies_() : kNotInitializedErr; }

void QuickTimeGlue::ExitMovies() const {
    if (available_) exitMovies_();
}

OSErr QuickTimeGlue::Gestalt(quicktime::OSType selector, long* response) const {
    return available_ ? gestalt_(selector, response) : kNotInitializedErr;
}

}  // namespace cinegate
