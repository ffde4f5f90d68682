// The graphics manager ROV: colour spaces, paths, shared Bezier paths and the
// host dictionaries, one typedef per procedure a caller uses, named as its full
// procedure name. Constructors answer [new] objects; Get rows answer borrowed
// ones; procedures answering KIVErr give 0 on success.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Colour-space families.
enum {
    kROVFamilyGray = 0,
    kROVFamilyRGB = 1,
    kROVFamilyCMYK = 2,
    kROVFamilyLab = 3,
    kROVFamilySpot = 4,
    kROVFamilyICC = 5,
    kROVFamilyIndexed = 6
};
// NewBaseColorSpace flags.
enum { kROVColorSpaceWithAlpha = 1, kROVColorSpaceDeviceDefault = 2 };

// "ROVNewColorSpaceInterface". Indexed: entries colours of the base space's
// NumComponents bytes each (alpha first when it has alpha). Separation: a spot
// ink (family 4, one tint component) that converts through its alternate: tint
// 0 is the alternate's paper (white, or no ink in CMYK), tint 1 the alternate's
// colour tintOne (its NumComponents values; an alternate with alpha, indexed or
// itself spot is refused), tints between mixed linearly. Cal: an ICC-based
// space over a colour profile, which it holds.
#define KIV_ROV_NEW_COLOR_SPACE_PROCS(ROW)                                                                   \
    ROW(NewBaseColorSpace, ROVNewColorSpaceBaseProcV5, KIVErr,                                               \
        (KIVContainer * out, KIVInt32 family, KIVInt32 flags))                                               \
    ROW(NewUcrBgColorSpace, ROVNewColorSpaceUcrBgProcV3, KIVUndescribedErr, (void))                          \
    ROW(NewCalColorSpace, ROVNewColorSpaceCalProcV5, KIVErr,                                                 \
        (KIVContainer * out, KIVContainer profile, KIVInt32 flags))                                          \
    ROW(NewSeparationColorSpace, ROVNewColorSpaceSeparationProcV5, KIVErr,                                   \
        (KIVContainer * out, const char* ink, KIVContainer alternate, const float* tintOne))                 \
    ROW(NewSeparation2ColorSpace, ROVNewColorSpaceSeparation2ProcV5, KIVUndescribedErr, (void))              \
    ROW(NewSeparation3ColorSpace, ROVNewColorSpaceSeparation3ProcV4, KIVUndescribedErr, (void))              \
    ROW(NewDeviceNColorSpace, ROVNewColorSpaceDeviceNProcV5, KIVUndescribedErr, (void))                      \
    ROW(NewNChannelColorSpace, ROVNewColorSpaceNChannelProcV2, KIVUndescribedErr, (void))                    \
    ROW(NewIndexedColorSpace, ROVNewColorSpaceIndexedProcV5, KIVErr,                                         \
        (KIVContainer * out, KIVContainer base, KIVInt32 entries, const KIVUInt8* table))
KIV_PROC_TYPEDEFS(KIV_ROV_NEW_COLOR_SPACE_PROCS)

// "ROVColorSpaceInterface"; NumComponents counts alpha. NumSpotComponents: how
// many of the space's components are spot inks (a separation's one tint).
// GetProfile answers the profile borrowed, null for a space without one.
// GetIndexedTable: the table of an indexed space, A, R, G, B per entry when the
// base has alpha, else R, G, B. ColorSpaceEqual: 1 when both spaces describe
// colours alike (family, alpha, indexed table, ink and alternate, profile); two
// containers of one space are equal.
#define KIV_ROV_COLOR_SPACE_PROCS(ROW)                                                                       \
    ROW(GetFamily, ROVColorSpaceGetFamilyProc, KIVErr, (KIVContainer cs, KIVInt32 * family))                 \
    ROW(NumComponents, ROVColorSpaceNumComponentsProc, KIVErr, (KIVContainer cs, KIVInt32 * count))          \
    ROW(NumColorComponents, ROVColorSpaceNumColorComponentsProc, KIVUndescribedErr, (void))                  \
    ROW(HasAlpha, ROVColorSpaceHasAlphaProc, KIVErr, (KIVContainer cs, KIVInt32 * hasAlpha))                 \
    ROW(CloneAlpha, ROVColorSpaceCloneAlphaProc, KIVUndescribedErr, (void))                                  \
    ROW(GetBaseFamily, ROVColorSpaceGetBaseFamilyProc, KIVUndescribedErr, (void))                            \
    ROW(GetProfile, ROVColorSpaceGetProfileProcV2, KIVErr, (KIVContainer cs, KIVContainer * profile))        \
    ROW(GetRange, ROVColorSpaceGetRangeProc, KIVUndescribedErr, (void))                                      \
    ROW(GetBaseCs, ROVColorSpaceGetBaseCsProcV2, KIVUndescribedErr, (void))                                  \
    ROW(GetUCR, ROVColorSpaceGetUCRProcV2, KIVUndescribedErr, (void))                                        \
    ROW(GetBG, ROVColorSpaceGetBGProcV2, KIVUndescribedErr, (void))                                          \
    ROW(GetOPM, ROVColorSpaceGetOPMProcV2, KIVUndescribedErr, (void))                                        \
    ROW(ConvertOneColor, ROVColorSpaceConvertOneColorV3, KIVUndescribedErr, (void))                          \
    ROW(ConvertColors, ROVColorSpaceConvertColorsV4, KIVUndescribedErr, (void))                              \
    ROW(ConvertLocColors, ROVColorSpaceConvertLocColors, KIVUndescribedErr, (void))                          \
    ROW(GetDontSwapProfile, ROVColorSpaceGetDontSwapProfileProc, KIVUndescribedErr, (void))                  \
    ROW(GetNoSameFamilyConversion, ROVColorSpaceGetNoSameFamilyConversionProc, KIVUndescribedErr, (void))    \
    ROW(GetIndexedTable, ROVColorSpaceGetIndexedTableProc, KIVErr,                                           \
        (KIVContainer cs, const KIVUInt8** table, KIVInt32* size))                                           \
    ROW(GetIndexedNumEntries, ROVColorSpaceGetIndexedNumEntriesProcV2, KIVErr,                               \
        (KIVContainer cs, KIVInt32 * entries))                                                               \
    ROW(GetIndexedNumComps, ROVColorSpaceGetIndexedNumCompsProcV2, KIVUndescribedErr, (void))                \
    ROW(GetIndexedEncoding, ROVColorSpaceGetIndexedEncodingProc, KIVUndescribedErr, (void))                  \
    ROW(GetAltColors, ROVColorSpaceGetAltColorsProc, KIVUndescribedErr, (void))                              \
    ROW(GetInkSolidity, ROVColorSpaceGetInkSolidityProc, KIVUndescribedErr, (void))                          \
    ROW(GetSeparationIsSpotColor, ROVColorSpaceGetSeparationIsSpotColorProc, KIVUndescribedErr, (void))      \
    ROW(GetTintTransform, ROVColorSpaceGetTintTransformProcV2, KIVUndescribedErr, (void))                    \
    ROW(GetDeviceNColorant, ROVColorSpaceGetDeviceNColorantProc, KIVUndescribedErr, (void))                  \
    ROW(GetCsList, ROVColorSpaceGetCsListProc, KIVUndescribedErr, (void))                                    \
    ROW(GetNChannelCsList, ROVColorSpaceGetNChannelCsListProc, KIVUndescribedErr, (void))                    \
    ROW(GetNChannelDef, ROVColorSpaceGetNChannelDefProc, KIVUndescribedErr, (void))                          \
    ROW(NumProcessComponents, ROVColorSpaceNumProcessComponentsProc, KIVUndescribedErr, (void))              \
    ROW(NumSpotComponents, ROVColorSpaceNumSpotComponentsProc, KIVErr, (KIVContainer cs, KIVInt32 * count))  \
    ROW(HasFullSetOfProcessComponents, ROVColorSpaceHasFullSetOfProcessComponentsProc, KIVUndescribedErr,    \
        (void))                                                                                              \
    ROW(WillBehaveAsNChannel, ROVColorSpaceWillBehaveAsNChannelProc, KIVUndescribedErr, (void))              \
    ROW(GetUniqueID, ROVColorSpaceGetUniqueID, KIVUndescribedErr, (void))                                    \
    ROW(ColorSpaceEqual, ROVColorSpaceColorSpaceEqualProc, KIVErr,                                           \
        (KIVContainer cs, KIVContainer other, KIVInt32 * equal))                                             \
    ROW(FillColorTab, ROVColorSpaceFillColorTabProc, KIVUndescribedErr, (void))                              \
    ROW(GetSubSpaceChannels, ROVColorSpaceGetSubSpaceChannelsProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_COLOR_SPACE_PROCS)

