/*
 * Declares the content behind an APath, a component list plus a root flag, with the parsers that
 * fill it and the renderers that read it. APathImplW adds only self checks to Assign and Equals.
 */
#pragma once

#include "qrb/APathComponent.h"
#include "qrb/QrbAllocation.h"

#include <string_view>
#include <vector>

namespace tolvo::qrb {

// The content of an APath and its parsers and renderers for both notations.
class APathImpl : public QrbAllocated {
public:
    APathImpl() = default;
    APathImpl(const APathImpl&) = default;
    // Content is copied through the virtual Assign instead, so the override in APathImplW takes
    // effect.
    APathImpl& operator=(const APathImpl&) = delete;
    virtual ~APathImpl() = default;

    virtual void Assign(const APathImpl& other);
    virtual bool Equals(const APathImpl& other) const;
    virtual AString RenderSlashed(unsigned count) const;
    virtual AString RenderWindows(unsigned count, bool withPrefix) const;
    virtual void ParseSlashed(std::wstring_view text);
    // The parsers that return bool leave the content untouched when they return false, so the
    // caller can try another one.
    virtual bool ParseWindows(std::wstring_view text);
    virtual bool ParseDrive(std::wstring_view text);
    virtual bool ParseUnc(std::wstring_view text);

    std::vector<APathComponent> components;
    // Also true for a lone "/", which has no components.
    bool rooted = false;

private:
    void clear();
    void appendComponent(std::wstring_view text);
    void appendWindowsComponents(std::wstring_view text, std::size_t position);
    bool nextWindowsComponent(std::wstring_view text, std::size_t& position,
                              std::wstring_view& component) const;
    AString joinWindows(unsigned from, unsigned count) const;
};

// The form every APath uses: guarded against assigning or comparing itself.
class APathImplW final : public APathImpl {
public:
    APathImplW() = default;
    APathImplW(const APathImplW&) = default;

    void Assign(const APathImpl& other) override;
    bool Equals(const APathImpl& other) const override;
};

}  // namespace tolvo::qrb
