// The database made from db/: its tables and columns, keys, the named indexes
// of the index rebuild, what its triggers do and the rows it starts with.
#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

// Every table as "TABLE: COLUMN KIND [NN], ...". Kinds: I integer, S smallint,
// B bigint, F double precision, D date, T timestamp, Vn varchar(n), M text memo; NN not
// null. H stands for the row header (RECORD_NO, RECORD_CODE, RECORD_DATETIME),
// C for the card header (H, RECORD_ID, ID V8), G for a group table (H,
// RECORD_ID, ADI V24). Indented lines continue the table above.
const char* const kSchema = R"(
ZELPAPPOPTIONS: FIRMAADI V64 NN, MAXAKTIFKULLANICISAYISI S, DEVIRTARIHI D, KDV F,
    FOCUSEDCOLOR I, MUSTERIGRUP1TITLE V16, MUSTERIGRUP2TITLE V16, MUSTERIGRUP3TITLE V16,
    KOMISYONCUGRUPTITLE V16, FIRMAGRUPTITLE V16, MALGRUP1TITLE V16, MALGRUP2TITLE V16,
    CARIGRUP1TITLE V16, CARIGRUP2TITLE V16, EKHESAPGRUP1TITLE V16, EKHESAPGRUP2TITLE V16,
    EKHESAPGRUP3TITLE V16, KAR F, VADEFARKIORANI F, INDIRIM F NN, BARKODLUSATIS I,
    BACKGROUNDCOLOR I NN
ZELPUSERRIGHTS: ADI V16 NN, PSSWRD V128 NN, RIGHT00..RIGHT48 S NN, ACIKLAMA M
SEHIRLER: ADI V16 NN
ILCELER: ADI V16 NN
MALBIRIMLER: ADI V8
MSTRGRUP1: G
MSTRGRUP2: G
MSTRGRUP3: G
KMSYNCGRUP: G
FIRMAGRUP: G
MALGRUP1: G
MALGRUP2: G
CARIGRUP1: G
CARIGRUP2: G
EKHESAPGRUP1: G
EKHESAPGRUP2: G
EKHESAPGRUP3: G
MUSTERI: C, SUBE V16 NN, ADI V24 NN, SOYADI V24 NN, UNVAN V48 NN, BABAADI V24,
    CIFTCIBELGENO V24, GRUP1 V24 NN, GRUP2 V24, GRUP3 V24, ADRES V128 NN, ILCE V16,
    SEHIR V16 NN, TELEFON V16, FAX V16, CEPTLFN V16, VERGIDAIRESI V16, VERGINO V16,
    RISK F NN, OZEL I NN, ILCETARIM I, FOTOGRAF V50, ACIKLAMA M
EKHESAP: H, MUSTERIRECORDNO I NN, KOMISYONCURECORDNO I, DANISMANRECORDNO I, ORTAK V48,
    GRUP1 V24 NN, GRUP2 V24 NN, GRUP3 V24, ADRES V128, SEHIR V16, SATISFIYATSEVIYESI S NN,
    SATISLARVADESI D, VADEGUN S, HESAPVADESI D, DONUM F, ACIK_ALAN I,
    BORCDEGERLENDIRMETIPI S NN, SEZONSONUISLEMTARIHI D, SEZONSONUISKONTOMIKTARI F,
    BARKODU V20, ACIKLAMA M
KOMISYONCU: C, ADI V24 NN, SOYADI V24 NN, HALNO S NN, SIRKETADI V48 NN, GRUP V24 NN,
    ADRES V128 NN, SEHIR V16 NN, ILCE V16, TELEFON V16, FAX V16, CEPTLFN V16,
    VERGIDAIRESI V16, VERGINO V16, SATISDURDUR S NN, ACIKLAMA M
FIRMA: C, ADI V48 NN, GRUP V24, ADRES V128 NN, ILCE V16, SEHIR V16 NN, TELEFON V16, FAX V16,
    CEPTLFN V16, VERGIDAIRESI V16, VERGINO V16, ILGILIKISIADI V48, ILGILIKISITELEFON V16,
    ILGILIKISICEPTLFN V16, ACIKLAMA M
MAL: C, ADI V24 NN, BARKOD V24 NN, BIRIM V8 NN, FIRMARECORDNO I NN, GRUP1 V24 NN,
    KDVORANI F NN, VADEFARKIORANI F NN, KARORANI F NN, KRITIKSEVIYE F NN, SATISFIYATI1 F NN,
    SATISFIYATI2 F NN, SATISFIYATI3 F NN, SATISFIYATI4 F NN, MALIYETTIPI S NN,
    DEVIRMIKTARI F NN, DEVIRMALIYETI F NN, DEVIRMIKTARIFATURASIZ F NN,
    DEVIRMALIYETIFATURASIZ F NN, GRUP2 V24, AMBALAJI V24, FORMULASYON V24, ETKILIMADDE V150,
    KULLANILISSEKLI V128, RUHSAT_FIRMASI V48, RUHSAT_NUMARASI V30, RUHSAT_TARIHI D,
    FATURA_SEKLI I, LISTE_SEKLI I
MAL_RUHSAT: MAL_RECORD_NO I NN, RUHSAT_FIRMASI V48, RUHSAT_NUMARASI V30, RUHSAT_TARIHI D,
    ACIKLAMA V250, ICERIK V100, AKTIF_MADDE_ADI V40, AKTIF_MADDE_ORANI V40, FORMULASYONU V40
ZARARLI: H, MALRECORDNO I NN, ADI V50 NN
DANISMAN: H, DANISMAN_KODU V15, DANISMAN_ADI V40 NN, DANISMAN_IS_ADI V64 NN,
    DANISMAN_ADRES V128, DANISMAN_ILCE V16, DANISMAN_SEHIR V16, DANISMAN_TEL_1 V16,
    DANISMAN_TEL_2 V16, DANISMAN_CEP V16, DANISMAN_VERGIDAIRESI V20, DANISMAN_VERGINO V20
CARI: C, ADI V48 NN, GRUP1 V24, GRUP2 V24, REFERANSRECORDNO I NN, ACIKLAMA M
BANKA: C, ADI V24 NN, SUBEADI V24 NN, SUBEKODU V16 NN, HESAPNO V16 NN, GUN SAYISI I,
    POST_CIHAZ_NO V30, POST_VAR I
DEPO: C, ADI V48 NN
BAYI_BILGILERI: BAYI_ADI V50, BAYI_ADRESI V100, BAYI_IL V25, BAYI_ILCE V25,
    BAYI_MUDUR_ADI V50, BAYILIK_IZIN_NO V25, BAYILIK_IZIN_TARIH D, VERGI_DAIRE V25,
    VERGI_NO V25, TELEFON V25, FAX V25
SATISFIS: H, MUSTERIRECORDNO I NN, EKHESAPRECORDNO I NN, KOMISYONCURECORDNO I NN,
    FISTARIHI D NN, INSERTDATE D NN, USERADI V16 NN, FISVADESI D, ACIKLAMA V128, DEVIRKODU I,
    RECETE_NO V15, RECETE_TARIH D, RECETE_MUHENDIS V40, URUN V24, TARLA_TUR I, ALAN F
PESIN: PESIN_ID I NN, PESIN_SATISFIS_NO I, PESIN_ADI V50, PESIN_TELEFON V17,
    PESIN_ADRES V128
SATISKALEM: H, SATISFISRECORDNO I NN, MUSTERIRECORDNO I NN, EKHESAPRECORDNO I NN,
    KOMISYONCURECORDNO I NN, MALRECORDNO I NN, DEPORECORDNO I NN, ISLEMTARIHI D NN,
    SUBE V16 NN, USERADI V16 NN, ADET F NN, FIYAT F NN, TOPLAM F NN, ESKIFIYAT F NN,
    ILKSATISFIYATI F NN, IADEMIKTARI F NN, FATURALANMISMALMIKTARI F NN,
    VADEFARKITOPLAMI F NN, TAHSILATTOPLAMI F NN, SARZNUMARASI V16 NN, ZARARLI V50 NN,
    VADETARIHI D, VADEFARKITARIHI D, ISKONTO F, TL_FIYAT F, FATURA_KALEM_RECORD_NO I,
    PESIN I, GONDERMENUMARASI I, IMALTARIHI D, SONKULLANIMTARIHI D, DEVIRKODU I,
    TOPLAM_KURUS B, VADEFARKI_KURUS B, TAHSILAT_KURUS B
