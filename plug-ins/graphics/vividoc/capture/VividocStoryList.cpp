// The frames of each story met during an export. A story threads through
// several frames and the host draws each frame it meets: the list lets a frame
// open its group once however often it is drawn, and leaves out frames the
// host says show no text of their story.
#include "lintel/CTSUnknown.h"
#include "lintel/ITextModel.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_capture/IVividocStoryList.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

bool excludedFromText(IDataBase* database, UID frame) {
    if (database == nullptr) return true;
    InterfacePtr<ITextFrameCheck> check(
        static_cast<ITextFrameCheck*>(database->Instantiate(frame, kTextFrameCheckIID)));
    // Only text frames answer the check; nothing else shows text of a story.
    if (!check) return true;
    bool16 excluded = kFalse;
    return check->IsExcluded(&excluded) != kSuccess || excluded != kFalse;
}

}  // namespace

class VividocStoryList final : public CTSUnknown<IVividocStoryList> {
public:
    using CTSUnknown::CTSUnknown;

    bool AddFrame(IDataBase* database, const UID* story, const UID* frame) override {
        if (story == nullptr || frame == nullptr || excludedFromText(database, *frame)) return false;
        std::vector<UID>& frames = frames_[*story];
        if (std::find(frames.begin(), frames.end(), *frame) != frames.end()) return false;
        frames.push_back(*frame);
        return true;
    }

    void Clear() override { frames_.clear(); }

private:
    std::map<UID, std::vector<UID>> frames_;
};

REGISTER_IMPLEMENTATION(VividocStoryList, 0x2051E, false);
