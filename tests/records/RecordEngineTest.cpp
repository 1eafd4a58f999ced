// The record engines without any window: numbering and its retry, the code
// numbered with the row checked like a typed one, an update writing only the
// changed columns, the stamp check refusing a stale save or deletion,
// deletion refusals and owned accounts, the goods item's registration row
// and pests, and the database's oldest snapshot keeping up with a thousand
// saves while a list stays open.
#include "Books.h"
#include "DataModuleFixture.h"

#include "platform/db/UnitOfWork.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "records/Unit_Musteri.h"
#include "records/engine/EkHesapRecord.h"
#include "records/engine/MalRecord.h"
#include "records/engine/MusteriRecord.h"
#include "records/engine/QuickPrice.h"
#include "records/engine/QuickVat.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace records;
using data::Outcome;
using platform::ui::Message;
using platform::ui::MessageResponder;


namespace {

const QString kChanged = QStringLiteral("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
const QString kDeleted = QStringLiteral("İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!");

class RecordEngineTest : public testsupport::DataModuleTest {
protected:
    // A customer as the card types it: number and code empty unless given.
    static RecordValues customer(const QString& adi, QVariant number = {}, QVariant code = {})
    {
        return {{"RECORD_ID", number}, {"ID", code},           {"ADI", adi},
                {"SOYADI", "Kaya"},    {"GRUP1", "SEBZE"},     {"ADRES", "Merkez"},
                {"SEHIR", "ANTALYA"},  {"RECORD_CODE", 1},     {"RISK", 0.0}};
    }
    QVariant field(const char* table, int recordNo, const char* column)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE RECORD_NO = %3")
                             .arg(QLatin1String(column), QLatin1String(table))
                             .arg(recordNo));
    }
    int snapshotGap()
    {
        return db.scalar("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT FROM MON$DATABASE").toInt();
    }
};

}  // namespace

TEST_F(RecordEngineTest, ANewCustomerTakesTheBranchTheEngineIsGivenNotTheDataModules)
{
    ASSERT_NE(dm->AppSettings.Sube, "ŞUBE 2");
    MusteriRecord engine(booksOf(*dm), QStringLiteral("ŞUBE 2"));
    const Outcome saved = engine.insert(customer("Şube"));
    ASSERT_TRUE(saved.written());
    EXPECT_EQ(field("MUSTERI", saved.key, "SUBE").toString(), "ŞUBE 2");
}

