// The host's file dialogs: no system dialog is shown; each run takes the next
// answer a test queued and is recorded as the user would have seen it. A
// save dialog's added template is real: made from the plug-in's dialog
// resource as a child of a hidden dialog window, its hooks called as the
// system dialog would call them, so what its controls hold reads back.
#include "FileDialogs.h"

#include "Host.h"
#include "HostLog.h"
#include "lintel/WSaveFileDialogBase.h"
#include "lintel/inspect/FileDialogs.h"
#include "lintel/inspect/HostControl.h"

#include <algorithm>
#include <cwchar>
#include <deque>
#include <optional>
#include <string>
#include <vector>

struct SysFileList::Files {
    std::vector<std::wstring> paths;
};

// The list owns files_ from here until the destructor deletes it.
SysFileList::SysFileList() : files_(new Files) {}
SysFileList::~SysFileList() { delete files_; }
void SysFileList::Append(const BVFile& file) {
    const tolvo::qrb::AString text = file.GetPathText();
    files_->paths.emplace_back(text.Data() ? text.Data() : L"", text.UnitLength());
}
std::int32_t SysFileList::Length() const { return static_cast<std::int32_t>(files_->paths.size()); }
// An index below 0 or past the end gives a default BVFile instead of reading outside the list.
BVFile SysFileList::GetNthFile(std::int32_t n) const {
    BVFile file;
    if (n >= 0 && n < Length()) file.SetTString(files_->paths[static_cast<std::size_t>(n)].c_str());
    return file;
}
void SysFileList::Clear() { files_->paths.clear(); }

namespace lintel {
namespace {

// One queued user reaction. No path means Cancel; filter counts from 0; a clickControl of 0 clicks
// nothing in the template.
struct Answer {
    std::optional<std::wstring> path;
    std::int32_t filter = 0;
    std::int32_t clickControl = 0;
};

std::deque<Answer>& answers() {
    static std::deque<Answer> queued;
    return queued;
}
// Shared by open and save dialogs: each run replaces the record of the one before, a cancelled run
// too.
std::optional<LintelFileDialogRecord> lastRun;
// True while dropAnswers is already registered with the running host, so that queueing several
// answers registers it once. dropAnswers sets it back, and the next host gets a registration of
// its own.
bool droppedAtStop = false;

// Answers a run did not take are not carried into the next host.
void dropAnswers() {
    droppedAtStop = false;
    answers().clear();
    lastRun.reset();
}

void violation(const char* what) { hostLog().violation(what); }

// Cuts text that is too long. wcsncpy writes no terminator when the text fills the space, hence
// the last line. The capacity must be at least 1, or capacity - 1 wraps around.
void copyText(wchar_t* to, std::size_t capacity, const std::wstring& text) {
    std::wcsncpy(to, text.c_str(), capacity - 1);
    to[capacity - 1] = 0;
}

// Upper case without padding: 0x54455854 gives "54455854" and 0 gives "0". Eight digits and the
// terminator fit well within 16 units.
std::wstring hex(std::uint32_t value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%X", value);
    return text;
}

// What both kinds of dialog keep until they run.
struct Setup {
    std::wstring filters;
    std::int32_t filterCount = 0;
    std::uint32_t options = 0;
    std::wstring defaultFile;
    // Stays -1 until a run ends with a chosen file and at least one filter was added.
    std::int32_t chosenFilter = -1;

    // Appends one line "name|creator|type|extension", both codes in hex, such as "Sets|0|0|bpc".
    // The order of the calls is the filter index that GetChosenFilter reports.
    void add(const TSString& name, std::uint32_t creator, std::uint32_t type, const TSString& extension) {
        filters += std::wstring(name.GrabTString()) + L"|" + hex(creator) + L"|" + hex(type) + L"|" +
                   extension.GrabTString() + L"\n";
        ++filterCount;
    }
};

// The next answer, or Cancel with a violation when the test queued none.
Answer takeAnswer(bool save) {
    if (answers().empty()) {
        violation(save ? "a save-file dialog ran with no answer queued"
                       : "an open-file dialog ran with no answer queued");
        return {};
    }
    // Moved out before the pop, which destroys the front element.
    Answer answer = std::move(answers().front());
    answers().pop_front();
    return answer;
}

// Takes the setup as it stands when the dialog opens; changes made by a template's hooks
// afterwards do not show in the record.
LintelFileDialogRecord recordOf(bool save, const Setup& setup, const TSString& title) {
    LintelFileDialogRecord record{};
    record.save = save ? 1 : 0;
    record.options = setup.options;
    copyText(record.title, std::size(record.title), title.GrabTString());
    copyText(record.defaultFile, std::size(record.defaultFile), setup.defaultFile);
    copyText(record.filters, std::size(record.filters), setup.filters);
    // -1 says there is no box to read, since 0 would mean an unchecked one.
    record.templateBoxState = -1;
    return record;
}

// The answer's file into the list; whether the user chose one.
bool16 finish(const Answer& answer, Setup& setup, SysFileList* files) {
    // A cancel returns before the choice is touched, so the filter chosen by an earlier run of the
    // same dialog object stays.
    if (!answer.path) return kFalse;
    // Clamped to the filters there are: with two of them, an answer of 5 becomes 1 and -3 becomes
    // 0.
    setup.chosenFilter =
        setup.filterCount > 0 ? std::min(std::max(answer.filter, 0), setup.filterCount - 1) : -1;
    if (files) {
        BVFile file;
        file.SetTString(answer.path->c_str());
        files->Append(file);
    }
    return kTrue;
}

class OpenFileDialog final : public CTSUnknown<IOpenFileDialog> {
public:
    using CTSUnknown::CTSUnknown;

