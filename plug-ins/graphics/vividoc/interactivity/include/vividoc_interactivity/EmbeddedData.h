#pragma once

#include "lintel/IDataBase.h"
#include "lintel/IXMLOutStream.h"
#include "vividoc_interactivity/TransitionElements.h"
#include "vividoc_interactivity/VividocInteractivityManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vividoc {

// How the document asks the export's spreads for their page transitions.
struct TransitionQueries {
    // Whether all these spreads carry one transition; absent when the
    // document cannot be reached, which counts as no.
    std::function<bool(const std::vector<PageFrameMap::ItemId>&)> allSame;
    // A spread's transition; none when it cannot be read.
    std::function<std::optional<SpreadTransition>(PageFrameMap::ItemId)> of;
};

// The document the runtime reads: the frame classes, the page curl, every
// item's actions and the page transitions.
void WriteEmbeddedDocument(IXMLOutStream* stream, const InteractivityState& state,
                           const TransitionQueries& transitions);

// The document's bytes as the host's XML writer writes them over memory;
// empty when a stream or the buffer could not be made.
std::vector<std::uint8_t> MakeEmbeddedData(const InteractivityState& state, const TransitionQueries& transitions);

// The transitions the page-transition facade keeps on the spreads of this database.
TransitionQueries HostTransitionQueries(IDataBase* database);

}  // namespace vividoc