// Images: pixel rows top first, each padded to 4 bytes (GetByteWidth); 1 bit
// per pixel (most significant bit first), 8 (gray or indexed), 24 (R, G, B) or
// 32 (A, R, G, B; R, G, B, A with encoding flag 0x200); straight alpha.
// Bounds are {left, top, right, bottom} and may start away from 0.
enum { kROVImageRGBAEncoding = 0x200 };

// "ROVNewImageInterface". NewAlloc makes a zero-filled image; NewImage makes
// one over the pixels of another (shared, not copied) with parameters of its
// own: decode (two floats per colour component, or null) and chroma key (a
// low and high value per component, or null). NewImageProducer: a virtual
// image over another's tiles with values of its own.
#define KIV_ROV_NEW_IMAGE_PROCS(ROW)                                                                         \
    ROW(NewAlloc, ROVNewImageAllocProcV5, KIVErr,                                                            \
        (KIVContainer * out, KIVContainer colorSpace, const KIVInt32 bounds[4], KIVInt32 bitsPerPixel,       \
         KIVInt32 zero1, KIVInt32 zero2, KIVInt32 zero3, KIVInt32 zero4, KIVInt32 encoding, KIVInt32 zero5)) \
    ROW(NewImage, ROVNewImageProcV6, KIVErr,                                                                 \
        (KIVContainer * out, KIVContainer colorSpace, const KIVInt32 bounds[4], KIVInt32 bitsPerPixel,       \
         KIVInt32 byteWidth, const float* decode, const KIVInt32* chromaKey, KIVInt32 encoding,              \
         KIVInt32 seventh, KIVContainer pixelsOf, KIVInt32 last))                                            \
    ROW(NewImageProducer, ROVNewImageProducerProcV2, KIVErr,                                                 \
        (KIVContainer * out, KIVContainer colorSpace, KIVContainer source, const KIVInt32 bounds[4],         \
         KIVInt32 bitsPerPixel, KIVInt32 byteWidth, const float* decode, const KIVInt32* chromaKey,          \
         KIVInt32 encoding, KIVContainer third, KIVInt32 last))                                              \
    ROW(NewDDB, ROVNewImageDDBProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_NEW_IMAGE_PROCS)

// "ROVImageInterface"; objects come borrowed, decode and chroma key null when
// absent. GetBufferSize: the bytes of its pixel rows, byte width times height.
// GetVirtualImage and GetOPI: the image a virtual image is produced from and
// its OPI information [new], null when it has none. UsesLessThan256Colors:
// fewer than 256 colours, yes, and the palette [new] in first-seen order (4
// bytes an entry with alpha, else 3); otherwise 0 and an empty palette.
// IsSmoothPressel: smooth (1) when the image holds more than 256 distinct
// colours. GetExistingCompressionParams and Stream: the compression a loaded
// image keeps, an object-model dictionary and a read stream over the file's
// own bytes, both borrowed; null for other images. InstantiateImage, mode 2:
// an image and an iterator over its tiles [new, new].
#define KIV_ROV_IMAGE_PROCS(ROW)                                                                             \
    ROW(GetColorSpace, ROVImageGetColorSpaceV3, KIVErr, (KIVContainer image, KIVContainer * colorSpace))     \
    ROW(GetSharedBuffer, ROVImageGetSharedBuffer, KIVErr, (KIVContainer image, KIVSharedBuff * pixels))      \
    ROW(PeekBaseAddr, ROVImagePeekBaseAddr, KIVUndescribedErr, (void))                                       \
    ROW(IsGPUImage, ROVImageIsGPUImage, KIVUndescribedErr, (void))                                           \
    ROW(IsLost, ROVImageIsLost, KIVUndescribedErr, (void))                                                   \
    ROW(GetCPUPixels, ROVImageGetCPUPixels, KIVUndescribedErr, (void))                                       \
    ROW(GetBounds, ROVImageGetBounds, KIVErr, (KIVContainer image, KIVInt32 bounds[4]))                      \
    ROW(GetBufferSize, ROVImageGetBufferSize, KIVErr, (KIVContainer image, KIVInt32 * size))                 \
    ROW(InitBuffer, ROVImageInitBuffer, KIVUndescribedErr, (void))                                           \
    ROW(GetChromaKey, ROVImageGetChromaKey, KIVErr, (KIVContainer image, const KIVInt32** chromaKey))        \
    ROW(GetMatteColor, ROVImageGetMatteColor, KIVUndescribedErr, (void))                                     \
    ROW(GetBitsPerPixel, ROVImageGetBitsPerPixelV2, KIVErr, (KIVContainer image, KIVInt32 * bitsPerPixel))   \
    ROW(GetByteWidth, ROVImageGetByteWidth, KIVErr, (KIVContainer image, KIVInt32 * byteWidth))              \
    ROW(GetBaseColorSpace, ROVImageGetBaseColorSpaceV3, KIVUndescribedErr, (void))                           \
    ROW(GetDecode, ROVImageGetDecode, KIVErr, (KIVContainer image, const float** decode))                    \
    ROW(GetOPI, ROVImageGetOPI, KIVErr, (KIVContainer image, KIVContainer * opi))                            \
    ROW(GetEncoding, ROVImageGetEncoding, KIVErr, (KIVContainer image, KIVInt32 * encoding))                 \
    ROW(IsVirtual, ROVImageIsVirtual, KIVErr, (KIVContainer image, KIVInt32 * isVirtual))                    \
    ROW(AnalyzeImage, ROVImageAnalyzeImage, KIVUndescribedErr, (void))                                       \
    ROW(IsSmoothPressel, ROVImageIsSmoothPressel, KIVErr,                                                    \
        (KIVContainer image, KIVInt32 * smooth, KIVInt32 zero))                                              \
    ROW(UsesLessThan256Colors, ROVImageUsesLessThan256Colors, KIVErr,                                        \
        (KIVContainer image, KIVInt32 * yes, KIVSharedBuff * palette))                                       \
    ROW(ColorizeAlphaGrayImage, ROVImageColorizeAlphaGrayImage, KIVUndescribedErr, (void))                   \
    ROW(GetVirtualImage, ROVImageGetVirtualImage, KIVErr, (KIVContainer image, KIVContainer * virtualImage)) \
    ROW(GetExistingCompressionParams, ROVImageGetExistingCompressionParams, KIVErr,                          \
        (KIVContainer image, KIVContainer * parameters))                                                     \
    ROW(GetExistingCompressionStream, ROVImageGetExistingCompressionStream, KIVErr,                          \
        (KIVContainer image, KIVContainer * stream))                                                         \
    ROW(InstantiateImage, ROVImageInstantiateImageV3, KIVErr,                                                \
        (KIVContainer image, KIVInt32 mode, KIVContainer * instance, KIVContainer * iterator))               \
    ROW(Resample, ROVImageResampleV3, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_IMAGE_PROCS)

