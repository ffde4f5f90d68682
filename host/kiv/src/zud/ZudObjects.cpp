/*
 * Implements numbers, strings, arrays and dictionaries as host containers, with clone and equality
 * over all four, and registers their procedures under the interface names clients look up. A
 * container wraps one heap ZudObject; its signature tells the kind, and objectOf uses that to get
 * back from container to object. Collections hold a reference on what is put into them, so a
 * floating object passed to Append or Put becomes the collection's own and is dropped when it is
 * removed, replaced or the collection is destroyed. Procedures that read or change an object's
 * contents do so under the host lock and drop displaced elements after leaving it.
 */
#include "ZudObjects.h"

#include "core/Atoms.h"
#include "core/Containers.h"
#include "core/HostLock.h"
#include "core/HostLog.h"
#include "core/ListedRows.h"
#include "core/ZUDLists.h"
#include "core/Registry.h"
#include "kiv/kiv_zud.h"

#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace kivhost {
namespace {

// The values index kSignatures, so both must keep the same order: Array is 2, which selects
// "RAZOzedo".
enum class ZudKind { Number, String, Array, Dictionary };

constexpr const char* kSignatures[] = {"POSNumber", "DIZUzovad", "RAZOzedo", "RIZAzod"};

// One object; arrays and dictionaries hold a reference on each element.
struct ZudObject {
    explicit ZudObject(ZudKind kind) : kind(kind) {}
    ZudKind kind;
    // Set for numbers alone; the other kinds keep 0, which lets equal() compare this field without
    // looking at the kind.
    double number = 0;
    // An interned atom, so two strings with the same text hold the same pointer and compare
    // without reading characters.
    KIVAtom text = nullptr;
    std::vector<KIVContainer> elements;
    // Kept in the order keys were first put. A key occurs at most once, because dictionaryPut
    // replaces the value of a key it finds.
    std::vector<std::pair<KIVAtom, KIVContainer>> entries;
};

ZudObject* makeObject(ZudKind kind, double number = 0, KIVAtom text = nullptr) {
    auto* object = new ZudObject(kind);
    object->number = number;
    object->text = text;
    return object;
}

// Handed to the host as the destroy callback of the containers newObject makes. Dropping an
// element may release its last reference and so destroy it in turn, which takes a nested tree down
// level by level.
void KIV_CALL destroyObject(void* instance) {
    auto* object = static_cast<ZudObject*>(instance);
    for (KIVContainer element : object->elements) dropContainer(element);
    for (const auto& entry : object->entries) dropContainer(entry.second);
    delete object;
}

// The container takes over the object, which destroyObject later deletes. With the default
// ownership nobody holds a reference yet: the first retain, usually by a collection, makes the
// taker the owner.
KIVContainer newObject(ZudObject* object, Ownership ownership = Ownership::Floating) {
    return newHostObject(kSignatures[static_cast<int>(object->kind)], {"VOREdivirInterface"}, object,
                         &destroyObject, ownership);
}

// The object behind a container of that kind, else null (nothing reported:
// the Is rows ask exactly this).
ZudObject* objectOf(KIVContainer container, ZudKind kind) {
    // The signature is compared first, so a container of another kind is turned away here and
    // hostInstance is asked only about a matching one.
    if (liveSignature(container) != kSignatures[static_cast<int>(kind)]) return nullptr;
    return static_cast<ZudObject*>(hostInstance(container, kSignatures[static_cast<int>(kind)], "ZUD"));
}

// Tries the four signatures in turn; null means the container is none of these kinds.
ZudObject* anyObjectOf(KIVContainer container) {
    for (ZudKind kind : {ZudKind::Number, ZudKind::String, ZudKind::Array, ZudKind::Dictionary})
        if (ZudObject* object = objectOf(container, kind)) return object;
    return nullptr;
}

// An element taken into a collection: a floating one becomes owned by it.
bool adopt(KIVContainer value, const char* procedure) {
    // Callers must succeed here before they store the value, since the collection later drops one
    // reference for each element it holds.
    if (value != nullptr && retainContainer(value) != nullptr) return true;
    reportLine(std::string(procedure) + ": no object to hold");
    return false;
}

KIVContainer KIV_CALL newNumber(double value) { return newObject(makeObject(ZudKind::Number, value)); }
KIVInt32 KIV_CALL isNumber(KIVContainer object) { return objectOf(object, ZudKind::Number) != nullptr; }
double KIV_CALL numberValue(KIVContainer number) {
    HostLock lock(hostMutex());
    ZudObject* object = objectOf(number, ZudKind::Number);
    // 0 is also a valid stored number, so a caller who must tell the two apart asks IsPOSNumber
    // first.
    return object ? object->number : 0;
}

KIVContainer KIV_CALL newString(const char* text) {
    if (text == nullptr) return nullptr;
    return newObject(makeObject(ZudKind::String, 0, internAtom(text)));
}
KIVInt32 KIV_CALL isString(KIVContainer object) { return objectOf(object, ZudKind::String) != nullptr; }
KIVAtom KIV_CALL stringValue(KIVContainer string) {
    HostLock lock(hostMutex());
    ZudObject* object = objectOf(string, ZudKind::String);
    return object ? object->text : nullptr;
}

KIVContainer KIV_CALL newArray() { return newObject(makeObject(ZudKind::Array)); }
KIVInt32 KIV_CALL isArray(KIVContainer object) { return objectOf(object, ZudKind::Array) != nullptr; }

KIVContainer KIV_CALL arrayGetAt(KIVContainer array, KIVInt32 index) {
    HostLock lock(hostMutex());
    ZudObject* object = objectOf(array, ZudKind::Array);
    if (object == nullptr || index < 0 || index >= static_cast<KIVInt32>(object->elements.size()))
        return nullptr;
    // Answered without a new reference: the array's own keeps the element alive, so a caller that
    // needs it beyond a SetAt or Remove must retain it first.
    return object->elements[index];
}

KIVInt32 KIV_CALL arrayCount(KIVContainer array) {
    HostLock lock(hostMutex());
    ZudObject* object = objectOf(array, ZudKind::Array);
    return object ? static_cast<KIVInt32>(object->elements.size()) : 0;
}

KIVInt32 KIV_CALL arraySetAt(KIVContainer array, KIVInt32 index, KIVContainer value) {
    // Carries the old element out of the locked block, because dropping it may run a destroy
    // callback.
    KIVContainer replaced = nullptr;
    {
        HostLock lock(hostMutex());
        ZudObject* object = objectOf(array, ZudKind::Array);
        if (object == nullptr || index < 0 || index >= static_cast<KIVInt32>(object->elements.size()))
            return 0;
        // The new value is retained before the old one is dropped. Setting an element to itself
        // then takes its count from 1 to 2 and back to 1, where the reverse order would destroy it
        // midway.
        if (!adopt(value, "RAZOzedoSetAtProc")) return 0;
        replaced = std::exchange(object->elements[index], value);
    }
    dropContainer(replaced);
    return 1;
}

KIVInt32 KIV_CALL arrayAppend(KIVContainer array, KIVContainer value) {
    HostLock lock(hostMutex());
    ZudObject* object = objectOf(array, ZudKind::Array);
    // The array is checked before adopt runs, so a refused call neither leaves a stray reference
    // nor takes over a floating value.
    if (object == nullptr || !adopt(value, "RAZOzedoAppendProc")) return 0;
    object->elements.push_back(value);
    return 1;
}

KIVInt32 KIV_CALL arrayRemove(KIVContainer array, KIVInt32 index) {
    KIVContainer removed = nullptr;
    {
        HostLock lock(hostMutex());
        ZudObject* object = objectOf(array, ZudKind::Array);
        if (object == nullptr || index < 0 || index >= static_cast<KIVInt32>(object->elements.size()))
            return 0;
        // Read before the erase, which moves later elements down: removing index 1 of [a, b, c]
        // leaves c at index 1.
        removed = object->elements[index];
        object->elements.erase(object->elements.begin() + index);
    }
    dropContainer(removed);
    return 1;
}

KIVContainer KIV_CALL newDictionary() { return newObject(makeObject(ZudKind::Dictionary)); }
KIVInt32 KIV_CALL isDictionary(KIVContainer object) {
    return objectOf(object, ZudKind::Dictionary) != nullptr;
}

// Compares keys by atom identity in a linear search. The pointer leads into the entries vector, so
// it holds only until an entry is added or erased.
std::pair<KIVAtom, KIVContainer>* entryOf(ZudObject& dictionary, KIVAtom key) {
    for (auto& entry : dictionary.entries)
        if (entry.first == key) return &entry;
    return nullptr;
}

KIVContainer KIV_CALL dictionaryGet(KIVContainer dictionary, KIVAtom key) {
    HostLock lock(hostMutex());
    ZudObject* object = objectOf(dictionary, ZudKind::Dictionary);
    auto* entry = object ? entryOf(*object, key) : nullptr;
    return entry ? entry->second : nullptr;
}

// Takes one step of a deep path. In a dictionary the step is a key even if it looks like a number;
// in an array it must be a decimal index.
KIVContainer child(KIVContainer parent, const std::string& step) {
    if (ZudObject* dictionary = objectOf(parent, ZudKind::Dictionary)) {
        auto* entry = entryOf(*dictionary, internAtom(step));
        return entry ? entry->second : nullptr;
    }
    ZudObject* array = objectOf(parent, ZudKind::Array);
    char* end = nullptr;
    // The whole step has to be a number: "2x" stops at the x and is refused. "-1" parses but fails
    // the range check below, as does a value too large for long, which strtol clamps.
    const long index = std::strtol(step.c_str(), &end, 10);
    if (array == nullptr || step.empty() || *end != '\0') return nullptr;
    return index >= 0 && index < static_cast<long>(array->elements.size()) ? array->elements[index] : nullptr;
}

// Walks the path from a dictionary, one '/' separated step at a time, and stops with null at the
// first step that leads nowhere. On the JPEG parameters below, "DecodeParms/0" goes to the array
// and then to its empty dictionary. An empty path has no steps and answers the dictionary itself.
// The answer carries no new reference.
KIVContainer KIV_CALL dictionaryDeepGet(KIVContainer dictionary, const char* path) {
    if (path == nullptr) return nullptr;
    HostLock lock(hostMutex());
    KIVContainer current = objectOf(dictionary, ZudKind::Dictionary) ? dictionary : nullptr;
    std::istringstream steps(path);
    std::string step;
    while (current && std::getline(steps, step, '/')) current = child(current, step);
    return current;
}

KIVInt32 KIV_CALL dictionaryPut(KIVContainer dictionary, KIVAtom key, KIVContainer value) {
    KIVContainer replaced = nullptr;
    {
        HostLock lock(hostMutex());
        ZudObject* object = objectOf(dictionary, ZudKind::Dictionary);
        // Anything that is not an atom is refused before the value is adopted, so a bad key leaves
        // the value's ownership as it was.
        if (object == nullptr || key == nullptr || !isAtom(key)) return 0;
        if (!adopt(value, "RIZAzodPutProc")) return 0;
        // A known key keeps its place and only swaps its value; a new key goes to the end.
        if (auto* entry = entryOf(*object, key))
            replaced = std::exchange(entry->second, value);
        else
            object->entries.emplace_back(key, value);
    }
    dropContainer(replaced);
    return 1;
}

KIVInt32 KIV_CALL dictionaryRemove(KIVContainer dictionary, KIVAtom key) {
    KIVContainer removed = nullptr;
    {
        HostLock lock(hostMutex());
        ZudObject* object = objectOf(dictionary, ZudKind::Dictionary);
        auto* entry = object ? entryOf(*object, key) : nullptr;
        if (entry == nullptr) return 0;
        removed = entry->second;
        // The pointer difference gives the entry's index for erase. The value had to be read
        // first, since erasing moves the following entries over this slot.
        object->entries.erase(object->entries.begin() + (entry - object->entries.data()));
    }
    dropContainer(removed);
    return 1;
}

// Declared ahead because ownedCopy and deepCopy call each other, once per level of nesting.
ZudObject* deepCopy(const ZudObject& source);

// Elements of a copy are owned by the copy alone.
KIVContainer ownedCopy(KIVContainer element) {
    // The copy starts out floating; the retain that follows gives it the single reference its new
    // parent will drop.
    KIVContainer copy = newObject(deepCopy(*anyObjectOf(element)));
    retainContainer(copy);
    return copy;
}

// Copies the tree and leaves the source unchanged. Elements get containers of their own, while
// keys and string texts stay the same atoms, which keeps the copy comparable by pointer.
ZudObject* deepCopy(const ZudObject& source) {
    auto* copy = makeObject(source.kind, source.number, source.text);
    for (KIVContainer element : source.elements) copy->elements.push_back(ownedCopy(element));
    for (const auto& [key, value] : source.entries) copy->entries.emplace_back(key, ownedCopy(value));
    return copy;
}

// Answers an owned container, unlike the New procedures: the caller already holds its reference
// and must release it. Anything but one of the four kinds gives null.
KIVContainer KIV_CALL cloneObject(KIVContainer object) {
    HostLock lock(hostMutex());
    ZudObject* source = anyObjectOf(object);
    return source ? newObject(deepCopy(*source), Ownership::Owned) : nullptr;
}

bool equal(const ZudObject& a, const ZudObject& b) {
    // Fields a kind does not use hold their defaults on both sides, so comparing them all is right
    // for every kind. A NaN is unequal even to itself.
    if (a.kind != b.kind || a.number != b.number || a.text != b.text) return false;
    if (a.elements.size() != b.elements.size() || a.entries.size() != b.entries.size()) return false;
    // Arrays compare position by position; [1, 2] and [2, 1] differ.
    for (size_t i = 0; i < a.elements.size(); ++i)
        if (!equal(*anyObjectOf(a.elements[i]), *anyObjectOf(b.elements[i]))) return false;
    // Dictionaries compare by key, whatever order the keys were put in. Looking up a's keys in b
    // is enough, because the sizes match and keys are unique.
    for (const auto& [key, value] : a.entries) {
        // The cast only satisfies entryOf's signature; nothing is written through it.
        auto* other = entryOf(const_cast<ZudObject&>(b), key);
        if (other == nullptr || !equal(*anyObjectOf(value), *anyObjectOf(other->second))) return false;
    }
    return true;
}

KIVInt32 KIV_CALL isEqual(KIVContainer object, KIVContainer other) {
    HostLock lock(hostMutex());
    ZudObject* a = anyObjectOf(object);
    ZudObject* b = anyObjectOf(other);
    // Two nulls, or two containers of other kinds, are not equal: both sides must be objects of
    // this model.
    return a && b && equal(*a, *b);
}

}  // namespace

