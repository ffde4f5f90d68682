#pragma once

#include <windows.h>
#include <objidl.h>

#include <vector>

namespace zelui::datatransfer {

// The data the toolkit offers to a drop target or the clipboard: formats with a
// global memory block each. The object lives by COM's count: it deletes itself
// when the last reference goes, so nothing is freed while OLE or another process
// still holds one. Final, as Release deletes through this class: a subclass's
// own destructor would never run.
class OS_DataObject final : public IDataObject {
public:
    // The count starts at 1, the creator's reference.
    OS_DataObject();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDataObject
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** advises) override;

    // Stores the block under `format` for the content aspect as TYMED_HGLOBAL,
    // replacing what the format held; the object owns the block from now on.
    void AddGlobal(CLIPFORMAT format, HGLOBAL block);

    int EntryCount() const { return int(entries_.size()); }

private:
    struct Entry {
        FORMATETC format;
        STGMEDIUM medium;
    };

    ~OS_DataObject();
    // The first entry of the same format and aspect that shares a medium type.
    Entry* Find(const FORMATETC& format);
    // The entry to store `format` in, emptied; its target device is our own copy.
    Entry& AddOrReplace(const FORMATETC& format);

    volatile LONG referenceCount_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace zelui::datatransfer
