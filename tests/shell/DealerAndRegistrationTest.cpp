// The dealer details on an empty and on a filled table (FIRMAADI of the
// settings row follows, and the data module's copy with it), the product
// registration record, and the old and new lira list.
#include "Books.h"
#include "DataModuleFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/GridQueryModel.h"
#include "shell/Unit_BAYI_TANITIM.h"
#include "shell/Unit_TL_YTL_LISTE.h"
#include "shell/Unit_URUN_RUHSAT.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Fills the dealer form, the registration form and the lira list on a test database and reads the
// results back by SQL, from the messages collected in answerOk and from the settings held by dm.
// Rows are seeded first, then a window is made, given its record number before it is shown, and
// saved or left. The windows are held in QPointer because one may be gone after it closes. The
// arithmetic behind the lira list is checked apart, without a database.
class DealerTest : public testsupport::DataModuleTest {
protected:
    // Takes plain ASCII SQL: fromLatin1 would turn each byte of a UTF-8 Turkish letter into a
    // character of its own. Such letters belong in the compared value instead.
    QVariant scalar(const char* sql) { return db.scalar(QString::fromLatin1(sql)); }
};

TEST_F(DealerTest, EmptyTableGetsItsOneRow)
{
    // The count of 1 after the save proves an insert only if the table starts out empty.
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM BAYI_BILGILERI").toInt(), 0);
    QPointer<TForm_BAYI_TANITIM> form = new TForm_BAYI_TANITIM;
    EXPECT_EQ(form->windowTitle(), "Bayi Tanıtım");
    EXPECT_TRUE(form->DBEdit_BAYI_ADI->text().isEmpty());
    form->DBEdit_BAYI_ADI->setText("Yeşil Tarım Ltd.");
    form->DBEdit_BAYI_IL->setText("ANTALYA");
    form->DBDateEdit_BAYILIK_IZIN_TARIH->setDate(QDate(2020, 5, 4));
    form->BitBtn_KayitClick();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Kayıt İşlemi Yapılmıştır."});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BAYI_BILGILERI").toInt(), 1);
    EXPECT_EQ(scalar("SELECT BAYI_ADI FROM BAYI_BILGILERI").toString(), "Yeşil Tarım Ltd.");
    EXPECT_EQ(scalar("SELECT BAYILIK_IZIN_TARIH FROM BAYI_BILGILERI").toDate(), QDate(2020, 5, 4));
    // No tax number was typed, and the column must then hold NULL, not an empty string.
    EXPECT_TRUE(scalar("SELECT VERGI_NO FROM BAYI_BILGILERI").isNull());
    EXPECT_EQ(scalar("SELECT FIRMAADI FROM ZELPAPPOPTIONS").toString(), "Yeşil Tarım Ltd.");
    EXPECT_EQ(dm->ProgramOptions.FIRMAADI, "Yeşil Tarım Ltd.");
}

TEST_F(DealerTest, FilledTableIsEditedInPlace)
{
    // VERGI_NO is seeded although the case does not touch its box, to show further down that a
    // save keeps the columns that were not edited.
    books::dealer(db, {{"BAYI_ADI", "Eski Bayi"}, {"BAYI_IL", "MUĞLA"}, {"VERGI_NO", "123"},
                       {"BAYILIK_IZIN_TARIH", QDate(2019, 1, 2)}});
    QPointer<TForm_BAYI_TANITIM> form = new TForm_BAYI_TANITIM;
    EXPECT_EQ(form->DBEdit_BAYI_ADI->text(), "Eski Bayi");
    EXPECT_EQ(form->DBEdit_BAYI_IL->text(), "MUĞLA");
    EXPECT_EQ(form->DBDateEdit_BAYILIK_IZIN_TARIH->date(), QDate(2019, 1, 2));
    form->DBEdit_BAYI_ADI->setText("Yeni Bayi");
    form->BitBtn_KayitClick();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BAYI_BILGILERI").toInt(), 1);
    // In SQL a NULL operand makes the whole concatenation NULL, so losing VERGI_NO would fail this
    // line as surely as a wrong name.
    EXPECT_EQ(scalar("SELECT BAYI_ADI || '/' || VERGI_NO FROM BAYI_BILGILERI").toString(), "Yeni Bayi/123");
    EXPECT_EQ(dm->ProgramOptions.FIRMAADI, "Yeni Bayi");

    // "Çıkış" drops what was typed.
    form = new TForm_BAYI_TANITIM;
    form->DBEdit_BAYI_ADI->setText("Yazılıp Bırakılan");
    form->BitBtn_Cikis->click();
    EXPECT_EQ(scalar("SELECT BAYI_ADI FROM BAYI_BILGILERI").toString(), "Yeni Bayi");
}