    void AddFilter(const TSString& name, std::uint32_t creator, std::uint32_t type,
                   const TSString& extension) override {
        setup_.add(name, creator, type, extension);
    }
    void SetOptions(std::uint32_t flags) override { setup_.options = flags; }
    bool16 DoDialog(SysFileList* files, const TSString& title) override {
        // Recorded before the answer is taken, so a run that finds the queue empty still leaves
        // its record.
        lastRun = recordOf(false, setup_, title);
        return finish(takeAnswer(false), setup_, files);
    }
    std::int32_t GetChosenFilter() const override { return setup_.chosenFilter; }

private:
    Setup setup_;
};

// Implementation IDs of the stand-in's own.
constexpr ImplementationID kOpenFileDialogImpl{0xFF00A0};
constexpr ImplementationID kSaveFileDialogImpl{0xFF00A1};

}  // namespace

// Both open-file classes are served by the same implementation, so they behave alike.
void registerFileDialogs(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<OpenFileDialog>(kOpenFileDialogImpl));
    implementations.add(hostImplementation<WSaveFileDialogBase>(kSaveFileDialogImpl));
    for (const ClassID open : {ClassID{0xE11}, ClassID{0xE1B}})
        classes.define(open, kInvalidClass, {{IOpenFileDialog::kDefaultIID, kOpenFileDialogImpl}},
                       kHostPlugin);
    classes.define(ClassID{0xE12}, kInvalidClass, {{ISaveFileDialog::kDefaultIID, kSaveFileDialogImpl}},
                   kHostPlugin);
}

}  // namespace lintel

struct WSaveFileDialogBase::State {
    lintel::Setup setup;
    HMODULE templateModule = nullptr;
    std::uint32_t templateID = 0;
};

WSaveFileDialogBase::WSaveFileDialogBase(ITSUnknown* boss) : CTSUnknown(boss), state_(new State) {}
WSaveFileDialogBase::~WSaveFileDialogBase() { delete state_; }

void WSaveFileDialogBase::AddFilter(const TSString& name, std::uint32_t creator, std::uint32_t type,
                                    const TSString& extension) {
    state_->setup.add(name, creator, type, extension);
}
void WSaveFileDialogBase::SetOptions(std::uint32_t flags) { state_->setup.options = flags; }
std::uint32_t WSaveFileDialogBase::GetOptions() const { return state_->setup.options; }
void WSaveFileDialogBase::SetDefaultFile(const TSString& file) {
    state_->setup.defaultFile = file.GrabTString();
}
std::int32_t WSaveFileDialogBase::GetChosenFilter() const { return state_->setup.chosenFilter; }

// Only remembered here. DoDialog uses it when the options also hold OFN_ENABLETEMPLATE, so
// SetTemplate and SetOptions may come in either order.
void WSaveFileDialogBase::SetTemplate(HMODULE module, std::uint32_t templateID) {
    state_->templateModule = module;
    state_->templateID = templateID;
}

// The hooks do nothing by default. TemplateInitialized runs while the child window is being
// created, TemplateRefreshed once after that, and TemplateCommand for a WM_COMMAND the child
// receives.
void WSaveFileDialogBase::TemplateInitialized(HWND) {}
void WSaveFileDialogBase::TemplateRefreshed(HWND) {}
void WSaveFileDialogBase::TemplateCommand(HWND, std::int32_t, std::int32_t) {}

