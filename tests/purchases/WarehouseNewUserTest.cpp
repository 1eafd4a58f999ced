// A new user's way through the warehouses: a second warehouse made on its
// card, goods bought with a share into it, part of it moved back on a
// transfer slip printed to PDF, both warehouses' stock seen in the stock
// lists, and the slip deleted from its detail with the stock back where it
// was.  The stock of both warehouses is checked after each step.
#include "Books.h"
#include "DataModuleFixture.h"
#include "GridTyping.h"

#include "platform/report/Painter.h"
#include "platform/ui/LineGrid.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_AlisFatura_Depo.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "purchases/Unit_DepoHareket.h"
#include "purchases/Unit_DepoHareketDetay.h"
#include "purchases/Unit_DepoHareketQR.h"
#include "purchases/Unit_DepoStokListesi.h"
#include "purchases/engine/PurchaseSave.h"
#include "records/RecordsWindows.h"
#include "records/Unit_Depo.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace purchases;
using platform::ui::LineGrid;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace warehouse_new_user {

// Fixture for one long walk through the windows. The seed gives a supplier with one goods item and
// no stock, and the test then creates everything else by hand. stocks() reads both warehouses
// through the stock list window rather than from the tables, so each check covers the list too. It
// depends on sera, which stays 0 until the test has saved the second warehouse and read its key
// back.
class WarehouseNewUser : public testsupport::DataModuleTest {
protected:
    // Both the account and the goods item refer to the firm by the key books::firm returns, so the
    // firm has to be written first. mal keeps the key that stocks() looks for under KAYIT_NO,
    // while 901 is the number the test types on the transfer slip.
    void seed() override
    {
        const int firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "TOHUMCU AŞ"},
                                           {"ADRES", "Sanayi 3"}, {"ILCE", "MERKEZ"}, {"SEHIR", "ANTALYA"},
                                           {"TELEFON", "242 111"}});
        books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -7}, {"ID", "F0000007"}, {"ADI", "TOHUMCU AŞ"},
                            {"REFERANSRECORDNO", firma}});
        mal = books::goods(db, {{"RECORD_ID", 901}, {"ID", "G1"}, {"ADI", "GÜBRE"}, {"BARKOD", "869200"},
                                {"FIRMARECORDNO", firma}, {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0},
                                {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0}});
    }
    // The slip printer goes first, because the handler set in the test refers to locals of the
    // test body that no longer exist here. Then the main form is destroyed and the global pointer
    // to it cleared, and pending window deletions are carried out before the base class takes its
    // own part down.
    void TearDown() override
    {
        setDepoFisiPrinter({});
        form.reset();
        shell::MainForm = nullptr;
        shell::clearWindowReferences();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }
    // The stock of the goods item in MERKEZ DEPO and in SERA DEPO, as the
    // warehouse stock list of each shows it.
    std::pair<double, double> stocks()
    {
        // Both halves start at 0, so a warehouse whose list has no row for the goods item counts
        // as empty.
        std::pair<double, double> s{0, 0};
        // Each warehouse is paired with the half of the result it fills: 1 goes into first, sera
        // into second.
        for (auto [depo, into] : {std::pair{1, &s.first}, std::pair{sera, &s.second}}) {
            // Before the second warehouse exists sera is 0 and no list is opened for it; its half
            // stays 0.
            if (depo <= 0)
                continue;
            auto* list = static_cast<TForm_DepoStokListesi*>(makeDepoStokListesi({depo}));
            list->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
            auto* m = list->liste().model;
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->value(r, "KAYIT_NO").toInt() == mal)
                    *into = m->value(r, "STOK").toDouble();
            list->close();
        }
        // Deletions posted while the lists closed are carried out now, since no event loop runs
        // between the steps of the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return s;
    }
    static void type(LineGrid* grid, int line, int col, const QString& text)
    {
        gridtyping::typeInCell(grid, line, col, text);
    }
    // Types key by key, so the input goes through the widget's own key handling instead of being
    // set from outside.
    static void typeText(QWidget* input, const QString& text)
    {
        input->setFocus();
        for (QChar c : text) {
            // QTest::keyClick takes a plain char, which serves for ASCII only. A letter such as İ
            // is sent as a key event that carries its text and no known key.
            if (c.unicode() < 128)
                QTest::keyClick(input, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // findText gives -1 for a text that is not in the list, and setting that index leaves nothing
    // chosen.
    static void pick(QComboBox* c, const QString& text)
    {
        c->setFocus();
        c->setCurrentIndex(c->findText(text));
    }

    int mal = 0, sera = 0;
    // Owns the main form; shell::MainForm only points to it and has to be cleared when it goes.
    std::unique_ptr<shell::TMainForm> form;
};

}  // namespace warehouse_new_user

using namespace warehouse_new_user;

// The steps build on each other and cannot be reordered. The stock of MERKEZ DEPO and SERA DEPO
// runs 0/0, then 4/6 after the purchase, 6/4 after the transfer and 4/6 again once the slip is
// deleted.
TEST_F(WarehouseNewUser, SecondWarehouseShareTransferPrintListsAndDelete)
{
    form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = form.get();
    // Registered before the first menu command, as the commands below open windows of both groups:
    // the warehouse card and the transfer slip.
    records::registerRecordWindows();
    registerPurchaseWindows();
    // The slip prints to a PDF file here, its dialog answered with one copy.
    std::vector<platform::report::RenderedReport> previews;
    // Shows the preview as the base does and also keeps the report, so that step 3 can read the
    // printed texts.
    struct Keeping : platform::report::PdfTarget {
        using PdfTarget::PdfTarget;
        std::vector<platform::report::RenderedReport>* kept = nullptr;
        void preview(const platform::report::RenderedReport& r, QWidget* parent) override
        {
            PdfTarget::preview(r, parent);
            kept->push_back(r);
        }
    } target(working.path(), QStringLiteral("depo"));
    // Returning true accepts the print dialog with its settings unchanged.
    target.answerDialog = [](platform::report::JobSettings&) { return true; };
    target.kept = &previews;
    setDepoFisiPrinter([&](int key, QWidget* parent) { printDepoFisi(key, parent, &target); });
    {
        // The shipped layout is copied to the path the settings name for this slip. The block ends
        // before anything prints, so both files are closed and the copy is fully written by then.
        QFile shipped(testsupport::sourceDir() + QStringLiteral("/layouts/DepoHareket.ZELP"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QFile layout(dm->AppSettings.SlipLayoutPaths.DepoHareket);
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
        layout.write(shipped.readAll());
    }
    EXPECT_EQ(stocks(), std::make_pair(0.0, 0.0));

    // 1. A second warehouse on the card opened from the menu.
    form->command(shell::OpenerId::Action_DepoNIOEOD)->trigger();
    auto* card = qobject_cast<records::TForm_Depo*>(shell::windowReference("TForm_Depo").data());
    ASSERT_TRUE(card);
    // A widget gets the keyboard focus only in the active window, so the card is activated and
    // waited for before typing.
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    {
        MessageResponder saved(MsgButton::Ok);
        typeText(card->DBEdit_DepoADi, QStringLiteral("SERA DEPO"));
        card->Action_Kaydet->trigger();
        // Only the first 21 characters are compared, exactly the length of the expected sentence;
        // whatever follows it is left open. value(0) gives an empty text when no message came, so
        // the check fails without an index error.
        EXPECT_EQ(testsupport::texts(saved).value(0).left(21), "Yeni Depo Kaydedildi.");
    }
    // From here on stocks() reads the second warehouse as well.
    sera = db.scalar("SELECT RECORD_NO FROM DEPO WHERE ADI = 'SERA DEPO'").toInt();
    ASSERT_GT(sera, 0);
    card->close();

    // 2. An order purchase of 10, 6 of them into SERA DEPO.
    auto* buy = static_cast<PurchaseEntryForm*>(makeAlisGFaturasi({}));
    buy->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(buy));
    pick(buy->RxDBLookupCombo1, "TOHUMCU AŞ");
    buy->Edit_FaturaNo->setText("55");
    LineGrid* g = buy->SG_AlisKalem;
    type(g, 1, 1, "869200");
    type(g, 1, 4, "10");
    type(g, 1, 5, "2");
    // Has to be queued before the blank is typed: the split dialog is modal and holds up the test
    // until it closes. The timer fires inside the dialog's own event loop, fills in the share and
    // accepts it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<WarehouseSplitDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->SG_DepoIslem->moveTo(1, 1);
        // S picks SERA DEPO and Return confirms it. The cursor then stands on the quantity cell,
        // so the 6 is typed without another move.
        QTest::keyClick(d->SG_DepoIslem, 'S');
        QTest::keyClick(d->SG_DepoIslem->editorWidget(), Qt::Key_Return);
        QTest::keyClick(d->SG_DepoIslem, '6');
        QTest::keyClick(d->SG_DepoIslem->editorWidget(), Qt::Key_Return);
        d->Action_Tamam->trigger();
    });
    // A blank in column 7 opens the split dialog for the line.
    g->moveTo(1, 7);
    QTest::keyClick(g, ' ');
    {
        MessageResponder saved(MsgButton::Ok);
        buy->Action_Kaydet->trigger();
        EXPECT_EQ(testsupport::texts(saved), QStringList{kKayitTamam});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Of the 10 bought, 6 went to SERA DEPO by the split and the remaining 4 to MERKEZ DEPO.
    EXPECT_EQ(stocks(), std::make_pair(4.0, 6.0));

    // 3. 2 of them moved back to the main warehouse, the slip printed.
    form->command(shell::OpenerId::Action_STDepoHareketleri)->trigger();
    auto* move = qobject_cast<TForm_DepoHareket*>(shell::windowReference("TForm_DepoHareket").data());
    ASSERT_TRUE(move);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(move));
    // Giris is the warehouse that receives, Cikis the one that gives.
    pick(move->RxDBLookupComboGirisDepo, "MERKEZ DEPO");
    pick(move->RxDBLookupComboCikisDepo, "SERA DEPO");
    move->Edit_Fisno->setText("12");
    type(move->SG_DepoIslem, 1, 1, "901");
    type(move->SG_DepoIslem, 1, 4, "2");
    {
        MessageResponder saved(MsgButton::Ok);
        move->Action_Kaydet->trigger();
        // Required before the message is indexed. It also shows that printing after the save
        // raised no message of its own.
        ASSERT_EQ(saved.messages().size(), 1u);
        EXPECT_TRUE(saved.messages()[0].text.startsWith("Depo Fişi "));
    }
    // The highest key is that of the slip just saved; step 5 opens the detail with it.
    const int slip = db.scalar("SELECT MAX(RECORD_NO) FROM DEPOFIS").toInt();
    ASSERT_EQ(previews.size(), 1u);
    const QStringList printed = previews[0].texts(0);
    EXPECT_TRUE(printed.contains("GÜBRE")) << printed.join('|').toStdString();
    EXPECT_TRUE(printed.contains("SERA DEPO"));
    EXPECT_TRUE(printed.contains("MERKEZ DEPO"));
    ASSERT_TRUE(platform::report::writePdf(previews[0], working.path() + "/transfer.pdf"));
    QFile written(working.path() + "/transfer.pdf");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, so this tells a real document from an empty or
    // foreign file.
    EXPECT_TRUE(written.read(4) == "%PDF");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // 2 pieces changed sides: 4 + 2 = 6 and 6 - 2 = 4.
    EXPECT_EQ(stocks(), std::make_pair(6.0, 4.0));

    // 4. The goods' distribution over both warehouses.
    auto* dist = static_cast<TForm_MalDepoStok*>(makeMalDepoStok({901}));
    dist->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dist));
    EXPECT_EQ(dist->liste().model->rowCount(), 2);
    // A transfer moves stock without changing the sum: 6 + 4 is still the 10 bought.
    EXPECT_EQ(dist->Edit_Toplam->text(), "10");
    dist->close();

    // 5. The slip deleted from its detail: the stock is back.
    grantOnly({"DEPO_DEG", "MESAJ_VER"});
    auto* detail = static_cast<TForm_DepoHareketDetay*>(makeDepoHareketDetay({slip}));
    detail->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail));
    {
        MessageResponder yes(MsgButton::Yes);
        QTest::mouseClick(detail->Bt_Sil, Qt::LeftButton);
        // The first message is the question, answered with Yes; the second one reports the result.
        EXPECT_EQ(testsupport::texts(yes).value(1), "Silme İşlemi Başarı İle Tamamlandı.");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stocks(), std::make_pair(4.0, 6.0));
}
