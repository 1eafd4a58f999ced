#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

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
    // Installed once however often it is called: the file and what it lacks.
    EXPECT_EQ(app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(), 2);

    QLocale::setDefault(before);
}

// The file dialog in which a print is saved as a PDF speaks Turkish: its
// captions, buttons and column titles, and the kind of a folder in it.
TEST(TranslationsTest, TheFileDialogSpeaksTurkish)
{
    QCoreApplication& app = *QCoreApplication::instance();
    ASSERT_TRUE(platform::ui::installTurkishTranslations(app));
    const QLocale before;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Faturalar")));
    QFileDialog dialog(nullptr, QStringLiteral("PDF Dosyasına Yazdır"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(files, nullptr);
    const QAbstractItemModel* model = files->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(files->rootIndex()) == 1; }));
    const QModelIndex folder = model->index(0, 0, files->rootIndex());
    EXPECT_EQ(folder.data().toString(), QStringLiteral("Faturalar"));
    EXPECT_EQ(folder.siblingAtColumn(2).data().toString(), QStringLiteral("Klasör"));
    QStringList shown;
    for (int column = 0; column < model->columnCount(); ++column)
        shown << model->headerData(column, Qt::Horizontal).toString();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        shown << button->text() << button->toolTip();
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        shown << label->text();
    EXPECT_EQ(shown.mid(0, 4), (QStringList{"Ad", "Boyut", "Tür", "Değiştirilme Tarihi"}));
    for (const char* english : {"Folder", "Name", "Size", "Type", "Save", "Cancel", "Look in", "File name",
                                "Files of type", "Back", "Create New Folder"})
        for (const QString& text : shown)
            EXPECT_FALSE(QString(text).remove(u'&').startsWith(QLatin1String(english))) << text.toStdString();
    QLocale::setDefault(before);
}

// A program started on this machine, which has no tr_TR installed: the C
// library runs in the machine's UTF-8 locale (or C.UTF-8 where the one it
// names is missing or not UTF-8), so Xlib reads a Turkish window title
// whole; Qt's own texts and sizes are Turkish all the same, unless LC_ALL
// says otherwise; a program started from it gets the environment the
// program was started with.
TEST(TranslationsTest, ProgramsRunInTheMachinesLocaleWithQtInTurkish)
{
    const auto installed = [](const char* name) {
        locale_t l = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
        if (l)
            freelocale(l);
        return l != nullptr;
    };
    const bool turkish = installed("tr_TR.UTF-8");
    struct Case {
        const char* lang;
        const char* messages;   // as started; "" not set
        QString ctype, messagesCategory;
        const char* all = "";   // LC_ALL as started; "" not set
        QString qtSystem = QStringLiteral("tr_TR");
    };
    const Case cases[] = {
        {"C.UTF-8", "", "C.UTF-8", turkish ? "tr_TR.UTF-8" : "C.UTF-8"},
        // Left by a parent: the messages alone stay "C" where tr_TR is missing.
        {"C.UTF-8", "tr_TR.UTF-8", "C.UTF-8", turkish ? "tr_TR.UTF-8" : "C"},
        // The machine's own locale missing: UTF-8 all the same.
        {"tr_TR.UTF-8", "", turkish ? "tr_TR.UTF-8" : "C.UTF-8", turkish ? "tr_TR.UTF-8" : "C"},
        // Locales asked for that are not UTF-8 are taken in UTF-8, never the
        // "C" locale; Qt's system locale is the one the user set.
        {"C", "", "C.UTF-8", turkish ? "tr_TR.UTF-8" : "C.UTF-8"},
        {"C.UTF-8", "", "C.UTF-8", "C.UTF-8", "C", "C"},
        {"tr_TR.UTF-8", "", "C.UTF-8", "C.UTF-8", "POSIX", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.messages + " " + c.all);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (*c.messages)
            env.insert(QStringLiteral("LC_MESSAGES"), QString::fromLatin1(c.messages));
        if (*c.all)
            env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.all));
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(ZELP_LOCALE_PROBE_PATH), {});
        ASSERT_TRUE(probe.waitForFinished(30000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        QMap<QString, QString> told;
        for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            told.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        EXPECT_EQ(told.value("LC_CTYPE"), c.ctype);
        EXPECT_EQ(told.value("CODESET"), "UTF-8");
        EXPECT_EQ(told.value("LC_MESSAGES"), c.messagesCategory);
        EXPECT_EQ(told.value("TITLE_CHARS"), "25");   // "e-vorn  Giriş (Kullanıcı)"
        EXPECT_EQ(told.value("QT_SYSTEM"), c.qtSystem);
        EXPECT_EQ(told.value("QT_SIZE"), c.qtSystem == u"tr_TR" ? "83 bayt" : "83 bytes");
        EXPECT_EQ(told.value("ENV_LC_MESSAGES"), *c.messages ? QString::fromLatin1(c.messages) : QStringLiteral("-"));
        EXPECT_EQ(told.value("ENV_LC_ALL"), *c.all ? QString::fromLatin1(c.all) : QStringLiteral("-"));
    }
}