// "ROVVirtualImageTileInterface", a tile's method table: the image the tile
// belongs to, its rows (borrowed), its place in the whole image and its row width.
#define KIV_ROV_VIRTUAL_IMAGE_TILE_PROCS(ROW)                                                                \
    ROW(GetProducer, ROVVirtualImageGetProducerProc, KIVErr, (KIVContainer tile, KIVContainer * producer))   \
    ROW(GetBuffer, ROVVirtualImageTileGetBuffer, KIVErr, (KIVContainer tile, KIVSharedBuff * pixels))        \
    ROW(GetBounds, ROVVirtualImageTileGetBounds, KIVErr, (KIVContainer tile, KIVInt32 bounds[4]))            \
    ROW(GetByteWidth, ROVVirtualImageTileGetByteWidth, KIVErr, (KIVContainer tile, KIVInt32 * byteWidth))
KIV_PROC_TYPEDEFS(KIV_ROV_VIRTUAL_IMAGE_TILE_PROCS)

// "ROVVirtualImageIteratorInterface", an iterator's method table: each call
// advances one shared cursor and answers a borrowed tile or image, null after
// the last.
#define KIV_ROV_VIRTUAL_IMAGE_ITERATOR_PROCS(ROW)                                                            \
    ROW(GetTile, ROVVirtualImageIteratorContainerGetTile, KIVErr,                                            \
        (KIVContainer iterator, KIVContainer * tile))                                                        \
    ROW(GetTileImage, ROVVirtualImageIteratorContainerGetTileImage, KIVErr,                                  \
        (KIVContainer iterator, KIVContainer * image))
KIV_PROC_TYPEDEFS(KIV_ROV_VIRTUAL_IMAGE_ITERATOR_PROCS)

// "ROVOPIInterface": the OPI information GetOPI answers.
#define KIV_ROV_OPI_PROCS(ROW)                                                                               \
    ROW(GetFileName, ROVOPIGetFileName, KIVUndescribedErr, (void))                                           \
    ROW(GetImageID, ROVOPIGetImageID, KIVUndescribedErr, (void))                                             \
    ROW(GetBeginDataCmt, ROVOPIGetBeginDataCmt, KIVUndescribedErr, (void))                                   \
    ROW(GetEndDataCmt, ROVOPIGetEndDataCmt, KIVUndescribedErr, (void))                                       \
    ROW(GetCropRect, ROVOPIGetCropRect, KIVUndescribedErr, (void))                                           \
    ROW(GetImageBounds, ROVOPIGetImageBounds, KIVUndescribedErr, (void))                                     \
    ROW(GetTiffASCIIField, ROVOPIGetTiffASCIIField, KIVUndescribedErr, (void))                               \
    ROW(GetImageWidth, ROVOPIGetImageWidth, KIVUndescribedErr, (void))                                       \
    ROW(GetImageHeight, ROVOPIGetImageHeight, KIVUndescribedErr, (void))                                     \
    ROW(GetProxy, ROVOPIGetProxy, KIVUndescribedErr, (void))                                                 \
    ROW(GetOmitImage, ROVOPIGetOmitImage, KIVUndescribedErr, (void))                                         \
    ROW(GetPageNumber, ROVOPIGetPageNumber, KIVUndescribedErr, (void))                                       \
    ROW(GetImageTint, ROVOPIGetImageTint, KIVUndescribedErr, (void))                                         \
    ROW(GetDataType, ROVOPIGetDataType, KIVUndescribedErr, (void))                                           \
    ROW(AppendTiffASCIIField, ROVOPIAppendTiffASCIIField, KIVUndescribedErr, (void))                         \
    ROW(SetBeginDataCmt, ROVOPISetBeginDataCmt, KIVUndescribedErr, (void))                                   \
    ROW(SetEndDataCmt, ROVOPISetEndDataCmt, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_OPI_PROCS)

// Paint types.
enum {
    kROVPaintConstant = 0,
    kROVPaintImage = 1,
    kROVPaintSoftMask = 2,
    kROVPaintPattern = 3,
    kROVPaintAxial = 4,
    kROVPaintRadial = 5,
    kROVPaintComposite = 10
};

// "ROVNewPaintInterface": a constant takes NumComponents values, alpha first;
// NewEPSServer makes a paint of type 9 [new] that holds the EPS client.
#define KIV_ROV_NEW_PAINT_PROCS(ROW)                                                                         \
    ROW(NewConstantServer, ROVNewConstantServerProcV3, KIVErr,                                               \
        (KIVContainer * out, KIVContainer colorSpace, const float* values))                                  \
    ROW(NewAxialShadingServer, ROVNewAxialShadingServerProcV3, KIVUndescribedErr, (void))                    \
    ROW(NewRadialShadingServer, ROVNewRadialShadingServerProcV3, KIVUndescribedErr, (void))                  \
    ROW(NewFunctionShadingServer, ROVNewFunctionShadingServerProcV3, KIVUndescribedErr, (void))              \
    ROW(NewMeshShadingServer, ROVNewMeshShadingServerProcV4, KIVUndescribedErr, (void))                      \
    ROW(NewLatticeShadingServer, ROVNewLatticeShadingServerProcV4, KIVUndescribedErr, (void))                \
    ROW(NewPatternServer, ROVNewPatternServerProcV8, KIVUndescribedErr, (void))                              \
    ROW(NewPatternGroupServer, ROVNewPatternGroupServerProcV2, KIVUndescribedErr, (void))                    \
    ROW(NewSoftMaskServer, ROVNewSoftMaskServerProcV3, KIVUndescribedErr, (void))                            \
    ROW(NewSoftMaskGroupServer, ROVNewSoftMaskGroupServerProc, KIVUndescribedErr, (void))                    \
    ROW(NewImageServer, ROVNewImageServerProcV4, KIVErr,                                                     \
        (KIVContainer * out, KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 zero))    \
    ROW(NewGradientServer, ROVNewGradientServerProcV6, KIVUndescribedErr, (void))                            \
    ROW(NewCompositeServer, ROVNewCompositeServerProcV4, KIVUndescribedErr, (void))                          \
    ROW(NewCompositeServer2, ROVNewCompositeServer2Proc, KIVUndescribedErr, (void))                          \
    ROW(NewEPSServer, ROVNewEPSServerProcV4, KIVErr,                                                         \
        (KIVContainer * out, KIVContainer client, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 last))   \
    ROW(NewEPSServer2, ROVNewEPSServer2ProcV3, KIVUndescribedErr, (void))                                    \
    ROW(NewEPSServer3, ROVNewEPSServer3Proc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_NEW_PAINT_PROCS)

