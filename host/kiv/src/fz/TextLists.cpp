/*
 * Keeps ordered lists of text containers behind host objects that callers reach through registered
 * function tables. Creation wraps a heap TextList in a container, adding goes through addText
 * under the host lock, and the getters read the list back by position. The list owns a reference
 * on what it stores, while handles it gives out stay borrowed, so they are good only as long as
 * something still holds the text.
 */
#include "TextLists.h"

#include "core/Containers.h"
#include "core/Errors.h"
#include "core/FZLists.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_fz.h"

#include <vector>

namespace kivhost {
namespace {

// Written by newList and asked for again by listOf and the queries; it ties a container to the
// TextList cast.
constexpr const char* kSignature = "FZHostTextList";

// The list holds one reference on each text.
struct TextList {
    // In order of addition. A text added twice takes two entries and two references, which
    // destroyList drops one by one.
    std::vector<KIVContainer> texts;
};

void KIV_CALL destroyList(void* instance) {
    auto* list = static_cast<TextList*>(instance);
    for (KIVContainer text : list->texts) dropContainer(text);
    delete list;
}

// destroyList travels with the instance, so the texts are released together with the container.
KIVContainer newList() {
    return newHostObject(kSignature, {"FZTextListInterface"}, new TextList, &destroyList);
}

// Null when hostInstance does not accept the container under this signature; callers must test
// before use.
TextList* listOf(KIVContainer container, const char* procedure) {
    return static_cast<TextList*>(hostInstance(container, kSignature, procedure));
}

KIVErr addText(KIVContainer container, KIVContainer text, const char* procedure) {
    HostLock lock(hostMutex());
    TextList* list = listOf(container, procedure);
    if (list == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    // The reference is taken before the entry is stored, and after the list is known to be good,
    // so neither failure leaves a stray reference or an entry the list does not own.
    if (retainContainer(text) == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    list->texts.push_back(text);
    return nullptr;
}

KIVErr KIV_CALL newTextList(KIVContainer text, KIVContainer* out) {
    static const char* procedure = "FZNewTextListProc";
    if (out) *out = nullptr;
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    KIVContainer list = newList();
    if (KIVErr error = addText(list, text, procedure)) {
        // The list is still empty here, so giving it up releases no text, and the caller's out
        // stays null.
        dropContainer(list);
        return error;
    }
    *out = list;
    return nullptr;
}

KIVErr KIV_CALL newEmptyTextList(KIVContainer* out) {
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, "FZNewTextListEmptyProc");
    *out = newList();
    return nullptr;
}

KIVErr KIV_CALL addTextRow(KIVContainer list, KIVContainer text) {
    return addText(list, text, "FZTextListAddTextProc");
}

KIVErr KIV_CALL getNumText(KIVContainer container, KIVInt32* count) {
    return queryInstance<TextList>(
        container, kSignature, "FZTextListGetNumTextProc", count,
        [&](const TextList& list) { *count = static_cast<KIVInt32>(list.texts.size()); });
}

KIVErr KIV_CALL getNthText(KIVContainer container, KIVInt32 index, KIVContainer* text) {
    static const char* procedure = "FZTextListGetNthTextProc";
    if (text) *text = nullptr;
    return queryInstance<TextList>(container, kSignature, procedure, text,
                                   [&](const TextList& list) -> KIVErr {
                                       // With three texts, 0 to 2 are answered, while -1 and 3
                                       // give OutOfRange. The size is cast to signed so that the
                                       // comparison stays between signed values.
                                       if (index < 0 || index >= static_cast<KIVInt32>(list.texts.size()))
                                           return hostError(HostErrorCode::OutOfRange, procedure);
                                       *text = list.texts[index];
                                       return nullptr;
                                   });
}

}  // namespace

bool textsOfList(KIVContainer container, std::vector<KIVContainer>& texts, const char* procedure) {
    HostLock lock(hostMutex());
    const TextList* list = listOf(container, procedure);
    if (list == nullptr) return false;
    // Copies the handles without retaining them. The lock ends with this call, so the caller must
    // keep the list or the texts alive while using the copy.
    texts = list->texts;
    return true;
}

void registerTextListInterfaces() {
    registerHostInterface<FZNewTextListInterfaceList>(
        "FZNewTextListInterface", {
                                      {"NewTextList", "FZNewTextListProc", &newTextList},
                                      {"NewEmptyTextList", "FZNewTextListEmptyProc", &newEmptyTextList},
                                  });
    registerHostInterface<FZTextListInterfaceList>(
        "FZTextListInterface", {
                                   {"AddText", "FZTextListAddTextProc", &addTextRow},
                                   {"GetNumText", "FZTextListGetNumTextProc", &getNumText},
                                   {"GetNthText", "FZTextListGetNthTextProc", &getNthText},
                               });
}

}  // namespace kivhost
