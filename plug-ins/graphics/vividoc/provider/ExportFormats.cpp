/*
 * Keeps the fixed table of export formats, which callers list through a span or search by name;
 * both results point into static storage, so they stay valid and must not be freed.
 */
#include "ExportFormats.h"

#include "vividoc_settings/VividocIDs.h"

namespace vividoc {
namespace {

// Four characters, the first in the most significant byte.
constexpr ScriptID fourCharacters(const char (&code)[5]) {
    // "eswf" gives 0x65737766. Codes must be ASCII, since a negative char would spill into the
    // higher bytes.
    return ScriptID(static_cast<std::uint32_t>(code[0]) << 24 | static_cast<std::uint32_t>(code[1]) << 16 |
                    static_cast<std::uint32_t>(code[2]) << 8 | static_cast<std::uint32_t>(code[3]));
}

constexpr ExportFormat kFormats[] = {
    {L"PackagedYRF", L"yrf", kYRFExportCommandBoss, true, fourCharacters("eyrf")},
    {L"SWF", L"swf", kSWFExportCommandBoss, false, fourCharacters("eswf")},
};

}  // namespace

std::span<const ExportFormat> exportFormats() { return kFormats; }

const ExportFormat* findExportFormat(const TSString& name) {
    for (const ExportFormat& format : kFormats)
        if (TSString(format.name) == name) return &format;
    return nullptr;
}

}  // namespace vividoc
