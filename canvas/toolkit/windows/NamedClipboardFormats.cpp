/*
 * Registers clipboard formats by name with Windows and remembers their numbers in one process-wide
 * map under a lock, so that a name can be looked up later without registering it.
 */
#include "canvas_windows/NamedClipboardFormats.h"

#include <map>
#include <mutex>

namespace zelui::datatransfer {

namespace {

struct NamedFormats {
    std::mutex lock;
    std::map<std::u16string, UINT> numbers;
};

// Built on first use, so calls from other static initializers find it ready.
NamedFormats& namedFormats() {
    static NamedFormats formats;
    return formats;
}

}  // namespace

UINT RegisterNamedFormat(const std::u16string& name) {
    const UINT number = RegisterClipboardFormatW(reinterpret_cast<const wchar_t*>(name.c_str()));
    if (number == 0) return 0;
    NamedFormats& formats = namedFormats();
    std::lock_guard<std::mutex> guard(formats.lock);
    formats.numbers[name] = number;
    return number;
}

UINT FindNamedFormat(const std::u16string& name) {
    NamedFormats& formats = namedFormats();
    std::lock_guard<std::mutex> guard(formats.lock);
    const auto found = formats.numbers.find(name);
    return found == formats.numbers.end() ? 0 : found->second;
}

}  // namespace zelui::datatransfer
