/*
 * Turns a style number into a pair of flags, reads a font's metrics table and decides whether one
 * component glyph counts as scaled. The bytes from ReadComponentMetricsTable feed
 * IsScaledComponentGlyph, where an empty table gives false.
 */
#include "vividoc_textruns/ComponentFonts.h"

#include "kiv/kiv_fz.h"
#include "vividoc/HostHandles.h"

#include <cmath>

namespace vividoc {
namespace {

using Rows = kivclient::FZFontDictRows;
constexpr double kEpsilon = 1e-8;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

bool IdentityInScale(const TSMatrix& m) {
    // Compares row lengths, so a pure rotation such as (0, 1, -1, 0) still counts as unscaled.
    return std::fabs(std::hypot(m.a, m.b) - 1) < kEpsilon && std::fabs(std::hypot(m.c, m.d) - 1) < kEpsilon;
}

}  // namespace

RunFontStyle RunFontStyleOf(std::int32_t style) {
    switch (style) {
    case 1:
        return {false, true};
    case 2:
        return {true, false};
    case 3:
        return {true, true};
    default:
        return {};
    }
}

std::vector<std::uint8_t> ReadComponentMetricsTable(KIVContainer font) {
    const TableHandle<Rows> dictionary(font);
    if (dictionary.empty()) return {};
    const auto read = dictionary.proc<Rows::GetATCRLBL>();
    KIVUInt32 size = 0;
    // The call without a buffer only obtains the size; the second one fills the table.
    Check(read(font, nullptr, &size));
    std::vector<std::uint8_t> table(size);
    if (size == 0) return table;
    Check(read(font, table.data(), &size));
    table.resize(std::min<std::size_t>(size, table.size()));
    return table;
}

bool IsScaledComponentGlyph(const TSMatrix& componentMatrix, const std::vector<std::uint8_t>& metricsTable,
                            std::int32_t componentIndex) {
    if (IdentityInScale(componentMatrix) || componentIndex < 0) return false;
    if (metricsTable.size() < 4 || metricsTable[0] != 0 || metricsTable[1] != 1 || metricsTable[2] != 0 ||
        metricsTable[3] != 1)
        return false;
    // Component 2 reads byte 8 * 2 + 11 = 27, so the table needs at least 28 bytes.
    const std::size_t at = 8 * std::size_t(componentIndex) + 11;
    return at < metricsTable.size() && metricsTable[at] != 0;
}

}  // namespace vividoc
