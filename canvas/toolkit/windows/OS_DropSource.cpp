/*
 * Answers OLE's questions during a drag.
 */
#include "canvas_windows/OS_DropSource.h"

namespace zelui::datatransfer {

STDMETHODIMP OS_DropSource::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IDropSource) || IsEqualIID(iid, IID_IUnknown)) {
        *object = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) OS_DropSource::AddRef() { return ULONG(InterlockedIncrement(&referenceCount_)); }

// Reaching zero deletes nothing: OS_SendData::DoDragDrop keeps the object on its stack, where it
// must outlive the drag.
STDMETHODIMP_(ULONG) OS_DropSource::Release() { return ULONG(InterlockedDecrement(&referenceCount_)); }

STDMETHODIMP OS_DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    // Escape is tested first, so it cancels even when the button is up at the same moment.
    if (escapePressed) return DRAGDROP_S_CANCEL;
    return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

STDMETHODIMP OS_DropSource::GiveFeedback(DWORD) { return S_OK; }

}  // namespace zelui::datatransfer
