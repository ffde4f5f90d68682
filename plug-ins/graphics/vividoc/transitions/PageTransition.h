#pragma once

#include "PageTransitionKinds.h"
#include "lintel/CTSUnknown.h"
#include "vividoc_settings/IPageTransition.h"

#include <vector>

// The common base of the kinds of page transition (implementation 0x2050B,
// on no class of its own): a kind's constructor sets its name, directions and
// default, and resolves its representative movie once.
class PageTransition : public CTSUnknown<IPageTransition> {
public:
    explicit PageTransition(ITSUnknown* boss) : CTSUnknown(boss) {}

    TSString GetName(bool16 translate) const override;
    std::int32_t GetDefaultSpeed() const override { return defaultSpeed_; }
    std::int32_t GetDefaultDirection() const override { return defaultDirection_; }
    std::int32_t GetDirectionCount() const override { return static_cast<std::int32_t>(directions_.size()); }
    std::int32_t GetNthDirection(std::int32_t index) const override;
    BVFile GetRepresentativeFile() const override { return representativeFile_; }
    // The base has no movies: the file stays as given.
    void GetTransitionFile(std::int32_t, std::int32_t, BVFile&) const override {}
    // The file of a key inside the presets' page-transition folder; the folder
    // alone when it does not exist.
    void ResolveTransitionFile(const TSString& key, BVFile& file) const override;

protected:
    PageTransition(ITSUnknown* boss, const vividoc::TransitionKind& kind);
    // Copies the movie of the key into `file` when that movie exists.
    void copyExistingFile(const std::string& key, BVFile& file) const;

private:
    TSString nameKey_;
    std::int32_t defaultSpeed_ = vividoc::kMediumSpeed;
    std::int32_t defaultDirection_ = 0;
    std::vector<std::int32_t> directions_;
    BVFile representativeFile_;
};
