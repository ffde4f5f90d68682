#pragma once

// The system icon a welcome button without art shows: its resource ID as a
// Windows icon of the host's modules, else the system's exclamation icon; and
// an icon's pixels as DrawIconEx draws them, for a port that takes pixels.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace greetpane {

// An icon, destroyed with its holder unless it is one of the system's shared
// icons.
class LoadedIcon {
public:
    LoadedIcon() = default;
    LoadedIcon(HICON icon, bool owned) : icon_(icon), owned_(owned) {}
    LoadedIcon(LoadedIcon&& other) noexcept;
    LoadedIcon& operator=(LoadedIcon&& other) noexcept;
    LoadedIcon(const LoadedIcon&) = delete;
    LoadedIcon& operator=(const LoadedIcon&) = delete;
    ~LoadedIcon();

    HICON get() const { return icon_; }
    bool owned() const { return owned_; }
    explicit operator bool() const { return icon_ != nullptr; }

private:
    HICON icon_ = nullptr;
    bool owned_ = false;
};

// The first module (nulls skipped) that has the icon, at 32 by 32; the
// system's exclamation icon when none has it.
LoadedIcon loadButtonIcon(std::uint32_t resourceID, std::span<const HMODULE> modules);

// The host's modules a button's icon comes from: its art module, then the
// host program.
std::vector<HMODULE> hostIconModules();

// The icon drawn at 32 by 32 as BGRA rows (top row first, 128 bytes a row,
// alpha not premultiplied); none when GDI cannot draw it. The alpha is read
// from the icon drawn once on black and once on white.
std::optional<std::vector<std::uint8_t>> iconPixels(HICON icon);

}  // namespace greetpane
