#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "lintel/IDataBase.h"
#include "lintel/IXMLOutStream.h"
#include "lintel/TSString.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc_interactivity/PageFrameMap.h"

#include <cstdint>
#include <utility>

namespace vividoc {

// Something in the movie the runtime acts on: a button or a hyperlink, with
// the frame it was placed on and the instance name it was given. The
// embedded data document writes each one.
class ActiveItem : public GraphicsRefCountedObject {
public:
    // The item's action elements: what the runtime does on which event.
    virtual void Write(IXMLOutStream* stream, const PageFrameMap& frames) const = 0;
};

class BaseActiveItem : public ActiveItem {
public:
    BaseActiveItem(std::uint32_t frame, KIV_NT_NMT::KIVStringAtom name) : frame_(frame), name_(std::move(name)) {}

    std::uint32_t Frame() const { return frame_; }
    const KIV_NT_NMT::KIVStringAtom& Name() const { return name_; }

private:
    std::uint32_t frame_;
    KIV_NT_NMT::KIVStringAtom name_;
};

class ButtonActiveItem : public BaseActiveItem {
public:
    ButtonActiveItem(std::uint32_t frame, KIV_NT_NMT::KIVStringAtom name, const UIDRef& button)
        : BaseActiveItem(frame, std::move(name)), button_(button) {}

    const UIDRef& Button() const { return button_; }
    // The enabled actions of the button's behaviour model, event by event;
    // an action whose data or destination the export lacks is left out.
    void Write(IXMLOutStream* stream, const PageFrameMap& frames) const override;

private:
    UIDRef button_;
};

// The host's class IDs of the two destinations a hyperlink can have.
enum class HyperlinkKind : std::uint32_t { URL = 87557, Page = 87580 };

class HyperlinkActiveItem : public BaseActiveItem {
public:
    // A page destination has no URL; a URL has no target frame (0).
    HyperlinkActiveItem(std::uint32_t frame, KIV_NT_NMT::KIVStringAtom name, HyperlinkKind kind, TSString url,
                        std::uint32_t targetFrame)
        : BaseActiveItem(frame, std::move(name)), kind_(kind), url_(std::move(url)), targetFrame_(targetFrame) {}

    HyperlinkKind Kind() const { return kind_; }
    const TSString& URL() const { return url_; }
    std::uint32_t TargetFrame() const { return targetFrame_; }
    void Write(IXMLOutStream* stream, const PageFrameMap& frames) const override;

private:
    HyperlinkKind kind_;
    TSString url_;
    std::uint32_t targetFrame_;
};

}  // namespace vividoc
