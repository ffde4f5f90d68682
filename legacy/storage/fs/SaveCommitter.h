#pragma once

#include "Result.h"

struct FSContext;

namespace brkfs {

// Makes the session's version durable: as the saved version, or as the
// committed one beside it. Nothing is written unless every chunk can go, so a
// refused save leaves the file as it was.
class SaveCommitter {
public:
    explicit SaveCommitter(FSContext& context) : context_(context) {}

    Result saveOrCommit(bool save);
    // Every chunk of the session on disk and the active root holding its
    // stored place, without a version change.
    Result writeSession();

private:
    Result readyToWrite() const;
    Result releaseActiveRoot();

    FSContext& context_;
};

}  // namespace brkfs
