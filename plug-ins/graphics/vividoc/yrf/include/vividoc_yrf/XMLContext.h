// One XML document of the YRF output: the host's XML writer, the byte stream
// under it, and the stack of elements open on it, innermost last.
#pragma once

#include "lintel/ITSStream.h"
#include "lintel/IXMLOutStream.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc_yrf/XMLElementScope.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace vividoc {

class XMLContext : public GraphicsRefCountedObject {
public:
    // The object carrying the output answers the XML writer (0xBF34), which
    // answers the byte stream through 0x1018; what is missing stays empty, and
    // a context without a writer writes nothing.
    explicit XMLContext(ITSUnknown* output);
    // Closes every element still open, innermost first, then finishes and
    // releases the writer and the byte stream.
    ~XMLContext() override;

    // Opens an element (with its attributes when there are any); the writer's
    // mode is `formatting` while it is open. A zero push flag keeps the end tag
    // beside the element's content, for elements that hold text.
    void PushElement(const TSString& name, const XMLAttributeList& attributes, bool lineBreak, bool formatting,
                     std::int16_t pushFlag = 1);
    // Closes the innermost open element; nothing when none is open.
    void PopElement();
    void WriteEmptyElement(const TSString& name, const XMLAttributeList& attributes);
    // Character data written with the writer's mode set to `formatting`; with
    // the first option the mode is put back afterwards.
    void WriteCharacters(const TSString& text, bool firstOption, bool secondOption, bool formatting);

    IXMLOutStream* GetXMLStream() const { return xml_.get(); }
    ITSStream* GetStream() const { return stream_.get(); }
    std::size_t GetOpenElementCount() const { return stack_.size(); }

private:
    InterfacePtr<IXMLOutStream> xml_;
    InterfacePtr<ITSStream> stream_;
    std::vector<std::shared_ptr<NamedXMLElementScope>> stack_;
};

}  // namespace vividoc
