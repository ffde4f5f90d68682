#pragma once

// The host help client's calls, as its module exports them. Texts are UTF-8;
// an answer of 0 means the call succeeded.
#ifdef THCLIENT_BUILDING
#define THCLIENT_API extern "C" __declspec(dllexport)
#else
#define THCLIENT_API extern "C" __declspec(dllimport)
#endif

// Starts the client for a product ("Brivane/6.0") in a locale ("en_US");
// `mode` 1 asks for the locally installed help files.
THCLIENT_API int __cdecl InitializeTolvoHelpClient(const char* product, const char* locale, int mode);
// Shows one page of the started client by its page identifier.
THCLIENT_API int __cdecl DisplayTolvoHelpClientPage(const char* page);
