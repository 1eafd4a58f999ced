#pragma once
// Qt's own dialogs, buttons and edit menus speak Turkish: the Turkish
// translations of Qt (Debian's qt6-translations-l10n) and the Turkish locale
// as the default.  Numbers and dates that the system shows go through
// platform::text and do not depend on the locale.
class QCoreApplication;

namespace platform::ui {

// Makes the system locale that Qt's own dialogs read (the file dialog's
// sizes, "83 bayt") Turkish for this process: its message category only,
// never the C library's numbers or letter cases, and not over an LC_ALL the
// user set.  The C library takes the machine's locale first (C.UTF-8 where
// the one it names is not installed), so a machine without tr_TR never
// leaves the program in the "C" locale; a locale asked for that is not
// UTF-8 (LC_ALL=C) is taken in UTF-8 (C.UTF-8 where the machine lacks its
// UTF-8 form), so that the window titles reach the window system whole.
// Called before the application object is made; the environment is given
// back as it was by installTurkishTranslations.
void prepareTurkishLocale();

// Installs Qt's Turkish translations into the application (once, however
// often it is called), with the few texts of its dialogs that Debian's file
// lacks (the kind the file dialog shows for a folder), and makes Turkish
// (Turkey) the default locale.  Returns false when the translation files are
// not there; the locale and the few texts are set anyway.
bool installTurkishTranslations(QCoreApplication& app);

}  // namespace platform::ui