// "ROVPaintInterface". GetPatternParameters answers the content and tiling
// objects borrowed, the step pair (either may be 0) and the pattern matrix.
// GetConstantValues writes alpha first when the space has alpha, then R, G, B
// for every family but spot, whose raw tints it answers. A composite paint's
// components, by index from 0 [new]; a composite or a constant turned into
// process colour in the given space [new], the error "not convertible" when
// it cannot be.
#define KIV_ROV_PAINT_PROCS(ROW)                                                                             \
    ROW(GetType, ROVPaintGetTypeProc, KIVErr, (KIVContainer paint, KIVInt32 * type))                         \
    ROW(GetFlags, ROVPaintGetFlagsProc, KIVUndescribedErr, (void))                                           \
    ROW(GetColorSpace, ROVPaintGetColorSpaceProcV2, KIVErr, (KIVContainer paint, KIVContainer * colorSpace)) \
    ROW(GetBoundingBox, ROVPaintGetBoundingBoxProc, KIVUndescribedErr, (void))                               \
    ROW(Equal, ROVPaintEqualProc, KIVUndescribedErr, (void))                                                 \
    ROW(GetUniqueID, ROVPaintGetUniqueIDProc, KIVUndescribedErr, (void))                                     \
    ROW(GetConstantValues, ROVPaintGetConstantValuesProc, KIVErr, (KIVContainer paint, float* values))       \
    ROW(GetConstantColorValues, ROVPaintGetConstantColorValuesProc, KIVUndescribedErr, (void))               \
    ROW(GetConstantAlpha, ROVPaintGetConstantAlphaProc, KIVUndescribedErr, (void))                           \
    ROW(GetImageParameters, ROVPaintGetImageParametersV4Proc, KIVErr,                                        \
        (KIVContainer paint, KIVContainer * image, KIVMatrix * matrix, KIVInt32 * flags))                    \
    ROW(PatternHasGraphics, ROVPaintPatternHasGraphicsProc, KIVUndescribedErr, (void))                       \
    ROW(GetPatternParameters, ROVPaintGetPatternParametersV4Proc, KIVErr,                                    \
        (KIVContainer paint, KIVContainer * content, KIVContainer * tiling, float step[2],                   \
         double matrix[6]))                                                                                  \
    ROW(GetPatternParameters2, ROVPaintGetPatternParameters2V2Proc, KIVUndescribedErr, (void))               \
    ROW(GetAxialShadingParameters, ROVPaintGetAxialShadingParametersV2Proc, KIVUndescribedErr, (void))       \
    ROW(GetRadialShadingParameters, ROVPaintGetRadialShadingParametersV2Proc, KIVUndescribedErr, (void))     \
    ROW(GetFunctionShadingParameters, ROVPaintGetFunctionShadingParametersV2Proc, KIVUndescribedErr, (void)) \
    ROW(GetTriangleShadingParameters, ROVPaintGetTriangleShadingParametersV3Proc, KIVUndescribedErr, (void)) \
    ROW(GetLatticeShadingParameters, ROVPaintGetLatticeShadingParametersV3Proc, KIVUndescribedErr, (void))   \
    ROW(GetEPSParameters2, ROVPaintGetEPSParameters2Proc, KIVUndescribedErr, (void))                         \
    ROW(GetEPSParameters, ROVPaintGetEPSParametersProcV3, KIVUndescribedErr, (void))                         \
    ROW(GetEPSClient, ROVPaintGetEPSClientProc, KIVUndescribedErr, (void))                                   \
    ROW(NumCompositePaintServers, ROVPaintNumCompositePaintServersProc, KIVErr,                              \
        (KIVContainer paint, KIVInt32 * count))                                                              \
    ROW(GetPaintServerFromComposite, ROVPaintGetPaintServerFromCompositeProc, KIVErr,                        \
        (KIVContainer paint, KIVInt32 index, KIVContainer * out))                                            \
    ROW(ConvertCompositeToProcess, ROVPaintConvertCompositeToProcessProcV7, KIVErr,                          \
        (KIVContainer paint, KIVContainer processCs, KIVContainer options, KIVContainer * out))              \
    ROW(EmitsNonBinaryColor, ROVPaintEmitsNonBinaryColorProc, KIVUndescribedErr, (void))                     \
    ROW(EmitsNonBinaryAlpha, ROVPaintEmitsNonBinaryAlphaProc, KIVUndescribedErr, (void))                     \
    ROW(Clone, ROVPaintCloneProcV2, KIVUndescribedErr, (void))                                               \
    ROW(CloneToNewCs, ROVPaintCloneToNewCsProcV4, KIVErr,                                                    \
        (KIVContainer paint, KIVContainer colorSpace, KIVContainer options, KIVContainer * out))
KIV_PROC_TYPEDEFS(KIV_ROV_PAINT_PROCS)

// "ROVFunctionInterface": functions are opaque to their callers, who hand
// them on (under-colour removal, black generation); these rows describe them.
#define KIV_ROV_FUNCTION_PROCS(ROW)                                                                          \
    ROW(GetType, ROVFunctionGetTypeProc, KIVErr, (KIVContainer function, KIVInt32 * type))                   \
    ROW(GetDimIn, ROVFunctionGetDimInProc, KIVErr, (KIVContainer function, KIVInt32 * inputs))               \
    ROW(GetDimOut, ROVFunctionGetDimOutProc, KIVErr, (KIVContainer function, KIVInt32 * outputs))            \
    ROW(GetDomain, ROVFunctionGetDomainProc, KIVUndescribedErr, (void))                                      \
    ROW(GetRange, ROVFunctionGetRangeProc, KIVUndescribedErr, (void))                                        \
    ROW(GetSampledFunctionData, ROVFunctionGetSampledFunctionDataProc, KIVUndescribedErr, (void))            \
    ROW(GetInterpFunctionData, ROVFunctionGetInterpFunctionDataProc, KIVUndescribedErr, (void))              \
    ROW(GetStitchFunctionData, ROVFunctionGetStitchFunctionDataProc, KIVUndescribedErr, (void))              \
    ROW(GetPCFunctionData, ROVFunctionGetPCFunctionDataProc, KIVUndescribedErr, (void))                      \
    ROW(GetPolynomialFunctionData, ROVFunctionGetPolynomialFunctionDataProc, KIVUndescribedErr, (void))      \
    ROW(FunctionEqual, ROVFunctionFunctionEqualProc, KIVErr,                                                 \
        (KIVContainer function, KIVContainer other, KIVInt32 * equal))                                       \
    ROW(ApplyFunction, ROVFunctionApplyFunctionProcV2, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_FUNCTION_PROCS)

// Path operators, one per point; a curve takes three points (two controls, the end).
enum { kROVPathMove = 0, kROVPathLine = 1, kROVPathCurve = 2, kROVPathClose = 3 };
enum { kROVPathEvenOdd = 1 };
// Path types: made from points (read with GetPathPoints), computed (GetPathData).
enum { kROVPathFromPoints = 0, kROVPathComputed = 1 };

