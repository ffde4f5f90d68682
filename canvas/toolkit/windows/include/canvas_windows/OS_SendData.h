#pragma once

#include "canvas_drawbot/Handles.h"
#include "canvas_nodes/PointT.h"

#include <windows.h>
#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

namespace zelui::datatransfer {

class OS_DataObject;

// The toolkit's drag effects, as bits.
enum DragEffect : int {
    kDragEffectNone = 0,
    kDragEffectCopy = 1,
    kDragEffectMove = 4,
    kDragEffectLink = 8,
};

// The system's DROPEFFECT bits of the toolkit's effect bits.
DWORD DropEffectsOf(int dragEffects);
// One toolkit effect for what a drop did: copy before link before move; none for none.
int DragEffectOf(DWORD dropEffect);

// Data in one or more clipboard formats, sent by a drag or put on the clipboard.
class OS_SendDataBase {
public:
    virtual ~OS_SendDataBase() = default;

    // Under a name registered with `RegisterNamedFormat`; an unknown name stores
    // nothing and answers false, as does a block the system cannot give.
    virtual bool AddData(const std::u16string& formatName, const void* bytes, std::size_t length) = 0;
    // The text with its terminating zero, under a registered name.
    virtual bool AddString(const std::u16string& formatName, const std::u16string& text) = 0;
    // Both lists, one after the other, as one file list (CF_HDROP).
    virtual bool AddFileList(const std::vector<std::u16string>& paths,
                             const std::vector<std::u16string>& morePaths) = 0;
    virtual bool AddUnicodeText(const std::u16string& text) = 0;
    virtual void SetDragImage(zelui::drawbot::ImageP image, const zelcore::geom::PointT<float>& offset) = 0;
    // Runs the drag with the allowed toolkit effects. Answers true when a target
    // took the drop, and then gives its effect; a cancelled drag, or one dropped
    // where nothing took it, answers false and leaves `effect` alone.
    virtual bool DoDragDrop(int allowedEffects, int* effect) = 0;
    // Puts every format on the clipboard at once.
    virtual bool SetClipboard() = 0;
};

class OS_SendData : public OS_SendDataBase {
public:
    OS_SendData();
    ~OS_SendData() override;
    OS_SendData(const OS_SendData&) = delete;
    OS_SendData& operator=(const OS_SendData&) = delete;

    bool AddData(const std::u16string& formatName, const void* bytes, std::size_t length) override;
    bool AddString(const std::u16string& formatName, const std::u16string& text) override;
    bool AddFileList(const std::vector<std::u16string>& paths,
                     const std::vector<std::u16string>& morePaths) override;
    bool AddUnicodeText(const std::u16string& text) override;
    void SetDragImage(zelui::drawbot::ImageP image, const zelcore::geom::PointT<float>& offset) override;
    bool DoDragDrop(int allowedEffects, int* effect) override;
    bool SetClipboard() override;

    // The data object; the send data keeps one reference to it throughout.
    OS_DataObject* GetDataObject() const { return dataObject_; }

private:
    bool AddBlock(UINT format, UINT flags, const void* bytes, std::size_t length);

    OS_DataObject* dataObject_;
    // A shell drag-image helper; the toolkit attaches none, so the image is only kept.
    IUnknown* dragImageInterface_ = nullptr;
    zelui::drawbot::ImageP dragImage_;
    zelcore::geom::PointT<float> dragImageOffset_{0, 0};
};

std::unique_ptr<OS_SendData> CreateSendData();

}  // namespace zelui::datatransfer
