#pragma once

// The stories' text in the front layout view. Each text frame's share of its
// story is laid out as the host lays out every frame (hostdoc's frame layout,
// in the fonts the document names, made through the binding host) and each
// character drawn through the view's port where that layout puts its glyph,
// in its run's face and size at the view's zoom and in its run's colour,
// clipped to the frame.
#include "LayoutViewItems.h"
#include "hostdoc/FontBook.h"

#include <memory>

class IGraphicsPort;

namespace model {

class DocumentStore;

class LayoutViewText {
public:
    // For the items of the document; a database without one draws nothing.
    explicit LayoutViewText(IDataBase* database);
    ~LayoutViewText();
    LayoutViewText(const LayoutViewText&) = delete;
    LayoutViewText& operator=(const LayoutViewText&) = delete;

    // The item's text when it is a text frame of a story; nothing for any
    // other item, a story in no font the host can make, or without a binding host.
    void draw(IGraphicsPort& pixels, const ShownItem& item);

private:
    hostdoc::FontBook* fonts();

    const DocumentStore* store_;
    std::unique_ptr<hostdoc::FontBook> fonts_;  // made for the first frame that needs them
    bool fontsTried_ = false;
};

}  // namespace model
