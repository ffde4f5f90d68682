/*
 * Draws a checkbox whose box is a picture supplied by a callback, and decides where it can be hit.
 * Draw asks the supply handler for a picture that suits the current draw state, lays the check
 * image over its centre and puts the label to its right. The check image is a named PNG resource
 * looked up through FindModuleImage, and with no picture or no such resource that part is left
 * out.
 */
#include "canvas_controls/UI_ImageCheckbox.h"

#include "canvas_controls/CheckboxLayout.h"
#include "canvas_controls/TextLayout.h"
#include "canvas_drawbot/ResourceManager.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"

#include <algorithm>

namespace zelui::ui {

zelui::drawbot::ImageInterface* FindModuleImage(zelui::drawbot::SupplierInterface& supplier,
                                                const std::string& name) {
    // Each missing link, be it manager, resource manager or resource, gives nullptr, so callers
    // must test the result before drawing.
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager || !manager->HasResourceManager()) return nullptr;
    // Widens the name char by char, which suits plain ASCII resource names only.
    const std::wstring wide(name.begin(), name.end());
    if (!manager->GetResourceManager()->HasResource(wide.c_str(), L"png")) return nullptr;
    return manager->GetImage(supplier, name.c_str(), zelui::drawbot::ImageFileFormat::PNG);
}

bool UI_ImageCheckbox::HitTest(const PointT<float>& local) {
    return HitsBoxOrLabel(local) || GetBounds(false).Contains(local);
}

void UI_ImageCheckbox::Draw(Drawbot& drawbot) {
    const int state = GetDrawState();
    zelui::drawbot::ImageInterface* picture = nullptr;
    if (pictureSupplyHandler_ && *pictureSupplyHandler_) {
        UI_PictureSupplyMessage request(this, state);
        (*pictureSupplyHandler_)(request);
        picture = request.picture;
    }
    // The light theme uses its own variant of the check image, told apart by the "_D" suffix.
    const std::string wellName = std::string(kWellImage) + (ThemeIsLight() ? "_D" : "");
    zelui::drawbot::ImageInterface* well = FindModuleImage(*drawbot.GetSupplier(), wellName);
    const RectF bounds = GetBounds(false);
    {
        SurfaceStateScope scope(drawbot);
        ClipToRect(drawbot, bounds);
        RectF labelRect = bounds;
        if (picture) {
            drawbot.GetSurface()->DrawImageAt(*picture, {0, 0}, 1.0f);
            const float width = float(picture->GetWidth()),
                        height = std::min(bounds.height, float(picture->GetHeight()));
            // The label starts after the picture and its gap and is centred on the picture's
            // height, not on the whole control's; without a picture it keeps the full bounds.
            labelRect.x = width + kCheckboxLabelGap;
            labelRect.width -= width + kCheckboxLabelGap;
            labelRect.height = height;
            if (well && (GetChecked() != 0 || IsUndetermined())) {
                // Centres the check image on the picture: a 16 wide image on a 40 wide picture
                // starts at x 12. One larger than the picture starts at 0 instead of going
                // negative.
                const float dx = std::max(0.0f, (width - float(well->GetWidth())) / 2);
                const float dy = std::max(0.0f, (height - float(well->GetHeight())) / 2);
                drawbot.GetSurface()->DrawImageAt(*well, {dx, dy}, 1.0f);
            }
        }
        const std::u16string label = GetText();
        if (!label.empty() && GetFontSize() != 0) {
            // Disabled is tested first, so a disabled checkbox under the pointer keeps its
            // disabled colour.
            const ColorID colorId = (state & kDrawDisabled) ? 53 : (state & kDrawHovered) ? 51 : 49;
            zelui::drawbot::FontP font(*drawbot.GetSupplier(), ThemeGetString(0).c_str(), nullptr,
                                       GetFontSize());
            zelui::drawbot::BrushP brush(*drawbot.GetSupplier(), ThemeGetColor(colorId));
            drawbot.GetSurface()->DrawTruncatedText(
                *brush, *font, reinterpret_cast<const wchar_t*>(label.c_str()),
                {labelRect.x, CenteredTextBaseline(*font, labelRect)}, zelui::drawbot::TextAlignment::Left,
                zelui::drawbot::TextTruncation::None, 0);
        }
    }
    // Runs after the scope has ended, so the clip to the bounds set above does not apply to the
    // children.
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