IADEFIS: H, MUSTERIRECORDNO I NN, EKHESAPRECORDNO I NN, FISTARIHI D NN, INSERTDATE D NN,
    SUBE V16 NN, USERADI V16 NN, ACIKLAMA V128, DEVIRKODU I
IADEKALEM: H, IADEFISRECORDNO I NN, SATISKALEMRECORDNO I NN, MUSTERIRECORDNO I NN,
    EKHESAPRECORDNO I NN, MALRECORDNO I NN, DEPORECORDNO I NN, ISLEMTARIHI D NN, ADET F NN,
    FIYAT F NN, TUTAR F NN, SUBE V16 NN, USERADI V16 NN, DEVIRKODU I
SATISFATURA: H, FATURASERINO I NN, FATURATARIHI D NN, INSERTDATE D NN, MUSTERIRECORDNO I NN,
    MUSTERIADI V48 NN, MUSTERIBABAADI V48 NN, MUSTERICIFTCIBELGENO V48 NN,
    MUSTERIADRESI V128 NN, MUSTERIILCE V16 NN, MUSTERISEHIR V16 NN,
    MUSTERIVERGIDAIRESI V16 NN, MUSTERIVERGINO V16 NN, TOPLAM F NN, ISKONTOTOPLAM F NN,
    TOPLAMKDV F NN, GENELTOPLAM F NN, YUVARLAMA I NN, USERADI V16 NN, VADE_TARIHI D,
    ACIKLAMA V128
SATISFATURAKALEM: H, SATISFATURARECORDNO I NN, MUSTERIRECORDNO I NN, MALRECORDNO I NN,
    FATURATARIHI D NN, ADET F NN, FIYAT F NN, ISKONTO1 F NN, ISKONTO2 F NN, KDVORANI F NN,
    TOPLAM F NN, SUBE V16 NN, USERADI V16 NN, SATISKALEMRECORDNO I, KALEM_ADI V50,
    SARZNUMARASI V16, IMALTARIHI D, SONKULLANIMTARIHI D
ALISSATISKALEM: H, SATISKALEMRECORDNO I NN, ALISKALEMRECORDNO I NN, MALRECORDNO I NN,
    ADET F NN, FATURATARIHI D NN, IMALTARIHI D NN, SONKULLANMATARIHI D NN, ONAY I NN,
    USERADI V16 NN, SARZNUMARASI V16
ALISFATURA: H, FATURANO I NN, FATURATARIHI D NN, FIRMARECORDNO I NN, TOPLAM F NN,
    ISKONTO F NN, KDV F NN, GENELTOPLAM F NN, ODENEN F NN, MASRAF1ADI V16 NN,
    MASRAF2ADI V16 NN, MASRAF1MEBLAG F NN, MASRAF2MEBLAG F NN, MASRAF1KDV F NN,
    MASRAF2KDV F NN, YUVARLAMA I NN, INSERTDATE D NN, USERADI V16 NN, ACIKLAMA V128
ALISKALEM: H, ALISFATURARECORDNO I NN, FIRMARECORDNO I NN, MALRECORDNO I NN,
    DEPORECORDNO I NN, FATURATARIHI D NN, ADET F NN, FIYAT F NN, ISKONTO1 F NN,
    ISKONTO2 F NN, ISKONTO3 F NN, NETFIYAT F NN, KDVORANI F NN, TOPLAM F NN, IMALTARIHI D NN,
    SONKULLANMATARIHI D NN, SUBE V16 NN, USERADI V16 NN, SARZNUMARASI V16,
    FATURALANANMIKTAR F
ALISGFATURA: H, FATURANO I NN, FATURATARIHI D NN, FIRMARECORDNO I NN, TOPLAM F NN,
    GENELTOPLAM F NN, ODENEN F NN, MASRAF1ADI V16 NN, MASRAF2ADI V16 NN, MASRAF1MEBLAG F NN,
    MASRAF2MEBLAG F NN, YUVARLAMA I NN, INSERTDATE D NN, USERADI V16 NN, ACIKLAMA V128
ALISGKALEM: H, ALISGFATURARECORDNO I NN, FIRMARECORDNO I NN, MALRECORDNO I NN,
    DEPORECORDNO I NN, FATURATARIHI D NN, ADET F NN, FIYAT F NN, TOPLAM F NN, SUBE V16 NN,
    USERADI V16 NN
ALISIADE: H, EVRAKNO I NN, FIRMARECORDNO I NN, FIRMACARIRECORDNO I NN, ISLEMTARIHI D NN,
    INSERTDATE D NN, TOPLAM F NN, USERADI V16 NN, ACIKLAMA V128
ALISIADEKALEM: H, ALISIADERECORDNO I NN, FIRMARECORDNO I NN, FIRMACARIRECORDNO I NN,
    MALRECORDNO I NN, ISLEMTARIHI D NN, ADET F NN, FIYAT F NN, TOPLAM F NN, SUBE V16 NN,
    USERADI V16 NN
DEPOISLEM: H, MALRECORDNO I NN, DEPORECORDNO I NN, GIRISCIKIS S NN, ADET F NN,
    ISLEMTARIHI D NN, REFERANSRECORDNO I NN, DEVIRKODU I
DEPOFIS: H, FISNO I NN, FISTARIHI D NN, CIKANDEPORECORDNO I NN, GIRENDEPORECORDNO I NN,
    INSERTDATE D NN, USERADI V16 NN, ACIKLAMA V128
CARIISLEM: H, BORCLUCARIRECORDNO I NN, ALACAKLICARIRECORDNO I NN, REFERANS1RECORDNO I NN,
    REFERANS2RECORDNO I NN, MEBLAG F NN, ISLEMTARIHI D NN, INSERTDATE D NN, SUBE V16 NN,
    USERADI V16 NN, EVRAK V16, ACIKLAMA V128, DEVIRKODU I, IPTALKODU I
FIRMAODEME: H, FIRMARECORDNO I NN, FIRMACARIRECORDNO I NN, CARIISLEMRECORDNO I NN,
    REFERANSRECORDNO I NN, MEBLAG F NN, DAGITILANMEBLAG F NN, ISLEMTARIHI D, VADE D,
    EVRAKNO V16, BANKADI V24, GERCEKBORCLU V48, USERADI V16
FIRMAODEMEKALEM: H, ODEMERECORDNO I NN, FATURARECORDNO I NN, FATURATURU I NN, MEBLAG F NN,
    ISLEMTARIHI D, DEVIRKODU I
EKHESAPTAHSILAT: H, MUSTERIRECORDNO I NN, EKHESAPRECORDNO I NN, KOMISYONCURECORDNO I NN,
    FISTARIHI D NN, INSERTDATE D NN, MEBLAG F NN, ISKONTO F NN, TAHSILATTURU S NN,
    SUBE V16 NN, USERADI V16 NN, KASACARIRECORDNO I, DAGITILANMEBLAG F, FISVADESI D,
    EVRAK V16, BANKA V24, BORCLU V48, ACIKLAMA V128, DEVIRKODU I
TAHSILATKALEM: H, TAHSILATRECORDNO I NN, SATISKALEMRECORDNO I NN, TAHSILATTARIHI D NN,
    MEBLAG F NN, VADEFARKI F, ISKONTO F, DEVIRKODU I
KOMISYONCUTAHSILAT: H, KOMISYONCURECORDNO I NN, FISTARIHI D NN, INSERTDATE D NN, MEBLAG F NN,
    ISKONTO F NN, TAHSILATTURU S NN, SUBE V16 NN, USERADI V16 NN, SEZONSONUMEBLAG F NN,
    KASACARIRECORDNO I, DAGITILANMEBLAG F, FISVADESI D, EVRAK V16, BANKA V24, BORCLU V48,
    ACIKLAMA V128, DEVIRKODU I
CEKSENET: H, TAHSILATRECORDNO I NN, REFERANS1RECORDNO I NN, REFERANS2RECORDNO I NN,
    MEBLAG F NN, ODENENMEBLAG F NN, VADESI D NN, DURUMU S NN, EVRAK V16, BANKA V24,
    BORCLU V48, ACIKLAMA V128, DEVIRKODU I
POST_TAHSILAT: POST_TAHSILAT_ID I NN, RECORD_CODE I NN, RECORD_DATETIME T NN, BANKA_ID I,
    TAHSILAT_ID I, MUSTERI_ID I, MEBLAG F, ISLEM_TARIH D, VADE_TARIHI D