// The walk of "ROVGStatePortInterface" IteratePathSegs over the current path
// (device space); each callback answers nonzero to go on.
typedef KIVUInt8(KIV_CALL* ROVPathSegMoveToProc)(void* data, float x, float y);
typedef KIVUInt8(KIV_CALL* ROVPathSegLineToProc)(void* data, float x, float y);
typedef KIVUInt8(KIV_CALL* ROVPathSegCurveToProc)(void* data, float x1, float y1, float x2, float y2, float x3,
                                                  float y3);
typedef KIVUInt8(KIV_CALL* ROVPathSegClosePathProc)(void* data);

// "ROVGStatePortInterface": the graphics-state queries of a port. GetMatrix
// and GetKSMMatrix answer the current matrix (GetKSMMatrix one per thread,
// overwritten by its next call); GetStrokeParams writes a float width, dash
// phase and miter limit, KIVInt32 dash count, cap and join and a const float*
// dash (the dash only when phase, count and dash are all asked for); the byte
// says whether a port answered. The Get...Server rows answer the paint
// borrowed, the matrix it was set with and its flags. IteratePathSegs answers
// 1 when it walked the whole current path, 0 when a callback stopped it or
// there is no port. Rows answering KIVInt32 answer 0 but for IsGStatePort
// (1: a graphics-state port), CurrentGStateLevel and IteratePathSegs.
#define KIV_ROV_GSTATE_PORT_PROCS(ROW)                                                                       \
    ROW(IsGStatePort, ROVGStatePortIsGStatePortProc, KIVInt32, (KIVContainer port))                          \
    ROW(GetMatrix, ROVGStatePortGetMatrixProc, void, (KIVContainer port, KIVMatrix * matrix))                \
    ROW(GetKSMMatrix, ROVGStatePortGetKSMMatrixProc, const KIVMatrix*, (KIVContainer port))                  \
    ROW(GetStrokeParams, ROVGStatePortGetStrokeParamsProc, void,                                             \
        (KIVContainer port, void* width, void* dashPhase, void* dashCount, void* dash, void* cap,            \
         void* join, void* miterLimit, KIVUInt8* answered))                                                  \
    ROW(GetRenderIntent, ROVPortGetRenderIntentProc, KIVInt32,                                               \
        (KIVContainer port, KIVInt32 * set, KIVInt32 * intent))                                              \
    ROW(GetOverPrintMode, ROVPortGetOverPrintModeProc, KIVInt32,                                             \
        (KIVContainer port, KIVInt32 * set, KIVInt32 * mode))                                                \
    ROW(GetUnderColorRemoval, ROVPortGetUnderColorRemovalProc, KIVInt32,                                     \
        (KIVContainer port, KIVInt32 * set, KIVContainer * function))                                        \
    ROW(GetBlackGeneration, ROVPortGetBlackGenerationProc, KIVInt32,                                         \
        (KIVContainer port, KIVInt32 * set, KIVContainer * function))                                        \
    ROW(GetGStateColorOptions, ROVPortGetGStateColorOptionsProc, KIVInt32,                                   \
        (KIVContainer port, KIVInt32 * options))                                                             \
    ROW(CurrentGStateLevel, ROVGStatePortCurrentGStateLevelProc, KIVInt32, (KIVContainer port))              \
    ROW(GetTransparencyGroupInfo, ROVGStatePortGetTransparencyGroupInfoProc, void,                           \
        (KIVContainer port, KIVInt32 level, KIVInt32 * isolated, KIVInt32 * knockout))                       \
    ROW(GetAlpha, ROVGStatePortGetAlphaProc, KIVErr, (KIVContainer port, float* alpha, KIVInt32* flag))      \
    ROW(GetBlendingMode, ROVGStatePortGetBlendingModeProc, KIVErr, (KIVContainer port, KIVInt32 * mode))     \
    ROW(GetOverPrint, ROVGStatePortGetOverPrintProc, KIVErr, (KIVContainer port, KIVInt32 * overPrint))      \
    ROW(StrokePath, ROVGStatePortStrokePathProc, KIVInt32, (KIVContainer port))                              \
    ROW(SimplifyPath, ROVGStatePortSimplifyPathProc, KIVInt32, (KIVContainer port))                          \
    ROW(IteratePathSegs, ROVGStatePortIteratePathSegsProc, KIVInt32,                                         \
        (KIVContainer port, ROVPathSegMoveToProc moveTo, ROVPathSegLineToProc lineTo,                        \
         ROVPathSegCurveToProc curveTo, ROVPathSegClosePathProc closePath, void* data))                      \
    ROW(SetMatrix, ROVGStatePortSetMatrixProc, void, (KIVContainer port, const KIVMatrix* matrix))           \
    ROW(GetColorServer, ROVGStatePortGetColorServerProcV3, KIVInt32,                                         \
        (KIVContainer port, KIVContainer * server, KIVMatrix * matrix, KIVInt32 * flags))                    \
    ROW(GetAlphaServer, ROVGStatePortGetAlphaServerProcV3, KIVInt32,                                         \
        (KIVContainer port, KIVContainer * server, KIVMatrix * matrix, KIVInt32 * flags))                    \
    ROW(PSPassThrough, ROVGStatePortPSPassThroughProcV2, KIVInt32, (void))                                   \
    ROW(AddComment, ROVGStatePortAddCommentProc, void,                                                       \
        (KIVContainer port, KIVInt32 first, KIVInt32 second, KIVInt32 third))
KIV_PROC_TYPEDEFS(KIV_ROV_GSTATE_PORT_PROCS)

// "ROVNewPathInterface"; the points are (x, y) float pairs, copied.
// NewTextPath: a computed path [new] of a text's glyph outlines in user
// space, filled non-zero; the values between are the host's.
#define KIV_ROV_NEW_PATH_PROCS(ROW)                                                                          \
    ROW(NewPath, ROVNewPathNewPathV4, KIVErr,                                                                \
        (KIVContainer * out, KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 zero,        \
         KIVInt32 flags, float flatness, KIVInt32 last))                                                     \
    ROW(NewTextPath, ROVNewPathNewTextPathV4, KIVErr,                                                        \
        (KIVContainer * out, KIVContainer text, KIVInt32 first, KIVInt32 second, const void* object,         \
         KIVInt32 flags, KIVInt32 value, KIVContainer last))
KIV_PROC_TYPEDEFS(KIV_ROV_NEW_PATH_PROCS)

// Stroke parameters (28 bytes). cap: 0 butt, 1 round, 2 square; join: 0
// miter, 1 round, 2 bevel.
typedef struct ROVStrokeParams {
    float width;
    KIVInt32 cap;
    KIVInt32 join;
    float miterLimit;
    KIVInt32 dashCount;
    const float* dash;
    float dashPhase;
} ROVStrokeParams;

