#pragma once

#include "app/Language.h"

// What the program sets up on its application object before the main window
// opens: names, version, icon and the translations. main() and the tests call
// the same functions.
//
// The application display name stays unset: the toolkit would append it to
// the title of every window and dialog, while the main window's caption
// already ends with the program's name and each dialog has its own title.
void SetUpApplication(TUiLanguage language);

// Names and version only; enough for the command line's answers, which need
// no window system.
void SetUpApplicationNames();

// Installs the translations of a language, replacing those installed before:
// for English the program's own catalogue; for German the toolkit's German
// catalogue, so that its standard dialogs and context menus speak the
// language of our texts (in English they need none, the toolkit's texts are
// English). True when every catalogue the language needs was installed.
bool InstallTranslations(TUiLanguage language);
