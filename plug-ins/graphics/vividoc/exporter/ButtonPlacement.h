// Buttons put on a page by the generator: any built button shown in the
// page's frame at the page's next depth, and the buttons a hyperlink gets.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "vividoc_exporter/ButtonGeneratorData.h"
#include "vividoc_exporter/ButtonStateCapture.h"

#include <cstdint>

namespace vividoc {

// The highlights a hyperlink's button may ask the interactivity manager for.
inline constexpr std::uint32_t kNoHighlight = 0;
inline constexpr std::uint32_t kInvertHighlight = 1;
inline constexpr std::uint32_t kInsetHighlight = 2;
// The hyperlink's own highlight that draws a down state with its border inverted.
inline constexpr std::int32_t kOutlineHighlight = 3;

// Takes the page port's next depth, so what the page draws later lands above
// the button. An empty button stores the export error on the page port.
void PlaceButton(ButtonGenerator& generator, const VantryButtonRef& button, const TSMatrix& placement,
                 const KIV_NT_NMT::KIVStringAtom& name, std::uint32_t highlight);

// An invisible button the size of the hyperlink's rectangle (grown by its
// border), with the hyperlink's border drawn; a state that cannot be drawn
// stores the export error on the page port.
MadeButton MakeHyperlinkButton(ButtonGenerator& generator, const HyperlinkInfo& info);

// One state of a hyperlink's button; false when no clip or port could be made.
bool DrawHyperlinkState(ButtonGenerator& generator, const HyperlinkInfo& info, const VantryButtonRef& button,
                        bool down);

}  // namespace vividoc