VERILENCEKSENET: H, FIRMARECORDNO I NN, BANKARECORDNO I NN, EVRAKNO I NN, DURUMU I NN,
    ISLEMTARIHI D NN, VADETARIHI D NN, MEBLAG F NN, ODENENMEBLAG F NN, USERADI V16 NN,
    VERILENYER V16, DEVIRKODU I
ZELPUPDATE: UPDATE_ID I, UPDATE_TIMESTAMP T, UPDATE_NAME V255, UPDATE_BASARI V16,
    UPDATE_YAPIM V16
ZELPSURUM: SURUM I NN
)";

// The indexes that the index rebuild switches off and on, in its order.
const char* const kNamedIndexes = R"(
NdxMusteriAdi NdxMusteriGrup1 NdxMusteriGrup2 NdxMusteriGrup3 NdxMusteriId NdxMusteriRecordCode
NdxMusteriRecordDateTime NdxMusteriRecordId NdxMusteriRecordNo NdxMusteriSoyadi NdxMusteriUnvan
NdxMstrGrup1Adi NdxMstrGrup2Adi NdxMstrGrup3Adi NdxEkHesapGrup1 NdxEkHesapGrup2 NdxEkHesapGrup3
NdxEkHesapKomisyoncu NdxEkHesapMusteri NdxEkHesapRecordCode NdxEkHesapRecordDateTime
NdxEkHesapRecordNo NdxEkHesapGrup1Adi NdxEkHesapGrup2Adi NdxEkHesapGrup3Adi NdxKomisyoncuAdi
NdxKomisyoncuGrup NdxKomisyoncuHalNo NdxKomisyoncuId NdxKomisyoncuRecordCode
NdxKomisyoncuRecordDateTime NdxKomisyoncuRecordId NdxKomisyoncuRecordNo NdxKomisyoncuSoyadi
NdxKmsyncGrupAdi NdxBankaAdi NdxBankaId NdxBankaRecordCode NdxBankaRecordDateTime
NdxBankaRecordId NdxBankaRecordNo NdxCariAdi NdxCariGrup1 NdxCariGrup2 NdxCariId
NdxCariRecordCode NdxCariRecordDateTime NdxCariRecordNo NdxCariRecordId NdxCariReferans
NdxCariGrup1Adi NdxCariGrup2Adi NdxFirmaAdi NdxFirmaGrup NdxFirmaId NdxFirmaRecordCode
NdxFirmaRecordDateTime NdxFirmaRecordId NdxFirmaRecordNo NdxFirmaGrupAdi NdxMalAdi NdxMalBarkod
NdxMalFirmaRecordNo NdxMalGrup1 NdxMalGrup2 NdxMalId NdxMalRecordCode NdxMalRecordDateTime
NdxMalRecordId NdxMalRecordNo NdxMalGrup1Adi NdxMalGrup2Adi NdxMalBirimlerAdi NdxDepoAdi
NdxDepoId NdxDepoRecordCode NdxDepoRecordDateTime NdxDepoRecordId NdxDepoRecordNo NdxSehirlerAdi
NdxIlcelerAdi NdxSatisFisEkHesap NdxSatisFisInsertDate NdxSatisFisKomisyoncu NdxSatisFisMusteri
NdxSatisFisRecordCode NdxSatisFisRecordDateTime NdxSatisFisRecordNo NdxSatisFisTarih
NdxSatisFisVade NdxSatisKalemDepo NdxSatisKalemEkHesap NdxSatisKalemIslemTarihi
NdxSatisKalemKomisyoncu NdxSatisKalemMal NdxSatisKalemMusteri NdxSatisKalemRecordCode
NdxSatisKalemRecordDateTime NdxSatisKalemRecordNo NdxSatisKalemSatisFis NdxSatisKalemVadeTarihi
NdxDepoIslemDepo NdxDepoIslemMal NdxDepoIslemRecordCode NdxDepoIslemRecordDateTime
NdxDepoIslemRecordNo NdxDepoIslemReferans NdxDepoIslemTarih NdxEkHesapTahsilatEkHesap
NdxEkHesapTahsilatFisTarihi NdxEkHesapTahsilatInsertDate NdxEkHesapTahsilatKasaCari
NdxEkHesapTahsilatKomisyoncu NdxEkHesapTahsilatMusteri NdxEkHesapTahsilatRecordCode
NdxEkHesapTahsilatRecordDTTM NdxEkHesapTahsilatRecordNo NdxTahsilatKalemRecordCode
NdxTahsilatKalemRecordDateTime NdxTahsilatKalemRecordNo NdxTahsilatKalemSatisKalem
NdxTahsilatKalemTahsilat NdxKomisyoncuTahsilatFisTarihi NdxKomisyoncuTahsilatInsertDate
NdxKomisyoncuTahsilatKasaCari NdxKomisyoncuTahsilatKomisyoncu NdxKomisyoncuTahsilatRecordCode
NdxKomisyoncuTahsilatRecordDTTM NdxKomisyoncuTahsilatRecordNo NdxCariIslemAlacakli
NdxCariIslemBorclu NdxCariIslemInsertDate NdxCariIslemIslemTarihi NdxCariIslemRecordCode
NdxCariIslemRecordDateTime NdxCariIslemRecordNo NdxCariIslemReferans1 NdxCekSenetRecordCode
NdxCekSenetRecordDateTime NdxCekSenetRecordNo NdxCekSenetTahsilat NdxCekSenetVadesi
NdxIadeFisEkHesap NdxIadeFisFisTarihi NdxIadeFisInsertDate NdxIadeFisMusteri
NdxIadeFisRecordCode NdxIadeFisRecordDateTime NdxIadeFisRecordNo NdxIadeKalemDepo
NdxIadeKalemEkHesap NdxIadeKalemIadeFis NdxIadeKalemIslemTarihi NdxIadeKalemMal
NdxIadeKalemMusteri NdxIadeKalemRecordCode NdxIadeKalemRecordDateTime NdxIadeKalemRecordNo
NdxIadeKalemSatisKalem NdxAlisFaturaFirma NdxAlisFaturaNo NdxAlisFaturaRecordCode
NdxAlisFaturaRecordDateTime NdxAlisFaturaRecordNo NdxAlisFaturaTarih NdxAlisKalemAlisFatura
NdxAlisKalemFaturaTarihi NdxAlisKalemFirma NdxAlisKalemImalTarihi NdxAlisKalemRecordNo
NdxAlisKalemMal NdxAlisKalemSarzNumarasi NdxAlisKalemSonKullanmaTarihi NdxAlisGFaturaFirma
NdxAlisGFaturaNo NdxAlisGFaturaRecordCode NdxAlisGFaturaRecordDateTime NdxAlisGFaturaRecordNo
NdxAlisGFaturaTarih NdxAlisGKalemAlisFatura NdxAlisGKalemDepo NdxAlisGKalemFaturaTarihi
NdxAlisGKalemFirma NdxAlisGKalemMal NdxAlisGKalemRecordNo NdxSatisFaturaMsuteri
NdxSatisFaturaRecordCode NdxSatisFaturaRecordDateTime NdxSatisFaturaRecordNo
NdxSatisFaturaSeriNo NdxSatisFaturaTarih NdxSatisFaturaKalemFatRecNo
NdxSatisFaturaKalemFaturaTarihi NdxSatisFaturaKalemMal NdxSatisFaturaKalemMusteri
NdxSatisFaturaKalemRecordNo NdxSatisFaturaKalemSatisFatura NdxAlisSatisKalemAlisKlmRec
NdxAlisSatisKalemFaturaTarihi NdxAlisSatisKalemMal NdxAlisSatisKalemRecordNo
NdxAlisSatisKalemSarzNo NdxAlisSatisKalemSatisKlmRec NdxDepoFisCikanDepoRecordNo NdxDepoFisFisNo
NdxDepoFisGirenDepoRecordNo NdxDepoFisRecordCode NdxDepoFisRecordDateTime NdxDepoFisRecordNo
NdxDepoFisTarih
)";

// One column in the shape that both sides of the comparison are brought to. The text in kSchema
// and the catalog rows of the database each end up as a Column, and describe() turns that into one
// string.
struct Column {
    // The name may hold a space, as GUN SAYISI of BANKA does, so it cannot be assumed to be a
    // single word.
    QString name;
    // The kind keeps its length, for example V24, so a varchar of the wrong size differs here and
    // needs no field of its own.
    QString kind;
    bool notNull = false;
};

// One table of kSchema with the shorthand letters and ranges already written out, so code that
// walks the columns sees RECORD_NO and the rest as ordinary entries.
struct Table {
    QString name;
    std::vector<Column> columns;

