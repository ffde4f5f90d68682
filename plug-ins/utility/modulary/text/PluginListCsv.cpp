/*
 * Builds the whole list in memory, a fixed heading and then the rows in their given order, with
 * the quoting rule applied field by field.
 */
#include "PluginListCsv.h"

#include "ConfigTxt.h"

namespace modulary::text {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    return quoted(text);
}

std::string formatPluginList(const std::vector<PluginListRow>& rows) {
    std::string out = "Name,Version,FileVersion,Path,Active,Copyright,YUTVersion\n";
    for (const auto& row : rows) {
        // This order must match the heading's columns; versionText fills YUTVersion.
        for (const auto* field : {&row.name, &row.version, &row.fileVersion, &row.path, &row.active,
                                  &row.copyright, &row.versionText})
            out += csvField(*field) + ",";
        out += "\n";
    }
    return out;
}

}  // namespace modulary::text
