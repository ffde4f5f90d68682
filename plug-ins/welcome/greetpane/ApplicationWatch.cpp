/*
 * Ties an observer's attachment to this object's lifetime: the constructor attaches it under two
 * protocols and the destructor detaches the same two, so a protocol added to one must be added to
 * the other.
 */
#include "ApplicationWatch.h"

#include "lintel/CreateObject.h"
#include "lintel/ISession.h"
#include "trellis/ApplicationProtocols.h"

namespace greetpane {

namespace {

constexpr ClassID kDocObserverBoss{0x1A50C};

}  // namespace

ApplicationWatch::ApplicationWatch()
    : application_(GetExecutionContextSession(), ISubject::kDefaultIID),
      observer_(CreateObject<IObserver>(kDocObserverBoss)) {
    // Without both objects nothing is attached, and the destructor's same test skips detaching.
    if (!application_ || !observer_) return;
    application_->AttachObserver(observer_.get(), kDocumentEventsProtocol);
    application_->AttachObserver(observer_.get(), kMoviePlayerProtocol);
}

ApplicationWatch::~ApplicationWatch() {
    if (!application_ || !observer_) return;
    application_->DetachObserver(observer_.get(), kDocumentEventsProtocol);
    application_->DetachObserver(observer_.get(), kMoviePlayerProtocol);
}

}  // namespace greetpane
