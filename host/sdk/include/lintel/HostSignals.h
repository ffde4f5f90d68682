#pragma once

// The signals the host's model raises after its commands, with the host's
// signal class (kHostSignalClass in ISignalMgr.h): each signal's data is
// listed beside it. The command is the signal manager's (QueryCommand).
#include "lintel/ids.h"

// Links: the link list (0x8C26) names the links concerned, in their document.
inline constexpr ServiceID kLinksAddedSignal{0x8C0B};
inline constexpr ServiceID kLinksUpdatedSignal{0x8C0E};
inline constexpr ServiceID kLinksRelinkedSignal{0x8C17};
inline constexpr ServiceID kLinksRestoredSignal{0x8C18};
inline constexpr ServiceID kLinksEmbeddedSignal{0x8C23};
inline constexpr ServiceID kLinksUnembeddedSignal{0x8C24};
inline constexpr ServiceID kLinksDeletedSignal{0x8C1C};
// A workflow command (check-out, check-in, cancel) finished: its command only.
inline constexpr ServiceID kWorkflowCommandSignal{0xA401};
// The editorial workflow changed for every open document: no data.
inline constexpr ServiceID kWorkflowResetSignal{0x16101};
// A document opened under the workflow: the document data (0xE1E), and the
// command when one opened it.
inline constexpr ServiceID kWorkflowDocumentSignal{0x16302};
// The bridge's own signal, which only the bridge raises (never, in this host).
inline constexpr ServiceID kBridgeSignal{0x18E06};

// The host's providers of these signals, one each, for responder classes.
inline constexpr ImplementationID kLinksAddedProviderImpl{0x8C53};
inline constexpr ImplementationID kLinksUpdatedProviderImpl{0x8C54};
inline constexpr ImplementationID kLinksRelinkedProviderImpl{0x8C5F};
inline constexpr ImplementationID kLinksRestoredProviderImpl{0x8C60};
inline constexpr ImplementationID kLinksEmbeddedProviderImpl{0x8C47};
inline constexpr ImplementationID kLinksUnembeddedProviderImpl{0x8C4A};
inline constexpr ImplementationID kLinksDeletedProviderImpl{0x8C58};
inline constexpr ImplementationID kWorkflowCommandProviderImpl{0xA43B};
inline constexpr ImplementationID kWorkflowResetProviderImpl{0x16134};
inline constexpr ImplementationID kWorkflowDocumentProviderImpl{0x1631F};
inline constexpr ImplementationID kBridgeSignalProviderImpl{0x18E06};
