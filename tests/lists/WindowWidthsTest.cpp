// Every window the openers make, on a 1024x768 screen (the fixture runs on
// one).  Made narrower and wider as a user drags its edge: at each width
// either the window refuses to be narrower than what it shows whole, or its
// grids narrow with it and scroll on their own, whole columns at a time, End
// reaching the last column; nothing is cut at the window's edge.  And on
// books whose cards hold the longest texts their columns hold, a card of
// those chosen in each choice: the window stays within the screen with its
// totals whole and its boxes showing their texts from the start.
#include "Books.h"
#include "ModalSteps.h"
#include "OnScreen.h"
#include "OpenerWindows.h"

#include "data/Vocabularies.h"
#include "lists/frame/ListWindow.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace window_widths_test {

class WindowWidths : public openerwindows::EveryWindowTest {};

TEST_F(WindowWidths, EveryWindowNarrowsItsGridsOrRefusesToBeNarrower)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = QStringLiteral("GÜBRE ÜÇLÜ KOMPOZE 1"), .barkod = QStringLiteral("8690001000123")});
    saleLine(musteri, ek, mal, 99999999.49, 1000.5, QStringLiteral("CA12345625"));
    collection(musteri, ek, 1000.5);
    int checked = 0;
    openerwindows::forEachOpenerWindow(musteri, ek, [&](const shell::OpenerRow&, QWidget* window) {
        ++checked;
        const QString name = window->windowTitle();
        const int height = window->height();
        // Its least width, those of a small window, and as wide as the screen lets it be.
        const int room = window->screen()->availableGeometry().width() - 16;
        const auto atEachWidth = [&](const QString& page) {
            for (const int asked : {0, 640, 700, 800, room}) {
                window->resize(asked, height);
                testsupport::settle();
                const QString at = QStringLiteral("%1%2 at %3").arg(name, page).arg(window->width());
                const QStringList cut = testsupport::cutAtTheWindowsEdge(window);
                EXPECT_TRUE(cut.isEmpty()) << at.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
                testsupport::saveShot(window, at);
                if (!window->isVisible())
                    return;
            }
        };
        atEachWidth(QString());
        openerwindows::forEachFurtherTabPage(window,
                                             [&](const QString& tab) { atEachWidth(QStringLiteral(", page ") + tab); });
    });
    EXPECT_GE(checked, 150);
}

// A text of `length` characters, of wide Turkish capitals in words, as the
// longest name or address a column holds.
QString longest(int length)
{
    static const QString words = QStringLiteral("MÜŞAVİRLİK ŞİRKETİ ÖĞÜTMEN MAHALLESİ GÜMÜŞHANE CADDESİ MEŞELİK ");
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    if (text.endsWith(u' '))
        text[length - 1] = u'M';
    return text;
}

