// The card engines refuse, whoever calls them, what their cards refuse:
// the required inputs in the card's own words, figures outside the inputs'
// ranges, rows named that are not there, a season-closed sub-account
// changed or deleted.  One table of bad rows per engine: each is refused as
// a new row and as the change of a saved row, and the books stay as they
// were; the good row itself is written.
#include "Books.h"
#include "documents/GoodsReads.h"
#include "DataModuleFixture.h"
#include "HeldCards.h"

#include "data/AppOptions.h"
#include "data/SeasonGuard.h"
#include "documents/engine/WriteChecks.h"
#include "records/engine/BankaRecord.h"
#include "records/engine/CariRecord.h"
#include "records/engine/DepoRecord.h"
#include "records/engine/EkHesapRecord.h"
#include "records/engine/FirmaRecord.h"
#include "records/engine/KomisyoncuRecord.h"
#include "records/engine/MalRecord.h"
#include "records/engine/MusteriRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace records;
using data::Outcome;

namespace {

struct BadRow {
    const char* name;
    std::function<void(RecordValues&)> spoil;
    QString text;
    QString input;            // the column the refusal is at; empty: none asked
    bool changeToo = true;    // a saved row changed so is refused too
    bool newToo = true;       // a new row so is refused too
};

class CardWriteRefusals : public testsupport::DataModuleTest {
protected:
    data::AppOptionsRow settings() { return data::readAppOptions(dm->ReadTransaction()).value_or(data::AppOptionsRow{}); }

    // The good row is written; each bad row is refused new and as a change
    // of the good row, with its text and nothing stored.
    void expectRefused(RecordEngine& engine, const RecordValues& good, const std::vector<BadRow>& cases)
    {
        const Outcome saved = engine.insert(good);
        ASSERT_TRUE(saved.written()) << saved.check.value_or(data::Check{}).text.toStdString();
        for (const BadRow& c : cases) {
            SCOPED_TRACE(c.name);
            const books::BooksState before = books::booksState(db);
            if (c.newToo) {
                RecordValues fresh = good;
                c.spoil(fresh);
                const Outcome added = guarded([&] { return engine.insert(fresh); });
                EXPECT_EQ(added.status, Outcome::Status::Refused);
                EXPECT_EQ(added.check ? added.check->text : QString(), c.text);
                if (!c.input.isEmpty())
                    EXPECT_EQ(added.check ? added.check->input : QString(), c.input);
            }
            if (c.changeToo) {
                const RecordValues stored = engine.read(saved.key);
                RecordValues now = stored;
                c.spoil(now);
                const Outcome changed = guarded([&] { return engine.update(stored, now, stored); });
                EXPECT_EQ(changed.status, Outcome::Status::Refused);
                EXPECT_EQ(changed.check ? changed.check->text : QString(), c.text);
            }
            EXPECT_EQ(books::booksState(db), before);
        }
    }

    // A write whose database error is a failure of the case, not of the table.
    static Outcome guarded(const std::function<Outcome()>& write)
    {
        try {
            return write();
        } catch (const platform::db::DbError& e) {
            ADD_FAILURE() << "database error: " << e.message().toStdString();
            return {};
        }
    }

    static std::function<void(RecordValues&)> set(const char* column, QVariant value)
    {
        return [column, value](RecordValues& r) { r[QString::fromLatin1(column)] = value; };
    }
};

const QVariant kNull;

}  // namespace

