// The HTML page written beside an exported movie, from the plug-in's template.
#pragma once

#include "lintel/BVFile.h"
#include "lintel/IDataBase.h"
#include "lintel/ITSStream.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vividoc {

inline constexpr std::int32_t kHTMLTemplateResourceType = 596;
inline constexpr std::int32_t kHTMLTemplateResourceID = 120;

// "^1" to "^9": an absent entry leaves its placeholder as it stands.
using TemplateParameters = std::array<std::optional<std::string>, 9>;

// Copies the template with its placeholders replaced; false when a write
// does not take all its bytes.
bool ExpandTemplate(ITSStream* templateStream, const TemplateParameters& parameters, ITSStream* output);

// Writes <movie folder>/<movie base name>.html, its comment of the URLs used
// in the movie listing `urls`, one a line; a page that cannot be written
// completely is removed. `document` is not used.
bool WriteMovieHTMLPage(const BVFile& movieFile, IDataBase* document, std::int32_t width, std::int32_t height,
                        BVFile* outPageFile, const std::vector<TSString>& urls = {});

// The extra width and height a page-curl movie needs.
std::int32_t PageCurlMargin(std::int32_t width, std::int32_t height);

bool OpenFileInEditor(const BVFile& file);

}  // namespace vividoc