    // Answers nullptr when the table has no such column, and the tests use it mostly as a yes or
    // no. The pointer goes into the vector, so it must not be kept while columns are added or
    // after the Table is gone.
    const Column* column(const QString& name) const
    {
        for (const Column& c : columns)
            if (c.name == name)
                return &c;
        return nullptr;
    }
};

// Parses kSchema in two passes: first the indented lines are joined to the table above them, then
// each joined line is cut into name and columns. The text is parsed again on every call, so
// callers that need the list more than once keep the result.
std::vector<Table> schema()
{
    QStringList lines;
    // Lines are not trimmed before this loop sees them, because the leading space is what marks a
    // continuation. Skipping empty parts drops the line break right after the opening of the raw
    // string.
    for (const QString& line : QString::fromUtf8(kSchema).split('\n', Qt::SkipEmptyParts)) {
        // Only a space is put between the parts, so the comma must stand at the end of the line
        // that is continued. Without it the last column of one line and the first of the next
        // would be read as one item.
        if (line.startsWith(' ') && !lines.isEmpty())
            lines.last() += ' ' + line.trimmed();
        else
            lines << line.trimmed();
    }
    std::vector<Table> tables;
    for (const QString& line : lines) {
        Table table;
        table.name = line.section(':', 0, 0).trimmed();
        // Adds the three columns common to H, C and G, then those that differ. It captures the
        // table by reference, which is why it is made anew for each line. All header columns are
        // not null.
        const auto header = [&](std::initializer_list<Column> extra) {
            table.columns.push_back({"RECORD_NO", "I", true});
            table.columns.push_back({"RECORD_CODE", "I", true});
            table.columns.push_back({"RECORD_DATETIME", "T", true});
            table.columns.insert(table.columns.end(), extra);
        };
        // Takes everything after the first colon. Each item is either a single shorthand letter or
        // a name followed by its kind and, where it applies, NN.
        for (const QString& rawItem : line.section(':', 1).split(',')) {
            const QString item = rawItem.trimmed();
            // The whole item is compared, not its first letter, so a real column that starts with
            // H, C or G still reaches the last branch.
            if (item == "H") {
                header({});
            } else if (item == "C") {
                header({{"RECORD_ID", "I", true}, {"ID", "V8", true}});
            } else if (item == "G") {
                header({{"RECORD_ID", "I", true}, {"ADI", "V24", true}});
            } else {
                // The item is read from its end: NN if present, then the kind, and whatever words
                // remain are the name. "GUN SAYISI I" gives the name "GUN SAYISI" with kind I,
                // nullable, where reading from the front would take SAYISI for the kind.
                QStringList words = item.split(' ', Qt::SkipEmptyParts);
                const bool notNull = words.last() == "NN";
                // NN has to go before the kind is taken, since the next step simply takes the last
                // word.
                if (notNull)
                    words.removeLast();
                const QString kind = words.takeLast();
                const QString name = words.join(' ');
                // Recognises a run of numbered columns. The name part is lazy, so the digits fall
                // to the number groups: "RIGHT00..RIGHT48" gives RIGHT, 00 and 48. A name such as
                // MUSTERIGRUP1TITLE has no two dots and does not match.
                static const QRegularExpression range("^(\\w+?)(\\d+)\\.\\.\\w+?(\\d+)$");
                const auto m = range.match(name);
                if (m.hasMatch()) {
                    // Both ends are included, so 00 to 48 makes 49 columns. Numbers are padded to
                    // two digits, 7 becoming RIGHT07, and every column of the run gets the same
                    // kind and nullability.
                    for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
                        table.columns.push_back({m.captured(1) + QString("%1").arg(i, 2, 10, QChar('0')), kind, notNull});
                } else {
                    table.columns.push_back({name, kind, notNull});
                }
            }
        }
        tables.push_back(table);
    }
    return tables;
}

// Splits on any white space, so the line breaks in the list carry no meaning. The order is kept,
// because the rebuild test runs through the names in it.
QStringList namedIndexes() { return QString::fromUtf8(kNamedIndexes).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts); }

// The kind letter of a column as the engine describes it.
QString kindOf(int fieldType, int subType, int charLength)
{
    // These are the type codes Firebird keeps in RDB$FIELD_TYPE. A code without a case gives a
    // text such as "type 14", which matches no kind in kSchema and so shows up in the failure
    // message and is not lost.
    switch (fieldType) {
    case 7: return "S";
    case 8: return "I";
    case 16: return "B";
    case 27: return "F";
    case 12: return "D";
    case 35: return "T";
    // The length is counted in characters, not bytes, as the catalog's RDB$CHARACTER_LENGTH gives
    // it. That way V24 means the same whatever the character set of the column.
    case 37: return QString("V%1").arg(charLength);
    // Subtype 1 is a text blob. Other blobs give "BLOB", a kind that kSchema does not use, so a
    // memo column made as a binary blob fails the comparison.
    case 261: return subType == 1 ? "M" : "BLOB";
    default: return QString("type %1").arg(fieldType);
    }
}

// Gives UTF-8 for comparing with the literals in the tests, and lets a failed check print readable
// text, Turkish letters included.
std::string str(const QString& text) { return text.toStdString(); }

// Name, kind and nullability in one string, for example "ADI V16 NN". Comparing these strings
// checks all three at once, and they sort by name.
std::string describe(const Column& c) { return (c.name + ' ' + c.kind + (c.notNull ? " NN" : "")).toStdString(); }

// Inserts one row and answers the value of `returning` (the new key).
QVariant insertRow(Transaction& tr, const QString& table, const QVariantMap& values,
                   const QString& returning = "RECORD_NO")
{
    // Names and placeholders are built in the same pass over the map, so the n-th placeholder
    // belongs to the n-th column. Each placeholder is the column's own name with a colon before
    // it.
    QStringList columns, params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        params << ':' + it.key();
    }
    // An empty map needs its own statement, since a column list may not be empty in SQL. This
    // happens for PESIN, where PESIN_ID is the only not-null column and is left to the database:
    // requiredValues() then has nothing to give.
    const QString sql = columns.isEmpty()
        ? QString("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, returning)
        : QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
              .arg(table, columns.join(", "), params.join(", "), returning);
    // Only the names of table and columns are written into the text, because SQL cannot bind them.
    // The values are bound, so dates, numbers and text need no quoting.
    Query q(tr, sql);
    for (auto it = values.begin(); it != values.end(); ++it)
        q.bind(it.key(), it.value());
    // RETURNING delivers a single column, so the new key is at position 0 once the statement has
    // run. It is the value the database stored, whether the caller gave it or a trigger did.
    q.exec();
    return q.value(0);
}

QVariant scalar(Transaction& tr, const QString& sql, const QVariantMap& params = {})
{
    // Meant for queries of one row and one column. The keys of params are the placeholder names
    // without their colon.
    Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    return q.scalar();
}

// A value for every not-null column but the key and the stamp, different for
// each `row` where the column is text or a card number.
QVariantMap requiredValues(const Table& table, const QString& key, int row)
{
    QVariantMap values;
    for (const Column& c : table.columns) {
        // Nullable columns are left out so that the rows are as bare as the table allows. The key
        // and RECORD_DATETIME are not null and yet left out on purpose: the insert succeeds only
        // if the database fills them.
        if (!c.notNull || c.name == key || c.name == "RECORD_DATETIME")
            continue;
        // The tests by name come before those by kind. RECORD_CODE, RECORD_ID and FATURASERINO are
        // all integers, and the last branch would give each of them 1, so a second row would
        // repeat the first one's number.
        if (c.name == "RECORD_CODE")
            values[c.name] = 1;
        else if (c.name == "RECORD_ID")
            values[c.name] = 1000 + row;
        else if (c.name == "FATURASERINO")
            values[c.name] = row;   // one invoice per serial
        else if (c.kind.startsWith('V'))
            values[c.name] = QString("V%1").arg(row);
        else if (c.kind == "D")
            values[c.name] = QDate(2024, 1, 1);
        else if (c.kind == "F")
            values[c.name] = 1.5;
        else
            values[c.name] = 1;
    }
    return values;
}

QString keyOf(const Table& table)
{
    // Covers the three names a generated key goes by in kSchema. A table with none of them, such
    // as SEHIRLER or ZELPSURUM, gives an empty string, which the caller takes as a sign to skip
    // it.
    for (const char* key : {"RECORD_NO", "PESIN_ID", "POST_TAHSILAT_ID"})
        if (table.column(key))
            return key;
    return {};
}

