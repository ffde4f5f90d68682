// Virtual images made real: InstantiateImage answers the image and an
// iterator whose GetTile and GetTileImage advance one shared cursor over
// strips of the image's tile height, null after the last.
#include "RovObjects.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVColorImageLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"

#include <algorithm>

namespace kivhost {
namespace {

constexpr const char* kIteratorSignature = "ROVHostTileIterator";
// Separate from the iterator's signature, so a tile passed where an iterator is expected fails the
// lookup instead of being cast to the wrong struct.
constexpr const char* kTileSignature = "ROVHostTile";

// A strip of the image it came from; the tile holds both.
struct Tile {
    // The image the iterator walks, with a reference of the tile's own, so a tile the caller has
    // retained can outlive its iterator.
    KIVContainer producer = nullptr;
    KIVContainer strip = nullptr;
    // Filled in by newImageStrip when the strip is cut.
    KIVInt32 bounds[4] = {};
};

struct Iterator {
    KIVContainer image = nullptr;
    // First row of the next strip. It only grows, so an iterator cannot be rewound; another pass
    // needs another InstantiateImage call.
    KIVInt32 nextRow = 0;
    KIVInt32 tileHeight = 64;
    KIVInt32 height = 0;
    KIVContainer current = nullptr;  // the last tile handed out, held until the next
};

void KIV_CALL destroyTile(void* instance) {
    auto* tile = static_cast<Tile*>(instance);
    dropContainer(tile->strip);
    dropContainer(tile->producer);
    delete tile;
}

// Gives up the iterator's hold on the last tile too, so a tile or strip that was merely borrowed
// from it must not be used afterwards.
void KIV_CALL destroyIterator(void* instance) {
    auto* iterator = static_cast<Iterator*>(instance);
    dropContainer(iterator->current);
    dropContainer(iterator->image);
    delete iterator;
}

// The next strip as a tile [new], or null after the last.
KIVContainer nextTile(Iterator& iterator) {
    // With a height of 150 and tiles of 64 rows, strips start at rows 0, 64 and 128. The last is
    // cut to 22 rows, the cursor then stands at 192, and the next call stops here.
    if (iterator.nextRow >= iterator.height) return nullptr;
    auto* tile = new Tile;
    tile->strip = newImageStrip(iterator.image, iterator.nextRow, iterator.tileHeight, tile->bounds);
    // Moves on before the strip is tested, so a strip that cannot be made is passed over and the
    // following call tries the next one.
    iterator.nextRow += iterator.tileHeight;
    if (tile->strip == nullptr) {
        // Plain delete rather than destroyTile, because at this point the tile holds no references
        // to drop.
        delete tile;
        return nullptr;
    }
    tile->producer = retainContainer(iterator.image);
    return newHostObject(kTileSignature, {"ROVVirtualImageTileInterface"}, tile, &destroyTile);
}

// Advances the cursor and answers the new tile or its strip image, borrowed:
// the iterator holds it until the next call.
KIVErr advance(KIVContainer container, const char* procedure, KIVContainer* out, bool image) {
    if (out) *out = nullptr;
    KIVContainer previous = nullptr;
    KIVErr error = queryInstance<Iterator>(
        container, kIteratorSignature, procedure, out != nullptr, [&](Iterator& iterator) {
            // Only noted here and released after the query, so the iterator already points at its
            // successor, or at null, when the old tile goes.
            previous = iterator.current;
            iterator.current = nextTile(iterator);
            // At the end *out keeps the null set at the top and the call still returns without an
            // error from here, so callers recognise the end by the null, not by the error.
            if (iterator.current == nullptr) return;
            *out = image
                       ? static_cast<Tile*>(hostInstance(iterator.current, kTileSignature, procedure))->strip
                       : iterator.current;
        });
    // Also runs when there was no next tile, which ends the loan of the last one: a caller who
    // wants to keep a tile must retain it before asking again.
    if (previous) dropContainer(previous);
    return error;
}

KIVErr KIV_CALL getTile(KIVContainer iterator, KIVContainer* tile) {
    return advance(iterator, "ROVVirtualImageIteratorContainerGetTile", tile, false);
}

KIVErr KIV_CALL getTileImage(KIVContainer iterator, KIVContainer* image) {
    return advance(iterator, "ROVVirtualImageIteratorContainerGetTileImage", image, true);
}

template <typename Answer>
KIVErr tileQuery(KIVContainer tile, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<Tile>(tile, kTileSignature, procedure, hasOut, answer);
}

// Answers the image that was passed to InstantiateImage, not the instance made from it. No
// reference is added, so it is borrowed from the tile.
KIVErr KIV_CALL getProducer(KIVContainer tile, KIVContainer* producer) {
    return tileQuery(tile, "ROVVirtualImageGetProducerProc", producer,
                     [&](const Tile& t) { *producer = t.producer; });
}

KIVErr KIV_CALL getBuffer(KIVContainer tile, KIVSharedBuff* pixels) {
    return tileQuery(tile, "ROVVirtualImageTileGetBuffer", pixels, [&](const Tile& t) {
        // Needed only because imageBuffer reports the row width by reference; callers get it from
        // getByteWidth, which in turn ignores the buffer.
        KIVInt32 byteWidth = 0;
        *pixels = imageBuffer(t.strip, byteWidth);
    });
}

KIVErr KIV_CALL getBounds(KIVContainer tile, KIVInt32 bounds[4]) {
    return tileQuery(tile, "ROVVirtualImageTileGetBounds", bounds,
                     [&](const Tile& t) { std::copy_n(t.bounds, 4, bounds); });
}

KIVErr KIV_CALL getByteWidth(KIVContainer tile, KIVInt32* byteWidth) {
    return tileQuery(tile, "ROVVirtualImageTileGetByteWidth", byteWidth,
                     [&](const Tile& t) { imageBuffer(t.strip, *byteWidth); });
}

// Mode 2: the image made real and an iterator over its tiles [new, new].
KIVErr KIV_CALL instantiateImage(KIVContainer image, KIVInt32 mode, KIVContainer* instance,
                                 KIVContainer* tiles) {
    static const char* procedure = "ROVImageInstantiateImageV3";
    if (instance) *instance = nullptr;
    if (tiles) *tiles = nullptr;
    KIVInt32 tileHeight = 0, height = 0;
    // Also fills in tileHeight and height. A false answer alone is not refused: an image that is
    // not virtual but reports a tile height can still be walked in strips.
    if (!isVirtualImage(image, tileHeight, height) && tileHeight == 0)
        return hostError(HostErrorCode::InvalidContainer, procedure);
    if (mode != 2) return hostError(HostErrorCode::Unsupported, procedure);
    // Comes last of the three tests, and all of them come before anything is created, so a refused
    // call leaves nothing to release.
    if (instance == nullptr || tiles == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    *instance = newImageTwin(image, false, 0);
    auto* iterator = new Iterator;
    // Strips are cut from the original image, not from the instance, and the reference taken here
    // lets the caller release that image while still iterating.
    iterator->image = retainContainer(image);
    // At least one row, since a height of 0 would leave the cursor standing still and nextTile
    // would never reach the end.
    iterator->tileHeight = std::max<KIVInt32>(tileHeight, 1);
    iterator->height = height;
    *tiles =
        newHostObject(kIteratorSignature, {"ROVVirtualImageIteratorInterface"}, iterator, &destroyIterator);
    return nullptr;
}

}  // namespace

// The iterator and tile interface names must equal those given to newHostObject above, as that is
// how the objects are tied to these rows.
void registerVirtualImageInterfaces() {
    registerHostInterface<ROVImageList>(
        "ROVImageInterface", {{"InstantiateImage", "ROVImageInstantiateImageV3", &instantiateImage}});
    registerHostInterface<ROVVirtualImageIteratorList>(
        "ROVVirtualImageIteratorInterface",
        {
            {"GetTile", "ROVVirtualImageIteratorContainerGetTile", &getTile},
            {"GetTileImage", "ROVVirtualImageIteratorContainerGetTileImage", &getTileImage},
        });
    registerHostInterface<ROVVirtualImageTileList>(
        "ROVVirtualImageTileInterface",
        {
            {"GetProducer", "ROVVirtualImageGetProducerProc", &getProducer},
            {"GetBuffer", "ROVVirtualImageTileGetBuffer", &getBuffer},
            {"GetBounds", "ROVVirtualImageTileGetBounds", &getBounds},
            {"GetByteWidth", "ROVVirtualImageTileGetByteWidth", &getByteWidth},
        });
}

}  // namespace kivhost
