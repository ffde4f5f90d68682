#pragma once

#include "Result.h"

#include <cstdint>

struct FSContext;
struct TSAppID;

namespace brkfs {

// Makes a new, empty storage file under a temporary name from the block's
// working-copy record. Its only version is the open session's.
class FileCreator {
public:
    static Result create(const TSAppID& app, FSContext*& context);

private:
    static Result layOut(FSContext& context, const TSAppID& app);
};

}  // namespace brkfs
