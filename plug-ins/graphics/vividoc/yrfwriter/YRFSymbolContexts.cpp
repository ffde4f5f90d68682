/*
 * Keeps the stack of open symbols that drawing goes into and places finished ones as instances in
 * the symbol below. current_ follows the top of the stack, so PushSymbolContext and
 * PopSymbolContext change both together. EnsureBlendContext runs ahead of fills, strokes and shown
 * text: it closes blend symbols whose mode or alpha no longer fits the state and opens a new one
 * where the state calls for it.
 */
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_yrfwriter/YRFAttributes.h"
#include "vividoc_yrfwriter/YRFPort.h"

#include <cmath>
#include <new>

namespace vividoc {
namespace {

constexpr double kAlphaTolerance = 1e-8;

const wchar_t* BaseNameWord(SymbolKind kind) {
    switch (kind) {
    case kNonIsolatedGroupSymbol: return L"NonIsolatedXPGroup";
    case kIsolatedGroupSymbol: return L"IsolatedXPGroup";
    case kAlphaLayerSymbol: return L"AlphaLayer";
    case kAlphaLayerContentsSymbol: return L"AlphaLayerContents";
    default: return L"Symbol";
    }
}

// Groups and mask pieces fix their instance's mode; blend symbols keep the state's.
bool HasExplicitBlend(SymbolKind kind) {
    return kind == kNonIsolatedGroupSymbol || kind == kIsolatedGroupSymbol || kind == kAlphaLayerSymbol ||
           kind == kAlphaLayerContentsSymbol;
}

}  // namespace

KIVErr YRFPort::PushSymbolContext(GraphicsSmartPtr<SymbolContext> context) {
    if (!context) return ReportHostError(kVividoc_ExportFailureError);
    // Read from context before the move on the next line, which leaves it empty.
    current_ = GraphicsSmartPtr<XMLContext>::shared(context->GetSymbol());
    stack_.push_back(std::move(context));
    return nullptr;
}

KIVErr YRFPort::PopSymbolContext(bool writeInstanceFlag) {
    if (stack_.empty()) return ReportHostError(kVividoc_ExportFailureError);
    const GraphicsSmartPtr<SymbolContext> top = std::move(stack_.back());
    stack_.pop_back();
    // The symbol below becomes current before the instance is written, since writeInstance puts
    // the instance into current_.
    current_ = stack_.empty() ? GraphicsSmartPtr<XMLContext>()
                              : GraphicsSmartPtr<XMLContext>::shared(stack_.back()->GetSymbol());
    if (Symbol* symbol = top->GetSymbol()) CloseAllElements(*symbol);
    if (writeInstanceFlag && top->GetKind() != kPageSymbol) writeInstance(*top);
    return GetError();
}

void YRFPort::writeInstance(const SymbolContext& context) {
    // The last symbol taken off the stack has no parent to hold an instance.
    if (!current_ || !context.GetSymbol()) return;
    const std::int32_t blend = context.GetBlendMode();
    float alpha = context.GetAlpha();
    XMLAttributeList attributes;
    AddStringAttribute(attributes, L"libraryItemName", context.GetSymbol()->GetLibraryName());
    switch (context.GetKind()) {
    case kIsolatedGroupSymbol:
    case kAlphaLayerSymbol: AddTextAttribute(attributes, L"blendMode", L"layer"); break;
    case kAlphaLayerContentsSymbol:
        AddTextAttribute(attributes, L"blendMode", L"layer");
        // The contents of an alpha layer are always placed with a multiplier of 0, whatever alpha
        // the state had.
        alpha = 0;
        break;
    case kBlendModeSymbol:
        if (const wchar_t* value = BlendModeValue(blend)) AddTextAttribute(attributes, L"blendMode", value);
        // A mode the format cannot carry is lost: the export says so, the instance stays.
        if (!IsSupportedBlendMode(blend)) drop(ReportHostError(kVividoc_ExportFailureError));
        break;
    default: break;
    }
    const ScopedElement instance(*current_, L"DOMSymbolInstance", attributes);
    // An alpha within 1e-8 of 1 writes no colour; 0.5 gives an alphaMultiplier of 0.5.
    if (!(std::fabs(alpha - 1.0) < kAlphaTolerance)) {
        XMLAttributeList color;
        AddFloatAttribute(color, L"alphaMultiplier", alpha);
        const ScopedElement outer(*current_, L"color");
        WriteEmptyElement(*current_, L"Color", color);
    }
}

// Closes everything above context and then context itself. One that is not on the stack would
// empty it, page included, so it must come from a fresh search, as in EnsureBlendContext.
KIVErr YRFPort::PopSymbolContextsTo(SymbolContext* context, bool writeInstanceFlag) {
    while (!stack_.empty() && stack_.back().get() != context) {
        drop(PopSymbolContext(writeInstanceFlag));
        if (errorPending()) return GetError();
    }
    if (!stack_.empty()) drop(PopSymbolContext(writeInstanceFlag));
    return GetError();
}

// Looks outward through alpha layers but stops at a page or group symbol: page, blend, alpha layer
// finds the blend symbol, while page, blend, isolated group finds none. This keeps
// EnsureBlendContext from closing a group that is still being drawn into.
SymbolContext* YRFPort::FindBlendContext() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        const SymbolKind kind = (*it)->GetKind();
        if (kind == kBlendModeSymbol) return it->get();
        if (kind == kAlphaLayerSymbol || kind == kAlphaLayerContentsSymbol) continue;
        return nullptr;
    }
    return nullptr;
}