TEST_F(CardWriteRefusals, Customer)
{
    MusteriRecord engine(booksOf(*dm), dm->AppSettings.Sube);
    const RecordValues good{{"RECORD_ID", {}}, {"ID", {}},          {"ADI", "Ali"},      {"SOYADI", "Kaya"},
                            {"GRUP1", "SEBZE"}, {"ADRES", "Merkez"}, {"SEHIR", "ANTALYA"}, {"RECORD_CODE", 1},
                            {"RISK", 0.0}};
    const QString required =
        "Adı, Soyadı, " + settings().MUSTERIGRUP1TITLE + ", Adres ve Şehir alanları boş bırakılamaz.!";
    expectRefused(engine, good,
                  {{"no name", set("ADI", ""), required, "ADI"},
                   {"no surname", set("SOYADI", ""), required, "SOYADI"},
                   {"no group", set("GRUP1", ""), required, "GRUP1"},
                   {"no address", set("ADRES", ""), required, "ADRES"},
                   {"no city", set("SEHIR", ""), required, "SEHIR"}});

    // A customer with an open sub-account and nothing booked: the card
    // offers no deletion, and the engine deletes nothing either.
    RecordValues veli = good;
    veli["ADI"] = "Veli";
    const int musteri = engine.insert(veli).key;
    ASSERT_GT(musteri, 0);
    books::subAccount(db, {{"MUSTERIRECORDNO", musteri}});
    const Outcome o = engine.remove(engine.read(musteri));
    EXPECT_EQ(o.status, Outcome::Status::Refused);
    EXPECT_EQ(o.check ? o.check->text : QString(), "Bu müşterinin açık ek hesapları bulunduğundan silinemez.!");
    EXPECT_FALSE(engine.read(musteri).isEmpty());
}

TEST_F(CardWriteRefusals, SubAccount)
{
    const int musteri = books::customer(db);
    const int other = books::customer(db);
    const int agent = books::agent(db);
    const int adviser = books::adviser(db);
    EkHesapRecord engine(booksOf(*dm));
    engine.setMusteri(musteri);
    const RecordValues good{{"GRUP1", "DOMATES"},        {"GRUP2", "2026"},     {"SATISFIYATSEVIYESI", 1},
                            {"BORCDEGERLENDIRMETIPI", 1}, {"DONUM", 3.0},       {"ACIK_ALAN", 1},
                            {"RECORD_CODE", 1},          {"KOMISYONCURECORDNO", agent},
                            {"DANISMANRECORDNO", adviser}, {"VADEGUN", 30}};
    const data::AppOptionsRow o = settings();
    const QString required = "Tarla Türü ," + o.EKHESAPGRUP1TITLE + ", " + o.EKHESAPGRUP2TITLE
                             + ", Satış Fiyat Seviyesi,\r\nBorç Değerlendirme Seçenekleri ve Alan miktarı \n\ralanları "
                               "boş bırakılamaz.!";
    expectRefused(
        engine, good,
        {{"area below 1", set("DONUM", 0.5), required, "DONUM"},
         {"no revaluation rule", set("BORCDEGERLENDIRMETIPI", 0), required, "BORCDEGERLENDIRMETIPI"},
         {"rule 4", set("BORCDEGERLENDIRMETIPI", 4), required, "BORCDEGERLENDIRMETIPI"},
         {"price level 5", set("SATISFIYATSEVIYESI", 5), required, "SATISFIYATSEVIYESI"},
         {"no season year", set("GRUP2", ""), required, "GRUP2"},
         {"no crop", set("GRUP1", ""), required, "GRUP1"},
         {"no field kind", set("ACIK_ALAN", kNull), required, "ACIK_ALAN"},
         {"field kind 7", set("ACIK_ALAN", 7), required, "ACIK_ALAN"},
         {"sales due yesterday", set("SATISLARVADESI", QDate::currentDate().addDays(-1)),
          "Satışlar Vadesi bu günden küçük olamaz...", "SATISLARVADESI"},
         {"due days 241", set("VADEGUN", 241), "Satışlar Vade Gün 0 ile 240 arasında olmalıdır.!", "VADEGUN"},
         {"sales due in 2100", set("SATISLARVADESI", QDate(2100, 1, 1)),
          "Satışlar Vadesi 01.01.1900 ile 31.12.2099 arasında olmalıdır.!", "SATISLARVADESI"},
         {"sales due in 1899", set("SATISLARVADESI", QDate(1899, 6, 1)), "Satışlar Vadesi bu günden küçük olamaz...",
          "SATISLARVADESI"},
         {"general due in 2106", set("HESAPVADESI", QDate(2106, 3, 1)),
          "Genel Hesap Vadesi 01.01.1900 ile 31.12.2099 arasında olmalıdır.!", "HESAPVADESI"},
         {"general due in 1899", set("HESAPVADESI", QDate(1899, 6, 1)),
          "Genel Hesap Vadesi 01.01.1900 ile 31.12.2099 arasında olmalıdır.!", "HESAPVADESI"},
         {"an agent that is not there", set("KOMISYONCURECORDNO", agent + 100), documents::kKomisyoncuBulunamadi},
         {"an adviser that is not there", set("DANISMANRECORDNO", adviser + 100),
          "Danışman bulunamadı. Kayıt yapılamadı.", "DANISMANRECORDNO"},
         {"moved to another customer", set("MUSTERIRECORDNO", other), documents::kEkHesapBaskaMusterinin,
          "MUSTERIRECORDNO", true, false}});

    // A sub-account under no customer, or one that is not there.
    for (const int missing : {0, other + 100}) {
        SCOPED_TRACE(missing);
        EkHesapRecord orphan(booksOf(*dm));
        orphan.setMusteri(missing);
        const books::BooksState before = books::booksState(db);
        const Outcome out = orphan.insert(good);
        EXPECT_EQ(out.status, Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), documents::kMusteriBulunamadi);
        EXPECT_EQ(books::booksState(db), before);
    }

    // What the season end closed is neither changed nor deleted.
    const int closed = books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"RECORD_CODE", 5}, {"GRUP1", "BİBER"},
                                              {"GRUP2", "2025"}, {"SATISFIYATSEVIYESI", 1},
                                              {"BORCDEGERLENDIRMETIPI", 1}, {"DONUM", 2.0}, {"ACIK_ALAN", 1}});
    const books::BooksState before = books::booksState(db);
    const RecordValues stored = engine.read(closed);
    RecordValues now = stored;
    now["RECORD_CODE"] = 1;
    now["ORTAK"] = "YENİ";
    for (const Outcome& out : {engine.update(stored, now, stored), engine.remove(stored)}) {
        EXPECT_EQ(out.status, Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), data::kSezonKapaliDegismez);
    }
    EXPECT_EQ(books::booksState(db), before);
}

