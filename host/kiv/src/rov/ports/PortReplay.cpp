/*
 * Makes kept drawing calls again on a target container, finding each row's procedure there by its
 * two names and caching it. The header's call() asks procedureOf() for the procedure and skips the
 * call if there is none or an error is held. After a row that answers an error, answered() fetches
 * the target's own error into held_, which stops the replay until takeError() hands it over.
 */
#include "PortReplay.h"

#include "core/Atoms.h"
#include "core/Errors.h"
#include "core/MethodResolution.h"

#include <algorithm>
#include <iterator>

namespace kivhost {
namespace {

using List = ROVPortList;

// The drawing and state rows; not the questions, the settings nothing here
// keeps, nor the dictionary's entries.
constexpr List::Slot kKeptRows[] = {
    List::PortOptions,
    List::SetColorConvertOptions,
    List::SetRenderIntent,
    List::SetOverPrintMode,
    List::NewPath,
    List::MoveTo,
    List::LineTo,
    List::CurveTo,
    List::ClosePath,
    List::Rect,
    List::Clip,
    List::EOClip,
    List::ClipPath,
    List::SetAlpha,
    List::SetAlphaServer,
    List::RemoveAlphaServer,
    List::SetOverPrint,
    List::SetBlendingMode,
    List::GSave,
    List::GRestore,
    List::Translate,
    List::Scale,
    List::Concat,
    List::SetLineWidth,
    List::SetLineDash,
    List::SetLineCap,
    List::SetLineJoin,
    List::SetMiterLimit,
    List::SetStrokeAdjust,
    List::SetColorServer,
    List::Fill,
    List::EOFill,
    List::FillPath,
    List::Stroke,
    List::StrokePath,
    List::Image,
    List::ShadingFill,
    List::Show,
    List::ShowNoList,
    List::TextClip,
    List::TextClipNoList,
    List::BeginGroup,
    List::EndGroup,
};

// The target's procedure of a row, by the list's names.
void* methodOf(KIVContainer target, List::Slot slot) {
    const kiv::ProcNames& row = List::kRows[slot];
    void* found = nullptr;
    if (KIVErr error = getMethod(&found, target, internAtom(row.shortName), internAtom(row.fullName), 0)) {
        errorRelease(error);
        return nullptr;
    }
    return found;
}

}  // namespace

// A row absent from kKeptRows is passed over without an error, both in Row::call and in
// procedureOf(), so a new drawing row has to be listed there.
bool keepsRow(List::Slot slot) {
    return std::find(std::begin(kKeptRows), std::end(kKeptRows), slot) != std::end(kKeptRows);
}

PortReplay::~PortReplay() { errorRelease(held_); }

KIVErr PortReplay::takeError() {
    KIVErr taken = held_;
    held_ = nullptr;
    return taken;
}

// A null result is cached too, so a row the target lacks is looked up once and then skipped.
void* PortReplay::procedureOf(List::Slot slot) {
    const auto found = procedures_.find(slot);
    if (found != procedures_.end()) return found->second;
    void* procedure = keepsRow(slot) ? methodOf(target_, slot) : nullptr;
    return procedures_.emplace(slot, procedure).first->second;
}

// The target keeps what its row answered; the answer's own reference goes.
void PortReplay::answered(KIVErr error) {
    errorRelease(error);
    if (!getError_) getError_ = methodOf(target_, List::GetKIVError);
    using GetError = kiv::ProcAt<List, List::GetKIVError>;
    // call() gets here with held_ null, so this assignment drops no error.
    if (getError_) held_ = reinterpret_cast<GetError>(getError_)(target_);
}

KeptCall keptLineDash(float phase, KIVInt32 count, const float* lengths) {
    // Null lengths or a count of zero or less give an empty copy: null with a count of 3 replays
    // as count 0 and null.
    std::vector<float> copied(lengths, lengths + (lengths && count > 0 ? count : 0));
    return [phase, copied = std::move(copied)](PortReplay& replay) {
        replay.call<List::SetLineDash>(phase, KIVInt32(copied.size()),
                                       copied.empty() ? nullptr : copied.data());
    };
}

}  // namespace kivhost
