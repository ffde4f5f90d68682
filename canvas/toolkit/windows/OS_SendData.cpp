#include "canvas_windows/OS_SendData.h"

#include "GlobalBlocks.h"
#include "canvas_windows/NamedClipboardFormats.h"
#include "canvas_windows/OS_DataObject.h"
#include "canvas_windows/OS_DropSource.h"

#include <shlobj.h>

#include <cstring>

namespace zelui::datatransfer {

namespace {

std::size_t bytesOfText(const std::u16string& text) { return (text.size() + 1) * sizeof(char16_t); }

}  // namespace

DWORD DropEffectsOf(int dragEffects) {
    DWORD effects = DROPEFFECT_NONE;
    if (dragEffects & kDragEffectCopy) effects |= DROPEFFECT_COPY;
    if (dragEffects & kDragEffectLink) effects |= DROPEFFECT_LINK;
    if (dragEffects & kDragEffectMove) effects |= DROPEFFECT_MOVE;
    return effects;
}

int DragEffectOf(DWORD dropEffect) {
    if (dropEffect & DROPEFFECT_COPY) return kDragEffectCopy;
    if (dropEffect & DROPEFFECT_LINK) return kDragEffectLink;
    if (dropEffect & DROPEFFECT_MOVE) return kDragEffectMove;
    return kDragEffectNone;
}

std::unique_ptr<OS_SendData> CreateSendData() { return std::make_unique<OS_SendData>(); }

OS_SendData::OS_SendData() : dataObject_(new OS_DataObject) {}

OS_SendData::~OS_SendData() {
    // OLE or the clipboard may still hold the object; the last holder deletes it.
    dataObject_->Release();
    if (dragImageInterface_) dragImageInterface_->Release();
}

bool OS_SendData::AddBlock(UINT format, UINT flags, const void* bytes, std::size_t length) {
    if (format == 0 || format > 0xFFFF || (!bytes && length != 0)) return false;
    HGLOBAL block = GlobalBlockOf(flags, bytes, length);
    if (!block) return false;
    dataObject_->AddGlobal(CLIPFORMAT(format), block);
    return true;
}

bool OS_SendData::AddData(const std::u16string& formatName, const void* bytes, std::size_t length) {
    return AddBlock(FindNamedFormat(formatName), GMEM_FIXED, bytes, length);
}

bool OS_SendData::AddString(const std::u16string& formatName, const std::u16string& text) {
    return AddBlock(FindNamedFormat(formatName), GMEM_FIXED, text.c_str(), bytesOfText(text));
}

bool OS_SendData::AddUnicodeText(const std::u16string& text) {
    return AddBlock(CF_UNICODETEXT, GMEM_FIXED, text.c_str(), bytesOfText(text));
}

bool OS_SendData::AddFileList(const std::vector<std::u16string>& paths,
                              const std::vector<std::u16string>& morePaths) {
    std::vector<char> block(sizeof(DROPFILES));
    auto* header = reinterpret_cast<DROPFILES*>(block.data());
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    for (const auto* list : {&paths, &morePaths})
        for (const std::u16string& path : *list) {
            const auto* bytes = reinterpret_cast<const char*>(path.c_str());
            block.insert(block.end(), bytes, bytes + bytesOfText(path));
        }
    // The list ends with an empty name. Without any path a reader skips that one as
    // the first name and looks for the end past it, so it gets a second zero.
    const bool empty = block.size() == sizeof(DROPFILES);
    block.resize(block.size() + (empty ? 2 : 1) * sizeof(char16_t), 0);
    return AddBlock(CF_HDROP, GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, block.data(), block.size());
}

void OS_SendData::SetDragImage(zelui::drawbot::ImageP image, const zelcore::geom::PointT<float>& offset) {
    dragImage_ = std::move(image);
    dragImageOffset_ = offset;
}

bool OS_SendData::DoDragDrop(int allowedEffects, int* effect) {
    OS_DropSource source;
    DWORD dropped = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(dataObject_, &source, DropEffectsOf(allowedEffects), &dropped);
    // Dropped where no target took it, the drag sent nothing.
    if (result != DRAGDROP_S_DROP || DragEffectOf(dropped) == kDragEffectNone) return false;
    if (effect) *effect = DragEffectOf(dropped);
    return true;
}

bool OS_SendData::SetClipboard() {
    if (FAILED(OleSetClipboard(dataObject_))) return false;
    // Rendering every format now lets the clipboard outlive this process; a
    // clipboard that could not take them does not hold the data.
    return SUCCEEDED(OleFlushClipboard());
}

}  // namespace zelui::datatransfer
