#pragma once

// A movie played in a native window through a QuickTime movie controller.
#include "IQTMovie.h"

#include <windows.h>

#include <cstdint>

namespace cinegate {

class QTMovie;

class IQTPlayer {
public:
    virtual std::int32_t Detach() = 0;
    virtual std::int32_t GetCurrentTime() = 0;
    virtual IQTMovie* GetMovie() const = 0;
    // The seven fields of a Windows message.
    virtual std::int32_t HandleEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time,
                                     LONG x, LONG y) = 0;
    virtual std::int32_t Attach(IQTMovie* movie, HWND window, const quicktime::Rect& bounds) = 0;
    virtual bool IsAttached() const = 0;
    virtual std::int32_t Draw() = 0;
    virtual std::int32_t Start() = 0;
    virtual std::int32_t Stop() = 0;
    virtual void EnableEventLog() = 0;
    virtual void DisableEventLog() = 0;
    virtual const char* GetEventLogName() const = 0;
    virtual ~IQTPlayer() = default;
};

// What every player keeps; its event handling does nothing.
class CQTPlayer : public IQTPlayer {
public:
    CQTPlayer() = default;
    CQTPlayer(const CQTPlayer&) = delete;
    CQTPlayer& operator=(const CQTPlayer&) = delete;

    IQTMovie* GetMovie() const override { return movie_; }
    std::int32_t HandleEvent(HWND, UINT, WPARAM, LPARAM, DWORD, LONG, LONG) override { return 0; }
    std::int32_t Attach(IQTMovie* movie, HWND window, const quicktime::Rect& bounds) override;
    bool IsAttached() const override { return attached_; }
    void EnableEventLog() override { eventLog_ = true; }
    void DisableEventLog() override { eventLog_ = false; }
    const char* GetEventLogName() const override { return "QTEVENTLOG.TXT"; }

protected:
    bool eventLog_ = false;
    bool active_ = false;
    IQTMovie* movie_ = nullptr;
    QTMovie* qtMovie_ = nullptr;
    quicktime::MovieController controller_ = nullptr;
    HWND window_ = nullptr;
    bool attached_ = false;
};

// The Windows player: the window's QuickTime port, the controller and the
// structured-exception guard around QuickTime's event handling.
class WQTPlayer final : public CQTPlayer {
public:
    ~WQTPlayer() override;

    std::int32_t Detach() override;
    std::int32_t GetCurrentTime() override;
    std::int32_t HandleEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, LONG x,
                             LONG y) override;
    std::int32_t Attach(IQTMovie* movie, HWND window, const quicktime::Rect& bounds) override;
    std::int32_t Draw() override;
    std::int32_t Start() override;
    std::int32_t Stop() override;

private:
    bool usable() const;
    quicktime::CGrafPtr windowPort() const;
    std::int32_t virtualRealityTime();

    // The port the association made, so it is let go even when the window's
    // port can no longer be asked for.
    quicktime::CGrafPtr associatedPort_ = nullptr;
};

}  // namespace cinegate
