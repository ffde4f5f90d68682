// The library's exported entry points: argument checks, then the classes that
// do the work.
#include "FSContext.h"
#include "FileCloser.h"
#include "FileCreator.h"
#include "FileOpener.h"
#include "FileProbe.h"
#include "Result.h"
#include "brkfs/FSApi.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

using namespace brkfs;

namespace {

// Probes and closes again, leaving the file's last-write time as it was.
Result probeAndClose(_FILESPEC* file, const TSAppID& app, FileProbe& probe) {
    // The calls below get a copy of the record, so fields they set in it do not show in the
    // caller's.
    _FILESPEC spec(*file);
    uint32_t time = 0;
    // A time of 0 counts as unknown and is not written back later.
    const bool timed = FMTime(&spec, &time) == 0 && time != 0;
    if (auto error = probe.run(spec, app)) return error;
    FMClose(&spec);
    // Set only after the close, so that closing the file cannot move the time again.
    if (timed) FMISetTime(&spec, time);
    return FSError::None;
}

// Lets callers pass null for an output they do not want.
template <typename T>
void store(T* out, T value) {
    if (out) *out = value;
}

}  // namespace

extern "C" {

// The outputs are reset before the arguments are checked, so a refused call still leaves a null
// context and root 0xFFFF. Only rootTID may be null, which is why the opener fills a local root
// first.
uint16_t FSAPI FSFileOpen(_FILESPEC* file, uint16_t mode, uint32_t copyMode, const TSAppID* app,
                          FSContext** context, uint16_t* rootTID) {
    store(context, static_cast<FSContext*>(nullptr));
    store(rootTID, uint16_t{0xFFFF});
    if (!file || !app || !context) return toCode(FSError::BadArgument);
    uint16_t root = 0xFFFF;
    FileOpener opener(*file, *app);
    const Result error = opener.open(mode, copyMode, *context, root);
    store(rootTID, root);
    return error.code();
}

uint16_t FSAPI FSFileClose(FSContext* context, uint32_t keep) {
    return FileCloser::close(context, keep != 0).code();
}

uint16_t FSAPI FSCreate(const TSAppID* app, FSContext** context) {
    store(context, static_cast<FSContext*>(nullptr));
    if (!app || !context) return toCode(FSError::BadArgument);
    return FileCreator::create(*app, *context).code();
}

// After a failed probe the outputs are still filled, with whatever the probe holds by then, so
// they mean something only when the result is 0. With a null file or app they are left untouched.
uint16_t FSAPI FSFileInfo(_FILESPEC* file, const TSAppID* app, uint32_t* swapped, uint32_t* needsUpgrade,
                          uint32_t* writable, uint16_t* appVersion) {
    if (!file || !app) return toCode(FSError::BadArgument);
    FileProbe probe;
    const Result error = probeAndClose(file, *app, probe);
    store(swapped, uint32_t{probe.header.mark == TSFileHeader::kSwappedMark});
    store(needsUpgrade, uint32_t{probe.needsUpgrade});
    store(writable, uint32_t{probe.writable});
    store(appVersion, probe.header.appVersion);
    return error.code();
}

// Answers yes or no, not with an error code: 0 covers missing arguments and a failed probe as well
// as a file that is read-only or needs an upgrade first.
uint16_t FSAPI FSIsFileWriteable(_FILESPEC* file, const TSAppID* app, uint32_t* swapped) {
    if (!file || !app) return 0;
    FileProbe probe;
    const Result error = probeAndClose(file, *app, probe);
    store(swapped, uint32_t{probe.swapped});
    return !error && probe.writable && !probe.needsUpgrade;
}

// Returns 1 when a text was found and 0 otherwise, with the buffer then holding an empty string.
// The virtual machine library is asked first, so its text wins for a code both know.
uint16_t FSAPI FSErrorStr(uint16_t code, char* text, uint16_t size) {
    if (!text || size == 0) return 0;
    text[0] = '\0';
    if (code == 0) return 0;
    if (VMErrorStr(code, text, size)) return 1;
    // The texts of this library's own codes live in its language resource library.
    HMODULE library = VMGetDLLResHdl("BRKFSR32.RSL");
    if (library && LoadStringA(library, code, text, size) > 0) return 1;
    // A failed lookup may have written to the buffer, so it is emptied again.
    text[0] = '\0';
    return 0;
}

uint32_t FSAPI FSRevision() { return 0x0209FFFF; }

// The context owns this record and deletes it in its destructor, so the pointer must not be used
// after the file is closed.
_FILESPEC* FSAPI FSFileSpec(FSContext* context) {
    return FSContext::valid(context) ? context->spec : nullptr;
}

uint16_t FSAPI FSFileType(FSContext* context) { return FSContext::valid(context) ? context->spec->type : 0; }

uint16_t FSAPI FSVersion(FSContext* context) {
    return FSContext::valid(context) ? context->header.format : 0;
}

uint16_t FSAPI FSAppVersion(FSContext* context) {
    return FSContext::valid(context) ? context->header.appVersion : 0;
}

uint16_t FSAPI FSRootTable(FSContext* context) {
    return FSContext::valid(context) ? context->header.rootTID : uint16_t{0xFFFF};
}

uint16_t FSAPI FSMaxChunk(FSContext* context) {
    return FSContext::valid(context) ? context->header.largestChunk : 0;
}

// Reduces the version bit to 1 or 0, so callers do not depend on its position.
uint16_t FSAPI FSSaved(FSContext* context) {
    return FSContext::valid(context) && (context->header.versions & kSaved) ? 1 : 0;
}

uint16_t FSAPI FSCommitted(FSContext* context) {
    return FSContext::valid(context) && (context->header.versions & kCommitted) ? 1 : 0;
}

}  // extern "C"
