// An open symbol of a YRF page: the page itself, a transparency group, a run
// of drawing under one blend mode or alpha, or a piece of a soft mask. The
// document has blend modes, group alpha and masks only on symbol instances,
// so each of these is drawn into a symbol file of its own.
#pragma once

#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/HostHandles.h"
#include "vividoc_capture/VividocPort.h"
#include "vividoc_yrfwriter/YRFDocumentModel.h"

#include <cstdint>
#include <memory>

namespace vividoc {

enum SymbolKind : std::int32_t {
    kPageSymbol = 0,
    kNonIsolatedGroupSymbol = 1,
    kIsolatedGroupSymbol = 2,
    kBlendModeSymbol = 3,
    kAlphaLayerSymbol = 4,
    kAlphaLayerContentsSymbol = 5,
};

// Blend codes the document has an instance blend mode for: 0 to 5, 9 and 10.
bool IsSupportedBlendMode(std::int32_t code);
// "Normal", "Multiply"...; "Unsupported" for any other code.
const wchar_t* BlendModeWord(std::int32_t code);
// The instance's blendMode value; null for normal and for unsupported codes.
const wchar_t* BlendModeValue(std::int32_t code);

class SymbolContext : public GraphicsRefCountedObject {
public:
    SymbolContext(GraphicsSmartPtr<Symbol> symbol, SymbolKind kind, std::unique_ptr<VividocPort::GState> state,
                  CROVPath bounds, std::int32_t explicitBlend, bool hasExplicitBlend)
        : symbol_(std::move(symbol)),
          kind_(kind),
          state_(std::move(state)),
          bounds_(std::move(bounds)),
          explicitBlend_(explicitBlend),
          hasExplicitBlend_(hasExplicitBlend) {}

    Symbol* GetSymbol() const { return symbol_.get(); }
    SymbolKind GetKind() const { return kind_; }
    VividocPort::GState* GetState() const { return state_.get(); }
    const CROVPath& GetBounds() const { return bounds_; }
    // The explicit mode where the kind fixes one, else the state's (0 without a state).
    std::int32_t GetBlendMode() const;
    // The state's alpha, 1 without a state.
    float GetAlpha() const;

private:
    GraphicsSmartPtr<Symbol> symbol_;
    SymbolKind kind_;
    std::unique_ptr<VividocPort::GState> state_;
    CROVPath bounds_;
    std::int32_t explicitBlend_;
    bool hasExplicitBlend_;
};

}  // namespace vividoc