// A goods item with its VAT rate.
qint64 insertGoods(TestDatabase& db, double vatRate)
{
    // Name and barcode are fixed and unique in MAL, so this can be called once per database. All
    // four sale prices are 12.5, the price insertSaleLine() uses. Only the VAT rate is left to the
    // caller, because the cash register row takes it from here.
    return books::goods(db, {{"RECORD_ID", 501}, {"ADI", "Gübre"}, {"BARKOD", "869000000501"}, {"BIRIM", "KG"},
                             {"GRUP1", ""}, {"KDVORANI", vatRate}, {"SATISFIYATI1", 12.5}, {"SATISFIYATI2", 12.5},
                             {"SATISFIYATI3", 12.5}, {"SATISFIYATI4", 12.5}});
}

// A sale line of the goods item; `line` overrides its columns.
qint64 insertSaleLine(TestDatabase& db, qint64 goods, const books::Values& line = {})
{
    // The amounts agree with each other: 4 pieces at 12.5 make the total of 50. Nothing
    // recalculates them, so a test that overrides ADET and looks at TOPLAM has to give both.
    books::Values values{{"SATISFISRECORDNO", 7}, {"MALRECORDNO", goods}, {"ISLEMTARIHI", QDate(2024, 4, 10)},
                         {"SUBE", "Merkez"}, {"USERADI", "Ali"}, {"ADET", 4.0}, {"FIYAT", 12.5}, {"TOPLAM", 50.0},
                         {"ESKIFIYAT", 12.5}, {"ILKSATISFIYATI", 12.5}, {"SARZNUMARASI", "B-17"}, {"DEVIRKODU", 0}};
    // The caller's values are written last so that they win over the defaults. Columns without a
    // default, such as IADEMIKTARI, are added by the same assignment.
    for (const auto& [column, value] : line)
        values[column] = value;
    return books::saleLine(db, values);
}

}  // namespace

// Reads the columns of all relations in one query, groups them by table and compares each table of
// kSchema with its group. A column too many in the database fails just like a missing one, but a
// table that kSchema does not name is not reported.
TEST(SchemaTables, EveryColumnHasItsKindAndNullability)
{
    TestDatabase db;
    Transaction tr(db.connection());
    // Catalog names are padded with spaces, hence the TRIM. The type of a column stands in
    // RDB$FIELDS, reached through RDB$FIELD_SOURCE, while NOT NULL may be set on the column itself
    // or on its domain, so both flags are looked at.
    Query q(tr, "SELECT TRIM(rf.RDB$RELATION_NAME) AS TNAME, TRIM(rf.RDB$FIELD_NAME) AS CNAME,"
                " f.RDB$FIELD_TYPE AS FTYPE, COALESCE(f.RDB$FIELD_SUB_TYPE, 0) AS SUBTYPE,"
                " COALESCE(f.RDB$CHARACTER_LENGTH, 0) AS CLEN,"
                " COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) AS NN"
                " FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE");
    // Also collects the engine's own RDB$ relations. They do no harm, because below only names
    // from schema() are looked up.
    std::map<QString, std::vector<std::string>> actual;
    for (q.exec(); !q.eof(); q.next()) {
        const Column c{q.asString("CNAME"), kindOf(q.asInt("FTYPE"), q.asInt("SUBTYPE"), q.asInt("CLEN")),
                       q.asInt("NN") == 1};
        actual[q.asString("TNAME")].push_back(describe(c));
    }
    const std::vector<Table> tables = schema();
    // Guards the parser and the text together: a table line indented by mistake would be joined to
    // the one above it, and the number would drop below 56.
    EXPECT_EQ(tables.size(), 56u);
    for (const Table& table : tables) {
        std::vector<std::string> expected;
        for (const Column& c : table.columns)
            expected.push_back(describe(c));
        // A table missing from the database gives an empty list here, so it fails as a difference
        // in columns under its name and the loop goes on.
        std::vector<std::string> found = actual[table.name];
        // Both lists are sorted because the order of columns is not part of the check. Sorting
        // keeps repeated entries, so a column listed twice in kSchema would still be noticed.
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << table.name.toStdString();
    }
}

// Checks the named indexes, switches each off and on the way the program does, and checks again.
// The first check matters as much as the second: it tells an index that was missing or inactive
// from the start from one the rebuild lost.
TEST(SchemaIndexes, TheRebuildSwitchesEveryNamedIndexOffAndOn)
{
    const QStringList names = namedIndexes();
    ASSERT_EQ(names.size(), 210);
    // removeDuplicates() changes the list it is called on and answers how many entries it took
    // out. It works on a copy here, so names keeps its order and its 210 entries.
    ASSERT_EQ(QStringList(names).removeDuplicates(), 0);

    TestDatabase db;
    // Opens its own transaction on each call, so the second call reads what the rebuild has
    // committed. An ASSERT inside a lambda leaves only the lambda: a missing index ends this round
    // of checks but not the test.
    const auto checkAllActive = [&] {
        Transaction tr(db.connection());
        // RDB$INDEX_INACTIVE may be null for an active index, so null counts as 0. The subquery
        // counts the constraints resting on the index; it must find none, or the rebuild's
        // statement would be refused.
        Query q(tr, "SELECT COALESCE(i.RDB$INDEX_INACTIVE, 0) AS OFF_,"
                    " (SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS c"
                    "   WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME) AS CONSTRAINTS_"
                    " FROM RDB$INDICES i WHERE i.RDB$INDEX_NAME = :NAME");
        for (const QString& name : names) {
            q.bind("NAME", name.toUpper()).exec();
            ASSERT_FALSE(q.eof()) << name.toStdString() << " is missing";
            EXPECT_EQ(q.asInt("OFF_"), 0) << name.toStdString();
            // A constraint's index cannot be switched off.
            EXPECT_EQ(q.asInt("CONSTRAINTS_"), 0) << name.toStdString();
        }
    };
    checkAllActive();

    // As the record counts window does it: the owner, one transaction,
    // each name unquoted and in its own spelling.
    platform::db::ConnectionParams asOwner = db.params();
    // Only the user of the test database's parameters is changed; everything else stays as the
    // fixture gives it. Altering an index needs the rights of the table's owner or of the
    // administrator.
    asOwner.user = QStringLiteral("SYSDBA");
    platform::db::Connection owner(asOwner);
    Transaction rebuild(owner);
    for (const QString& name : names) {
        // The order matters: an index has to be switched off first, since it is the switch from
        // off to on that builds it anew. Each state begins with a space because it is appended
        // directly to the name.
        for (const char* state : {" inActive", " Active"}) {
            // Caught for each statement, so one refused index is reported with its name and state
            // and the remaining ones are still tried.
            try {
                Query(rebuild, "alter Index " + name + state).execute();
            } catch (const DbError& e) {
                ADD_FAILURE() << name.toStdString() << state << ": " << e.what();
            }
        }
    }
    // Firebird carries out the index changes when the transaction commits, so the real building
    // happens here. Without the commit the check that follows, in a transaction of its own, could
    // not see the result.
    rebuild.commit();
    checkAllActive();
}