// Holds what the registration and lira list cases share: a goods row to work on, a window opened
// on it, and a look at one column of its registration row.
class RegistrationTest : public testsupport::DataModuleTest {
protected:
    // The cases use the returned number as MAL.RECORD_NO; the RECORD_ID written here is a separate
    // value.
    int goods(const QString& adi)
    {
        // The counter lives as long as the process, so two goods made in one database differ: the
        // first call writes 701 and "R701", the next 702 and "R702".
        static int no = 700;
        ++no;
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("R%1").arg(no)}, {"ADI", adi},
                                 {"SATISFIYATI1", 10.0}, {"SATISFIYATI2", 10.0}, {"SATISFIYATI3", 10.0},
                                 {"SATISFIYATI4", 10.0}, {"LISTE_SEKLI", 1}, {"FATURA_SEKLI", 1}, {"AMBALAJI", "1 LT"}});
    }

    TFRM_URUN_RUHSAT* open(int mal)
    {
        auto* form = new TFRM_URUN_RUHSAT;
        // The number has to be set before show(): the constructor does not know it, and the
        // callers read the filled boxes right after this method returns.
        form->RecordNo = mal;
        form->show();
        return form;
    }

    // A column name cannot be a bound parameter, so it is pasted into the statement; the callers
    // pass literals.
    QVariant ruhsat(int mal, const char* column)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %2")
                             .arg(QLatin1String(column))
                             .arg(mal));
    }
};

TEST_F(RegistrationTest, SaveMakesTheRowThenEditsIt)
{
    const int mal = goods("Fungisit");
    QPointer<TFRM_URUN_RUHSAT> form = open(mal);
    EXPECT_EQ(form->DBText_ADI->text(), "Fungisit");
    EXPECT_EQ(form->DBText_AMBALAJI->text(), "1 LT");
    form->DBEdit_RUHSAT_FIRMASI->setText("Üretici A.Ş.");
    form->DBEdit_RUHSAT_NUMARASI->setText("R-17");
    form->DBDateEdit_RUHSAT_TARIHI->setDate(QDate(2021, 6, 1));
    // Sixty characters but 80 bytes in UTF-8, as each Ç takes two. A limit counted in bytes
    // instead of characters would cut this text at another place.
    const QString sixty = QString(20, QChar(u'Ç')) + QString(40, QLatin1Char('x'));
    form->DBEdit_ETKILIMADDE->setText(sixty);
    form->DBEdit_FORMULASYON->setText("EC");
    form->BitBtn_KayitClick();
    // Both a deleted and a merely hidden window count as closed. isNull() comes first so that a
    // deleted one is not dereferenced.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"Kayıt İşlemi Yapılmıştır."});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %1").arg(mal)).toInt(), 1);
    // One box feeds two columns of different width: ICERIK gets the 60 characters, AKTIF_MADDE_ADI
    // the first 40, which are the 20 Ç and 20 of the x.
    EXPECT_EQ(ruhsat(mal, "ICERIK").toString(), sixty);
    EXPECT_EQ(ruhsat(mal, "AKTIF_MADDE_ADI").toString(), sixty.left(40));
    EXPECT_EQ(ruhsat(mal, "RUHSAT_FIRMASI").toString(), "Üretici A.Ş.");
    EXPECT_EQ(ruhsat(mal, "RUHSAT_TARIHI").toDate(), QDate(2021, 6, 1));
    EXPECT_EQ(ruhsat(mal, "FORMULASYONU").toString(), "EC");
    EXPECT_TRUE(ruhsat(mal, "ACIKLAMA").isNull());
    // The save also writes to the goods row, here at full length.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ETKILIMADDE FROM MAL WHERE RECORD_NO = %1").arg(mal)).toString(), sixty);

    answerOk.clear();
    form = open(mal);
    EXPECT_EQ(form->DBEdit_RUHSAT_NUMARASI->text(), "R-17");
    form->DBEdit_RUHSAT_NUMARASI->setText("R-18");
    form->BitBtn_KayitClick();
    // Still one row, so the second save updated the first one's row instead of adding another.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %1").arg(mal)).toInt(), 1);
    EXPECT_EQ(ruhsat(mal, "RUHSAT_NUMARASI").toString(), "R-18");

    // "Çıkış" changes neither row.
    form = open(mal);
    form->DBEdit_RUHSAT_NUMARASI->setText("R-99");
    form->BitBtn_Cikis->click();
    EXPECT_EQ(ruhsat(mal, "RUHSAT_NUMARASI").toString(), "R-18");
    // "R-18" here also shows that the second save carried the number over to the goods row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RUHSAT_NUMARASI FROM MAL WHERE RECORD_NO = %1").arg(mal)).toString(),
              "R-18");
}

TEST_F(RegistrationTest, GoodsGoneWritesNothing)
{
    const int mal = goods("Silinecek");
    QPointer<TFRM_URUN_RUHSAT> form = open(mal);
    // The goods row goes while the window is open on it, as when another user deletes it.
    db.exec(QStringLiteral("DELETE FROM MAL WHERE RECORD_NO = %1").arg(mal));
    form->DBEdit_RUHSAT_NUMARASI->setText("R-1");
    form->BitBtn_KayitClick();
    // Must stop here on failure, since the next lines index the first message.
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, "İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!");
    EXPECT_EQ(answerOk.messages()[0].helpContext, 1005);
    EXPECT_TRUE(form->isVisible());
    // No registration row may be left pointing at goods that no longer exist.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %1").arg(mal)).toInt(), 0);

    // Never found: nothing to save.
    QPointer<TFRM_URUN_RUHSAT> none = open(999999);
    EXPECT_FALSE(none->BitBtn_Kayit->isEnabled());
    EXPECT_TRUE(none->DBText_ADI->text().isEmpty());
}

