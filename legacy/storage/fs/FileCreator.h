#pragma once

#include "Result.h"
#include "brkfs/ClassDescriptor.h"

#include <cstdint>
#include <vector>

struct FSContext;
struct TSAppID;

namespace brkfs {

// Makes a new, empty storage file under a temporary name from the block's
// working-copy record. Its only version is the open session's.
class FileCreator {
public:
    static Result create(const TSAppID& app, FSContext*& context);
    // Classes 0 to 3 as every new file has them; the vector holds at least four.
    static void setFixedClasses(std::vector<ClassDescriptor>& classes);

private:
    static Result layOut(FSContext& context, const TSAppID& app);
};

}  // namespace brkfs
