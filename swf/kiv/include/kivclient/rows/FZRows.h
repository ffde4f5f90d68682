// The font engine: fonts, encodings, character maps, font instances, translators, texts and text lists.
// Rows in binding order, expanded from the lists in the SDK header; each list
// ends with an empty row that the binding loops do not read.
#pragma once

#include "kiv/kiv_fz.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

struct FZBaseRows {
    static constexpr const char* kName = "FZBaseInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_BASE_PROCS)
};

struct FZFontDictRows {
    static constexpr const char* kName = "FZFontDictInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_FONT_DICT_PROCS)
};

struct FZCMapRows {
    static constexpr const char* kName = "FZCMapInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_CMAP_PROCS)
};

struct FZEncodingRows {
    static constexpr const char* kName = "FZEncodingInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_ENCODING_PROCS)
};

struct FZFontInstanceRows {
    static constexpr const char* kName = "FZFontInstanceInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_FONT_INSTANCE_PROCS)
};

struct FZTranslatorRows {
    static constexpr const char* kName = "FZTranslatorInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TRANSLATOR_PROCS)
};

struct FZNewTextRows {
    static constexpr const char* kName = "FZNewTextInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_NEW_TEXT_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZTextRows {
    static constexpr const char* kName = "FZTextInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TEXT_PROCS)
};

struct FZNewTextListRows {
    static constexpr const char* kName = "FZNewTextListInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_NEW_TEXT_LIST_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZTextListRows {
    static constexpr const char* kName = "FZTextListInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TEXT_LIST_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZTextWithCTMListRows {
    static constexpr const char* kName = "FZTextWithCTMListInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_TEXT_WITH_CTM_LIST_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct FZPSEmitterRows {
    static constexpr const char* kName = "FZPSEmitterInterface";
    KIV_PROC_LIST_MEMBERS(KIV_FZ_PS_EMITTER_PROCS)
};

}  // namespace kivclient
