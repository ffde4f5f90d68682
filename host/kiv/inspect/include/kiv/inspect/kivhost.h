// The binding host's own API: what tests, tools and other stand-ins may ask of
// KIVHost.dll beyond the binding scheme. System code never includes this.
#pragma once

#include "kiv/kiv_types.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef KIVHOST_BUILD
#define KIVHOST_API
#else
#define KIVHOST_API __declspec(dllimport)
#endif

// Host-private API.
KIVHOST_API KIVAcquireProc KIVHost_GetAcquireProc(void);
KIVHOST_API void KIVHost_ErrorAddRef(KIVErr error);
KIVHOST_API void KIVHost_ErrorRelease(KIVErr error);
// Copies "component/id: message" into out (always terminated); answers the full length.
KIVHOST_API size_t KIVHost_ErrorText(KIVErr error, char* out, size_t capacity);
// A container of count 0 that its first AddRef owns, as the object-model constructors make.
KIVHOST_API KIVContainer KIVHost_NewFloatingContainer(const char* signature, const char* primaryInterface,
                                                      void* instance, KIVDestroyProc destroy);

// A function object [new] of that type and dimensions, as the host's painter
// hands them to ports.
KIVHOST_API KIVContainer KIVHost_NewFunction(KIVInt32 type, KIVInt32 inputs, KIVInt32 outputs);

// Paints [new] the painter makes: a pattern with its step pair (either may be
// 0) and its own matrix (null for the identity); a composite of the paints,
// each given a reference, which converts to process colour as the product of
// its constant components only when convertible (null when one is not a
// paint); a bare paint of any type, for types no row describes.
KIVHOST_API KIVContainer KIVHost_NewPatternPaint(const float step[2], const double matrix[6]);
// A pattern [new] whose content is one cell, an image: its pixel (x, y), bounds
// origin included, is the point (x, y) of pattern space, and the cell repeats
// every step along each axis (a 0 step repeats nothing along it); outside the
// cell's pixels the pattern paints nothing. The pattern holds the image, which
// GetPatternParameters answers as its content. Null when the cell is no image
// or the step is missing.
KIVHOST_API KIVContainer KIVHost_NewTiledPatternPaint(const float step[2], const double matrix[6],
                                                      KIVContainer cell);
KIVHOST_API KIVContainer KIVHost_NewCompositePaint(const KIVContainer* components, KIVInt32 count,
                                                   KIVInt32 convertible);
KIVHOST_API KIVContainer KIVHost_NewTypedPaint(KIVInt32 type);
// An axial (type 4) or radial (type 5) shading [new]: geometry is from x, y,
// to x, y and the radii r0, r1 (radial only); ends the colours at from and at
// to as R, G, B, A, padded beyond both. Null for another type.
KIVHOST_API KIVContainer KIVHost_NewShadingPaint(KIVInt32 type, const float geometry[6], const float ends[8]);
// A soft mask [new] (type 2): where painted, the gray of the image through the
// matrix (null: identity) times its alpha scales what is painted.
KIVHOST_API KIVContainer KIVHost_NewSoftMaskPaint(KIVContainer image, const KIVMatrix* matrix);

// An image [new] of the picture in the file (UTF-16 path), decoded by GDI+:
// 24-bit RGB, or 32-bit with alpha first when the file has alpha. An image of
// a JPEG file keeps the file's bytes as its existing compression ("DCTDecode").
// Null when the file cannot be read or decoded.
KIVHOST_API KIVContainer KIVHost_NewImageFromFile(const wchar_t* path);

// A font dictionary [new] over the face (its family name) in the TrueType
// file (UTF-16 path), opened privately; glyph ids are TrueType glyph indices.
// Null when the file cannot be added or GDI would answer another face.
KIVHOST_API KIVContainer KIVHost_LoadFont(const wchar_t* path, const wchar_t* face);

// One component of a composite font: a TrueType font dictionary, the matrix
// from its unit em into the composite's, its encoding (may be null) and
// whether its glyphs are centred horizontally and vertically.
typedef struct KIVHostFontComponent {
    KIVContainer font;
    KIVMatrix matrix;
    KIVContainer encoding;
    KIVInt32 centreH, centreV;
} KIVHostFontComponent;
// A composite font dictionary [new] (technology 4) of that PostScript name over
// the components, each held with a reference; its glyph ids carry the
// component index in their high 16 bits. Null when no component is given, a
// component is not a TrueType font dictionary, or there are more than 65536.
KIVHOST_API KIVContainer KIVHost_NewCompositeFont(const char* name, const KIVHostFontComponent* components,
                                                  KIVInt32 count);