TEST_F(CardWriteRefusals, Agent)
{
    KomisyoncuRecord engine(booksOf(*dm));
    const RecordValues good{{"ADI", "Hasan"},  {"SOYADI", "YILMAZ"},  {"HALNO", 12},     {"GRUP", "MERKEZ"},
                            {"SIRKETADI", "ŞİRKET"}, {"ADRES", "HAL"}, {"SEHIR", "ADANA"}, {"RECORD_CODE", 1},
                            {"SATISDURDUR", 0}};
    const QString required = "Adı, Soyadı, HalNo, " + settings().KOMISYONCUGRUPTITLE
                             + ", Şirket Adı, Adres ve Şehir alanları boş bırakılamaz.!";
    expectRefused(engine, good,
                  {{"no name", set("ADI", ""), required, "ADI"},
                   {"no surname", set("SOYADI", ""), required, "SOYADI"},
                   {"no group", set("GRUP", ""), required, "GRUP"},
                   {"no company", set("SIRKETADI", ""), required, "SIRKETADI"},
                   {"no address", set("ADRES", ""), required, "ADRES"},
                   {"no city", set("SEHIR", ""), required, "SEHIR"},
                   {"hall number -5", set("HALNO", -5), "Hâl No 0 ile 9999 arasında olmalıdır.!", "HALNO"},
                   {"hall number 10000", set("HALNO", 10000), "Hâl No 0 ile 9999 arasında olmalıdır.!", "HALNO"}});
}

TEST_F(CardWriteRefusals, Supplier)
{
    FirmaRecord engine(booksOf(*dm));
    const RecordValues good{{"ADI", "TOHUM A.Ş."}, {"ADRES", "SANAYİ"}, {"SEHIR", "ADANA"}, {"RECORD_CODE", 1}};
    const QString required = "Adı, Adres ve Şehir alanları boş bırakılamaz.!";
    expectRefused(engine, good,
                  {{"no name", set("ADI", ""), required, "ADI", false},
                   {"no address", set("ADRES", ""), required, "ADRES"},
                   {"no city", set("SEHIR", ""), required, "SEHIR"}});
}

