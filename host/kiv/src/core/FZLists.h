// The stand-in's tables of the font engine's interfaces, expanded from the SDK's lists.
// Named after the whole interface name, since several interfaces are lists themselves.
#pragma once

#include "kiv/kiv_fz.h"
#include "kiv/kiv_proc_list.h"

namespace kivhost {

struct FZBaseInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_BASE_PROCS)
};
struct FZFontDictInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_FONT_DICT_PROCS)
};
struct FZCMapInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_CMAP_PROCS)
};
struct FZEncodingInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_ENCODING_PROCS)
};
struct FZFontInstanceInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_FONT_INSTANCE_PROCS)
};
struct FZTranslatorInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TRANSLATOR_PROCS)
};
struct FZNewTextInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_NEW_TEXT_PROCS)
};
struct FZTextInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TEXT_PROCS)
};
struct FZNewTextListInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_NEW_TEXT_LIST_PROCS)
};
struct FZTextListInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TEXT_LIST_PROCS)
};
struct FZTextWithCTMListInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TEXT_WITH_CTM_LIST_PROCS)
};
struct FZPSEmitterInterfaceList {
    KIV_PROC_LIST_MEMBERS(KIV_FZ_PS_EMITTER_PROCS)
};

}  // namespace kivhost