TEST_F(RecordEngineTest, NewRowsAreNumberedAndRetriedPastNumbersAndCodesTakenElsewhere)
{
    MusteriRecord engine(booksOf(*dm), dm->AppSettings.Sube);
    const int last = engine.store().lastRecordNo();

    RecordValues written;
    Outcome first = engine.insert(customer("Bir"), &written);
    ASSERT_TRUE(first.written());
    EXPECT_EQ(written.value("RECORD_ID").toInt(), last + 1);
    EXPECT_EQ(written.value("ID").toString(), QString("%1").arg(last + 1, 8, 10, QChar('0')));
    EXPECT_EQ(field("MUSTERI", first.key, "SUBE").toString(), "MERKEZ");
    EXPECT_EQ(field("MUSTERI", first.key, "UNVAN").toString(), "Bir Kaya");

    // Another workstation took the number the next row would get (the
    // unique key meets it), and a hand-typed code equals the code of the
    // number after it: the row gets the number after both.
    books::customer(db, {{"RECORD_NO", 50}, {"RECORD_ID", 102}, {"ID", "ELLE"}, {"ADI", "Başka"}, {"SOYADI", "Biri"}});
    books::customer(db, {{"RECORD_NO", 101}, {"RECORD_ID", 9000}, {"ID", "00000103"}, {"ADI", "Elle"}, {"SOYADI", "Kod"}});
    Outcome second = engine.insert(customer("Iki"), &written);
    ASSERT_TRUE(second.written());
    EXPECT_EQ(second.key, written.value("RECORD_NO").toInt());
    EXPECT_EQ(written.value("RECORD_ID").toInt(), 104);
    EXPECT_EQ(written.value("ID").toString(), "00000104");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE ID = '00000103'").toInt(), 1);  // no shared code

    // A typed number or code of another row is refused, naming its input.
    struct Case {
        RecordValues values;
        QString column;
        QString text;
    };
    for (const Case& c : {Case{customer("Uc", 9000), "RECORD_ID", "Aynı numarada iki müşteri tanıtamazsınız.!"},
                          Case{customer("Uc", {}, "ELLE"), "ID", "Aynı kodda iki müşteri tanıtamazsınız.!"}}) {
        const Outcome o = engine.insert(c.values);
        EXPECT_EQ(o.status, Outcome::Status::Refused);
        EXPECT_EQ(o.check->input, c.column);
        EXPECT_EQ(o.check->text, c.text);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE ADI = 'Uc'").toInt(), 0);
}

TEST_F(RecordEngineTest, UpdateWritesTheChangedColumnsAndRefusesAStaleRow)
{
    MusteriRecord engine(booksOf(*dm), dm->AppSettings.Sube);
    const int rec = engine.insert(customer("Ali")).key;
    ASSERT_GT(rec, 0);
    const RecordValues stored = engine.read(rec);
    const RecordValues shown = customer("Ali", stored.value("RECORD_ID"), stored.value("ID"));

    // Another user writes the father's name; our telephone goes beside it.
    QTest::qWait(5);
    db.exec(QString("UPDATE MUSTERI SET BABAADI = 'Hasan' WHERE RECORD_NO = %1").arg(rec));
    RecordValues now = shown;
    now.insert("TELEFON", "222");
    ASSERT_TRUE(engine.update(stored, now, shown).written());
    EXPECT_EQ(field("MUSTERI", rec, "TELEFON").toString(), "222");
    EXPECT_EQ(field("MUSTERI", rec, "BABAADI").toString(), "Hasan");

    // Another user changed the same column since the pick: nothing is written.
    const RecordValues picked = engine.read(rec);
    QTest::qWait(5);
    db.exec(QString("UPDATE MUSTERI SET TELEFON = '333' WHERE RECORD_NO = %1").arg(rec));
    now.insert("TELEFON", "444");
    Outcome o = engine.update(picked, now, shown);
    EXPECT_EQ(o.status, Outcome::Status::Changed);
    EXPECT_EQ(o.check->text, kChanged);
    EXPECT_EQ(o.check->helpContext, 1006);
    EXPECT_EQ(field("MUSTERI", rec, "TELEFON").toString(), "333");

    // A deletion of a changed row is refused too; of a deleted row as well.
    o = engine.remove(picked);
    EXPECT_EQ(o.status, Outcome::Status::Changed);
    EXPECT_EQ(o.check->text, kChanged);
    const RecordValues fresh = engine.read(rec);
    db.exec(QString("DELETE FROM MUSTERI WHERE RECORD_NO = %1").arg(rec));
    o = engine.update(fresh, now, shown);
    EXPECT_EQ(o.status, Outcome::Status::Changed);
    EXPECT_EQ(o.check->text, kDeleted);
    EXPECT_EQ(o.check->helpContext, 1005);
}

TEST_F(RecordEngineTest, DeletionTakesTheOwnedAccountOrNothing)
{
    MusteriRecord engine(booksOf(*dm), dm->AppSettings.Sube);
    const int kept = engine.insert(customer("Kalan")).key;
    const int gone = engine.insert(customer("Giden")).key;
    auto accounts = [&](int rec) {
        return db.scalar(QString("SELECT COUNT(*) FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(rec))
            .toInt();
    };
    ASSERT_EQ(accounts(gone), 1);  // made by the database with the customer
    EXPECT_TRUE(engine.remove(engine.read(gone)).written());
    EXPECT_EQ(field("MUSTERI", gone, "COUNT(*)").toInt(), 0);
    EXPECT_EQ(accounts(gone), 0);

    // Its account row missing: the deletion fails whole.
    db.exec(QString("DELETE FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(kept));
    const Outcome o = engine.remove(engine.read(kept));
    EXPECT_EQ(o.status, Outcome::Status::Failed);
    EXPECT_EQ(o.check->text, kSilmeHatasiMesaji);
    EXPECT_EQ(o.check->helpContext, 1115);
    EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM MUSTERI WHERE RECORD_NO = %1").arg(kept)).toInt(), 1);
}

TEST_F(RecordEngineTest, SubAccountWithACollectionIsNotDeletedAndNewOnesTakeTheirDefaults)
{
    MusteriRecord customers(booksOf(*dm), dm->AppSettings.Sube);
    const int musteri = customers.insert(customer("Ali")).key;
    EkHesapRecord engine(booksOf(*dm));
    engine.setMusteri(musteri);
    const Outcome saved = engine.insert({{"GRUP1", "DOMATES"}, {"GRUP2", "2026"}, {"SATISFIYATSEVIYESI", 1},
                                         {"BORCDEGERLENDIRMETIPI", 1}, {"DONUM", 3.0}, {"ACIK_ALAN", 1},
                                         {"RECORD_CODE", 1}});
    ASSERT_TRUE(saved.written());
    EXPECT_EQ(field("EKHESAP", saved.key, "MUSTERIRECORDNO").toInt(), musteri);
    EXPECT_EQ(field("EKHESAP", saved.key, "ORTAK").toString(), "*");
    EXPECT_TRUE(engine.deletable(saved.key));
    EXPECT_EQ(customers.openSubAccounts(musteri), 1);
    EXPECT_FALSE(customers.deletable(musteri));

    books::collection(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", saved.key},
                           {"FISTARIHI", QDate::currentDate()}, {"INSERTDATE", QDate::currentDate()}, {"MEBLAG", 10.0},
                           {"DAGITILANMEBLAG", 0.0}});
    EXPECT_FALSE(engine.deletable(saved.key));
    const Outcome o = engine.remove(engine.read(saved.key));
    EXPECT_EQ(o.status, Outcome::Status::Refused);
    EXPECT_EQ(o.check->text, kEkHesapHistoryRefusal);
    // The customer's collection keeps the customer too.
    EXPECT_EQ(customers.remove(customers.read(musteri)).check->text,
              "Bu müşterinin satış, tahsilat, iade veya cari hareket kayıtları bulunduğundan silinemez.!");
}

TEST_F(RecordEngineTest, GoodsItemGetsItsRegistrationRowAndEachPestChangeIsCommittedAtOnce)
{
    MalRecord engine(booksOf(*dm));
    const RecordValues item{{"RECORD_ID", {}}, {"ID", {}},          {"ADI", "İLAÇ"},       {"BIRIM", "KG"},
                            {"GRUP1", "G"},     {"FIRMARECORDNO", books::firm(db)}, {"SATISFIYATI1", 5.0}, {"MALIYETTIPI", 1},
                            {"RECORD_CODE", 1}, {"RUHSAT_NUMARASI", "R-1"}, {"ETKILIMADDE", "Madde"},
                            {"KDVORANI", 18.0}, {"VADEFARKIORANI", 0.0}, {"KARORANI", 0.0}, {"KRITIKSEVIYE", 0},
                            {"SATISFIYATI2", 0.0}, {"SATISFIYATI3", 0.0}, {"SATISFIYATI4", 0.0},
                            {"FATURA_SEKLI", 0}, {"LISTE_SEKLI", 0}};
    RecordValues written;
    const Outcome saved = engine.insert(item, &written);
    ASSERT_TRUE(saved.written()) << saved.check.value_or(data::Check{}).text.toStdString();
    EXPECT_EQ(written.value("BARKOD").toString(), QString("%1").arg(written.value("RECORD_ID").toInt(), 16, 10, QChar('0')));
    EXPECT_EQ(engine.registration(saved.key).value("RUHSAT_NUMARASI").toString(), "R-1");
    const Outcome again = engine.insert(item);
    EXPECT_EQ(again.status, Outcome::Status::Refused);
    EXPECT_EQ(again.check->input, "ADI");

    const int pest = engine.addPest(saved.key, "Yaprak biti").key;
    auto pestName = [&] { return db.scalar(QString("SELECT ADI FROM ZARARLI WHERE RECORD_NO = %1").arg(pest)); };
    EXPECT_EQ(pestName().toString(), "Yaprak biti");  // another connection sees it at once
    EXPECT_TRUE(engine.renamePest(pest, "Kırmızı örümcek").written());
    EXPECT_EQ(pestName().toString(), "Kırmızı örümcek");
    EXPECT_TRUE(engine.removePest(pest).written());
    EXPECT_FALSE(pestName().isValid());
}

// A goods card as a second clerk's save meets it: its own name check passed
// before the first clerk's rename was committed.
class RacingMalRecord : public MalRecord {
public:
    using MalRecord::MalRecord;

protected:
    std::optional<data::Check> checkChanged(const RecordValues&, const RecordValues&) override { return {}; }
};

TEST_F(RecordEngineTest, GoodsFiguresAndNamesAreRefusedInTheCardsOwnWords)
{
    MalRecord engine(booksOf(*dm));
    const RecordValues item{{"RECORD_ID", {}}, {"ID", {}},          {"ADI", "İLAÇ"},       {"BIRIM", "KG"},
                            {"GRUP1", "G"},     {"FIRMARECORDNO", books::firm(db)}, {"SATISFIYATI1", 5.0}, {"MALIYETTIPI", 1},
                            {"RECORD_CODE", 1}, {"KDVORANI", 18.0}, {"VADEFARKIORANI", 0.0}, {"KARORANI", 0.0},
                            {"KRITIKSEVIYE", 0}, {"SATISFIYATI2", 0.0}, {"SATISFIYATI3", 0.0}, {"SATISFIYATI4", 0.0},
                            {"FATURA_SEKLI", 0}, {"LISTE_SEKLI", 0}};
    const Outcome saved = engine.insert(item);
    ASSERT_TRUE(saved.written());
    RecordValues other = item;
    other["ADI"] = "GÜBRE";
    const Outcome second = engine.insert(other);
    ASSERT_TRUE(second.written());

    // Rates and prices the card's inputs cannot hold, new or changed.
    struct Case {
        const char* column;
        QVariant value;
        QString text;
    };
    const std::vector<Case> cases = {
        {"KDVORANI", 150.0, "KDV Oranı 0 ile 100 arasında olmalıdır.!"},
        {"KDVORANI", -18.0, "KDV Oranı 0 ile 100 arasında olmalıdır.!"},
        {"VADEFARKIORANI", 101.0, "Vade Farkı Oranı 0 ile 100 arasında olmalıdır.!"},
        {"KARORANI", -1.0, "Kar Oranı 0 ile 100 arasında olmalıdır.!"},
        {"SATISFIYATI1", 1e300, "Meblağ Geçersiz.! (Sayı Olmalı, Eksi Olamaz)"},
        {"SATISFIYATI3", std::nan(""), "Meblağ Geçersiz.! (Sayı Olmalı, Eksi Olamaz)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        const books::BooksState before = books::booksState(db);
        RecordValues fresh = item;
        fresh["ADI"] = "YENİ";
        fresh[c.column] = c.value;
        const Outcome added = engine.insert(fresh);
        EXPECT_EQ(added.status, Outcome::Status::Refused);
        EXPECT_EQ(added.check ? added.check->text : QString(), c.text);
        const RecordValues stored = engine.read(saved.key);
        RecordValues now = stored;
        now[c.column] = c.value;
        const Outcome changed = engine.update(stored, now, stored);
        EXPECT_EQ(changed.status, Outcome::Status::Refused);
        EXPECT_EQ(changed.check ? changed.check->text : QString(), c.text);
        EXPECT_EQ(changed.check ? changed.check->input : QString(), c.column);
        EXPECT_EQ(books::booksState(db), before);
    }
    // The quick VAT change takes the same range.
    for (const int rate : {150, -18}) {
        const Outcome vat = replaceVatRate(dm->IBDatabase_ZELP, 18, rate);
        EXPECT_EQ(vat.status, Outcome::Status::Refused) << rate;
        EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM MAL WHERE RECORD_CODE > 0 AND KDVORANI <> 18")).toInt(), 0) << rate;
    }

    // A rename to a name another clerk took meanwhile: the card's words.
    RacingMalRecord racing(booksOf(*dm));
    const RecordValues stored = racing.read(second.key);
    RecordValues now = stored;
    now["ADI"] = "İLAÇ";
    const Outcome renamed = racing.update(stored, now, stored);
    EXPECT_EQ(renamed.status, Outcome::Status::Refused);
    EXPECT_EQ(renamed.check ? renamed.check->text : QString(), "Aynı isimde iki mal tanıtamazsınız.!");
    EXPECT_EQ(renamed.check ? renamed.check->input : QString(), "ADI");
}

// Quick prices beyond the books refused in Turkish, never the engine's
// English under "BİLİNMEYEN BİR HATA".
TEST_F(RecordEngineTest, QuickPricesBeyondTheBooksAreRefusedInTurkish)
{
    MalRecord engine(booksOf(*dm));
    const Outcome saved = engine.insert({{"RECORD_ID", {}}, {"ID", {}}, {"ADI", "İLAÇ"}, {"BIRIM", "KG"},
                                         {"GRUP1", "G"}, {"FIRMARECORDNO", books::firm(db)}, {"SATISFIYATI1", 5.0},
                                         {"MALIYETTIPI", 1}, {"RECORD_CODE", 1}, {"KDVORANI", 18.0},
                                         {"VADEFARKIORANI", 0.0}, {"KARORANI", 0.0}, {"KRITIKSEVIYE", 0},
                                         {"SATISFIYATI2", 0.0}, {"SATISFIYATI3", 0.0}, {"SATISFIYATI4", 0.0},
                                         {"FATURA_SEKLI", 0}, {"LISTE_SEKLI", 0}});
    ASSERT_TRUE(saved.written()) << saved.check.value_or(data::Check{}).text.toStdString();
    std::vector<PriceRow> rows =
        readSupplierGoods(dm->ReadTransaction(), engine.read(saved.key).value("FIRMARECORDNO").toInt());
    ASSERT_EQ(rows.size(), 1u);
    rows[0].changed = true;
    rows[0].newPrice[1] = 1e300;
    const Outcome out = savePrices(dm->IBDatabase_ZELP, rows);
    EXPECT_EQ(out.status, Outcome::Status::Refused);
    ASSERT_TRUE(out.check.has_value());
    EXPECT_FALSE(out.check->text.contains("BİLİNMEYEN")) << out.check->text.toStdString();
    EXPECT_TRUE(out.check->text.contains("Meblağ Geçersiz")) << out.check->text.toStdString();
    EXPECT_EQ(db.scalar(QString("SELECT SATISFIYATI2 FROM MAL WHERE RECORD_NO = %1").arg(saved.key)).toDouble(), 0);
}

// A thousand customer saves with the customer list open on its own reader: the
// database's oldest snapshot keeps up with its next transaction.  Commits
// that keep their transaction open (as the cards did) hold it back by one
// transaction a save.
TEST_F(RecordEngineTest, OldestSnapshotKeepsUpWithAThousandSaves)
{
    platform::ui::QueryModel list(dm->IBDatabase_ZELP);
    list.setSql("SELECT RECORD_NO, ADI FROM MUSTERI ORDER BY ADI");
    list.open();
    MusteriRecord engine(booksOf(*dm), dm->AppSettings.Sube);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(engine.insert(customer(QString("Müşteri %1").arg(i))).written()) << i;
    EXPECT_TRUE(list.isOpen());
    EXPECT_LT(snapshotGap(), 50);

    platform::db::Transaction retaining(dm->IBDatabase_ZELP, platform::db::TransactionParams::noWait());
    retaining.start();
    for (int i = 0; i < 200; ++i) {
        platform::db::Query q(retaining, "UPDATE MUSTERI SET TELEFON = :T WHERE RECORD_NO = 0");
        q.bind("T", QString::number(i));
        q.execute();
        retaining.commitRetaining();
    }
    EXPECT_GE(snapshotGap(), 200);
    retaining.rollback();
}

// A lost connection: each save of the card says so in Turkish with the
// engine's text beneath it (shorter after the first), and the card stays
// usable and closable.
TEST_F(RecordEngineTest, LostConnectionIsToldAtEverySaveAndTheCardCloses)
{
    QPointer<TForm_Musteri> card = new TForm_Musteri;
    card->show();
    card->DBEdit_MusteriADi->setText("Ali");
    db.execAsOwner("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    MessageResponder responder;
    card->Action_Kaydet->trigger();  // the required inputs first: no database
    card->DBEdit_MusteriSOYADi->setText("Kaya");
    card->RxLookupEdit_Grup1->setEditText("SEBZE");
    card->DBEdit_Adres->setText("Merkez");
    card->RxLookupEdit_Sehir->setEditText("ANTALYA");
    responder.clear();
    card->Action_Kaydet->trigger();
    card->Action_Kaydet->trigger();
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_EQ(responder.messages()[0].text, platform::ui::kConnectionLostText);
    EXPECT_EQ(responder.messages()[1].text, platform::ui::kConnectionStillLostText);
    for (const Message& m : responder.messages())
        EXPECT_FALSE(m.detail.isEmpty());
    EXPECT_EQ(card->mode(), CardMode::Insert);
    MessageResponder yes(platform::ui::MsgButton::Yes);  // what was typed may go
    card->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull());
}
