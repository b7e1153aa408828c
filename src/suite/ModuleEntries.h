#pragma once

#include <qwindowdefs.h>

// What a module of the suite exports, and all that its host knows of it. runtime/HostStrings.h describes
// the three forms of text. No entry catches exceptions: they reach the host.

extern "C" {

/// Takes the session as wide strings, creates the module's objects, and answers with the handle of its main
/// window. `versionAndDate` is the host's version and date joined by ";".
WId VUxLoadDll(qint32 ignored, const char16_t *protocol, const char16_t *alias, const char16_t *server,
               const char16_t *user, const char16_t *password, const char16_t *company,
               const char16_t *extraParameters, const char16_t *versionAndDate);

/// The same, with NUL-terminated texts.
WId VUxLoadDllW(qint32 ignored, const char16_t *protocol, const char16_t *alias, const char16_t *server,
                const char16_t *user, const char16_t *password, const char16_t *company,
                const char16_t *extraParameters, const char16_t *versionAndDate);

/// Closes and frees the main window. The host may call it at any moment, and release the file or load again
/// at once. An open dialog is cancelled; a run finishes its current request, and then still shows its errors.
void VUxUnLoadDll();

// Without a main window these do nothing.
void CambiarTamano(qint32 width, qint32 height);
/// Takes the numbers as runtime strings.
void CambiarTamanoW(char16_t *width, char16_t *height);
void CambiarAltura(qint32 height);

// The identity of the module's .NET server object. These release the wide string that `*result` held, and
// store a new one, which is the caller's.
void getServerGuidNet(char16_t **result);
void getServerNameNet(char16_t **result);
void getServerPublicT(char16_t **result);

// The same as constant texts, good while the module is loaded. Each stores the address, and returns it.
const char16_t *getServerGuidNetW(const char16_t **result);
const char16_t *getServerNameNetW(const char16_t **result);
const char16_t *getServerPublicTW(const char16_t **result);
}
