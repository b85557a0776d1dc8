#pragma once

class QLocale;

// What the program sets up on its application object before the main window
// opens: names, icon and the toolkit's own translations. main() and the tests
// call the same functions.
//
// The application display name stays unset: the toolkit would append it to
// the title of every window and dialog, while the main window's caption
// already ends with the program's name and each dialog has its own title.
void SetUpApplication();

// Installs the toolkit's translations (standard dialogs, context menus) for
// the first language of the locale that has a catalogue; German when none of
// them has one, the language of our own texts. True when a catalogue was
// installed. Installed catalogues live until the program ends.
bool InstallToolkitTranslations(const QLocale& locale);
