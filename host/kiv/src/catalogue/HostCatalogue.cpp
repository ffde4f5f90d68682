// Every host interface the system binds, its rows from its SDK list. The
// services register the rows they implement over these; the rest answer
// "not implemented", or 0 where the list says a row answers a container, a
// number or nothing.
// The library's own error interfaces are not here: the library registers them.
#include "HostCatalogue.h"
#include "core/FZLists.h"
#include "core/PlugInLists.h"
#include "core/ROVColorImageLists.h"
#include "core/ROVPaintPathLists.h"
#include "core/ROVPortLists.h"
#include "core/StreamLists.h"
#include "core/ZUDLists.h"

#include <iterator>

namespace kivhost {

// Drives registerCatalogue, which walks these entries from the top and gives each row the next
// free thunk index, counting on across interfaces: if the first list had 3 rows they would take 0
// to 2, and the second would start at 3. An entry owns nothing; it points at the static row array
// that ListedCatalogue builds from the list at compile time. The compiler can't check that a list
// and the name beside it belong together, so a mismatch would register the rows under the wrong
// interface. Services must register after this table, since their rows go over the ones from here.
const CatalogueInterface kHostCatalogue[] = {
    listedInterface<KIVStreamFactoryList>("KIVStreamFactoryInterface"),
    listedInterface<KIVDataStoreList>("KIVDataStoreInterface"),
    listedInterface<KIVSizedDataStoreList>("KIVSizedDataStoreInterface"),
    listedInterface<KIVDataBlockStreamList>("KIVDataBlockStreamInterface"),
    listedInterface<KIVSimpleStreamList>("KIVSimpleStreamInterface"),
    listedInterface<KIVRewindableStreamList>("KIVRewindableStreamInterface"),
    listedInterface<KIVPositionableStreamList>("KIVPositionableStreamInterface"),
    listedInterface<ROVNewColorSpaceList>("ROVNewColorSpaceInterface"),
    listedInterface<ROVColorSpaceList>("ROVColorSpaceInterface"),
    listedInterface<ROVFunctionList>("ROVFunctionInterface"),
    listedInterface<ROVNewImageList>("ROVNewImageInterface"),
    listedInterface<ROVImageList>("ROVImageInterface"),
    listedInterface<ROVVirtualImageTileList>("ROVVirtualImageTileInterface"),
    listedInterface<ROVVirtualImageIteratorList>("ROVVirtualImageIteratorInterface"),
    listedInterface<ROVNewPaintList>("ROVNewPaintInterface"),
    listedInterface<ROVPaintList>("ROVPaintInterface"),
    listedInterface<ROVNewDictionaryList>("ROVNewDictionaryInterface"),
    listedInterface<OXMConstDictionaryList>("OXMConstDictionaryInterface"),
    listedInterface<OXMDictionaryList>("OXMDictionaryInterface"),
    listedInterface<ROVNewPathList>("ROVNewPathInterface"),
    listedInterface<ROVPathList>("ROVPathInterface"),
    listedInterface<ROVSharedBezierPathList>("ROVSharedBezierPathInterface"),
    listedInterface<ROVPortList>("ROVPortInterface"),
    listedInterface<ROVGStatePortList>("ROVGStatePortInterface"),
    listedInterface<ROVNewRasterPortList>("ROVNewRasterPortInterface"),
    listedInterface<ROVRasterPortList>("ROVRasterPortInterface"),
    listedInterface<ROVDisplayListPortList>("ROVDisplayListPortInterface"),
    listedInterface<ROVOPIList>("ROVOPIInterface"),
    listedInterface<FZBaseInterfaceList>("FZBaseInterface"),
    listedInterface<FZFontDictInterfaceList>("FZFontDictInterface"),
    listedInterface<FZCMapInterfaceList>("FZCMapInterface"),
    listedInterface<FZEncodingInterfaceList>("FZEncodingInterface"),
    listedInterface<FZFontInstanceInterfaceList>("FZFontInstanceInterface"),
    listedInterface<FZTranslatorInterfaceList>("FZTranslatorInterface"),
    listedInterface<FZNewTextInterfaceList>("FZNewTextInterface"),
    listedInterface<FZTextInterfaceList>("FZTextInterface"),
    listedInterface<FZNewTextListInterfaceList>("FZNewTextListInterface"),
    listedInterface<FZTextListInterfaceList>("FZTextListInterface"),
    listedInterface<FZTextWithCTMListInterfaceList>("FZTextWithCTMListInterface"),
    listedInterface<FZPSEmitterInterfaceList>("FZPSEmitterInterface"),
    listedInterface<POSNumberList>("POSNumberInterface"),
    listedInterface<DIZUzovadList>("DIZUzovadInterface"),
    listedInterface<RAZOzedoList>("RAZOzedoInterface"),
    listedInterface<RIZAzodList>("RIZAzodInterface"),
    listedInterface<VOREdivirList>("VOREdivirInterface"),
    // Bound by the export plug-in only.
    listedInterface<KIVProgressList>("KIVProgressInterface"),
    listedInterface<ROVNewColorProfileList>("ROVNewColorProfileInterface"),
    listedInterface<ROVColorProfileList>("ROVColorProfileInterface"),
    listedInterface<ROVFlatteningPortList>("ROVFlatteningPortInterface"),
    listedInterface<ROVNewGStatePortList>("ROVNewGStatePortInterface"),
    listedInterface<ROVNewEPSClientList>("ROVNewEPSClientInterface"),
    listedInterface<ROVEPSContainerList>("ROVEPSContainerInterface"),
    listedInterface<GPLineUtilsList>("GPLineUtilsInterface"),
    listedInterface<GPLineSegmentList>("GPLineSegmentInterface"),
    // The colour engine answers as an engine that manages no colour: every row
    // a value, 0 unless a service answers it.
    listedInterface<WURList>("WURInterface2"),
};

// Counted from the array itself, so a new entry is picked up without touching this line: the 55
// entries above make registerCatalogue loop from 0 to 54. It has to stay in this file, after the
// table, because the header declares the array without a bound and std::size can't measure it
// there. It counts interfaces, not rows; the rows of all entries together are limited by
// kThunkCount, 900, and registration stops with a protocol violation at the first row beyond that.
// The cast matches the int index of that loop. The extern declarations in the header give both
// constants external linkage, which a const at namespace scope otherwise lacks.
const int kHostCatalogueSize = static_cast<int>(std::size(kHostCatalogue));

}  // namespace kivhost
