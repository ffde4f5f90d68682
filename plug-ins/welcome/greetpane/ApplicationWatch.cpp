#include "ApplicationWatch.h"

#include "lintel/CreateObject.h"
#include "lintel/ISession.h"

namespace greetpane {

namespace {

constexpr ClassID kDocObserverBoss{0x1A50C};
constexpr TSIID kDocumentEvents{0x103};
constexpr TSIID kWelcomeEvents{0x110};

}  // namespace

ApplicationWatch::ApplicationWatch()
    : application_(GetExecutionContextSession(), ISubject::kDefaultIID),
      observer_(CreateObject<IObserver>(kDocObserverBoss)) {
    if (!application_ || !observer_) return;
    application_->AttachObserver(observer_.get(), kDocumentEvents);
    application_->AttachObserver(observer_.get(), kWelcomeEvents);
}

ApplicationWatch::~ApplicationWatch() {
    if (!application_ || !observer_) return;
    application_->DetachObserver(observer_.get(), kDocumentEvents);
    application_->DetachObserver(observer_.get(), kWelcomeEvents);
}

}  // namespace greetpane
