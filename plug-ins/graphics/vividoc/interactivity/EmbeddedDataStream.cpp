/*
 * Serializes the interactivity state as XML into a memory buffer and reads it back as bytes. A
 * failure at any step gives an empty vector, which PlanFrameZero refuses for an interactive
 * export.
 */
#include "vividoc_interactivity/EmbeddedData.h"

#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "vividoc_interactivity/StreamBytes.h"

namespace vividoc {

std::vector<std::uint8_t> MakeEmbeddedData(const InteractivityState& state, const TransitionQueries& transitions) {
    // Declared outside the block so that it outlives the streams writing to it; the block's end
    // releases them before the buffer is read.
    CVirtualXferBytes memory;
    {
        const InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamWrite(&memory));
        if (!stream) return {};
        const InterfacePtr<IXMLUtils> utils(static_cast<IXMLUtils*>(UtilsBoss::QueryUtils(kXMLUtilsIID)));
        const InterfacePtr<IXMLOutStream> xml(
            utils ? utils->CreateXMLOutStream(stream.get(), kXMLEncodingUTF8, 1) : nullptr);
        if (!xml) return {};
        WriteEmbeddedDocument(xml.get(), state, transitions);
        // Closing comes before the IsGood test so that the test also covers whatever is written on
        // closing.
        xml->Close();
        // A document the memory refused part of would read short in the runtime.
        if (!xml->IsGood()) return {};
    }
    auto bytes = ReadWholeStream(StreamUtil::CreateMemoryStreamRead(&memory));
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
}

}  // namespace vividoc