// "ROVPathInterface". GetBoundingBox: exact bounds under the matrix (null:
// identity), united with the box passed in ({x0, y0, x1, y1}; x0 > x1 is an
// empty box). InPath: 0 no overlap, 1 the rectangle inside the filled area,
// 2 crossing.
#define KIV_ROV_PATH_PROCS(ROW)                                                                              \
    ROW(GetPathType, ROVPathGetPathTypeProc, KIVErr, (KIVContainer path, KIVInt32 * type))                   \
    ROW(GetPathPoints, ROVPathGetPathPointsProc, KIVErr,                                                     \
        (KIVContainer path, KIVInt32 * count, const float** points, const KIVInt32** ops, KIVInt32* flags))  \
    ROW(GetPathText, ROVPathGetPathTextProc, KIVUndescribedErr, (void))                                      \
    ROW(GetPathBoolOp, ROVPathGetPathBoolOpProc, KIVUndescribedErr, (void))                                  \
    ROW(GetPathData, ROVPathGetPathDataProc, KIVErr,                                                         \
        (KIVContainer path, KIVInt32 * count, const float** points, const KIVInt32** ops, KIVInt32* flags))  \
    ROW(GetBoundingBox, ROVPathGetBoundingBoxProc, KIVErr,                                                   \
        (KIVContainer path, const KIVMatrix* matrix, float box[4]))                                          \
    ROW(GetStrokeWidthFunction, ROVPathGetStrokeWidthFunctionProc, KIVUndescribedErr, (void))                \
    ROW(Transform, ROVPathTransformProc, KIVErr,                                                             \
        (KIVContainer path, const KIVMatrix* matrix, KIVContainer* out))                                     \
    ROW(Compound, ROVPathCompoundProc, KIVUndescribedErr, (void))                                            \
    ROW(Union, ROVPathUnionProc, KIVUndescribedErr, (void))                                                  \
    ROW(Intersect, ROVPathIntersectProc, KIVErr,                                                             \
        (KIVContainer path, KIVContainer other, KIVContainer * out))                                         \
    ROW(Invert, ROVPathInvertProc, KIVUndescribedErr, (void))                                                \
    ROW(Subtract, ROVPathSubtractProc, KIVUndescribedErr, (void))                                            \
    ROW(Xor, ROVPathXorProc, KIVUndescribedErr, (void))                                                      \
    ROW(Stroke, ROVPathStrokeProcV3, KIVErr,                                                                 \
        (KIVContainer path, const ROVStrokeParams* params, float flatness, KIVInt32 zero,                    \
         KIVContainer* out))                                                                                 \
    ROW(Optimize, ROVPathOptimizeProc, KIVErr, (KIVContainer path, KIVContainer * out))                      \
    ROW(InPath, ROVPathInPathProcV2, KIVErr,                                                                 \
        (KIVContainer path, const KIVInt32 rect[4], const KIVMatrix* matrix, KIVInt32* answer))
KIV_PROC_TYPEDEFS(KIV_ROV_PATH_PROCS)

// "ROVNewRasterPortInterface" and "ROVRasterPortInterface": NewImagePort makes
// a port drawing into a 24- or 32-bit image [new]; null with the error
// otherwise. InitClip drops the clip of the port's current graphics state.
// GetImage answers the image drawn into [new] (bounds null: all of it) and its
// mask [new], null when it has none.
#define KIV_ROV_NEW_RASTER_PORT_PROCS(ROW)                                                                   \
    ROW(NewImagePort, ROVRasterPortNewImagePortV3Proc, KIVContainer, (KIVContainer image, KIVErr * error))   \
    ROW(NewWindowPort, ROVRasterPortNewWindowPortV3Proc, KIVUndescribedErr, (void))                          \
    ROW(NewBitmapPort, ROVRasterPortNewBitmapPortV3Proc, KIVUndescribedErr, (void))                          \
    ROW(NewCompositePort, ROVRasterPortNewCompositePortV4Proc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_NEW_RASTER_PORT_PROCS)

#define KIV_ROV_RASTER_PORT_PROCS(ROW)                                                                       \
    ROW(IsRasterPort, ROVRasterPortIsRasterPortProc, KIVInt32, (KIVContainer port))                          \
    ROW(Erase, ROVRasterPortEraseProc, KIVErr, (KIVContainer port))                                          \
    ROW(SourceCopy, ROVRasterPortSourceCopyProc, KIVUndescribedErr, (void))                                  \
    ROW(SourceCopyPath, ROVRasterPortSourceCopyPathProc, KIVUndescribedErr, (void))                          \
    ROW(InitClip, ROVRasterPortInitClipProc, KIVErr, (KIVContainer port))                                    \
    ROW(SetDstProfile, ROVRasterPortSetDstProfileProcV3, KIVUndescribedErr, (void))                          \
    ROW(GetImage, ROVRasterPortGetImageProcV4, KIVErr,                                                       \
        (KIVContainer port, const KIVInt32* bounds, KIVContainer* image, KIVContainer* mask))                \
    ROW(GetImageData, ROVRasterPortGetImageDataProcV2, KIVUndescribedErr, (void))                            \
    ROW(InFill, ROVRasterPortInFillProc, KIVUndescribedErr, (void))                                          \
    ROW(InEOFill, ROVRasterPortInEOFillProc, KIVUndescribedErr, (void))                                      \
    ROW(InStroke, ROVRasterPortInStrokeProc, KIVUndescribedErr, (void))                                      \
    ROW(InShow, ROVRasterPortInShowProcV4, KIVUndescribedErr, (void))                                        \
    ROW(MapPoint, ROVRasterPortMapPointProc, KIVUndescribedErr, (void))                                      \
    ROW(InverseMapPoint, ROVRasterPortInverseMapPointProc, KIVUndescribedErr, (void))                        \
    ROW(CurrentClipShapeBounds, ROVRasterPortCurrentClipShapeBoundsProc, KIVUndescribedErr, (void))          \
    ROW(FillDevicePath, ROVRasterPortFillDevicePathProc, KIVUndescribedErr, (void))                          \
    ROW(ClipDevicePath, ROVRasterPortClipDevicePathProc, KIVUndescribedErr, (void))                          \
    ROW(SourceCopyDevicePath, ROVRasterPortSourceCopyDevicePathProc, KIVUndescribedErr, (void))              \
    ROW(CurrentClipDevicePath, ROVRasterPortCurrentClipDevicePathProc, KIVUndescribedErr, (void))            \
    ROW(SetCursorProc, ROVRasterPortSetCursorProc, KIVUndescribedErr, (void))                                \
    ROW(SetHalftoneOrigin, ROVRasterPortSetHalftoneOriginProc, KIVUndescribedErr, (void))                    \
    ROW(SetWinDCProc, ROVRasterPortSetWinDCProcV2, KIVUndescribedErr, (void))                                \
    ROW(AttachCallbackData, ROVRasterPortAttachCallbackDataProc, KIVUndescribedErr, (void))                  \
    ROW(GetCallbackData, ROVRasterPortGetCallbackDataProc, KIVUndescribedErr, (void))                        \
    ROW(SetPatternCache, ROVRasterPortSetPatternCacheProc, KIVUndescribedErr, (void))                        \
    ROW(ClipClass, ROVRasterPortClipClassProc, KIVUndescribedErr, (void))                                    \
    ROW(ClipClassDev, ROVRasterPortClipClassDevProc, KIVUndescribedErr, (void))                              \
    ROW(SetXORMode, ROVRasterPortSetXORModeProc, KIVUndescribedErr, (void))                                  \
    ROW(PlatformDevice, ROVRasterPortPlatformDeviceProcV2, KIVUndescribedErr, (void))                        \
    ROW(PlatformBlit, ROVRasterPortPlatformBlitProcV2, KIVUndescribedErr, (void))                            \
    ROW(PlatformBitmap, ROVRasterPortPlatformBitmapProcV2, KIVUndescribedErr, (void))                        \
    ROW(DefineSpotColorPlate, ROVRasterPortDefineSpotColorPlateProc, KIVUndescribedErr, (void))              \
    ROW(StartPainting, ROVRasterPortStartPaintingProc, KIVUndescribedErr, (void))                            \
    ROW(EndPainting, ROVRasterPortEndPaintingProc, KIVUndescribedErr, (void))                                \
    ROW(GetMarkedBounds, ROVRasterPortGetMarkedBoundsProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_RASTER_PORT_PROCS)