// The name GetFontName answers from now on in place of the font's own
// PostScript name (a document's, such as a subset's "ABCDEF+Tahoma"); 0 for
// anything but a font dictionary or a null name.
KIVHOST_API KIVInt32 KIVHost_SetFontName(KIVContainer font, const char* name);
// What GetFontDesc answers from now on (2 until set); 0 for anything but a
// font dictionary.
KIVHOST_API KIVInt32 KIVHost_SetFontDescriptor(KIVContainer font, KIVInt32 flags);
// The baseline shift (units of the em) GetATCBaselineShift answers for the
// composite's component; 0 for anything else or an index past the components.
KIVHOST_API KIVInt32 KIVHost_SetComponentBaselineShift(KIVContainer font, KIVInt32 component, float shift);
// The two vertical metrics (units of the em) the font's instances answer
// from now on (0 until set); 0 for anything but a font dictionary.
KIVHOST_API KIVInt32 KIVHost_SetFontVerticalMetrics(KIVContainer font, float first, float second);

// What the host's font manager reads of a font dictionary: technology (2
// TrueType, 4 composite), units per em, ascent and descent at unit size, the
// vertical metrics, the component count, the PostScript name (cut to fit) and
// the GDI face of a TrueType font (empty for a composite). 0 for anything but
// a font dictionary.
typedef struct KIVHostFontFacts {
    KIVInt32 technology, unitsPerEm;
    float ascent, descent;
    float verticalFirst, verticalSecond;
    KIVInt32 componentCount;
    char name[128];
    wchar_t face[32];
} KIVHostFontFacts;
KIVHOST_API KIVInt32 KIVHost_GetFontFacts(KIVContainer font, KIVHostFontFacts* out);
// The font dictionary a glyph is drawn from (borrowed) and its glyph there: a
// composite's component, the font itself otherwise; null past the components.
KIVHOST_API KIVContainer KIVHost_GetGlyphComponent(KIVContainer font, KIVUInt32 glyph, KIVUInt32* componentGlyph);
// The font's glyph of the code point through its cmap (a composite's first
// component that has one, its index in the high 16 bits); 0 when none.
KIVHOST_API KIVUInt32 KIVHost_GlyphOfCode(KIVContainer font, KIVUInt32 code);
// The glyph's outline bounds at unit size {x0, y0, x1, y1}, y up; 0 for a
// glyph the font lacks.
KIVHOST_API KIVInt32 KIVHost_GetGlyphBounds(KIVContainer font, KIVUInt32 glyph, float box[4]);
// The glyphs of the font the document will not have written as live text, in
// place of any given before; 0 for anything but a font dictionary.
KIVHOST_API KIVInt32 KIVHost_SetLiveTextRefusals(KIVContainer font, const KIVUInt32* glyphs, KIVInt32 count);
KIVHOST_API KIVInt32 KIVHost_IsLiveTextRefused(KIVContainer font, KIVUInt32 glyph);

// An image [new] over the image's pixels with its values that keeps the bytes
// of a JPEG file as its existing compression, as KIVHost_NewImageFromFile
// keeps a JPEG file's: the data of a file GDI+ does not decode, over pixels
// decoded elsewhere. Null for anything but an image or no bytes.
KIVHOST_API KIVContainer KIVHost_NewImageWithJpegData(KIVContainer image, const void* bytes, KIVInt32 size);

// A virtual image [new] over the image's pixels with its values: its shared
// buffer is null and its pixels come tile by tile, strips of tileHeight rows
// (64 when 0 or less). Null for anything but an image.
KIVHOST_API KIVContainer KIVHost_NewVirtualImage(KIVContainer image, KIVInt32 tileHeight);
// The same, but height rows tall, its rows repeating the image's from the
// top: a virtual image larger than memory, whose tiles are made as they are
// asked for. Null for anything but an image.
KIVHOST_API KIVContainer KIVHost_NewRepeatingVirtualImage(KIVContainer image, KIVInt32 height,
                                                          KIVInt32 tileHeight);

// A recording port [new] (type 7): the graphics-state core and one call-log
// line per call, in the painter's notation.
KIVHOST_API KIVContainer KIVHost_NewRecordingPort(void);
// A recording port [new] of type 6, the kind that takes placed graphics: a
// fill in an EPS client's paint plays the client into the port (clipped to
// the filled path), and the port records what the client draws.
KIVHOST_API KIVContainer KIVHost_NewPlacingRecordingPort(void);
// Copies the recording port's log, one call a line, into out (always
// terminated); answers the full length, 0 for anything but a recording port.
KIVHOST_API size_t KIVHost_RecordingPortText(KIVContainer port, char* out, size_t capacity);
// The group dictionaries the drawing manager opens a button's or placed
// graphic's group with [new]: "Info" holds a record laid out as the exporting
// client's counted objects, {database, uid, handled = 0}; a raster image's
// record is {database, uid, colour space, null}: it keeps a reference to the
// colour space, and leaves null the slot where a client keeps its row table.
KIVHOST_API KIVContainer KIVHost_NewItemRecordDictionary(void* database, KIVUInt32 uid);
KIVHOST_API KIVContainer KIVHost_NewRasterImageRecordDictionary(void* database, KIVUInt32 uid,
                                                                KIVContainer colorSpace);