TEST_F(CardWriteRefusals, AccountWarehouseAndBank)
{
    {
        SCOPED_TRACE("account");
        CariRecord engine(booksOf(*dm), 0);
        expectRefused(engine, {{"ADI", "KASA 2"}, {"GRUP1", "G"}},
                      {{"no name", set("ADI", ""), "Adı alanı boş bırakılamaz.!", "ADI"}});
    }
    {
        SCOPED_TRACE("warehouse");
        DepoRecord engine(booksOf(*dm));
        expectRefused(engine, {{"ADI", "ANA DEPO"}},
                      {{"no name", set("ADI", ""), "Adı alanı boş bırakılamaz.!", "ADI", false}});
    }
    {
        SCOPED_TRACE("bank");
        BankaRecord engine(booksOf(*dm));
        const RecordValues good{{"ADI", "ZİRAAT"},    {"SUBEADI", "ÇARŞI"}, {"SUBEKODU", "123"}, {"HESAPNO", "987654"},
                                {"POST_VAR", 1},      {"POST_CIHAZ_NO", "T1"}, {"GUN SAYISI", 30}};
        const QString required = "Adı, Şube Adı, Şube Kodu ve Hesap No alanları boş bırakılamaz.!";
        expectRefused(engine, good,
                      {{"no name", set("ADI", ""), required, "ADI"},
                       {"no branch", set("SUBEADI", ""), required, "SUBEADI"},
                       {"no branch code", set("SUBEKODU", ""), required, "SUBEKODU"},
                       {"no account number", set("HESAPNO", ""), required, "HESAPNO"},
                       {"terminal without its device", set("POST_CIHAZ_NO", ""), kCihazNoYok, "POST_CIHAZ_NO"},
                       {"terminal without its days", set("GUN SAYISI", 0), kGunSayisiYok, "GUN SAYISI"},
                       {"days 100000", set("GUN SAYISI", 100000),
                        "Geri Ödeme Gün Sayısı 0 ile 9999 arasında olmalıdır.!", "GUN SAYISI"},
                       {"days -1", set("GUN SAYISI", -1), "Geri Ödeme Gün Sayısı 0 ile 9999 arasında olmalıdır.!",
                        "GUN SAYISI"}});
    }
}

