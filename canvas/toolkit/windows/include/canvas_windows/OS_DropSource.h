#pragma once

#include <windows.h>
#include <ole2.h>

namespace zelui::datatransfer {

// The source side of a drag: the left button held keeps it going, its release
// drops, Escape cancels; the cursor stays as the caller set it.
class OS_DropSource : public IDropSource {
public:
    OS_DropSource() = default;
    virtual ~OS_DropSource() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    // Answers the new count; the owner of the first reference deletes the object.
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    STDMETHODIMP GiveFeedback(DWORD effect) override;

private:
    volatile LONG referenceCount_ = 1;
};

}  // namespace zelui::datatransfer
