#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/inspect/MoviePlayerEvents.h"

namespace trellis {
namespace {

constexpr TSIID kMoviePlayerProtocol{0x110};
constexpr MessageID kMovieEnded{0x1641F};
constexpr MessageID kMovieStarting{0x16420};
constexpr TSIID kMovieSessionIID{0x16435};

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

void TrellisTellMovieStarting() { trellis::tell(trellis::kMovieStarting, &trellis::movieSession); }

void TrellisTellMovieEnded() { trellis::tell(trellis::kMovieEnded, &trellis::movieSession); }

void TrellisTellMovieWindowClosed() { trellis::tell(trellis::kMovieStarting, nullptr); }