// "ROVPortInterface": the drawing protocol every port answers. Show paints
// every text of a font-engine text list (flags: bit 0 fill, bit 1 stroke; the
// matrix, when given, is concatenated for the call); TextClip adds the texts'
// outlines to the clip (flag bit 2). The NoList forms take one text.
// Painting, clipping, grouping and the colour settings answer an error, with
// a reference for the caller, null when the call succeeded; path building and
// the other state settings answer nothing, so a caller cannot read a stray
// register as an error; GetPortType, PortOptions and the IsSpotColor queries
// answer a number. StartTransparencyGroup's bounds are four floats (left, top,
// right, bottom), or null. The port is also a dictionary: its Clone,
// CopyEntries, Get and Set rows are the dictionary's, between the drawing
// rows and the group rows.
enum { kROVShowFill = 1, kROVShowStroke = 2, kROVShowClip = 4 };
#define KIV_ROV_PORT_DRAWING_PROCS(ROW)                                                                      \
    ROW(GetPortType, ROVPortGetPortTypeProc, KIVInt32, (KIVContainer port))                                  \
    ROW(GetKIVError, ROVPortGetKIVErrorProc, KIVErr, (KIVContainer port))                                    \
    ROW(SetKIVError, ROVPortSetKIVErrorProc, void, (KIVContainer port, KIVErr error))                        \
    ROW(PortOptions, ROVPortOptionsProcV3, KIVInt32, (KIVContainer port, KIVInt32 option, KIVInt32 value))   \
    ROW(SetLinearizationFunction, ROVPortSetLinearizationFunctionProc, void,                                 \
        (KIVContainer port, KIVInt32 function))                                                              \
    ROW(IsSpotColorPlate, ROVPortIsSpotColorPlateProc, KIVInt32, (KIVContainer port, KIVInt32 plate))        \
    ROW(IsSpotColorCs, ROVPortIsSpotColorCsProc, KIVInt32, (KIVContainer port, KIVInt32 colorSpace))         \
    ROW(SetTextGridSize, ROVPortSetTextGridSizeProc, void, (KIVContainer port, KIVInt32 size))               \
    ROW(SetTransfer, ROVPortSetTransferProc, void,                                                           \
        (KIVContainer port, KIVInt32 red, KIVInt32 green, KIVInt32 blue, KIVInt32 gray))                     \
    ROW(SetFlat, ROVPortSetFlatProc, void, (KIVContainer port, float flatness))                              \
    ROW(SetSmoothness, ROVPortSetSmoothnessProc, void, (KIVContainer port, float smoothness))                \
    ROW(SetHalftone, ROVPortSetHalftoneProc, void, (KIVContainer port, KIVInt32 halftone))                   \
    ROW(SetColorConvertOptions, ROVPortSetColorConvertOptionsProc, KIVErr,                                   \
        (KIVContainer port, KIVContainer options))                                                           \
    ROW(GetColorConvertOptions, ROVPortGetColorConvertOptionsProc, KIVErr,                                   \
        (KIVContainer port, KIVContainer * options))                                                         \
    ROW(SetRenderIntent, ROVPortSetRenderIntentProc, KIVErr, (KIVContainer port, KIVInt32 intent))           \
    ROW(SetOverPrintMode, ROVPortSetOverPrintModeProc, KIVErr, (KIVContainer port, KIVInt32 mode))           \
    ROW(SetUnderColorRemoval, ROVPortSetUnderColorRemovalProc, KIVErr,                                       \
        (KIVContainer port, KIVContainer function))                                                          \
    ROW(SetBlackGeneration, ROVPortSetBlackGenerationProc, KIVErr,                                           \
        (KIVContainer port, KIVContainer function))                                                          \
    ROW(NewPath, ROVPortNewPathProc, void, (KIVContainer port))                                              \
    ROW(MoveTo, ROVPortMoveToProc, void, (KIVContainer port, float x, float y))                              \
    ROW(RMoveTo, ROVPortRMoveToProc, void, (KIVContainer port, float dx, float dy))                          \
    ROW(LineTo, ROVPortLineToProc, void, (KIVContainer port, float x, float y))                              \
    ROW(CurveTo, ROVPortCurveToProc, void,                                                                   \
        (KIVContainer port, float x1, float y1, float x2, float y2, float x3, float y3))                     \
    ROW(CurveToV, ROVPortCurveToVProc, void, (KIVContainer port, float x2, float y2, float x3, float y3))    \
    ROW(ClosePath, ROVPortClosePathProc, void, (KIVContainer port))                                          \
    ROW(Rect, ROVPortRectProc, void, (KIVContainer port, float x, float y, float width, float height))       \
    ROW(Clip, ROVPortClipProcV2, KIVErr, (KIVContainer port))                                                \
    ROW(EOClip, ROVPortEOClipProcV2, KIVErr, (KIVContainer port))                                            \
    ROW(ClipPath, ROVPortClipPathProc, KIVErr, (KIVContainer port, KIVContainer path))                       \
    ROW(SetAlpha, ROVPortSetAlphaProc, void, (KIVContainer port, float alpha, KIVInt32 flags))               \
    ROW(SetAlphaServer, ROVPortSetAlphaServerProcV4, void,                                                   \
        (KIVContainer port, KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags))                    \
    ROW(RemoveAlphaServer, ROVPortRemoveAlphaServerProc, void, (KIVContainer port))                          \
    ROW(StartTransparencyGroup, ROVPortStartTransparencyGroupProcV2, KIVErr,                                 \
        (KIVContainer port, const float* bounds, KIVContainer colorSpace, KIVInt32 isolated,                 \
         KIVInt32 knockout))                                                                                 \
    ROW(EndTransparencyGroup, ROVPortEndTransparencyGroupProcV2, KIVErr, (KIVContainer port))                \
    ROW(SetOverPrint, ROVPortSetOverPrintProc, void, (KIVContainer port, KIVInt32 overPrint))                \
    ROW(SetBlendingMode, ROVPortSetBlendingModeProc, void, (KIVContainer port, KIVInt32 mode))               \
    ROW(GSave, ROVPortGSaveProc, void, (KIVContainer port))                                                  \
    ROW(GRestore, ROVPortGRestoreProc, void, (KIVContainer port))                                            \
    ROW(Translate, ROVPortTranslateProc, void, (KIVContainer port, float x, float y))                        \
    ROW(Scale, ROVPortScaleProc, void, (KIVContainer port, float x, float y))                                \
    ROW(Concat, ROVPortConcatProc, void, (KIVContainer port, const KIVMatrix* matrix))                       \
    ROW(Rotate, ROVPortRotateProc, void, (KIVContainer port, float angle))                                   \
    ROW(SetLineWidth, ROVPortSetLineWidthProc, void, (KIVContainer port, float width))                       \
    ROW(SetLineDash, ROVPortSetLineDashProc, void,                                                           \
        (KIVContainer port, float phase, KIVInt32 count, const float* lengths))                              \
    ROW(SetLineCap, ROVPortSetLineCapProc, void, (KIVContainer port, KIVInt32 cap))                          \
    ROW(SetLineJoin, ROVPortSetLineJoinProc, void, (KIVContainer port, KIVInt32 join))                       \
    ROW(SetMiterLimit, ROVPortSetMiterLimitProc, void, (KIVContainer port, float limit))                     \
    ROW(SetStrokeAdjust, ROVPortSetStrokeAdjustProc, void, (KIVContainer port, KIVInt32 adjust))             \
    ROW(SetColorServer, ROVPortSetColorServerProcV4, void,                                                   \
        (KIVContainer port, KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags))                    \
    ROW(Fill, ROVPortFillProcV2, KIVErr, (KIVContainer port))                                                \
    ROW(EOFill, ROVPortEOFillProcV2, KIVErr, (KIVContainer port))                                            \
    ROW(FillPath, ROVPortFillPathProc, KIVErr, (KIVContainer port, KIVContainer path))                       \
    ROW(Stroke, ROVPortStrokeProcV2, KIVErr, (KIVContainer port))                                            \
    ROW(StrokePath, ROVPortStrokePathProc, KIVErr, (KIVContainer port, KIVContainer path))                   \
    ROW(Image, ROVPortImageProcV2, KIVErr,                                                                   \
        (KIVContainer port, KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags))                    \
    ROW(Show, ROVPortShowProcV5, KIVErr,                                                                     \
        (KIVContainer port, KIVContainer textList, KIVInt32 flags, const KIVMatrix* matrix))                 \
    ROW(ShowNoList, ROVPortShowNoListProcV5, KIVErr,                                                         \
        (KIVContainer port, KIVContainer text, KIVInt32 flags, const KIVMatrix* matrix))                     \
    ROW(TextClip, ROVPortTextListClipProc, KIVErr,                                                           \
        (KIVContainer port, KIVContainer textList, KIVInt32 flags, const KIVMatrix* matrix))                 \
    ROW(TextClipNoList, ROVPortTextNoListClipProc, KIVErr,                                                   \
        (KIVContainer port, KIVContainer text, KIVInt32 flags, const KIVMatrix* matrix))                     \
    ROW(ShadingFill, ROVPortShadingFillProcV2, KIVErr, (KIVContainer port, KIVContainer shading))
