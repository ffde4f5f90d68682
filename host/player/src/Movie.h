#pragma once


#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

#include <deque>
#include <string>
#include <vector>

namespace tolvotamsel {

// The scripted movie of one player window.
struct Movie {
    struct Answer {
        std::wstring text;
        int error = 0;
    };
    std::deque<Answer> answers;
    std::vector<std::wstring> requests;
    std::vector<std::wstring> passedOn;
    BSTR lastAnswer = nullptr;  // owned until the next call or the window's end
    unsigned attributeChanges = 0;
    int lastAttributes = 0;
    int lastFlags = 0;

    Movie() = default;
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;
    ~Movie() { SysFreeString(lastAnswer); }
};

}  // namespace tolvotamsel