// Every table with a row header: keys from its generator above the rows it
// holds, growing; the change stamp set on insert and renewed by each update,
// even twice in one transaction; DEVIRKODU 0 when not written; and a repeated
// RECORD_ID refused as a duplicate key.
TEST(SchemaRowHeaders, KeysStampsAndUniqueNumbersOfEveryTable)
{
    TestDatabase db;
    // Counts the tables that were really exercised. Together with the check after the loop it
    // catches a table that keyOf() skips because its key column was renamed.
    int tested = 0;
    for (const Table& table : schema()) {
        const QString key = keyOf(table);
        if (key.isEmpty())
            continue;
        ++tested;
        // Names the table in every failure message of this round, as the checks below are the same
        // for all tables.
        SCOPED_TRACE(table.name.toStdString());
        // One transaction per table, rolled back at the end of the round. Inserts can write to
        // other tables too, a customer for instance brings a CARI row, and those rows must not be
        // there when their own table has its turn.
        Transaction tr(db.connection());
        // An empty table gives -1, so the first key only has to be 0 or more. The highest key
        // present is read and not assumed, because some tables start with a row numbered 0.
        const qint64 before = scalar(tr, QString("SELECT COALESCE(MAX(%1), -1) FROM %2").arg(key, table.name)).toLongLong();
        const qint64 first = insertRow(tr, table.name, requiredValues(table, key, 1), key).toLongLong();
        const qint64 second = insertRow(tr, table.name, requiredValues(table, key, 2), key).toLongLong();
        // Only the order of the keys is checked, not that they follow each other without gaps.
        // Generators stand outside transactions, and numbers used in an earlier round are not
        // given back by its rollback.
        EXPECT_GT(first, before);
        EXPECT_GT(second, first);

        if (table.column("RECORD_DATETIME")) {
            const QString select = QString("SELECT RECORD_DATETIME FROM %1 WHERE %2 = :K").arg(table.name, key);
            const QDateTime inserted = scalar(tr, select, {{"K", first}}).toDateTime();
            EXPECT_TRUE(inserted.isValid());
            // Writes a column back to itself: the row's content stays the same, yet it is an
            // update and has to renew the stamp. Each table here that has RECORD_DATETIME also has
            // RECORD_CODE, so one statement fits them all.
            Query update(tr, QString("UPDATE %1 SET RECORD_CODE = RECORD_CODE WHERE %2 = :K").arg(table.name, key));
            update.bind("K", first).execute();
            const QDateTime once = scalar(tr, select, {{"K", first}}).toDateTime();
            update.bind("K", first).execute();
            const QDateTime twice = scalar(tr, select, {{"K", first}}).toDateTime();
            // Both comparisons are strict. The two updates follow each other at once, so the
            // stamps must differ by at least a millisecond, the finest step a QDateTime can tell
            // apart.
            EXPECT_GT(once, inserted);
            EXPECT_GT(twice, once);
        }
        if (table.column("DEVIRKODU")) {
            EXPECT_EQ(scalar(tr, QString("SELECT DEVIRKODU FROM %1 WHERE %2 = :K").arg(table.name, key), {{"K", first}}).toInt(), 0);
        }
        if (table.column("RECORD_ID")) {
            // Row 3 has texts of its own, such as "V3", so the number set on the next line is the
            // only value that collides with an earlier row.
            QVariantMap repeat = requiredValues(table, key, 3);
            // requiredValues() gives 1000 plus the row, which is 1001 for row 1.
            repeat["RECORD_ID"] = 1001;  // the first row's number
            try {
                insertRow(tr, table.name, repeat, key);
                // Reached only when the insert did not throw, so it reports a table that lacks the
                // unique key.
                ADD_FAILURE() << "a repeated RECORD_ID was accepted";
            } catch (const DbError& e) {
                // The error has to be recognisable in three ways: by the SQL code -803, by the
                // engine's own code and by isDuplicateKey(). Any other DbError, a missing value
                // for example, fails here although it was caught.
                EXPECT_EQ(e.sqlCode(), -803);
                EXPECT_TRUE(e.hasCode(fbcode::UniqueKeyViolation));
                EXPECT_TRUE(e.isDuplicateKey());
            }
        }
        tr.rollback();
    }
    // Of the 56 tables, nine have no generated key: ZELPAPPOPTIONS, ZELPUSERRIGHTS, SEHIRLER,
    // ILCELER, MALBIRIMLER, MAL_RUHSAT, BAYI_BILGILERI, ZELPUPDATE and ZELPSURUM. A new table with
    // a key raises this number and the one in the table test.
    EXPECT_EQ(tested, 47);
}

// Shows that each of the three columns is unique by itself, by letting exactly one of them collide
// at a time.
TEST(SchemaRowHeaders, GoodsAreUniqueByCodeNameAndBarcode)
{
    TestDatabase db;
    // Picks the MAL entry out of the schema in a lambda called on the spot, so that goods can be
    // const. It is returned by value, because the list it comes from lives only as long as the
    // loop.
    const Table goods = [] {
        for (const Table& t : schema())
            if (t.name == "MAL")
                return t;
        return Table{};
    }();
    Transaction tr(db.connection());
    insertRow(tr, "MAL", requiredValues(goods, "RECORD_NO", 1));
    for (const char* column : {"ID", "ADI", "BARKOD"}) {
        // Starts again from a full row 2, whose texts are all "V2". Setting one column to "V1"
        // repeats row 1 in that column alone, and the value of the previous round is gone.
        QVariantMap other = requiredValues(goods, "RECORD_NO", 2);
        other[column] = "V1";
        EXPECT_THROW(insertRow(tr, "MAL", other), DbError) << column;
    }
    // The counter-check: the same row without a repeated value is accepted. So the three refusals
    // came from the changed column and not from something else wrong with row 2, and they left no
    // row behind.
    EXPECT_NO_THROW(insertRow(tr, "MAL", requiredValues(goods, "RECORD_NO", 2)));
}

// Covers rows written with their own key and stamp. The generator has to move up to such a key, or
// a later insert would run into it.
TEST(SchemaRowHeaders, ExplicitKeysLiftTheGeneratorsAndGivenStampsAreKept)
{
    TestDatabase db;
    Transaction tr(db.connection());
    // A moment far in the past with 250 milliseconds. It cannot be mistaken for the current time,
    // and the check for equality also shows that the fraction of a second is stored.
    const QDateTime given(QDate(2020, 2, 29), QTime(8, 30, 15, 250));
    const QVariantMap depot{{"RECORD_CODE", 1}, {"ID", "X"}, {"ADI", "Depo"}};

    QVariantMap explicitRow = depot;
    explicitRow["RECORD_NO"] = 50;
    explicitRow["RECORD_ID"] = 50;
    explicitRow["RECORD_DATETIME"] = given;
    insertRow(tr, "DEPO", explicitRow);
    EXPECT_EQ(scalar(tr, "SELECT RECORD_DATETIME FROM DEPO WHERE RECORD_NO = 50").toDateTime(), given);

    QVariantMap next = depot;
    next["RECORD_ID"] = 51;
    next["ID"] = "Y";   // a warehouse's code is unique
    // No RECORD_NO is given this time. The answer 51 shows that the explicit 50 lifted the
    // generator to 50 and that the insert then took the next number.
    EXPECT_EQ(insertRow(tr, "DEPO", next).toLongLong(), 51);

    // The same rule for a key with another name: 20 is written outright, and the next row without
    // a key gets 21.
    insertRow(tr, "PESIN", {{"PESIN_ID", 20}}, "PESIN_ID");
    EXPECT_EQ(insertRow(tr, "PESIN", {{"PESIN_ADI", "Veli"}}, "PESIN_ID").toLongLong(), 21);

    // An update that writes the old stamp back still gets a new one.
    Query keep(tr, "UPDATE DEPO SET RECORD_DATETIME = :S WHERE RECORD_NO = 50");
    keep.bind("S", given).execute();
    EXPECT_GT(scalar(tr, "SELECT RECORD_DATETIME FROM DEPO WHERE RECORD_NO = 50").toDateTime(), given);
}

// Follows the CARI row that comes with a customer: that it exists once, how its number and code
// are made, what happens when the number is taken, and how a long name is cut.
TEST(SchemaDuties, ANewCustomerHasItsLedgerAccount)
{
    TestDatabase db;
    Transaction tr(db.connection());
    const auto addCustomer = [&](int number, const QString& name, const QString& surname) {
        return books::customer(db, {{"RECORD_ID", number}, {"SUBE", "Merkez"}, {"ADI", name}, {"SOYADI", surname},
                                    {"OZEL", 1}});
    };
    // RECORD_CODE 5 together with the customer's RECORD_NO in REFERANSRECORDNO finds the account.
    // The query is kept and run again for the second customer with a new value bound.
    Query account(tr, "SELECT RECORD_NO, RECORD_ID, ID, ADI FROM CARI"
                      " WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = :R");

    const qint64 ayse = addCustomer(1, "Ayşe", "Çağlar");
    account.bind("R", ayse).exec();
    ASSERT_FALSE(account.eof());
    // Customer accounts carry negative numbers, so the sign is turned to get the number that also
    // appears in the account's code.
    const qint64 n = -account.asInt("RECORD_ID");
    EXPECT_GT(n, 0);
    // The code is M and the number padded to seven digits: 12 gives M0000012, eight characters,
    // which is all that ID V8 holds.
    EXPECT_EQ(str(account.asString("ID")), str(QString("M%1").arg(n, 7, 10, QChar('0'))));
    EXPECT_EQ(str(account.asString("ADI")), "Ayşe Çağlar");
    EXPECT_FALSE(account.next()) << "one account per customer";

    // Numbers taken by other owners' accounts are stepped over: the next
    // account row is RECORD_NO g + 3, and -(g + 3) and -(g + 4) are taken.
    const qint64 g = scalar(tr, "SELECT GEN_ID(GEN_CARI, 0) FROM RDB$DATABASE").toLongLong();
    // With g = 10 the two rows take RECORD_NO 11 and 12 and the numbers -13 and -14. The
    // customer's account then becomes row 13, finds -13 and -14 in use and ends at -15 with the
    // code M0000015.
    for (qint64 taken : {g + 3, g + 4})
        books::account(db, {{"RECORD_CODE", 9}, {"RECORD_ID", -taken}, {"ID", QString("K%1").arg(taken, 7, 10, QChar('0'))},
                            {"ADI", "Komisyoncu"}, {"REFERANSRECORDNO", 77}});
    // The longest first name and surname that V24 allows, made of a letter that takes two bytes in
    // UTF-8. A limit counted in bytes would show up here.
    const QString longName(24, QChar(u'Ş'));
    const qint64 second = addCustomer(2, longName, longName);
    account.bind("R", second).exec();
    ASSERT_FALSE(account.eof());
    EXPECT_EQ(account.asInt("RECORD_NO"), g + 3);
    EXPECT_EQ(account.asInt("RECORD_ID"), -(g + 5));
    EXPECT_EQ(str(account.asString("ID")), str(QString("M%1").arg(g + 5, 7, 10, QChar('0'))));
    // 24 letters, a space and 24 letters make 49 characters, one more than ADI V48 of CARI holds.
    // The name must be cut to 48, losing the last letter, and the insert must not fail.
    EXPECT_EQ(str(account.asString("ADI")), str((longName + ' ' + longName).left(48)));
}

