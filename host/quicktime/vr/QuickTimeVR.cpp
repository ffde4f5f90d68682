// QuickTime VR's calls, in a module of their own that is loaded on demand.
// A VR movie's one VR track and its instance are the movie itself seen through
// VR, so nothing here is allocated and nothing can be leaked.
#include "../Export.h"
#include "../StandInInternals.h"

using namespace quicktime;

namespace {

Movie movieOfTrack(Track track) { return reinterpret_cast<Movie>(track); }

}  // namespace

QT_EXPORT Track QTVRGetQTVRTrack(Movie movie, long index) {
    if (QTStandInTakeFailure("QTVRGetQTVRTrack")) return nullptr;
    TimeValue time = 0;
    if (index != 1 || !QTStandInVRMovieTime(movie, &time)) return nullptr;
    return reinterpret_cast<Track>(movie);
}

QT_EXPORT OSErr QTVRGetQTVRInstance(QTVRInstance* instance, Track qtvrTrack, MovieController controller) {
    if (const OSErr error = QTStandInTakeFailure("QTVRGetQTVRInstance")) return error;
    if (!instance) return kParamErr;
    *instance = nullptr;
    TimeValue time = 0;
    if (!QTStandInVRMovieTime(movieOfTrack(qtvrTrack), &time) ||
        !QTStandInControls(controller, movieOfTrack(qtvrTrack)))
        return kParamErr;
    *instance = reinterpret_cast<QTVRInstance>(qtvrTrack);
    return kNoErr;
}

QT_EXPORT TimeValue QTVRGetViewCurrentTime(QTVRInstance instance) {
    if (const OSErr error = QTStandInTakeFailure("QTVRGetViewCurrentTime")) return error;
    TimeValue time = 0;
    return QTStandInVRMovieTime(reinterpret_cast<Movie>(instance), &time) ? time : 0;
}