KIV_PROC_TYPEDEFS(KIV_ROV_PORT_DRAWING_PROCS)
#define KIV_ROV_PORT_GROUP_PROCS(ROW)                                                                        \
    ROW(BeginGroup, ROVPortBeginGroupProc, KIVErr,                                                           \
        (KIVContainer port, KIVAtom name, KIVContainer attributes))                                          \
    ROW(EndGroup, ROVPortEndGroupProc, KIVErr, (KIVContainer port, KIVAtom name))
KIV_PROC_TYPEDEFS(KIV_ROV_PORT_GROUP_PROCS)
#define KIV_ROV_PORT_PROCS(ROW)                                                                              \
    KIV_ROV_PORT_DRAWING_PROCS(ROW)                                                                          \
    KIV_OXM_CONST_DICTIONARY_PROCS(ROW) KIV_OXM_DICTIONARY_PROCS(ROW) KIV_ROV_PORT_GROUP_PROCS(ROW)

// "ROVSharedBezierPathInterface"
#define KIV_ROV_SHARED_BEZIER_PATH_PROCS(ROW)                                                                \
    ROW(NewPath, ROVNewSharedBezierPathProc, KIVErr, (KIVContainer * out, KIVInt32 capacity))                \
    ROW(Realloc, ROVSharedBezierPathReallocProc, KIVUndescribedErr, (void))                                  \
    ROW(ReallocGlyphs, ROVSharedBezierPathReallocGlyphsProc, KIVUndescribedErr, (void))                      \
    ROW(Reset, ROVSharedBezierPathResetProc, KIVErr, (KIVContainer path))                                    \
    ROW(GetState, ROVSharedBezierPathGetStateProc, KIVErr,                                                   \
        (KIVContainer path, KIVInt32 * count, const KIVInt32** ops, const float** points))
KIV_PROC_TYPEDEFS(KIV_ROV_SHARED_BEZIER_PATH_PROCS)

// "ROVDisplayListPortInterface": NewPort makes a display-list port over a
// port; each out pointer that is not null receives a new object.
#define KIV_ROV_DISPLAY_LIST_PORT_PROCS(ROW)                                                                 \
    ROW(NewPort, ROVDisplayListPortNewPortProcV7, KIVErr,                                                    \
        (KIVContainer port, const void* parameters, KIVContainer* newPort, KIVContainer* paint,              \
         KIVContainer* colorSpace, KIVContainer* function))                                                  \
    ROW(IsDisplayListPort, ROVDisplayListPortIsDisplayListPortProc, KIVUndescribedValue, (void))             \
    ROW(GetDisplayList, ROVDisplayListPortGetDisplayListProc, KIVUndescribedErr, (void))                     \
    ROW(PlayDisplayList, ROVDisplayListPortPlayDisplayListProcV3, KIVUndescribedErr, (void))                 \
    ROW(AddComment, ROVDisplayListPortAddCommentProc, KIVUndescribedErr, (void))                             \
    ROW(GetOptions, ROVDisplayListPortGetOptionsProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_ROV_DISPLAY_LIST_PORT_PROCS)

// "ROVNewDictionaryInterface" and the host dictionary's two method tables.
// Set calls addRef once on the value; an overwritten value and every value
// left at the end get their release. Get calls the entry's addRef, so every
// reader releases what it gets; an absent key answers null without error.
typedef void(KIV_CALL* OXMValueAddRefProc)(void* value);
typedef void(KIV_CALL* OXMValueReleaseProc)(void* value);
#define KIV_ROV_NEW_DICTIONARY_PROCS(ROW)                                                                    \
    ROW(NewDictionary, ROVNewDictionaryProc, KIVErr, (KIVContainer * out))
KIV_PROC_TYPEDEFS(KIV_ROV_NEW_DICTIONARY_PROCS)
#define KIV_OXM_CONST_DICTIONARY_PROCS(ROW)                                                                  \
    ROW(Clone, OXMDictionaryCloneProc, KIVErr, (KIVContainer dictionary, KIVContainer * out))                \
    ROW(CopyEntries, OXMDictionaryCopyEntriesProc, KIVErr, (KIVContainer dictionary, KIVContainer target))   \
    ROW(Get, OXMDictionaryGetProc, KIVErr, (void** out, KIVContainer dictionary, KIVAtom key))
KIV_PROC_TYPEDEFS(KIV_OXM_CONST_DICTIONARY_PROCS)
#define KIV_OXM_DICTIONARY_PROCS(ROW)                                                                        \
    ROW(Set, OXMDictionarySetProc, KIVErr,                                                                   \
        (KIVContainer dictionary, KIVAtom key, void* value, OXMValueAddRefProc addRef,                       \
         OXMValueReleaseProc release))
KIV_PROC_TYPEDEFS(KIV_OXM_DICTIONARY_PROCS)

#ifdef __cplusplus
}
#endif
