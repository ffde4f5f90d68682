/*
 * Answers the painter's questions about a Document it holds by reference, looking items up through
 * a map from UID to pointers into that document.
 */
#pragma once

#include "hostdoc/DocumentView.h"

#include <map>

namespace hostdoc {

// The view over a document read from JSON, for the painter's own tests.
class JsonDocumentView final : public DocumentView {
public:
    explicit JsonDocumentView(const Document& document);

    std::int32_t PageCount() const override;
    std::uint32_t PageUID(std::int32_t index) const override;
    bool PageBounds(std::int32_t index, Rect* bounds) const override;
    std::int32_t ChildCount(std::uint32_t parent) const override;
    std::uint32_t ChildAt(std::uint32_t parent, std::int32_t index) const override;
    std::int32_t Kind(std::uint32_t item) const override;
    bool InnerToParent(std::uint32_t item, Matrix* matrix) const override;
    bool InnerBounds(std::uint32_t item, Rect* bounds) const override;
    const char* FillPaint(std::uint32_t item) const override;
    const char* StrokePaint(std::uint32_t item) const override;
    double StrokeWidth(std::uint32_t item) const override;

private:
    void index(const std::vector<Item>& items);
    const Item* item(std::uint32_t uid) const;
    const std::vector<Item>* children(std::uint32_t parent) const;

    // Not a copy, so the document must outlive the view; a temporary passed to the constructor
    // would be gone before the first query.
    const Document& document_;
    // Points into the document's own item vectors, so adding or removing items there can leave
    // these pointers dangling.
    std::map<std::uint32_t, const Item*> items_;
};

}  // namespace hostdoc
