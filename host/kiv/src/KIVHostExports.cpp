// The only entry points of KIVHost.dll (listed in KIVHost.def): the acquire
// callback, the host-private API and the test API. Everything else is reached
// by name through the callback.
#include "core/Atoms.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/FailureInjection.h"
#include "core/GuardedBlocks.h"
#include "core/HostLog.h"
#include "core/Memory.h"
#include "core/MethodResolution.h"
#include "core/Registry.h"
#include "core/RowCalls.h"
#include "core/SharedBuffers.h"
#include "fz/FontFacts.h"
#include "fz/Fonts.h"
#include "kiv/inspect/kivhost.h"
#include "rov/RovObjects.h"
#include "rov/RovServices.h"
#include "rov/ports/RecordingPort.h"
#include "rov/ports/TracingPort.h"
#include "streams/Streams.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Puts a C interface over functions of namespace kivhost and holds no state of its own: each
// export adapts its arguments where needed, makes its kivhost calls and adapts the result. Truth
// values cross as KIVInt32, and std::string results go through copyText into a buffer the caller
// owns. A caller can pass a null buffer to learn the length, then call again with room for one
// character more. The test exports steer and read state kept inside kivhost, and
// KIVHost_Test_Reset clears that state subsystem by subsystem.
size_t copyText(const std::string& text, char* out, size_t capacity) {
    if (out != nullptr && capacity > 0) {
        // One byte is kept for the terminator, so "abcde" with capacity 4 is copied as "abc" and
        // with capacity 6 in full. Capacity 0 must not get this far, because capacity - 1 would
        // wrap round to the largest size_t.
        const size_t copied = text.size() < capacity ? text.size() : capacity - 1;
        std::memcpy(out, text.data(), copied);
        out[copied] = '\0';
    }
    // The full length without the terminator, even when the copy was cut short or skipped: a
    // result equal to or above capacity tells the caller that text was lost.
    return text.size();
}

}  // namespace

