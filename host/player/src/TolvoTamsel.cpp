/*
 * Stands in for the animation player with a real window whose movie answers from a script and logs
 * what it is asked. Creating a player enters a Movie in a map under its window, and the window's
 * end erases it. Tests queue answers, the canvas's movie calls take them in order, and the logs
 * are read back as copies. The other way round, a movie's call goes out as a window message whose
 * record brings the container's answer back. One mutex guards the map, the movies and the shared
 * result.
 */
#include "Movie.h"
#include "tolvotamsel/StandIn.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

using tolvotamsel::Movie;

std::mutex moviesLock;
std::map<HWND, std::unique_ptr<Movie>> movies;
// One value for all windows; it is returned even for a window without a movie.
int changeAttributesResult = 0;

// The movie of a player window, or null; callers hold moviesLock.
Movie* movieOf(HWND player) {
    const auto found = movies.find(player);
    return found == movies.end() ? nullptr : found->second.get();
}

BSTR copyOf(const std::vector<std::wstring>& texts, unsigned index) {
    return index < texts.size() ? SysAllocStringLen(texts[index].data(), UINT(texts[index].size())) : nullptr;
}

UINT appFunctionMessage() {
    // Windows gives the same number to everyone who registers the same name, so the canvas and the
    // player agree on it without sharing code.
    static const UINT message = RegisterWindowMessageW(tolvotamsel::kAppFunctionMessage);
    return message;
}

// The player's own handling: what its container passes on is logged and left unanswered.
LRESULT CALLBACK playerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message arrives here only if the container did not keep it. The record's answer stays
    // null, so the calling movie gets none.
    if (message == appFunctionMessage() && lParam) {
        const auto* record = reinterpret_cast<const tolvotamsel::AppFunctionRecord*>(lParam);
        std::lock_guard lock(moviesLock);
        if (Movie* movie = movieOf(window); movie && record->request)
            movie->passedOn.emplace_back(record->request);
        return 0;
    }
    // This is the last message a window gets, so no later one needs the movie, and a reused handle
    // cannot find an old script.
    if (message == WM_NCDESTROY) {
        std::lock_guard lock(moviesLock);
        movies.erase(window);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerPlayerClass() {
    // Runs once however many players are made, since registering the same class name again would
    // fail.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = playerProcedure;
        windowClass.hInstance = GetModuleHandleW(L"TolvoTamsel.dll");
        windowClass.lpszClassName = tolvotamsel::kPlayerWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

extern "C" {

int __cdecl TAMSELSparvelPlayerChangeAttributes(HWND player, int attributes, int flags) {
    std::lock_guard lock(moviesLock);
    if (Movie* movie = movieOf(player)) {
        ++movie->attributeChanges;
        movie->lastAttributes = attributes;
        movie->lastFlags = flags;
    }
    return changeAttributesResult;
}

int __cdecl TAMSELSparvelPlayerCallMovieFunction(HWND player, const wchar_t* request,
                                                 const wchar_t** answer) {
    std::lock_guard lock(moviesLock);
    Movie* movie = movieOf(player);
    if (!movie) return ERROR_INVALID_WINDOW_HANDLE;
    if (!request || !answer) return ERROR_INVALID_PARAMETER;
    movie->requests.emplace_back(request);
    // The previous answer ends here even if this call goes on to fail, so callers must not keep it
    // across calls.
    SysFreeString(movie->lastAnswer);
    movie->lastAnswer = nullptr;
    Movie::Answer next{L"<undefined/>", 0};
    if (!movie->answers.empty()) {
        next = movie->answers.front();
        movie->answers.pop_front();
    }
    // A queued error is used up and its request logged like any other, but *answer is left
    // untouched.
    if (next.error) return next.error;
    movie->lastAnswer = SysAllocStringLen(next.text.data(), UINT(next.text.size()));
    *answer = movie->lastAnswer;
    return 0;
}

HWND __cdecl TolvoTamselCreatePlayer(HWND parent) {
    registerPlayerClass();
    // A child window cannot be created without a parent, so a player without one becomes an
    // overlapped window.
    const HWND player =
        CreateWindowExW(0, tolvotamsel::kPlayerWindowClass, L"", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 100,
                        100, parent, nullptr, GetModuleHandleW(L"TolvoTamsel.dll"), nullptr);
    if (player) {
        // The lock is taken only after creation, because the window procedure takes the same mutex
        // and it is not recursive.
        std::lock_guard lock(moviesLock);
        movies[player] = std::make_unique<Movie>();
    }
    return player;
}

void __cdecl TolvoTamselSetChangeAttributesResult(int result) {
    std::lock_guard lock(moviesLock);
    changeAttributesResult = result;
}

unsigned __cdecl TolvoTamselAttributeChanges(HWND player, int* lastAttributes, int* lastFlags) {
    std::lock_guard lock(moviesLock);
    const Movie* movie = movieOf(player);
    if (!movie) return 0;
    if (lastAttributes) *lastAttributes = movie->lastAttributes;
    if (lastFlags) *lastFlags = movie->lastFlags;
    return movie->attributeChanges;
}

void __cdecl TolvoTamselQueueMovieAnswer(HWND player, const wchar_t* answer) {
    std::lock_guard lock(moviesLock);
    if (Movie* movie = movieOf(player)) movie->answers.push_back({answer ? answer : L"", 0});
}

void __cdecl TolvoTamselQueueMovieError(HWND player, int code) {
    std::lock_guard lock(moviesLock);
    // A code of 0 is no error to the movie call, which then succeeds with an empty text.
    if (Movie* movie = movieOf(player)) movie->answers.push_back({L"", code});
}

unsigned __cdecl TolvoTamselMovieRequestCount(HWND player) {
    std::lock_guard lock(moviesLock);
    const Movie* movie = movieOf(player);
    return movie ? unsigned(movie->requests.size()) : 0;
}

BSTR __cdecl TolvoTamselMovieRequest(HWND player, unsigned index) {
    std::lock_guard lock(moviesLock);
    const Movie* movie = movieOf(player);
    return movie ? copyOf(movie->requests, index) : nullptr;
}

unsigned __cdecl TolvoTamselPassedOnCount(HWND player) {
    std::lock_guard lock(moviesLock);
    const Movie* movie = movieOf(player);
    return movie ? unsigned(movie->passedOn.size()) : 0;
}

BSTR __cdecl TolvoTamselPassedOnRequest(HWND player, unsigned index) {
    std::lock_guard lock(moviesLock);
    const Movie* movie = movieOf(player);
    return movie ? copyOf(movie->passedOn, index) : nullptr;
}

// The lock is not held while the message is out: the container calls back into the movie.
BSTR __cdecl TolvoTamselMovieCallContainer(HWND player, const wchar_t* request, LRESULT* result) {
    tolvotamsel::AppFunctionRecord record{0, request, nullptr};
    // SendMessageW returns only after the message is handled, so the record can live on the stack.
    const LRESULT sent = SendMessageW(player, appFunctionMessage(), 0, reinterpret_cast<LPARAM>(&record));
    if (result) *result = sent;
    if (!record.answer) return nullptr;
    const BSTR copy = SysAllocStringLen(record.answer, SysStringLen(record.answer));
    SysFreeString(record.answer);
    return copy;
}

}  // extern "C"