// Takes one sale line through its life and reads its DEPOISLEM row after each step. The steps
// build on each other, since every update leaves the line changed for the next.
TEST(SchemaDuties, ASaleLineHasItsStockMovementInStep)
{
    TestDatabase db;
    Transaction tr(db.connection());
    const qint64 goods = insertGoods(db, 18);
    // 4 pieces still sold and 1 returned: the movement must show 5, the sum of ADET and
    // IADEMIKTARI, as the check below expects.
    const qint64 line = insertSaleLine(db, goods, {{"ADET", 4.0}, {"IADEMIKTARI", 1.0}});

    // The movement is found by RECORD_CODE 9 and the line's RECORD_NO. The bound line stays in
    // place, so the later exec() calls read the same movement afresh.
    Query movement(tr, "SELECT RECORD_NO, GIRISCIKIS, ADET, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI,"
                       " DEVIRKODU, RECORD_DATETIME FROM DEPOISLEM WHERE RECORD_CODE = 9 AND REFERANSRECORDNO = :L");
    movement.bind("L", line).exec();
    ASSERT_FALSE(movement.eof());
    EXPECT_EQ(movement.asInt("GIRISCIKIS"), 2);
    EXPECT_DOUBLE_EQ(movement.asDouble("ADET"), 5.0);
    EXPECT_EQ(movement.asInt("MALRECORDNO"), goods);
    EXPECT_EQ(movement.asInt("DEPORECORDNO"), 1);
    EXPECT_EQ(movement.asDate("ISLEMTARIHI"), QDate(2024, 4, 10));
    EXPECT_EQ(movement.asInt("DEVIRKODU"), 0);
    EXPECT_FALSE(movement.next());

    // A collection changes other columns: the movement is not touched.
    movement.exec();
    // The stamp serves as proof. Every update of a row renews it, so finding the same stamp after
    // the collection shows that the movement was not written at all, not merely that its values
    // came out equal.
    const QDateTime stamp = movement.asDateTime("RECORD_DATETIME");
    Query collect(tr, "UPDATE SATISKALEM SET TAHSILATTOPLAMI = 20, VADEFARKITOPLAMI = 1 WHERE RECORD_NO = :L");
    collect.bind("L", line).execute();
    movement.exec();
    EXPECT_EQ(movement.asDateTime("RECORD_DATETIME"), stamp);

    // A return lowers ADET and raises IADEMIKTARI: the quantity sold stays.
    Query giveBack(tr, "UPDATE SATISKALEM SET ADET = 2, IADEMIKTARI = 3 WHERE RECORD_NO = :L");
    // 2 sold and 3 returned again make 5, the same sum as 4 and 1 before.
    giveBack.bind("L", line).execute();
    movement.exec();
    EXPECT_DOUBLE_EQ(movement.asDouble("ADET"), 5.0);

    // A new slip date, a corrected quantity, goods and warehouse follow the
    // line, each on its own.
    books::warehouse(db, {{"RECORD_ID", 2}, {"ADI", "Şube Depo"}});
    // One correction: the SET clause for the sale line, the column of the movement to read
    // afterwards, and the value it must then hold.
    struct Change {
        const char* set;
        const char* column;
        QVariant expected;
    };
    // The entries rely on the state left by the return above: IADEMIKTARI is still 3, so ADET = 6
    // gives 9 in the movement. Changing the earlier quantities means changing this number too.
    const Change changes[] = {
        {"ISLEMTARIHI = '2024-05-02'", "ISLEMTARIHI", QDate(2024, 5, 2)},
        {"ADET = 6", "ADET", 9.0},
        {"MALRECORDNO = 999", "MALRECORDNO", 999},
        {"DEPORECORDNO = 2", "DEPORECORDNO", 2},
    };
    for (const Change& c : changes) {
        Query correct(tr, QString("UPDATE SATISKALEM SET %1 WHERE RECORD_NO = :L").arg(c.set));
        correct.bind("L", line).execute();
        movement.exec();
        // Compared as text, so that dates, whole numbers and fractions can share one check
        // whatever number type the database hands back; 9.0 reads "9" on both sides.
        EXPECT_EQ(str(movement.value(c.column).toString()), str(c.expected.toString())) << c.set;
    }
    // After all the corrections there is still a single movement: each one changed the existing
    // row and added none.
    EXPECT_FALSE(movement.next());

    // A carried-over line gives a carried-over movement.
    const qint64 carried = insertSaleLine(db, goods, {{"DEVIRKODU", 1}});
    EXPECT_EQ(scalar(tr, "SELECT DEVIRKODU FROM DEPOISLEM WHERE RECORD_CODE = 9 AND REFERANSRECORDNO = :L",
                     {{"L", carried}}).toInt(), 1);

    // Deleting the line leaves the movement to the windows that delete it.
    Query remove(tr, "DELETE FROM SATISKALEM WHERE RECORD_NO = :L");
    remove.bind("L", line).execute();
    movement.exec();
    EXPECT_FALSE(movement.eof());
}