TEST(TlYtlAmounts, ListCases)
{
    // One old lira price per rule, at a million old lira to one new. In the second case 3 x
    // 1,004,999 = 3,014,997, which is 3.01 new lira to the cent, and 3.00 - 3.01 = -0.01. In the
    // third the old price is NULL: the new price 2.25 stands in for it unconverted, the total is 4
    // x 2.25 = 9.00 and the difference 0.
    const struct {
        double adet, fiyat;
        QVariant tlFiyat;
        double ytlTutar, tlFiyatShown, tlTutar, fark;
    } cases[] = {
        {2, 10.50, 10500000.0, 21.00, 10500000, 21000000, 0.00},
        {3, 1.00, 1004999.0, 3.00, 1004999, 3014997, -0.01},
        {4, 2.25, QVariant(), 9.00, 2.25, 9.00, 0.00},
        {1, 1.12, 1125000.0, 1.12, 1125000, 1125000, 0.00},   // 1.125 to the even cent: 1.12
        {1, 1.38, 1375000.0, 1.38, 1375000, 1375000, 0.00},   // 1.375 to the even cent: 1.38
    };
    for (const auto& c : cases) {
        const TlYtlAmounts a = tlYtlAmounts(c.adet, c.fiyat, c.tlFiyat);
        EXPECT_DOUBLE_EQ(a.ytlTutar, c.ytlTutar);
        EXPECT_DOUBLE_EQ(a.tlFiyat, c.tlFiyatShown);
        EXPECT_DOUBLE_EQ(a.tlTutar, c.tlTutar);
        // EXPECT_DOUBLE_EQ allows next to no deviation around zero, and a difference of cent
        // amounts has no exact binary form; 1e-9 is still far below a cent.
        EXPECT_NEAR(a.fark, c.fark, 1e-9) << c.adet << " " << c.fiyat;
    }
}

// Derives from RegistrationTest to reuse goods().
class TlYtlListeTest : public RegistrationTest {};

TEST_F(TlYtlListeTest, ListsTheSubAccountsLines)
{
    const int musteri = books::customer(db, {{"RECORD_ID", 901}, {"ADI", "Ali"}, {"SOYADI", "Çiftçi"},
                                             {"UNVAN", "Ali Çiftçi"}, {"GRUP1", "KÖY"}, {"ADRES", "Adres"},
                                             {"SEHIR", "ANTALYA"}, {"OZEL", 1}, {"TELEFON", "555"}});
    // Makes two accounts of the same customer with equal details, so nothing but their record
    // numbers tells them apart.
    auto ekHesap = [&] {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"ORTAK", "Veli"}, {"GRUP2", "SERA"},
                                      {"BARKODU", "EK1"}, {"DONUM", 12.5}, {"ACIK_ALAN", 1}});
    };
    const int withLines = ekHesap();
    const int empty = ekHesap();
    const int mal = goods("Gübre");
    books::saleLine(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", withLines}, {"MALRECORDNO", mal},
                         {"ISLEMTARIHI", QDate::currentDate()}, {"ADET", 3.0}, {"FIYAT", 1.0}, {"TOPLAM", 3.0},
                         {"ESKIFIYAT", 1.0}, {"ILKSATISFIYATI", 1.0}, {"TL_FIYAT", 1004999}});

    QPointer<TForm_TL_YTL_LISTE> form = new TForm_TL_YTL_LISTE;
    form->EkHesapRecordNo = withLines;
    form->show();
    EXPECT_EQ(form->windowTitle(), "YTL ve TL Fiyatlar");
    // The cells below are read from row 0, so the case stops if there is none.
    ASSERT_EQ(form->IBQuery1->rowCount(), 1);
    auto cell = [&](int col) { return form->IBQuery1->data(form->IBQuery1->index(0, col)).toString(); };
    EXPECT_EQ(cell(2), "Gübre");
    // The amounts are those of the second case in ListCases, now as display text: a comma before
    // the cents, dots between thousands.
    EXPECT_EQ(cell(5), "3,00 YTL");
    EXPECT_EQ(cell(6), "1.004.999 TL");
    EXPECT_EQ(cell(7), "3.014.997 TL");
    EXPECT_EQ(cell(8), "-0,01 YTL");
    form->close();

    form = new TForm_TL_YTL_LISTE;
    // The sibling account has no lines. A list filtered by customer instead of sub-account would
    // show the sale here too.
    form->EkHesapRecordNo = empty;
    form->show();
    EXPECT_EQ(form->IBQuery1->rowCount(), 0);
}

}  // namespace