// Builds from the inside out. Each new part is floating until the collection it goes into adopts
// it, so only the outermost dictionary needs a reference from here.
KIVContainer newJpegCompressionParameters() {
    const auto put = [](KIVContainer dictionary, const char* key, KIVContainer value) {
        dictionaryPut(dictionary, internAtom(key), value);
    };
    KIVContainer filters = newArray();
    arrayAppend(filters, newString("DCTDecode"));
    KIVContainer parameters = newArray();
    arrayAppend(parameters, newDictionary());
    KIVContainer imageDictionary = newDictionary();
    put(imageDictionary, "BitsPerComponent", newNumber(8));
    KIVContainer answer = newDictionary();
    put(answer, "Filter", filters);
    put(answer, "DecodeParms", parameters);
    put(answer, "ImageDict", imageDictionary);
    // Its first reference makes it the image's own.
    return retainContainer(answer);
}

void registerZudInterfaces() {
    registerHostInterface<POSNumberList>("POSNumberInterface",
                                         {
                                             {"NewPOSNumber", "POSNumberNewPOSNumberProc", &newNumber},
                                             {"IsPOSNumber", "POSNumberIsPOSNumberProc", &isNumber},
                                             {"Get", "POSNumberGetProc", &numberValue},
                                         });
    registerHostInterface<DIZUzovadList>("DIZUzovadInterface",
                                         {
                                             {"NewDIZUzovad", "DIZUzovadNewDIZUzovadProc", &newString},
                                             {"IsDIZUzovad", "DIZUzovadIsDIZUzovadProc", &isString},
                                             {"Get", "DIZUzovadGetProc", &stringValue},
                                         });
    // The full names of SetAt and Append, and of Put below, are repeated in the adopt calls for
    // their reports; a rename has to change both places.
    registerHostInterface<RAZOzedoList>("RAZOzedoInterface",
                                        {
                                            {"NewRAZOzedo", "RAZOzedoNewRAZOzedoProc", &newArray},
                                            {"IsRAZOzedo", "RAZOzedoIsRAZOzedoProc", &isArray},
                                            {"GetAt", "RAZOzedoGetAtProc", &arrayGetAt},
                                            {"Count", "RAZOzedoCountProc", &arrayCount},
                                            {"SetAt", "RAZOzedoSetAtProc", &arraySetAt},
                                            {"Append", "RAZOzedoAppendProc", &arrayAppend},
                                            {"Remove", "RAZOzedoRemoveProc", &arrayRemove},
                                        });
    registerHostInterface<RIZAzodList>("RIZAzodInterface",
                                       {
                                           {"NewRIZAzod", "RIZAzodNewRIZAzodProc", &newDictionary},
                                           {"IsRIZAzod", "RIZAzodIsRIZAzodProc", &isDictionary},
                                           {"Get", "RIZAzodGetProc", &dictionaryGet},
                                           {"DeepGet", "RIZAzodDeepGetProc", &dictionaryDeepGet},
                                           {"Put", "RIZAzodPutProc", &dictionaryPut},
                                           {"Remove", "RIZAzodRemoveProc", &dictionaryRemove},
                                       });
    // newObject names this interface for each container it makes, so the two spellings must stay
    // the same.
    registerHostInterface<VOREdivirList>("VOREdivirInterface",
                                         {
                                             {"Clone", "VOREdivirCloneProc", &cloneObject},
                                             {"IsEqual", "VOREdivirIsEqualProc", &isEqual},
                                         });
}

}  // namespace kivhost
