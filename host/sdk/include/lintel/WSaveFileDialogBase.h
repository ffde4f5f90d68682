#pragma once

// The host's save-file dialog, which plug-ins' save dialogs derive from to
// add controls of their own: a Win32 dialog template of the plug-in, made
// a child of the dialog, with hooks for its initialisation, for each refresh
// the dialog makes of it and for its controls' notifications.
#include "lintel/CTSUnknown.h"
#include "lintel/IFileDialogs.h"
#include "lintel/LintelAPI.h"

#include <windows.h>
#include <commdlg.h>

class LINTEL_API WSaveFileDialogBase : public CTSUnknown<ISaveFileDialog> {
public:
    explicit WSaveFileDialogBase(ITSUnknown* boss);
    ~WSaveFileDialogBase() override;
    WSaveFileDialogBase(const WSaveFileDialogBase&) = delete;
    WSaveFileDialogBase& operator=(const WSaveFileDialogBase&) = delete;

    void AddFilter(const TSString& name, std::uint32_t creator, std::uint32_t type,
                   const TSString& extension) override;
    void SetOptions(std::uint32_t flags) override;
    void SetDefaultFile(const TSString& file) override;
    bool16 DoDialog(SysFileList* files, const TSString& title) override;
    std::int32_t GetChosenFilter() const override;

protected:
    // The template added below the dialog's own controls (OFN_ENABLETEMPLATE):
    // the dialog resource of the module; 0 adds none.
    void SetTemplate(HMODULE module, std::uint32_t templateID);
    std::uint32_t GetOptions() const;

    // The template was made; its controls exist.
    virtual void TemplateInitialized(HWND child);
    // The dialog shows the template again (its type or folder changed).
    virtual void TemplateRefreshed(HWND child);
    // A control of the template notified the template (WM_COMMAND).
    virtual void TemplateCommand(HWND child, std::int32_t control, std::int32_t notification);

private:
    static INT_PTR CALLBACK templateProcedure(HWND child, UINT message, WPARAM wParam, LPARAM lParam);

    struct State;
    State* state_;
};
