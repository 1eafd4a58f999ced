#pragma once
// Qt's own dialogs, buttons and edit menus speak Turkish: the Turkish
// translations of Qt (Debian's qt6-translations-l10n) and the Turkish locale
// as the default.  Numbers and dates that the system shows go through
// platform::text and do not depend on the locale.
class QCoreApplication;

namespace platform::ui {

// Installs Qt's Turkish translations into the application (once, however
// often it is called) and makes Turkish (Turkey) the default locale.  Returns
// false when the translation files are not there; the locale is set anyway.
bool installTurkishTranslations(QCoreApplication& app);

}  // namespace platform::ui
