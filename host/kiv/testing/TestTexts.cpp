/*
 * Makes a font-engine text by packing the glyph records into a shared buffer and passing that to
 * the host's text constructor. The buffer reference is given back either way, and an error goes to
 * the caller or is released.
 */
#include "TestTexts.h"

#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_fz.h"

#include <cstring>

namespace kivhost_testing {
namespace {

template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

}  // namespace

KIVContainer newTestText(KIVContainer font, const KIVMatrix* charMatrix, const std::vector<TestGlyph>& glyphs,
                         KIVErr* error, const TestTextOptions& options) {
    // The records are copied as raw bytes, so padding would shift each following glyph. Two glyphs
    // make 24 bytes.
    static_assert(sizeof(TestGlyph) == 12);
    const auto size = KIVUInt32(glyphs.size() * sizeof(TestGlyph));
    KIVSharedBuff buffer = hostProc<KIVSharedBuffNewBufferV2Proc>(
        "KIVSharedBuffInterface", "KIVSharedBuffNewBufferV2Proc")(size, nullptr, nullptr, 0);
    // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
    if (size)
        std::memcpy(hostProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface",
                                                         "KIVSharedBuffGetBufferProc")(buffer),
                    glyphs.data(), size);
    KIVContainer text = nullptr;
    const KIVErr failed = hostProc<FZNewTextProcV3>("FZNewTextInterface", "FZNewTextProcV3")(
        font, charMatrix, buffer, options.encoding, options.vertical, options.designVector,
        options.writingDirection, options.designVectorCount, 0, 0, 2, nullptr, nullptr, 0, &text);
    hostProc<KIVSharedBuffReleaseProc>("KIVSharedBuffInterface", "KIVSharedBuffReleaseProc")(buffer);
    // An error nobody takes would remain in the host's balance as a leaked reference.
    if (error)
        *error = failed;
    else if (failed)
        KIVHost_ErrorRelease(failed);
    return text;
}

}  // namespace kivhost_testing
