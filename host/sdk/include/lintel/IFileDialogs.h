#pragma once

// The host's file dialogs: the open-file dialog (interface 0xE13, classes
// 0xE11 and 0xE1B) and the save-file dialog (interface 0xE0E, class 0xE12).
// The stand-in shows no system dialog: the answer a test queued
// (lintel/inspect/FileDialogs.h) chooses the file and its filter, or cancels.
#include "lintel/BVFile.h"
#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"

#include <cstdint>

// The files a file dialog chose.
class LINTEL_API SysFileList {
public:
    SysFileList();
    ~SysFileList();
    SysFileList(const SysFileList&) = delete;
    SysFileList& operator=(const SysFileList&) = delete;

    void Append(const BVFile& file);
    std::int32_t Length() const;
    // An empty file past the end.
    BVFile GetNthFile(std::int32_t n) const;
    void Clear();

private:
    struct Files;
    Files* files_;
};

class IFileDialog : public ITSUnknown {
public:
    // A file type the dialog offers: its name, the creator and type codes the
    // chosen file gets, and the extension (without the dot).
    virtual void AddFilter(const TSString& name, std::uint32_t creator, std::uint32_t type,
                           const TSString& extension) = 0;
    // Win32 OPENFILENAME flags (OFN_...).
    virtual void SetOptions(std::uint32_t flags) = 0;
    // kTrue when the user chose; the chosen files are appended to `files`.
    virtual bool16 DoDialog(SysFileList* files, const TSString& title) = 0;
    // The filter of the last choice, from 0; -1 when there was none.
    virtual std::int32_t GetChosenFilter() const = 0;

protected:
    ~IFileDialog() = default;
};

class IOpenFileDialog : public IFileDialog {
public:
    static constexpr TSIID kDefaultIID{0xE13};

protected:
    ~IOpenFileDialog() = default;
};

class ISaveFileDialog : public IFileDialog {
public:
    static constexpr TSIID kDefaultIID{0xE0E};
    // The file the dialog offers: a full path, or a name alone.
    virtual void SetDefaultFile(const TSString& file) = 0;

protected:
    ~ISaveFileDialog() = default;
};
