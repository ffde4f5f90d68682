#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/ApplicationProtocols.h"
#include "trellis/inspect/MoviePlayerEvents.h"

namespace trellis {
namespace {

// The movie session the player passes: it answers only for itself and lives
// as long as the host, so observers need not count it.
class MovieSession final : public ITSUnknown {
public:
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kMovieSessionIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
};

MovieSession movieSession;

void tell(MessageID change, void* passed) {
    const InterfacePtr<ISubject> application(GetExecutionContextSession(), ISubject::kDefaultIID);
    if (application) application->Change(change, kMoviePlayerProtocol, passed);
}

}  // namespace
}  // namespace trellis

void TrellisTellMovieStarting() { trellis::tell(kMovieStarting, &trellis::movieSession); }

void TrellisTellMovieEnded() { trellis::tell(kMovieEnded, &trellis::movieSession); }

void TrellisTellMovieWindowClosed() { trellis::tell(kMovieStarting, nullptr); }