TEST_F(CardWriteRefusals, GoodsAndPests)
{
    const int firma = books::firm(db);
    MalRecord engine(booksOf(*dm));
    const RecordValues good{{"RECORD_ID", {}}, {"ID", {}},          {"ADI", "İLAÇ"},       {"BIRIM", "KG"},
                            {"GRUP1", "G"},     {"FIRMARECORDNO", firma}, {"SATISFIYATI1", 5.0}, {"MALIYETTIPI", 1},
                            {"RECORD_CODE", 1}, {"KDVORANI", 18.0}, {"VADEFARKIORANI", 0.0}, {"KARORANI", 0.0},
                            {"KRITIKSEVIYE", 0}, {"SATISFIYATI2", 0.0}, {"SATISFIYATI3", 0.0}, {"SATISFIYATI4", 0.0},
                            {"FATURA_SEKLI", 0}, {"LISTE_SEKLI", 0}};
    const QString required = "Adı, " + settings().MALGRUP1TITLE
                             + ", Firma Adı, Birimi, 1.Satış Fiyatı ve Maliyet Hesaplama Tipi alanları boş "
                               "bırakılamaz.!";
    expectRefused(engine, good,
                  {{"no name", set("ADI", ""), required, "ADI", false},
                   {"no group", set("GRUP1", ""), required, "GRUP1"},
                   {"no supplier", set("FIRMARECORDNO", 0), required, "FIRMARECORDNO"},
                   {"a supplier that is not there",
                    [&](RecordValues& r) {
                        r["FIRMARECORDNO"] = firma + 100;
                        r["ADI"] = "BAŞKA";
                    },
                    documents::kFirmaBulunamadi},
                   {"no unit", set("BIRIM", ""), required, "BIRIM"},
                   {"price 1 of 0", set("SATISFIYATI1", 0.0), required, "SATISFIYATI1"},
                   {"no cost method", set("MALIYETTIPI", 0), required, "MALIYETTIPI"},
                   {"cost method 4", set("MALIYETTIPI", 4), required, "MALIYETTIPI"},
                   {"licence of 1899", set("RUHSAT_TARIHI", QDate(1899, 6, 1)),
                    "Ruhsat Tarihi 01.01.1900 ile 31.12.2099 arasında olmalıdır.!", "RUHSAT_TARIHI"},
                   {"licence of 2100", set("RUHSAT_TARIHI", QDate(2100, 1, 1)),
                    "Ruhsat Tarihi 01.01.1900 ile 31.12.2099 arasında olmalıdır.!", "RUHSAT_TARIHI"}});

    // Pests: a name, a goods item that is there, a pest that is there.
    const int mal = books::goods(db, {{"FIRMARECORDNO", firma}});
    const int pest = books::pest(db, {{"MALRECORDNO", mal}, {"ADI", "Yaprak biti"}});
    const int gone = books::pest(db, {{"MALRECORDNO", mal}, {"ADI", "Silinen"}});
    db.exec(QString("DELETE FROM ZARARLI WHERE RECORD_NO = %1").arg(gone));
    struct PestCase {
        const char* name;
        std::function<Outcome()> write;
        QString text;
    };
    const QString deleted = "İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!";
    const std::vector<PestCase> pests = {
        {"new pest without a name", [&] { return engine.addPest(mal, " "); }, documents::kZararliAdiBos},
        {"new pest of no goods item", [&] { return engine.addPest(0, "Kurt"); }, documents::kMalBulunamadi},
        {"new pest of goods that are gone", [&] { return engine.addPest(mal + 100, "Kurt"); },
         documents::kMalBulunamadi},
        {"renamed to nothing", [&] { return engine.renamePest(pest, ""); }, documents::kZararliAdiBos},
        {"renamed when gone", [&] { return engine.renamePest(gone, "Kurt"); }, deleted},
        {"removed when gone", [&] { return engine.removePest(gone); }, deleted},
    };
    for (const PestCase& c : pests) {
        SCOPED_TRACE(c.name);
        const books::BooksState before = books::booksState(db);
        const Outcome out = guarded(c.write);
        EXPECT_FALSE(out.written());
        EXPECT_EQ(out.check ? out.check->text : QString(), c.text);
        EXPECT_EQ(books::booksState(db), before);
    }
    EXPECT_TRUE(engine.addPest(mal, "Kırmızı örümcek").written());
}

