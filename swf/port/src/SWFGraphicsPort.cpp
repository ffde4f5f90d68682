#include "vantryport/SWFGraphicsPort.h"

#include "swf/SwfAnimation.h"
#include "swf/SwfFrame.h"
#include "swf/SwfScript.h"
#include "vantryport/MyVantryErrorObserver.h"

#include <memory>
#include <new>

namespace vantry {

SWFGraphicsPort* SWFGraphicsPort::NewPort(const Target& target) {
    void* block = KIV_T_MT::KIVMemAlloc(sizeof(SWFGraphicsPort));
    try {
        return new (block) SWFGraphicsPort(target);
    } catch (...) {
        KIV_T_MT::KIVMemFree(block);
        throw;
    }
}

// The observer is the port's own and is not attached to the strategist: the
// port stores what it is told directly.
SWFGraphicsPort::SWFGraphicsPort(const Target& target)
    : movieRef_(target.movieContainer),
      observerRef_(MakeClientObserver(std::make_unique<MyVantryErrorObserver>(*this))),
      width_(target.width),
      height_(target.height),
      swfVersion_(target.swfVersion),
      movie_(target.movie),
      frame_(target.frame),
      definitionTarget_(target.definitionFrame ? target.definitionFrame : target.frame),
      defineInMovie_(target.defineInMovie) {}

// A port that never reached the host (its container could not be made) has
// drawn no page to end.
SWFGraphicsPort::~SWFGraphicsPort() {
    if (container()) endPage();
    try {
        strategist_.RemoveObserver(observerRef_.get());
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
}

void SWFGraphicsPort::SetKIVError(const CKIVError& error) { StoreAndReport(error, strategist_); }

void SWFGraphicsPort::endPage() noexcept {
    if (movie_->as3Enabled) return;
    try {
        definitionTarget_->GetScript().AddStop();
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
}

}  // namespace vantry
