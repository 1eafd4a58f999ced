/*
 * Counts table rows, rebuilds indexes by group and recomputes stored totals. Two fixed lists
 * describe the work: countPages() holds table names of the kind countStatement() turns into SQL,
 * and indexGroups() holds the indexes that rebuildIndexes() switches off and on again. A group is
 * known by its position in its list, both in the caller's flags and in the progress calls.
 * Rebuilding and recomputing each run in a single unit of work, so leaving before commit() undoes
 * the whole of it; the index statistics are refreshed only after the commit.
 */
#include "shell/engine/TableMaintenance.h"

#include "data/IndexStatistics.h"
#include "platform/db/UnitOfWork.h"

namespace shell {

using platform::db::DbError;
using platform::db::Query;

// The list is built on the first call and lives until the program ends, so callers may keep
// references into it. A table without a Record_No column needs its own case in countStatement()
// before it is added here.
const std::vector<CountPage>& countPages()
{
    static const std::vector<CountPage> pages{
        {QStringLiteral("Bilgi Girişleri"),
         {"MUSTERI", "MSTRGRUP1", "MSTRGRUP2", "MSTRGRUP3", "EKHESAP", "EKHESAPGRUP1", "EKHESAPGRUP2",
          "EKHESAPGRUP3", "MAL", "MALGRUP1", "MALGRUP2", "DEPO", "KOMISYONCU", "KMSYNCGRUP", "CARI", "CARIGRUP1",
          "CARIGRUP2", "FIRMA", "FIRMAGRUP", "BANKA", "SEHIRLER", "ILCELER"}},
        {QStringLiteral("Satış - Tahsilat İşlemleri"),
         {"SATISFIS", "SATISKALEM", "IADEFIS", "IADEKALEM", "DEPOFIS", "DEPOISLEM", "KOMISYONCUTAHSILAT",
          "EKHESAPTAHSILAT", "TAHSILATKALEM", "CEKSENET", "CARIISLEM"}},
        {QStringLiteral("Depo - Fatura İşlemleri"),
         {"ALISFATURA", "ALISKALEM", "ALISSATISKALEM", "ALISGFATURA", "ALISGKALEM", "SATISFATURA",
          "SATISFATURAKALEM"}},
    };
    return pages;
}

// SQL's Count(column) leaves out rows where the column is null, so the column chosen matters.
// "MAL" gives "Select Count(Record_No) From MAL", while "sehirler" in whatever case is counted by
// Adi. The name goes into the text as it stands, because a table name cannot be a query parameter;
// it must therefore be a plain identifier such as those in countPages().
QString countStatement(const QString& table)
{
    if (table.compare(QStringLiteral("SEHIRLER"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Select Count(Adi) From Sehirler");
    if (table.compare(QStringLiteral("ILCELER"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Select Count(Adi) From Ilceler");
    return QStringLiteral("Select Count(Record_No) From ") + table;
}

// Positions in this list are part of the contract: entry g belongs to chosen[g] and to the number
// given to the progress calls. A group inserted in the middle shifts the ones after it, and the
// caller's flags have to shift with it. The index names are used literally in SQL, and one the
// database does not know makes rebuildIndexes() fail and undo its work.
const std::vector<IndexGroup>& indexGroups()
{
    static const std::vector<IndexGroup> groups{
        {"Bilgi", QStringLiteral("Bilgi Dosyaları"), "ST_Bilgi",
         {
          "NdxMusteriAdi", "NdxMusteriGrup1", "NdxMusteriGrup2", "NdxMusteriGrup3", "NdxMusteriId",
          "NdxMusteriRecordCode", "NdxMusteriRecordDateTime", "NdxMusteriRecordId", "NdxMusteriRecordNo",
          "NdxMusteriSoyadi", "NdxMusteriUnvan", "NdxMstrGrup1Adi", "NdxMstrGrup2Adi", "NdxMstrGrup3Adi",
          "NdxEkHesapGrup1", "NdxEkHesapGrup2", "NdxEkHesapGrup3", "NdxEkHesapKomisyoncu", "NdxEkHesapMusteri",
          "NdxEkHesapRecordCode", "NdxEkHesapRecordDateTime", "NdxEkHesapRecordNo", "NdxEkHesapGrup1Adi",
          "NdxEkHesapGrup2Adi", "NdxEkHesapGrup3Adi", "NdxKomisyoncuAdi", "NdxKomisyoncuGrup",
          "NdxKomisyoncuHalNo", "NdxKomisyoncuId", "NdxKomisyoncuRecordCode", "NdxKomisyoncuRecordDateTime",
          "NdxKomisyoncuRecordId", "NdxKomisyoncuRecordNo", "NdxKomisyoncuSoyadi", "NdxKmsyncGrupAdi",
          "NdxBankaAdi", "NdxBankaId", "NdxBankaRecordCode", "NdxBankaRecordDateTime", "NdxBankaRecordId",
          "NdxBankaRecordNo", "NdxCariAdi", "NdxCariGrup1", "NdxCariGrup2", "NdxCariId", "NdxCariRecordCode",
          "NdxCariRecordDateTime", "NdxCariRecordNo", "NdxCariRecordId", "NdxCariReferans", "NdxCariGrup1Adi",
          "NdxCariGrup2Adi", "NdxFirmaAdi", "NdxFirmaGrup", "NdxFirmaId", "NdxFirmaRecordCode",
          "NdxFirmaRecordDateTime", "NdxFirmaRecordId", "NdxFirmaRecordNo", "NdxFirmaGrupAdi", "NdxMalAdi",
          "NdxMalBarkod", "NdxMalFirmaRecordNo", "NdxMalGrup1", "NdxMalGrup2", "NdxMalId", "NdxMalRecordCode",
          "NdxMalRecordDateTime", "NdxMalRecordId", "NdxMalRecordNo", "NdxMalGrup1Adi", "NdxMalGrup2Adi",
          "NdxMalBirimlerAdi", "NdxDepoAdi", "NdxDepoId", "NdxDepoRecordCode", "NdxDepoRecordDateTime",
          "NdxDepoRecordId", "NdxDepoRecordNo", "NdxSehirlerAdi", "NdxIlcelerAdi",
         }},
        {"Satislar", QStringLiteral("Satış Dosyaları"), "ST_Satislar",
         {
          "NdxSatisFisEkHesap", "NdxSatisFisInsertDate", "NdxSatisFisKomisyoncu", "NdxSatisFisMusteri",
          "NdxSatisFisRecordCode", "NdxSatisFisRecordDateTime", "NdxSatisFisRecordNo", "NdxSatisFisTarih",
          "NdxSatisFisVade", "NdxSatisKalemDepo", "NdxSatisKalemEkHesap", "NdxSatisKalemIslemTarihi",
          "NdxSatisKalemKomisyoncu", "NdxSatisKalemMal", "NdxSatisKalemMusteri", "NdxSatisKalemRecordCode",
          "NdxSatisKalemRecordDateTime", "NdxSatisKalemRecordNo", "NdxSatisKalemSatisFis",
          "NdxSatisKalemVadeTarihi", "NdxDepoIslemDepo", "NdxDepoIslemMal", "NdxDepoIslemRecordCode",
          "NdxDepoIslemRecordDateTime", "NdxDepoIslemRecordNo", "NdxDepoIslemReferans", "NdxDepoIslemTarih",
         }},
        {"Tahsilat", QStringLiteral("Tahsilat Dosyaları"), "ST_Tahsilat",
         {
          "NdxEkHesapTahsilatEkHesap", "NdxEkHesapTahsilatFisTarihi", "NdxEkHesapTahsilatInsertDate",
          "NdxEkHesapTahsilatKasaCari", "NdxEkHesapTahsilatKomisyoncu", "NdxEkHesapTahsilatMusteri",
          "NdxEkHesapTahsilatRecordCode", "NdxEkHesapTahsilatRecordDTTM", "NdxEkHesapTahsilatRecordNo",
          "NdxTahsilatKalemRecordCode", "NdxTahsilatKalemRecordDateTime", "NdxTahsilatKalemRecordNo",
          "NdxTahsilatKalemSatisKalem", "NdxTahsilatKalemTahsilat", "NdxKomisyoncuTahsilatFisTarihi",
          "NdxKomisyoncuTahsilatInsertDate", "NdxKomisyoncuTahsilatKasaCari", "NdxKomisyoncuTahsilatKomisyoncu",
          "NdxKomisyoncuTahsilatRecordCode", "NdxKomisyoncuTahsilatRecordDTTM", "NdxKomisyoncuTahsilatRecordNo",
          "NdxCariIslemAlacakli", "NdxCariIslemBorclu", "NdxCariIslemInsertDate", "NdxCariIslemIslemTarihi",
          "NdxCariIslemRecordCode", "NdxCariIslemRecordDateTime", "NdxCariIslemRecordNo", "NdxCariIslemReferans1",
          "NdxCekSenetRecordCode", "NdxCekSenetRecordDateTime", "NdxCekSenetRecordNo", "NdxCekSenetTahsilat",
          "NdxCekSenetVadesi",
         }},
        {"Iade", QStringLiteral("İade Islemi"), "ST_Iade",
         {
          "NdxIadeFisEkHesap", "NdxIadeFisFisTarihi", "NdxIadeFisInsertDate", "NdxIadeFisMusteri",
          "NdxIadeFisRecordCode", "NdxIadeFisRecordDateTime", "NdxIadeFisRecordNo", "NdxIadeKalemDepo",
          "NdxIadeKalemEkHesap", "NdxIadeKalemIadeFis", "NdxIadeKalemIslemTarihi", "NdxIadeKalemMal",
          "NdxIadeKalemMusteri", "NdxIadeKalemRecordCode", "NdxIadeKalemRecordDateTime", "NdxIadeKalemRecordNo",
          "NdxIadeKalemSatisKalem",
         }},
        {"AlisFatura", QStringLiteral("Aliş Dosyaları"), "ST_AlisFatura",
         {
          "NdxAlisFaturaFirma", "NdxAlisFaturaNo", "NdxAlisFaturaRecordCode", "NdxAlisFaturaRecordDateTime",
          "NdxAlisFaturaRecordNo", "NdxAlisFaturaTarih", "NdxAlisKalemAlisFatura", "NdxAlisKalemFaturaTarihi",
          "NdxAlisKalemFirma", "NdxAlisKalemImalTarihi", "NdxAlisKalemRecordNo", "NdxAlisKalemMal",
          "NdxAlisKalemSarzNumarasi", "NdxAlisKalemSonKullanmaTarihi", "NdxAlisGFaturaFirma", "NdxAlisGFaturaNo",
          "NdxAlisGFaturaRecordCode", "NdxAlisGFaturaRecordDateTime", "NdxAlisGFaturaRecordNo",
          "NdxAlisGFaturaTarih", "NdxAlisGKalemAlisFatura", "NdxAlisGKalemDepo", "NdxAlisGKalemFaturaTarihi",
          "NdxAlisGKalemFirma", "NdxAlisGKalemMal", "NdxAlisGKalemRecordNo",
         }},
        {"SatisFatura", QStringLiteral("Satış Faturası"), "ST_SatisFatura",
         {
          "NdxSatisFaturaMsuteri", "NdxSatisFaturaRecordCode", "NdxSatisFaturaRecordDateTime",
          "NdxSatisFaturaRecordNo", "NdxSatisFaturaSeriNo", "NdxSatisFaturaTarih", "NdxSatisFaturaKalemFatRecNo",
          "NdxSatisFaturaKalemFaturaTarihi", "NdxSatisFaturaKalemMal", "NdxSatisFaturaKalemMusteri",
          "NdxSatisFaturaKalemRecordNo", "NdxSatisFaturaKalemSatisFatura", "NdxAlisSatisKalemAlisKlmRec",
          "NdxAlisSatisKalemFaturaTarihi", "NdxAlisSatisKalemMal", "NdxAlisSatisKalemRecordNo",
          "NdxAlisSatisKalemSarzNo", "NdxAlisSatisKalemSatisKlmRec",
         }},
        {"DepoIslem", QStringLiteral("Depo Islemleri"), "ST_DepoIslem",
         {
          "NdxDepoFisCikanDepoRecordNo", "NdxDepoFisFisNo", "NdxDepoFisGirenDepoRecordNo", "NdxDepoFisRecordCode",
          "NdxDepoFisRecordDateTime", "NdxDepoFisRecordNo", "NdxDepoFisTarih",
         }},
    };
    return groups;
}

// A count without a group clause yields one row with one number, 0 for an empty table, so the
// single value can be taken without testing for an end of data.
qint64 countRows(platform::db::ReadHandle reader, const QString& table)
{
    Query q(reader, countStatement(table));
    return q.scalar().toLongLong();
}

// Answers nothing on success, which includes the case that no group was chosen, or the index and
// the state at which the engine refused. Groups are worked in list order, and each one ends in
// either a skipped or a done call unless a failure cuts the run short.
std::optional<IndexRebuildFailure> rebuildIndexes(platform::db::Connection& owner, const std::vector<bool>& chosen,
                                                  const IndexRebuildProgress& progress)
{
    // One unit covers the chosen groups together. When an index of group 2 fails, groups 0 and 1
    // are rolled back too, although done was already reported for them.
    platform::db::UnitOfWork work(owner);
    const auto& groups = indexGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        // A flag list shorter than the group list is allowed; what it does not cover counts as not
        // chosen. With {true, false}, group 0 is rebuilt and groups 1 to 6 are skipped. The size
        // test has to come first, as chosen[g] would otherwise read past the end.
        if (g >= chosen.size() || !chosen[g]) {
            progress.skipped(int(g));
            continue;
        }
        for (const char* index : groups[g].indexes) {
            const QString name = QLatin1String(index);
            progress.rebuilding(int(g), name);
            // The order matters: Firebird builds an index anew when it goes from inactive to
            // active, so switching it off first is what makes the second statement a rebuild, and
            // it leaves the index in use again.
            for (const char* state : {"InActive", "Active"}) {
                try {
                    // An index name cannot be a query parameter, so it is put into the text. It
                    // comes from the fixed list above, not from input.
                    Query q(work, QStringLiteral("alter Index ") + name + QLatin1Char(' ') + QLatin1String(state));
                    q.execute();
                } catch (const DbError&) {
                    return IndexRebuildFailure{name, QLatin1String(state)};  // the unit rolls back
                }
            }
        }
        progress.done(int(g));
    }
    // Stands outside the try blocks: a DbError raised by the commit leaves the function as an
    // exception and not as an IndexRebuildFailure, so the caller has to be ready for both.
    work.commit();
    // Every index measured afresh, those of no group too: the engine's
    // choices follow the books as they are.  The rebuild stands whatever
    // the measuring meets.
    try {
        // Placed after the commit, so that the measuring sees the rebuilt indexes and a failure in
        // it has nothing left to undo.
        data::refreshIndexStatistics(owner);
    } catch (const DbError&) {
    }
    return std::nullopt;
}

// Joins two checks in one list, the sub-account totals first and the goods totals after them. Both
// kinds share one record type, and the fields that belong to the other kind are filled with 0 or
// an empty text.
std::vector<TotalsDifference> totalsDifferences(platform::db::ReadHandle reader)
{
    std::vector<TotalsDifference> out;
    Query q(reader, QStringLiteral("SELECT * FROM EKHESAPTOPLAM_KONTROL"));
    for (q.exec(); !q.eof(); q.next()) {
        // The values are matched to the record by position. Here the goods number, the branch text
        // and the depot number are the 0, QString() and 0 in the middle; the calculated and the
        // stored figure come last.
        out.push_back({int(q.asInt(QStringLiteral("MUSTERIRECORDNO"))), int(q.asInt(QStringLiteral("EKHESAPRECORDNO"))),
                       0, QString(), 0, q.asDate(QStringLiteral("VADETARIHI")),
                       q.asString(QStringLiteral("RAKAM")).trimmed(), q.asDouble(QStringLiteral("HESAPLANAN")),
                       q.asDouble(QStringLiteral("TUTULAN"))});
    }
    Query g(reader, QStringLiteral("SELECT * FROM MALTOPLAMI_KONTROL"));
    for (g.exec(); !g.eof(); g.next()) {
        // The same positions the other way round: the customer and the sub-account are 0, which
        // tells a goods row from a sub-account row. Blanks around RAKAM are cut off as above,
        // while SUBE is passed on as read.
        out.push_back({0, 0, int(g.asInt(QStringLiteral("MALRECORDNO"))), g.asString(QStringLiteral("SUBE")),
                       int(g.asInt(QStringLiteral("DEPORECORDNO"))), g.asDate(QStringLiteral("VADETARIHI")), g.asString(QStringLiteral("RAKAM")).trimmed(),
                       g.asDouble(QStringLiteral("HESAPLANAN")), g.asDouble(QStringLiteral("TUTULAN"))});
    }
    return out;
}

// The result tells what was wrong before the recomputation, so an empty list means that the totals
// agreed already. The two procedures run in that case as well.
std::vector<TotalsDifference> recomputeTotals(platform::db::Connection& connection)
{
    platform::db::TransactionParams snapshot = platform::db::TransactionParams::noWait();
    // Without read-committed the transaction keeps one fixed view of the data, so the differences
    // listed and the totals recomputed rest on the same state even while other users save. With
    // noWait, a row locked by someone else raises an error at once instead of holding up the
    // caller.
    snapshot.readCommitted = false;
    platform::db::UnitOfWork work(connection, snapshot);
    // Has to come before the two procedures, which rewrite the totals being compared. It reads
    // through the same unit of work and so shares its view.
    std::vector<TotalsDifference> found = totalsDifferences(work);
    Query(work, QStringLiteral("EXECUTE PROCEDURE EKHESAPTOPLAM_YENIDEN")).execute();
    Query(work, QStringLiteral("EXECUTE PROCEDURE MALTOPLAMI_YENIDEN")).execute();
    // An error in the check or in either procedure leaves the function before this line, so the
    // two sets of totals are renewed together or not at all.
    work.commit();
    return found;
}

}  // namespace shell