// DoDialog passes the dialog object as the creation parameter; WM_INITDIALOG delivers it in lParam
// and it is kept in DWLP_USER for later messages.
INT_PTR CALLBACK WSaveFileDialogBase::templateProcedure(HWND child, UINT message, WPARAM wParam,
                                                        LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(child, DWLP_USER, lParam);
        reinterpret_cast<WSaveFileDialogBase*>(lParam)->TemplateInitialized(child);
        return TRUE;
    }
    // Still null for messages that arrive before WM_INITDIALOG, such as WM_SETFONT, so it is
    // tested before use.
    auto* dialog = reinterpret_cast<WSaveFileDialogBase*>(GetWindowLongPtrW(child, DWLP_USER));
    if (message == WM_COMMAND && dialog) {
        dialog->TemplateCommand(child, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Takes the answer first, then builds and drives the template if there is one, and only then
// stores the record and applies the answer. The template is driven for a Cancel too, and one that
// cannot be made is a violation but does not change the outcome.
bool16 WSaveFileDialogBase::DoDialog(SysFileList* files, const TSString& title) {
    LintelFileDialogRecord record = lintel::recordOf(true, state_->setup, title);
    const lintel::Answer answer = lintel::takeAnswer(true);
    const bool withTemplate =
        (state_->setup.options & OFN_ENABLETEMPLATE) && state_->templateModule && state_->templateID != 0;
    if (withTemplate) {
        record.templateID = static_cast<std::int32_t>(state_->templateID);
        // A failed step passes null on to the next, so a missing resource ends up as a null child
        // and is reported once, below.
        const HRSRC found =
            FindResourceW(state_->templateModule, MAKEINTRESOURCEW(state_->templateID), MAKEINTRESOURCEW(5));
        const HGLOBAL loaded = found ? LoadResource(state_->templateModule, found) : nullptr;
        const auto* layout = loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
        // The system dialog's own window, never shown.
        const HWND host = CreateWindowExW(0, MAKEINTATOM(0x8002), title.GrabTString(), WS_POPUP, 0, 0, 400,
                                          300, nullptr, nullptr, nullptr, nullptr);
        const HWND child = layout && host
                               ? CreateDialogIndirectParamW(state_->templateModule, layout, host,
                                                            templateProcedure, reinterpret_cast<LPARAM>(this))
                               : nullptr;
        if (!child) {
            lintel::violation("a save-file dialog's template could not be made");
        } else {
            TemplateRefreshed(child);
            if (answer.clickControl != 0) {
                const HWND control = GetDlgItem(child, answer.clickControl);
                if (control) {
                    // As a click does: the box turns, then its parent hears of it.
                    const UINT state = IsDlgButtonChecked(child, answer.clickControl);
                    // Checked turns to unchecked; unchecked and indeterminate both turn to
                    // checked.
                    CheckDlgButton(child, answer.clickControl,
                                   state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
                    // CheckDlgButton sends no WM_COMMAND itself, so without this the
                    // TemplateCommand hook would miss the click. SendMessageW returns after the
                    // hook has run, so the box state read below includes whatever the hook
                    // changed.
                    SendMessageW(child, WM_COMMAND, MAKEWPARAM(answer.clickControl, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(control));
                }
            }
            // Control 1 of the template is the box that is recorded. It must be read before the
            // child window is destroyed.
            record.templateBoxState =
                GetDlgItem(child, 1) ? static_cast<std::int32_t>(IsDlgButtonChecked(child, 1)) : -1;
            DestroyWindow(child);
        }
        if (host) DestroyWindow(host);
    }
    lintel::lastRun = record;
    return lintel::finish(answer, state_->setup, files);
}

// A null path queues a Cancel; an empty string still counts as a chosen file.
void LintelQueueFileDialogAnswer(const wchar_t* path, std::int32_t filter, std::int32_t clickControl) {
    lintel::Answer answer;
    if (path) answer.path = path;
    answer.filter = filter;
    answer.clickControl = clickControl;
    lintel::answers().push_back(std::move(answer));
    // With no host running there is nothing to register with; the answer waits in the queue, and
    // the first one queued under a host registers the clean-up for all.
    if (!lintel::droppedAtStop && LintelHostRunning()) {
        LintelCallBeforeStop(lintel::dropAnswers);
        lintel::droppedAtStop = true;
    }
}

std::int32_t LintelPendingFileDialogAnswers() { return static_cast<std::int32_t>(lintel::answers().size()); }

// Empties the queue only; the record of the last run stays.
void LintelClearFileDialogAnswers() { lintel::answers().clear(); }

// Returns 0 and leaves the record untouched when no run is on record. A null record just asks
// whether there was one.
std::int16_t LintelLastFileDialog(LintelFileDialogRecord* record) {
    if (!lintel::lastRun) return 0;
    if (record) *record = *lintel::lastRun;
    return 1;
}