// Checks the row a line marked with -2 gets in SATISFATURAKALEM, first when the mark is there on
// insert, then when it comes with an update, and that repeating the mark adds no second row.
TEST(SchemaDuties, ALineForTheCashRegisterGetsOneCashRegisterRow)
{
    TestDatabase db;
    Transaction tr(db.connection());
    const qint64 goods = insertGoods(db, 8);
    Query rows(tr, "SELECT SATISFATURARECORDNO, MUSTERIRECORDNO, MALRECORDNO, FATURATARIHI, ADET, FIYAT,"
                   " ISKONTO1, ISKONTO2, KDVORANI, TOPLAM, SUBE, USERADI, SARZNUMARASI"
                   " FROM SATISFATURAKALEM WHERE RECORD_CODE = 7 AND SATISKALEMRECORDNO = :L");
    // Counts by the sale line alone, without RECORD_CODE, so a second row written under another
    // code would be noticed too.
    const auto count = [&](qint64 line) {
        return scalar(tr, "SELECT COUNT(*) FROM SATISFATURAKALEM WHERE SATISKALEMRECORDNO = :L", {{"L", line}}).toInt();
    };

    // The mark is the -2 in FATURA_KALEM_RECORD_NO. FATURALANMISMALMIKTARI is set to -2 as well,
    // which makes it clear below that the quantity comes from ADET. MUSTERIRECORDNO 0 is the
    // walk-in customer.
    const qint64 marked = insertSaleLine(db, goods, {{"FATURA_KALEM_RECORD_NO", -2}, {"FATURALANMISMALMIKTARI", -2.0},
                                                     {"MUSTERIRECORDNO", 0}});
    rows.bind("L", marked).exec();
    ASSERT_FALSE(rows.eof());
    // 0 because the row belongs to no invoice in SATISFATURA; it is tied to the sale line instead.
    EXPECT_EQ(rows.asInt("SATISFATURARECORDNO"), 0);
    EXPECT_EQ(rows.asInt("MUSTERIRECORDNO"), 0);
    EXPECT_EQ(rows.asInt("MALRECORDNO"), goods);
    EXPECT_EQ(rows.asDate("FATURATARIHI"), QDate(2024, 4, 10));
    EXPECT_DOUBLE_EQ(rows.asDouble("ADET"), 4.0);
    EXPECT_DOUBLE_EQ(rows.asDouble("FIYAT"), 12.5);
    EXPECT_DOUBLE_EQ(rows.asDouble("TOPLAM"), 50.0);
    EXPECT_DOUBLE_EQ(rows.asDouble("ISKONTO1"), 0.0);
    EXPECT_DOUBLE_EQ(rows.asDouble("ISKONTO2"), 0.0);
    // SATISKALEM has no column for the VAT rate, so the 8 can only come from the goods item
    // inserted above.
    EXPECT_DOUBLE_EQ(rows.asDouble("KDVORANI"), 8.0);
    EXPECT_EQ(str(rows.asString("SUBE")), "Merkez");
    EXPECT_EQ(str(rows.asString("USERADI")), "Ali");
    EXPECT_EQ(str(rows.asString("SARZNUMARASI")), "B-17");

    // Updated again, even with the mark taken off and put back: still one row.
    Query mark(tr, "UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = :M, TAHSILATTOPLAMI = 50 WHERE RECORD_NO = :L");
    // The empty QVariant binds null and takes the mark off. Putting it back is the critical step:
    // looking only at the change from unmarked to marked would add a second row here.
    for (const QVariant& m : {QVariant(-2), QVariant(), QVariant(-2)})
        mark.bind("M", m).bind("L", marked).execute();
    EXPECT_EQ(count(marked), 1);

    // An unmarked line gets none until it is marked.
    const qint64 plain = insertSaleLine(db, goods);
    EXPECT_EQ(count(plain), 0);
    // Another negative value first, then the mark twice. The three updates together must leave
    // exactly one row.
    for (const QVariant& m : {QVariant(-3), QVariant(-2), QVariant(-2)})
        mark.bind("M", m).bind("L", plain).execute();
    EXPECT_EQ(count(plain), 1);

    // The walk-in customer row makes the cash register list find walk-in sales.
    EXPECT_EQ(scalar(tr, "SELECT COUNT(*) FROM SATISFATURAKALEM S JOIN MUSTERI M ON M.RECORD_NO = S.MUSTERIRECORDNO"
                         " JOIN MAL ON MAL.RECORD_NO = S.MALRECORDNO WHERE S.RECORD_CODE = 7").toInt(), 2);
}

// ISLEMTARIHI of CARIISLEM is not null, so a movement without it is accepted only if the database
// puts in INSERTDATE before that rule is checked.
TEST(SchemaDuties, AMoneyMovementWithoutADateIsDatedOnItsEntryDate)
{
    TestDatabase db;
    Transaction tr(db.connection());
    const qint64 reversal = books::movement(db, {{"RECORD_CODE", 514}, {"ALACAKLICARIRECORDNO", 1}, {"MEBLAG", 150.0},
                                                 {"ISLEMTARIHI", QVariant()}, {"INSERTDATE", QDate(2024, 9, 3)},
                                                 {"SUBE", ""}, {"USERADI", "Ali"}});
    EXPECT_EQ(scalar(tr, "SELECT ISLEMTARIHI FROM CARIISLEM WHERE RECORD_NO = :R", {{"R", reversal}}).toDate(),
              QDate(2024, 9, 3));
}

// Checks the rows a new database starts with. Several tables refer to these by fixed numbers, 0
// for "none" or walk-in and 1 for the defaults, so a changed number breaks joins elsewhere.
TEST(SchemaSeed, SettingsRowAndTheRowsTheProgramsJoinTo)
{
    TestDatabase db;
    Transaction tr(db.connection());
    Query settings(tr, "SELECT * FROM ZELPAPPOPTIONS");
    settings.exec();
    ASSERT_FALSE(settings.eof());
    EXPECT_EQ(str(settings.asString("FIRMAADI")), "");
    EXPECT_EQ(settings.asInt("MAXAKTIFKULLANICISAYISI"), 1);
    EXPECT_TRUE(settings.isNull("DEVIRTARIHI"));
    EXPECT_DOUBLE_EQ(settings.asDouble("KDV"), 17);
    EXPECT_EQ(settings.asInt("FOCUSEDCOLOR"), 65535);
    // The titles are grouped by their number, as the same default heading is used for customers,
    // goods, accounts and sub-accounts alike.
    for (const char* column : {"MUSTERIGRUP1TITLE", "MALGRUP1TITLE", "CARIGRUP1TITLE", "EKHESAPGRUP1TITLE"})
        EXPECT_EQ(str(settings.asString(column)), "Grup 1") << column;
    for (const char* column : {"MUSTERIGRUP2TITLE", "MALGRUP2TITLE", "CARIGRUP2TITLE", "EKHESAPGRUP2TITLE"})
        EXPECT_EQ(str(settings.asString(column)), "Grup 2") << column;
    for (const char* column : {"MUSTERIGRUP3TITLE", "EKHESAPGRUP3TITLE"})
        EXPECT_EQ(str(settings.asString(column)), "Grup 3") << column;
    EXPECT_EQ(str(settings.asString("KOMISYONCUGRUPTITLE")), "Grubu");
    EXPECT_EQ(str(settings.asString("FIRMAGRUPTITLE")), "Grubu");
    EXPECT_DOUBLE_EQ(settings.asDouble("KAR"), 10);
    EXPECT_DOUBLE_EQ(settings.asDouble("VADEFARKIORANI"), 8);
    EXPECT_DOUBLE_EQ(settings.asDouble("INDIRIM"), 0);
    EXPECT_EQ(settings.asInt("BARKODLUSATIS"), 0);
    EXPECT_FALSE(settings.next()) << "one settings row";

    // Rows numbered 0, left out of lists by their code 0.
    for (const char* table : {"KOMISYONCU", "DANISMAN", "MUSTERI", "EKHESAP"})
        EXPECT_EQ(scalar(tr, QString("SELECT RECORD_CODE FROM %1 WHERE RECORD_NO = 0").arg(table)).toInt(), 0) << table;
    // A sub-account without agent or adviser is found through inner joins.
    EXPECT_EQ(scalar(tr, "SELECT M.ADI || ' ' || M.SOYADI FROM EKHESAP E"
                         " JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
                         " JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO"
                         " JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO WHERE E.RECORD_NO = 0").toString().toStdString(),
              "Peşin Satış");
    // The walk-in customer has an account like any other, found by code 5 and customer number,
    // here 0. The code is needed: the cash account checked below also has REFERANSRECORDNO 0,
    // under code 3.
    EXPECT_EQ(scalar(tr, "SELECT ADI FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = 0").toString().toStdString(),
              "Peşin Satış");

    // Warehouse 1 and cash account 1 that the default settings name.
    Query depot(tr, "SELECT RECORD_CODE, RECORD_ID, ID, ADI FROM DEPO WHERE RECORD_NO = 1");
    depot.exec();
    ASSERT_FALSE(depot.eof());
    EXPECT_EQ(depot.asInt("RECORD_ID"), 1);
    EXPECT_EQ(str(depot.asString("ID")), "00000001");
    // Only the sign is checked: any code above 0 keeps the warehouse in the lists, which leave out
    // rows with code 0.
    EXPECT_GT(depot.asInt("RECORD_CODE"), 0);
    Query cash(tr, "SELECT RECORD_CODE, RECORD_ID, ID, REFERANSRECORDNO FROM CARI WHERE RECORD_NO = 1");
    cash.exec();
    ASSERT_FALSE(cash.eof());
    EXPECT_EQ(cash.asInt("RECORD_CODE"), 3);
    EXPECT_EQ(cash.asInt("RECORD_ID"), 1);
    // Eight digits without a letter, unlike the M codes of the customer accounts, so the two kinds
    // of code cannot meet.
    EXPECT_EQ(str(cash.asString("ID")), "00000001");
    EXPECT_EQ(cash.asInt("REFERANSRECORDNO"), 0);

    // The one user of a new database: the main user, made with its password.
    EXPECT_EQ(scalar(tr, "SELECT COUNT(*) FROM ZELPUSERRIGHTS").toInt(), 1);
    // With the total of 1 checked just before, finding this name once means that it is the only
    // user.
    EXPECT_EQ(scalar(tr, "SELECT COUNT(*) FROM ZELPUSERRIGHTS WHERE ADI = '* e-vorn *'").toInt(), 1);
}