// A card deleted by another clerk while a save names it: the save waits for
// the delete and is refused; nothing names a card that is gone.
TEST_F(CardWriteRefusals, ACardDeletedWhileASaveNamesItIsNeverLeftNamed)
{
    const int musteri = books::customer(db);
    const int agent = books::agent(db);
    const int firma = books::firm(db);
    const RecordValues subAccount{{"GRUP1", "DOMATES"}, {"GRUP2", "2026"},   {"SATISFIYATSEVIYESI", 1},
                                  {"BORCDEGERLENDIRMETIPI", 1}, {"DONUM", 3.0}, {"ACIK_ALAN", 1},
                                  {"RECORD_CODE", 1}, {"KOMISYONCURECORDNO", agent}};
    const RecordValues item{{"ADI", "İLAÇ"},        {"BIRIM", "KG"},         {"GRUP1", "G"},
                            {"FIRMARECORDNO", firma}, {"SATISFIYATI1", 5.0},  {"MALIYETTIPI", 1},
                            {"RECORD_CODE", 1},     {"KDVORANI", 18.0},      {"VADEFARKIORANI", 0.0},
                            {"KARORANI", 0.0},      {"KRITIKSEVIYE", 0},     {"SATISFIYATI2", 0.0},
                            {"SATISFIYATI3", 0.0},  {"SATISFIYATI4", 0.0},   {"FATURA_SEKLI", 0},
                            {"LISTE_SEKLI", 0}};
    struct Case {
        const char* table;
        int recordNo;
        std::function<Outcome()> save;
        QString refusal;
        const char* named;  // the rows that would name the card
    };
    const std::vector<Case> cases = {
        {"KOMISYONCU", agent,
         [&] {
             EkHesapRecord e(booksOf(*dm));
             e.setMusteri(musteri);
             return e.insert(subAccount);
         },
         documents::kKomisyoncuBulunamadi, "SELECT COUNT(*) FROM EKHESAP"},
        {"MUSTERI", musteri,
         [&] {
             EkHesapRecord e(booksOf(*dm));
             e.setMusteri(musteri);
             RecordValues noAgent = subAccount;
             noAgent["KOMISYONCURECORDNO"] = 0;
             return e.insert(noAgent);
         },
         documents::kMusteriBulunamadi, "SELECT COUNT(*) FROM EKHESAP"},
        {"FIRMA", firma, [&] { return MalRecord(booksOf(*dm)).insert(item); }, documents::kFirmaBulunamadi,
         "SELECT COUNT(*) FROM MAL WHERE ADI = 'İLAÇ'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const int before = db.scalar(c.named).toInt();
        Outcome out;
        {
            testsupport::CardDeletedMeanwhile deleted(db.params(), c.table, c.recordNo);
            out = guarded(c.save);
        }
        EXPECT_EQ(out.status, Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(), c.refusal);
        EXPECT_EQ(db.scalar(c.named).toInt(), before);
    }
}

// A card saved while a document on the same cards holds them, two clerks at
// once: the document has held its first cards and takes the rest a moment
// later, in the order every document holds them.  The card's save holds its
// own row and the cards it names in that same order, so it waits for the
// document, never each for the other, and both are saved.
TEST_F(CardWriteRefusals, ACardSaveAndADocumentOnItsCardsHoldThemInOneOrder)
{
    using documents::Named;
    const int musteri = books::customer(db);
    const int agent = books::agent(db);
    const int firma = books::firm(db);
    const int mal = books::goods(db, {{"FIRMARECORDNO", firma}, {"GRUP1", "G"}, {"BIRIM", "KG"},
                                      {"SATISFIYATI1", 5.0}, {"MALIYETTIPI", 1}});
    const int ekHesap = books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"KOMISYONCURECORDNO", agent},
                                               {"GRUP1", "DOMATES"}, {"GRUP2", "2026"}, {"SATISFIYATSEVIYESI", 1},
                                               {"BORCDEGERLENDIRMETIPI", 1}, {"DONUM", 3.0}, {"ACIK_ALAN", 1},
                                               {"DANISMANRECORDNO", 0}});
    struct Case {
        const char* name;
        std::vector<documents::HeldCard> first, then;   // the document's holds
        std::function<Outcome()> save;                   // the card's
    };
    const auto changed = [&](RecordEngine& engine, int recordNo, const char* column, const QVariant& value) {
        const RecordValues stored = engine.read(recordNo);
        RecordValues now = stored;
        now[QString::fromLatin1(column)] = value;
        return engine.update(stored, now, stored);
    };
    const std::vector<Case> cases = {
        {"a goods card edited during a purchase of the item", {{Named::Supplier, firma}}, {{Named::Goods, mal}},
         [&] {
             MalRecord goods(booksOf(*dm));
             return changed(goods, mal, "SATISFIYATI1", 6.0);
         }},
        {"a sub-account card edited during a sale on it", {{Named::Customer, musteri}},
         {{Named::SubAccount, ekHesap}},
         [&] {
             EkHesapRecord subAccounts(booksOf(*dm));
             subAccounts.setMusteri(musteri);
             return changed(subAccounts, ekHesap, "ORTAK", "Veli");
         }},
        {"a sub-account card edited during an agent's collection on it", {{Named::Customer, musteri}},
         {{Named::SubAccount, ekHesap}, {Named::Agent, agent}},
         [&] {
             EkHesapRecord subAccounts(booksOf(*dm));
             subAccounts.setMusteri(musteri);
             return changed(subAccounts, ekHesap, "ORTAK", "Ayşe");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::DocumentHoldingMeanwhile document(db.params(), c.first, c.then);
        const Outcome out = guarded(c.save);
        EXPECT_TRUE(out.written()) << (out.check ? out.check->text.toStdString() : std::string());
        EXPECT_TRUE(document.saved()) << document.failure();
    }
}