extern "C" {

KIVAcquireProc KIVHost_GetAcquireProc(void) { return kivhost::acquireProc(); }

void KIVHost_ErrorAddRef(KIVErr error) { kivhost::errorAddRef(error); }

void KIVHost_ErrorRelease(KIVErr error) { kivhost::errorRelease(error); }

size_t KIVHost_ErrorText(KIVErr error, char* out, size_t capacity) {
    return copyText(kivhost::errorText(error), out, capacity);
}

KIVContainer KIVHost_NewFloatingContainer(const char* signature, const char* primaryInterface, void* instance,
                                          KIVDestroyProc destroy) {
    return kivhost::newFloatingContainer(signature, primaryInterface, instance, destroy);
}

KIVContainer KIVHost_LoadFont(const wchar_t* path, const wchar_t* face) {
    return kivhost::loadFont(path, face);
}

KIVContainer KIVHost_NewCompositeFont(const char* name, const KIVHostFontComponent* components,
                                      KIVInt32 count) {
    // Checked before the loop reads any component. A count of 0x10000 (65536) still passes and
    // 65537 is refused; a refusal answers null, with no font made.
    if (components == nullptr || count <= 0 || count > 0x10000) return nullptr;
    // The caller's C structs are rebuilt as kivhost::FontComponent in this local vector. It is
    // gone when the export returns, so newCompositeFont must copy whatever it keeps and may not
    // hold on to held.data().
    std::vector<kivhost::FontComponent> held;
    for (KIVInt32 i = 0; i < count; ++i)
        held.push_back({components[i].font, components[i].matrix, components[i].encoding,
                        components[i].centreH, components[i].centreV});
    return kivhost::newCompositeFont(name, held.data(), count);
}

KIVInt32 KIVHost_SetFontName(KIVContainer font, const char* name) {
    // The C signature has no bool, so success is spelled out as 1 and failure as 0; the other font
    // setters answer the same way.
    return kivhost::setFontName(font, name) ? 1 : 0;
}

KIVInt32 KIVHost_SetFontDescriptor(KIVContainer font, KIVInt32 flags) {
    return kivhost::setFontDescriptor(font, flags) ? 1 : 0;
}

KIVInt32 KIVHost_SetComponentBaselineShift(KIVContainer font, KIVInt32 component, float shift) {
    return kivhost::setBaselineShift(font, component, shift) ? 1 : 0;
}

KIVInt32 KIVHost_SetFontVerticalMetrics(KIVContainer font, float first, float second) {
    return kivhost::setVerticalMetrics(font, first, second) ? 1 : 0;
}

KIVInt32 KIVHost_GetFontFacts(KIVContainer font, KIVHostFontFacts* out) {
    // The && binds tighter than the ?:, so a null out answers 0 before it can be dereferenced for
    // fontFacts.
    return out && kivhost::fontFacts(font, *out) ? 1 : 0;
}

KIVContainer KIVHost_GetGlyphComponent(KIVContainer font, KIVUInt32 glyph, KIVUInt32* componentGlyph) {
    // Starts as the caller's own glyph, so if glyphComponent leaves it alone, glyph 37 is reported
    // back as 37 and not as an unset number.
    KIVUInt32 inner = glyph;
    KIVContainer component = kivhost::glyphComponent(font, glyph, inner);
    // Written even when the component is null, so the returned container, not this number, tells
    // whether one was found. Callers that don't need the number may pass null.
    if (componentGlyph) *componentGlyph = inner;
    return component;
}

KIVUInt32 KIVHost_GlyphOfCode(KIVContainer font, KIVUInt32 code) { return kivhost::glyphOfCharacter(font, code); }

KIVInt32 KIVHost_SetLiveTextRefusals(KIVContainer font, const KIVUInt32* glyphs, KIVInt32 count) {
    return kivhost::setLiveTextRefusals(font, glyphs, count) ? 1 : 0;
}

KIVInt32 KIVHost_IsLiveTextRefused(KIVContainer font, KIVUInt32 glyph) {
    return kivhost::liveTextRefused(font, glyph) ? 1 : 0;
}

KIVInt32 KIVHost_GetGlyphBounds(KIVContainer font, KIVUInt32 glyph, float box[4]) {
    // The bounds are collected here first and copied out only on success, so a call that answers 0
    // leaves the caller's box as it was.
    float bounds[4] = {};
    if (box == nullptr || !kivhost::glyphBounds(font, glyph, bounds)) return 0;
    for (int i = 0; i < 4; ++i) box[i] = bounds[i];
    return 1;
}

KIVContainer KIVHost_NewFunction(KIVInt32 type, KIVInt32 inputs, KIVInt32 outputs) {
    return kivhost::newFunction(type, inputs, outputs);
}

KIVContainer KIVHost_NewPatternPaint(const float step[2], const double matrix[6]) {
    return kivhost::newPatternPaint(step, matrix);
}

KIVContainer KIVHost_NewTiledPatternPaint(const float step[2], const double matrix[6], KIVContainer cell) {
    // A missing cell or step answers null here and never reaches newPatternPaint, which
    // KIVHost_NewPatternPaint calls without a cell.
    return cell && step ? kivhost::newPatternPaint(step, matrix, cell) : nullptr;
}

KIVContainer KIVHost_NewShadingPaint(KIVInt32 type, const float geometry[6], const float ends[8]) {
    return kivhost::newShadingPaint(type, geometry, ends);
}

KIVContainer KIVHost_NewSoftMaskPaint(KIVContainer image, const KIVMatrix* matrix) {
    return kivhost::newSoftMaskPaint(image, matrix);
}

KIVContainer KIVHost_NewImageFromFile(const wchar_t* path) { return kivhost::newImageFromFile(path); }

KIVContainer KIVHost_NewVirtualImage(KIVContainer image, KIVInt32 tileHeight) {
    // A tile height of 0 or below selects 64, while 16 stays 16.
    return kivhost::newImageTwin(image, true, tileHeight > 0 ? tileHeight : 64);
}

KIVContainer KIVHost_NewImageWithJpegData(KIVContainer image, const void* bytes, KIVInt32 size) {
    return kivhost::newImageWithJpegData(image, bytes, size);
}

KIVContainer KIVHost_NewRepeatingVirtualImage(KIVContainer image, KIVInt32 height, KIVInt32 tileHeight) {
    // Only the tile height has a fallback, the same 64 as in KIVHost_NewVirtualImage; height is
    // passed on as given.
    return kivhost::newRepeatingVirtualImage(image, height, tileHeight > 0 ? tileHeight : 64);
}

KIVContainer KIVHost_NewRecordingPort(void) { return kivhost::newRecordingPort(); }
KIVContainer KIVHost_NewPlacingRecordingPort(void) {
    return kivhost::newRecordingPort(kivhost::RecordingPort::kPlacingPortType);
}

size_t KIVHost_RecordingPortText(KIVContainer port, char* out, size_t capacity) {
    return copyText(kivhost::recordingPortText(port), out, capacity);
}

KIVContainer KIVHost_NewItemRecordDictionary(void* database, KIVUInt32 uid) {
    return kivhost::newItemRecordDictionary(database, uid);
}

KIVContainer KIVHost_NewRasterImageRecordDictionary(void* database, KIVUInt32 uid, KIVContainer colorSpace) {
    return kivhost::newRasterImageRecordDictionary(database, uid, colorSpace);
}

KIVErr KIVHost_InstallTracingPort(KIVContainer port) { return kivhost::installTracingPort(port); }

KIVErr KIVHost_SetTracingPortSink(KIVContainer port, KIVHostTraceSink sink, void* context) {
    return kivhost::setTracingPortSink(port, sink, context);
}

size_t KIVHost_TracingPortText(KIVContainer port, char* out, size_t capacity) {
    return copyText(kivhost::tracingPortText(port), out, capacity);
}

KIVContainer KIVHost_NewCompositePaint(const KIVContainer* components, KIVInt32 count, KIVInt32 convertible) {
    // Any nonzero convertible counts as true, not just 1.
    return kivhost::newCompositePaint(components, count, convertible != 0);
}

KIVContainer KIVHost_NewTypedPaint(KIVInt32 type) { return kivhost::newTypedPaint(type); }

void KIVHost_Test_GuardBuffers(KIVInt32 on) { kivhost::guardBlocks(on != 0); }

void KIVHost_Test_Reset(void) {
    kivhost::resetContainers();
    kivhost::resetSharedBuffers();
    kivhost::resetErrors();
    kivhost::resetMemory();
    kivhost::resetAtomBalance();
    kivhost::resetFailures();
    // The same switch as KIVHost_Test_GuardBuffers, so a test that wants guarded blocks has to
    // turn them on after the reset, not before.
    kivhost::guardBlocks(false);
    kivhost::resetMethodCounts();
    kivhost::resetRowCalls();
    kivhost::resetRegistry();
    // The logs are cleared last, so lines written to them by the resets above don't survive into
    // the next test.
    for (KIVHostLog log : {KIVHostReportLog, KIVHostProtocolLog, KIVHostRegistrationLog})
        kivhost::clearLog(log);
}

void KIVHost_Test_RefuseRegistration(KIVInt32 n) { kivhost::refuseRegistration(n); }

void KIVHost_Test_HideBaseProc(const char* name) {
    if (name) kivhost::hideBaseProcedure(name);
}

void KIVHost_Test_RemoveRow(const char* interfaceName, const char* fullName) {
    // Both names are needed to pick out a row; with either one null the call does nothing and
    // gives no sign of it. KIVHost_Test_RestoreRow takes the same pair of names.
    if (interfaceName && fullName) kivhost::removeRow(interfaceName, fullName);
}

void KIVHost_Test_RestoreRow(const char* interfaceName, const char* fullName) {
    if (interfaceName && fullName) kivhost::restoreRow(interfaceName, fullName);
}

void KIVHost_Test_FailNth(KIVHostFailPoint point, KIVInt32 n) { kivhost::failNth(point, n); }

void KIVHost_Test_FailAddRef(KIVContainer container) { kivhost::failAddRef(container); }

void KIVHost_Test_ReuseReleasedContainers(KIVInt32 on) { kivhost::reuseReleasedContainers(on != 0); }

void KIVHost_Test_FailStreamAfter(KIVContainer stream, KIVInt32 bytes) {
    kivhost::failStreamAfter(stream, bytes);
}

void KIVHost_Test_BumpUnregisterCount(void) { kivhost::bumpUnregisterCount(); }

void KIVHost_Test_SetUnregisterCount(KIVInt32 value) { kivhost::setUnregisterCount(value); }

KIVInt32 KIVHost_Test_AcquireCount(const char* interfaceName) {
    // A null name answers 0, so a zero alone doesn't prove that a named interface was never
    // acquired.
    return interfaceName ? kivhost::acquireCount(interfaceName) : 0;
}

KIVInt32 KIVHost_Test_RowCalls(const char* fullName) { return kivhost::rowCalls(fullName); }

KIVInt32 KIVHost_Test_GetMethodCount(const char* methodTableKey) {
    return kivhost::getMethodCount(methodTableKey);
}

KIVInt32 KIVHost_Test_LiveContainersBySignature(const char* signature) {
    return signature ? kivhost::liveContainersBySignature(signature) : 0;
}

void KIVHost_Test_Balances(KIVHostBalances* out) {
    // Without a struct to fill, none of the counts is read.
    if (out == nullptr) return;
    // Each figure comes from its own call, so together they form one consistent snapshot only
    // while no other thread is using the host.
    out->containers = kivhost::liveContainers();
    out->errorReferences = kivhost::liveErrorReferences();
    out->buffers = kivhost::liveSharedBuffers();
    out->memoryBlocks = kivhost::liveMemoryBlocks();
    out->floatingObjects = kivhost::floatingContainers();
    out->atomReferences = kivhost::atomReferenceBalance();
}

size_t KIVHost_Test_Log(KIVHostLog log, char* out, size_t capacity) {
    // The log can grow between a call that measures it and the call that fetches it, so the second
    // result has to be compared with capacity as well.
    return copyText(kivhost::logText(log), out, capacity);
}

void KIVHost_Test_ClearLog(KIVHostLog log) { kivhost::clearLog(log); }

}  // extern "C"
