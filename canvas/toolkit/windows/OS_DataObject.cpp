#include "canvas_windows/OS_DataObject.h"

#include "GlobalBlocks.h"

#include <shlobj.h>

#include <cstring>
#include <vector>

namespace zelui::datatransfer {

namespace {

constexpr std::size_t kEntryGrowth = 10;

// A target device record of our own, so the caller's stays the caller's.
DVTARGETDEVICE* copyTargetDevice(const DVTARGETDEVICE* device) {
    if (!device || device->tdSize < sizeof(DVTARGETDEVICE)) return nullptr;
    auto* copy = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(device->tdSize));
    if (copy) std::memcpy(copy, device, device->tdSize);
    return copy;
}

// The shell's format enumerator over `offered`, holding only the reference handed
// to the caller. Some shells give it back holding one more, which no caller knows
// to release, so every list asked for was kept for the life of the process; a
// fresh enumerator is known to no one else, so any count above one is that surplus.
HRESULT shellFormatEnumerator(const std::vector<FORMATETC>& offered, IEnumFORMATETC** formats) {
    const HRESULT made = SHCreateStdEnumFmtEtc(UINT(offered.size()), offered.data(), formats);
    if (FAILED(made) || !*formats) return made;
    (*formats)->AddRef();
    for (ULONG held = (*formats)->Release(); held > 1; --held) (*formats)->Release();
    return made;
}

void emptyEntryMedium(STGMEDIUM& medium) {
    ReleaseStgMedium(&medium);
    medium = STGMEDIUM{};
}

}  // namespace

OS_DataObject::OS_DataObject() = default;

OS_DataObject::~OS_DataObject() {
    for (Entry& entry : entries_) {
        CoTaskMemFree(entry.format.ptd);
        ReleaseStgMedium(&entry.medium);
    }
}

STDMETHODIMP OS_DataObject::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IDataObject) || IsEqualIID(iid, IID_IUnknown)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) OS_DataObject::AddRef() { return ULONG(InterlockedIncrement(&referenceCount_)); }

STDMETHODIMP_(ULONG) OS_DataObject::Release() {
    const LONG count = InterlockedDecrement(&referenceCount_);
    if (count == 0) delete this;
    return ULONG(count);
}

OS_DataObject::Entry* OS_DataObject::Find(const FORMATETC& format) {
    for (Entry& entry : entries_)
        if (entry.format.cfFormat == format.cfFormat && entry.format.dwAspect == format.dwAspect &&
            (entry.format.tymed & format.tymed) != 0)
            return &entry;
    return nullptr;
}

OS_DataObject::Entry& OS_DataObject::AddOrReplace(const FORMATETC& format) {
    Entry* entry = Find(format);
    if (entry) {
        CoTaskMemFree(entry->format.ptd);
        emptyEntryMedium(entry->medium);
    } else {
        if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.capacity() + kEntryGrowth);
        entry = &entries_.emplace_back();
    }
    entry->format = format;
    entry->format.ptd = copyTargetDevice(format.ptd);
    return *entry;
}

void OS_DataObject::AddGlobal(CLIPFORMAT format, HGLOBAL block) {
    const FORMATETC key{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    Entry& entry = AddOrReplace(key);
    entry.medium.tymed = TYMED_HGLOBAL;
    entry.medium.hGlobal = block;
    entry.medium.pUnkForRelease = nullptr;
}

STDMETHODIMP OS_DataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!format || !medium) return E_INVALIDARG;
    const Entry* entry = Find(*format);
    if (!entry || entry->medium.tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
    const DWORD shared = entry->format.tymed & format->tymed;
    if (shared & TYMED_ISTREAM) {
        HGLOBAL copy = CopyGlobalBlock(entry->medium.hGlobal, GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_NODISCARD);
        if (!copy) return DV_E_FORMATETC;
        IStream* stream = nullptr;
        if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
            GlobalFree(copy);
            return DV_E_FORMATETC;
        }
        *medium = STGMEDIUM{};
        medium->tymed = TYMED_ISTREAM;
        medium->pstm = stream;
        return S_OK;
    }
    if (shared & TYMED_HGLOBAL) {
        HGLOBAL copy = CopyGlobalBlock(entry->medium.hGlobal, GMEM_FIXED);
        if (!copy) return DV_E_FORMATETC;
        *medium = STGMEDIUM{};
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        return S_OK;
    }
    return DV_E_FORMATETC;
}

STDMETHODIMP OS_DataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }

STDMETHODIMP OS_DataObject::QueryGetData(FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    return Find(*format) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP OS_DataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) {
    if (canonical) canonical->ptd = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP OS_DataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    if (!release) return E_NOTIMPL;
    if (!format || !medium) return E_INVALIDARG;
    // Only a memory block can be copied as one; a stream or a GDI handle read as a
    // block would be read as memory it is not.
    if (medium->tymed != TYMED_HGLOBAL) return DV_E_TYMED;
    if (!medium->hGlobal) return E_INVALIDARG;
    HGLOBAL copy = CopyGlobalBlock(medium->hGlobal, GMEM_FIXED);
    if (!copy) return E_OUTOFMEMORY;
    FORMATETC stored = *format;
    stored.tymed = TYMED_HGLOBAL | (format->tymed & TYMED_ISTREAM);
    Entry& entry = AddOrReplace(stored);
    entry.medium.tymed = TYMED_HGLOBAL;
    entry.medium.hGlobal = copy;
    entry.medium.pUnkForRelease = nullptr;
    // With release set the medium is ours, and what it held now lives in the copy.
    ReleaseStgMedium(medium);
    return S_OK;
}

STDMETHODIMP OS_DataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (!formats) return E_INVALIDARG;
    *formats = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> offered;
    offered.reserve(entries_.size());
    // The shell's enumerator hands out its records as they are, target device and
    // all, and a caller frees the device it gets; ours must stay ours.
    for (const Entry& entry : entries_) {
        offered.push_back(entry.format);
        offered.back().ptd = nullptr;
    }
    return shellFormatEnumerator(offered, formats);
}

STDMETHODIMP OS_DataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP OS_DataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }

STDMETHODIMP OS_DataObject::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace zelui::datatransfer
