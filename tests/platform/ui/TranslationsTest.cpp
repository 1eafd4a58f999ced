#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(TranslationsTest, QtsOwnButtonsSpeakTurkish)
{
    const QLocale before;
    QCoreApplication& app = *QCoreApplication::instance();
    ASSERT_TRUE(platform::ui::installTurkishTranslations(app));
    ASSERT_TRUE(platform::ui::installTurkishTranslations(app));

    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(QLocale().language(), QLocale::Turkish);
    EXPECT_EQ(QLocale().territory(), QLocale::Turkey);
    // Installed once however often it is called.
    EXPECT_EQ(app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(), 1);

    QLocale::setDefault(before);
}