GraphicsSmartPtr<SymbolContext> YRFPort::NewGroupSymbolContext(SymbolKind kind, GState* gs, const CROVPath& bounds) {
    const std::int32_t blend = gs ? gs->GetBlendingMode() : 0;
    TSString baseName;
    bool explicitBlend = HasExplicitBlend(kind);
    if (kind == kBlendModeSymbol) {
        baseName.Append(BlendModeWord(blend));
        baseName.Append(L"BlendMode");
        explicitBlend = !IsSupportedBlendMode(blend);
    } else {
        baseName.Append(BaseNameWord(kind));
    }
    GraphicsSmartPtr<Symbol> symbol = NewSymbol(GetDocumentModel(), baseName);
    if (!symbol) return {};
    // The context owns a copy, so it does not depend on the caller's state living on.
    std::unique_ptr<GState> state(gs ? gs->Clone() : nullptr);
    return GraphicsSmartPtr<SymbolContext>(
        new (std::nothrow) SymbolContext(std::move(symbol), kind, std::move(state), bounds, 0, explicitBlend));
}

KIVErr YRFPort::PushGroupSymbol(SymbolKind kind, GState* gs, const CROVPath& bounds) {
    return PushSymbolContext(NewGroupSymbolContext(kind, gs, bounds));
}

KIVErr YRFPort::EnsureBlendContext(GState* gs, const CROVPath& path, bool* opened) {
    std::int32_t blend = gs ? gs->GetBlendingMode() : 0;
    // For the comparison an unsupported mode counts as 0, the value also used without a state.
    if (!IsSupportedBlendMode(blend)) blend = 0;
    const float alpha = gs ? gs->GetAlpha(nullptr) : 1.0f;
    // Every blend symbol that no longer fits closes, not only the innermost:
    // drawing left inside an outer one of another mode would take its mode.
    SymbolContext* context = FindBlendContext();
    while (context && !errorPending() && (blend != context->GetBlendMode() || alpha != context->GetAlpha())) {
        drop(PopSymbolContextsTo(context, true));
        context = FindBlendContext();
    }
    // With mode 0 and a state alpha of 0.5, a matching open symbol makes the reference 0.5 and
    // nothing opens; without one the reference is 1 and a symbol opens.
    const float reference = context ? context->GetAlpha() : 1.0f;
    const bool open = blend != 0 || alpha != reference;
    if (!errorPending() && open) drop(PushGroupSymbol(kBlendModeSymbol, gs, path));
    if (opened) *opened = open;
    return GetError();
}

}  // namespace vividoc