// Makes a host port a tracing port ("ROVTracingPortInterface"): clients write,
// indent and dump into its trace. An error for anything else or a second time.
KIVHOST_API KIVErr KIVHost_InstallTracingPort(KIVContainer port);
// The trace, a line each, indented two spaces a level; "" for other ports.
KIVHOST_API size_t KIVHost_TracingPortText(KIVContainer port, char* out, size_t capacity);
// Hands each line the tracing port writes, indented and ended by a line
// feed, to sink(context, line) as it is written, and null once when the port
// ends. An error for anything but a tracing port, or one that has its sink.
typedef void(KIV_CALL* KIVHostTraceSink)(void* context, const char* line);
KIVHOST_API KIVErr KIVHost_SetTracingPortSink(KIVContainer port, KIVHostTraceSink sink, void* context);

// Test API. Everything below is undone by KIVHost_Test_Reset.
typedef enum KIVHostFailPoint {
    KIVHostFailAlloc = 0,
    KIVHostFailNewBuffer = 1,
    KIVHostFailNewStringAtom = 2,
    KIVHostFailStreamWrite = 3,  // Write of any stream: "stream failure", nothing moved
} KIVHostFailPoint;

typedef enum KIVHostLog {
    KIVHostReportLog = 0,        // KIVReportError and the host's own refusals
    KIVHostProtocolLog = 1,      // violations that fail a test
    KIVHostRegistrationLog = 2,  // "interface/full" per registration, in call order
} KIVHostLog;

typedef struct KIVHostBalances {
    KIVInt32 containers;       // live containers, floating ones included
    KIVInt32 errorReferences;  // references held on errors, core errors included
    KIVInt32 buffers;          // live shared buffers
    KIVInt32 memoryBlocks;     // live blocks of the memory interface
    KIVInt32 floatingObjects;  // containers never owned by an AddRef
    KIVInt32 atomReferences;   // references held on string atoms
} KIVHostBalances;

// Releases every parked container, error and buffer and clears counts, logs and injections.
KIVHOST_API void KIVHost_Test_Reset(void);
// The n-th registration from now (1 = the next) answers 0.
KIVHOST_API void KIVHost_Test_RefuseRegistration(KIVInt32 n);
// The acquire callback answers null for that base procedure of "KIV".
KIVHOST_API void KIVHost_Test_HideBaseProc(const char* name);
KIVHOST_API void KIVHost_Test_RemoveRow(const char* interfaceName, const char* fullName);
KIVHOST_API void KIVHost_Test_RestoreRow(const char* interfaceName, const char* fullName);
// The n-th call from now (1 = the next) of that procedure answers null.
KIVHOST_API void KIVHost_Test_FailNth(KIVHostFailPoint point, KIVInt32 n);
// Nonzero: every buffer the host makes of its own from now on (image pixels
// among them) ends against a no-access page, so a read past it faults at once.
KIVHOST_API void KIVHost_Test_GuardBuffers(KIVInt32 on);
// AddRef of that container answers null until reset.
KIVHOST_API void KIVHost_Test_FailAddRef(KIVContainer container);
// Nonzero: a new container takes the address of the latest container of its
// signature released since the switch went on whose address no new one took
// yet, as the host's heap hands a freed block out again; a client still
// holding the old address then reaches the new container. Zero: released
// containers keep their addresses to themselves again.
KIVHOST_API void KIVHost_Test_ReuseReleasedContainers(KIVInt32 on);
// Read and Write of that stream fail once they would carry it more than bytes
// further, moving nothing; a negative count lifts the limit.
KIVHOST_API void KIVHost_Test_FailStreamAfter(KIVContainer stream, KIVInt32 bytes);
KIVHOST_API void KIVHost_Test_BumpUnregisterCount(void);
// Sets the counter, so the wrap past 0 can be seen.
KIVHOST_API void KIVHost_Test_SetUnregisterCount(KIVInt32 value);
KIVHOST_API KIVInt32 KIVHost_Test_AcquireCount(const char* interfaceName);
KIVHOST_API KIVInt32 KIVHost_Test_GetMethodCount(const char* methodTableKey);
// Calls of a row by its full name, for rows that answer the same data
// (ROVPathGetPathPointsProc and ROVPathGetPathDataProc), and of the text row
// FZTextGetOutlines, so a client's glyph cache can be seen.
KIVHOST_API KIVInt32 KIVHost_Test_RowCalls(const char* fullName);
KIVHOST_API KIVInt32 KIVHost_Test_LiveContainersBySignature(const char* signature);
KIVHOST_API void KIVHost_Test_Balances(KIVHostBalances* out);
// Copies a log, one entry a line, into out (always terminated); answers the full length.
KIVHOST_API size_t KIVHost_Test_Log(KIVHostLog log, char* out, size_t capacity);
KIVHOST_API void KIVHost_Test_ClearLog(KIVHostLog log);

#ifdef __cplusplus
}
#endif