// Every window the openers make, on a 1024x768 screen, on books whose cards
// hold the longest texts their columns hold (names, addresses, telephones,
// notes), with the choices of a card set to the card of the longest texts
// as a user picks it: the window stays within the screen, no body of it
// scrolls sideways, every button and figure box stays in reach, and no
// figure box or label cuts what it shows.
TEST_F(WindowWidths, EveryWindowStaysWithinTheScreenWithTheLongestTexts)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    const QString telephone = QStringLiteral("0(532) 123 45 67");
    const int musteri = customer();
    books::set(db, QStringLiteral("MUSTERI"), musteri,
               {{"ADI", longest(24)}, {"SOYADI", longest(24)}, {"UNVAN", longest(48)}, {"BABAADI", longest(24)},
                {"CIFTCIBELGENO", QStringLiteral("35-000004-123456-7890-12")}, {"GRUP1", longest(24)},
                {"GRUP2", longest(24)}, {"GRUP3", longest(24)}, {"ADRES", longest(128)}, {"ILCE", longest(16)},
                {"SEHIR", longest(16)}, {"TELEFON", telephone}, {"FAX", telephone}, {"CEPTLFN", telephone},
                {"VERGIDAIRESI", longest(16)}, {"VERGINO", QStringLiteral("1234567890123456")}});
    // The agent, supplier, goods, bank, warehouse and general account of the
    // customer's number, so that the windows opened with it show them.
    const int agent = books::agent(db, {{"RECORD_NO", musteri}, {"RECORD_ID", musteri}, {"ID", "K0000101"},
                                        {"ADI", longest(24)}, {"SOYADI", longest(24)}, {"SIRKETADI", longest(48)},
                                        {"GRUP", longest(24)}, {"ADRES", longest(128)}, {"SEHIR", longest(16)},
                                        {"ILCE", longest(16)}, {"TELEFON", telephone}, {"FAX", telephone},
                                        {"CEPTLFN", telephone}, {"VERGIDAIRESI", longest(16)},
                                        {"VERGINO", QStringLiteral("1234567890123456")}});
    const int ek = ekHesap(musteri, 1, 1, agent);
    const int adviser = books::adviser(db, {{"DANISMAN_KODU", QStringLiteral("888888888888888")},
                                            {"DANISMAN_ADI", longest(40)}, {"DANISMAN_IS_ADI", longest(64)},
                                            {"DANISMAN_ADRES", longest(128)}, {"DANISMAN_TEL_1", telephone}});
    books::set(db, QStringLiteral("EKHESAP"), ek,
               {{"ORTAK", longest(48)}, {"GRUP1", longest(24)}, {"GRUP2", longest(24)}, {"GRUP3", longest(24)},
                {"ADRES", longest(128)}, {"SEHIR", longest(16)}, {"BARKODU", QStringLiteral("88888888888888888888")},
                {"DANISMANRECORDNO", adviser}});
    const int firma = books::firm(db, {{"RECORD_NO", musteri}, {"RECORD_ID", musteri}, {"ID", "F0000101"},
                                       {"ADI", longest(48)}, {"GRUP", longest(24)}, {"ADRES", longest(128)},
                                       {"ILCE", longest(16)}, {"SEHIR", longest(16)}, {"TELEFON", telephone},
                                       {"FAX", telephone}, {"CEPTLFN", telephone}, {"VERGIDAIRESI", longest(16)},
                                       {"VERGINO", QStringLiteral("1234567890123456")},
                                       {"ILGILIKISIADI", longest(48)}, {"ILGILIKISITELEFON", telephone},
                                       {"ILGILIKISICEPTLFN", telephone}});
    books::ownedAccount(db, data::CariKind::Supplier, firma, longest(48));
    const int mal = books::goods(db, {{"RECORD_NO", musteri}, {"RECORD_ID", musteri}, {"ID", "M0000101"},
                                      {"ADI", longest(24)}, {"BARKOD", QStringLiteral("888888888888888888888888")},
                                      {"BIRIM", longest(8)}, {"GRUP1", longest(24)}, {"GRUP2", longest(24)},
                                      {"AMBALAJI", longest(24)}, {"FORMULASYON", longest(24)},
                                      {"ETKILIMADDE", longest(150)}, {"KULLANILISSEKLI", longest(128)},
                                      {"RUHSAT_FIRMASI", longest(48)}, {"RUHSAT_NUMARASI", longest(30)},
                                      {"FIRMARECORDNO", firma}, {"SATISFIYATI1", 99999999.49},
                                      {"SATISFIYATI2", 99999999.49}, {"SATISFIYATI3", 99999999.49},
                                      {"SATISFIYATI4", 99999999.49}});
    // The books' own warehouse and account of that number take the texts.
    const auto card = [&](const QString& table, const books::Values& texts, const books::Values& made,
                          int (*make)(testsupport::TestDatabase&, const books::Values&)) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RECORD_NO = %2").arg(table).arg(musteri)).toInt() > 0) {
            books::set(db, table, musteri, texts);
            return;
        }
        books::Values all = made;
        all.insert(texts.begin(), texts.end());
        all["RECORD_NO"] = musteri;
        make(db, all);
    };
    card(QStringLiteral("BANKA"),
         {{"ADI", longest(24)}, {"SUBEADI", longest(24)}, {"SUBEKODU", longest(16)},
          {"HESAPNO", QStringLiteral("8888888888888888")}},
         {{"RECORD_ID", musteri}, {"ID", "B0000101"}}, &books::bank);
    card(QStringLiteral("DEPO"), {{"ADI", longest(48)}}, {{"RECORD_ID", musteri}, {"ID", "D0000101"}},
         &books::warehouse);
    card(QStringLiteral("CARI"), {{"ADI", longest(48)}, {"GRUP1", longest(24)}, {"GRUP2", longest(24)}},
         {{"RECORD_ID", musteri}, {"ID", "C0000101"}}, &books::account);
    books::settings(db, {{"FIRMAADI", longest(64)}});
    books::dealer(db, {{"BAYI_ADI", longest(50)}, {"BAYI_ADRESI", longest(100)}, {"BAYI_IL", longest(25)},
                       {"BAYI_ILCE", longest(25)}, {"BAYI_MUDUR_ADI", longest(50)}, {"TELEFON", telephone}});
    saleLine(musteri, ek, mal, 99999999.49, 1000.5, longest(16), longest(50));
    collection(musteri, ek, 1000.5);
    const int invoice = books::purchaseInvoice(db, {{"FIRMARECORDNO", firma}, {"ACIKLAMA", longest(128)},
                                                    {"GENELTOPLAM", 99999999.49}});
    books::purchaseLine(db, {{"ALISFATURARECORDNO", invoice}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", mal},
                             {"ADET", 1.0}, {"FIYAT", 99999999.49}, {"NETFIYAT", 99999999.49},
                             {"SARZNUMARASI", longest(16)}});
    // The names a choice may list of those cards.
    const QStringList names{longest(48), longest(24), longest(24) + QLatin1Char(' ') + longest(24)};
    int checked = 0;
    openerwindows::forEachOpenerWindow(musteri, ek, [&](const shell::OpenerRow&, QWidget* window) {
        ++checked;
        const QString name = window->windowTitle();
        const auto look = [&](const QString& after) {
            testsupport::settle();
            const QString at = name + after;
            const QRect frame = window->frameGeometry();
            EXPECT_TRUE(testsupport::withinScreen(window)) << at.toStdString() << ": " << frame.width() << "x"
                                                           << frame.height() << " at " << frame.x() << "," << frame.y();
            QStringList cut = testsupport::bodiesScrollingSideways(window);
            for (const QString& out : testsupport::outOfReach(window))
                cut << out + QStringLiteral(" out of reach");
            cut << testsupport::cutFigureBoxes(window, qobject_cast<lists::ListWindow*>(window) != nullptr)
                << testsupport::cutLabels(window);
            for (const QString& box : testsupport::boxesNotFromTheirStart(window))
                cut << QStringLiteral("shown not from its start: ") + box;
            EXPECT_TRUE(cut.isEmpty()) << at.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
            testsupport::saveShot(window, at);
        };
        look(QString());
        // Each choice of a card set to the card of the longest texts, as a
        // user steps down its list to it.
        for (QComboBox* choice : window->findChildren<QComboBox*>()) {
            if (!window->isVisible() || !choice->isVisible() || !choice->isEnabled())
                continue;
            int target = -1;
            for (const QString& card : names)
                if (target < 0)
                    target = choice->findText(card, Qt::MatchStartsWith);
            if (target < 0 || target == choice->currentIndex())
                continue;
            choice->setFocus();
            if (target < choice->currentIndex())
                QTest::keyClick(choice, Qt::Key_Home);
            for (int i = 0; i < choice->count() && choice->currentIndex() < target && choice->isVisible(); ++i)
                QTest::keyClick(choice, Qt::Key_Down);
            if (window->isVisible())
                look(QStringLiteral(", ") + choice->objectName() + QStringLiteral(" chosen"));
        }
    });
    EXPECT_GE(checked, 150);
}

}  // namespace window_widths_test
