/*
 * Answers a symbol's blend mode and alpha, and turns blend codes into words through one table that
 * the lookup functions share.
 */
#include "vividoc_yrfwriter/SymbolContext.h"

namespace vividoc {
namespace {

struct BlendMode {
    std::int32_t code;
    const wchar_t* word;
    const wchar_t* value;
};

constexpr BlendMode kBlendModes[] = {
    {0, L"Normal", nullptr},        {1, L"Multiply", L"multiply"}, {2, L"Screen", L"screen"},
    {3, L"Difference", L"difference"}, {4, L"Darken", L"darken"},   {5, L"Lighten", L"lighten"},
    {9, L"Hardlight", L"hardlight"},  {10, L"Overlay", L"overlay"},
};

const BlendMode* Find(std::int32_t code) {
    for (const BlendMode& mode : kBlendModes)
        if (mode.code == code) return &mode;
    return nullptr;
}

}  // namespace

bool IsSupportedBlendMode(std::int32_t code) { return Find(code) != nullptr; }

const wchar_t* BlendModeWord(std::int32_t code) {
    const BlendMode* mode = Find(code);
    return mode ? mode->word : L"Unsupported";
}

// Null both for Normal (code 0) and for a code outside the table, such as 6; IsSupportedBlendMode
// tells the two apart.
const wchar_t* BlendModeValue(std::int32_t code) {
    const BlendMode* mode = Find(code);
    return mode ? mode->value : nullptr;
}

// An explicit blend wins over the state's; with neither, the answer is 0, Normal.
std::int32_t SymbolContext::GetBlendMode() const {
    if (hasExplicitBlend_) return explicitBlend_;
    return state_ ? state_->GetBlendingMode() : 0;
}

float SymbolContext::GetAlpha() const { return state_ ? state_->GetAlpha(nullptr) : 1.0f; }

}  // namespace vividoc
