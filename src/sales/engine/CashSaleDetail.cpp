#include "sales/engine/CashSaleDetail.h"

#include "data/Vocabularies.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/Postings.h"
#include "data/SeasonGuard.h"
#include "data/RecordStamp.h"

namespace sales {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::db::UnitOfWork;
using data::CheckKind;

const QString kPesinSilmeBasarisiz =
    QStringLiteral("Silmek istediğiniz Kayıtlarda değişiklik var.\r\n Bu nedenle Silme İşlemi Yapılmadı!");
const QString kKagitEldeDegil = QStringLiteral(
    "Bu satışta alınan Çek veya Senet Elinizde Değildir.\r\n"
    "Çek veya Senet tahsil ya da ciro edilmiş. Silme İşlemi Yapılmadı!");
const QString kPosTahsilEdildi =
    QStringLiteral("Bu satışın POS tahsilatı bankadan TAHSİL OLUNDU.\r\nSilme İşlemi Yapılmadı!");

namespace {

using documents::detail::inUnit;
using documents::detail::message;
using documents::detail::unchanged;

using platform::db::kZeroDate;

using platform::db::realDate;

StampedRow stampedRow(Query& q)
{
    return {int(q.asInt(QStringLiteral("RECORD_NO"))), q.asDateTime(QStringLiteral("RECORD_DATETIME"))};
}

std::optional<StampedRow> firstRow(Query& q)
{
    q.exec();
    std::optional<StampedRow> row;
    if (!q.eof())
        row = stampedRow(q);
    q.close();
    return row;
}

void deleteRow(UnitOfWork& work, const QString& table, int recordNo)
{
    Query q(work, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(table));
    q.bind(QStringLiteral("R"), recordNo);
    q.execute();
}

bool paysByPaperOrCard(int tahsilatTuru)
{
    return tahsilatTuru != data::code(data::TahsilatTuru::Cash) &&
           tahsilatTuru != data::code(data::TahsilatTuru::ThroughAgent);
}

}  // namespace

double SavedCashSale::total() const { return slip.total(); }

QString cashSaleCollectionSql()
{
    // NdxSatisKalemSatisFis, then NdxTahsilatKalemSatisKalem per line: the
    // outer join leaves the engine that one way, whatever its statistics.
    return QStringLiteral("SELECT MAX(T.TAHSILATRECORDNO) AS N FROM SATISKALEM K "
                          "LEFT JOIN TAHSILATKALEM T ON T.SATISKALEMRECORDNO = K.RECORD_NO "
                          "WHERE K.SATISFISRECORDNO = :F AND K.RECORD_CODE + 0 > 0");
}

int cashSaleCollectionNo(ReadHandle reader, int slipNo)
{
    Query q(reader, cashSaleCollectionSql());
    q.bind(QStringLiteral("F"), slipNo);
    q.exec();
    return q.isNull(QStringLiteral("N")) ? 0 : int(q.asInt(QStringLiteral("N")));
}

std::optional<SavedCashSale> readSavedCashSale(ReadHandle reader, int slipNo)
{
    auto slip = readSavedSlip(reader, slipNo);
    if (!slip)
        return std::nullopt;
    SavedCashSale s;
    s.slip = std::move(*slip);

    Query buyer(reader, QStringLiteral(
        "SELECT FIRST 1 PESIN_ID, PESIN_ADI, PESIN_ADRES FROM PESIN WHERE PESIN_SATISFIS_NO = :F "
        "ORDER BY PESIN_ID"));   // IX_PESIN_SATISFIS
    buyer.bind(QStringLiteral("F"), slipNo);
    buyer.exec();
    if (!buyer.eof())
        s.buyer = WalkInBuyer{int(buyer.asInt(QStringLiteral("PESIN_ID"))),
                              buyer.asString(QStringLiteral("PESIN_ADI")),
                              buyer.asString(QStringLiteral("PESIN_ADRES"))};
    buyer.close();

    // The lines' stock movements: one query down the slip's lines.
    Query movements(reader, QStringLiteral(
        "SELECT D.RECORD_NO, D.RECORD_DATETIME, D.REFERANSRECORDNO FROM SATISKALEM K "
        "JOIN DEPOISLEM D ON D.REFERANSRECORDNO = K.RECORD_NO AND D.RECORD_CODE = %1 "
        "WHERE K.SATISFISRECORDNO = :F AND K.RECORD_CODE + 0 > 0")   // IX_DEPOISLEM_REF_CODE
        .arg(data::sql::code(data::DepoIslemKind::Sale)));
    movements.bind(QStringLiteral("F"), slipNo);
    for (movements.exec(); !movements.eof(); movements.next())
        s.movements.emplace(int(movements.asInt(QStringLiteral("REFERANSRECORDNO"))), stampedRow(movements));

    const int tahsilat = cashSaleCollectionNo(reader, slipNo);
    if (tahsilat == 0)
        return s;
    Query c(reader, QStringLiteral("SELECT * FROM EKHESAPTAHSILAT WHERE RECORD_NO = :T"));
    c.bind(QStringLiteral("T"), tahsilat);
    c.exec();
    if (c.eof())
        return s;
    CashSaleCollection col;
    col.RECORD_NO = tahsilat;
    col.RECORD_DATETIME = c.asDateTime(QStringLiteral("RECORD_DATETIME"));
    col.TAHSILATTURU = int(c.asInt(QStringLiteral("TAHSILATTURU")));
    col.MEBLAG = c.asDouble(QStringLiteral("MEBLAG"));
    col.ISKONTO = c.asDouble(QStringLiteral("ISKONTO"));
    col.EVRAK = c.asString(QStringLiteral("EVRAK"));
    col.BANKA = c.asString(QStringLiteral("BANKA"));
    col.BORCLU = c.asString(QStringLiteral("BORCLU"));
    col.FISVADESI = realDate(c.asDate(QStringLiteral("FISVADESI")));
    c.close();
    s.collection = col;

    Query lines(reader, QStringLiteral(
        "SELECT RECORD_NO, RECORD_DATETIME FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = :T ORDER BY RECORD_NO"));
    lines.bind(QStringLiteral("T"), tahsilat);
    for (lines.exec(); !lines.eof(); lines.next())
        s.collectionLines.push_back(stampedRow(lines));

    Query cash(reader, QStringLiteral(
        "SELECT FIRST 1 RECORD_NO, RECORD_DATETIME FROM CARIISLEM WHERE REFERANS1RECORDNO = :T AND RECORD_CODE = %1 "
        "ORDER BY RECORD_NO")   // NdxCariIslemReferans1
        .arg(data::sql::code(data::CariIslemKind::CashCollection)));
    cash.bind(QStringLiteral("T"), tahsilat);
    s.cashMovement = firstRow(cash);

    Query paper(reader, QStringLiteral(
        "SELECT FIRST 1 RECORD_NO, RECORD_DATETIME FROM CEKSENET WHERE TAHSILATRECORDNO = :T "
        "AND RECORD_CODE IN (%1) ORDER BY RECORD_NO")   // NdxCekSenetTahsilat
        .arg(data::sql::codes(data::CekSenetKind::CustomerCheque, data::CekSenetKind::CustomerNote)));
    paper.bind(QStringLiteral("T"), tahsilat);
    s.paper = firstRow(paper);
    return s;
}

data::Outcome saveCashSaleHeader(platform::db::Connection& connection, const SavedCashSale& sale,
                                 const documents::SavedSlipHeader& edited, const QString& pesinAdi,
                                 const QString& pesinAdres)
{
    return saveSlipHeader(connection, sale.slip, edited, [&](UnitOfWork& work, data::Outcome& out) {
        if (!sale.buyer)
            return true;
        // The slip's own buyer, whatever row the caller's copy names.
        Query q(work, QStringLiteral("UPDATE PESIN SET PESIN_ADI = :A, PESIN_ADRES = :D WHERE PESIN_ID = :P "
                                     "AND PESIN_SATISFIS_NO = :F"));
        q.bind(QStringLiteral("A"), pesinAdi)
            .bind(QStringLiteral("D"), pesinAdres)
            .bind(QStringLiteral("P"), sale.buyer->PESIN_ID)
            .bind(QStringLiteral("F"), sale.slip.RECORD_NO);
        if (q.execute() == 1)
            return true;
        out.status = data::Outcome::Status::Changed;
        out.told.push_back(*data::recordChangedMessage(255));
        return false;
    });
}

namespace {

// What keeps a cash sale whose own collection is `tahsilat`: a share of
// another collection on one of its lines, a return of one, an invoice
// holding one.  One read down the slip's lines (NdxSatisKalemSatisFis,
// NdxTahsilatKalemSatisKalem, NdxIadeKalemSatisKalem; the outer join keeps
// the shares' read to that order).
std::optional<QString> cashSaleDeleteRefusal(platform::db::ReadHandle tr, int slipNo, int tahsilat)
{
    Query q(tr, QStringLiteral(
        "SELECT "
        "(SELECT COUNT(T.RECORD_NO) FROM SATISKALEM K LEFT JOIN TAHSILATKALEM T ON T.SATISKALEMRECORDNO = K.RECORD_NO "
        " AND T.RECORD_CODE + 0 > 0 AND T.TAHSILATRECORDNO <> :T "
        " WHERE K.SATISFISRECORDNO = :F AND K.RECORD_CODE + 0 > 0) AS PAYLAR, "
        "(SELECT COUNT(*) FROM SATISKALEM K WHERE K.SATISFISRECORDNO = :F AND K.RECORD_CODE + 0 > 0 "
        " AND (K.IADEMIKTARI > 0 OR EXISTS (SELECT 1 FROM IADEKALEM I WHERE I.SATISKALEMRECORDNO = K.RECORD_NO "
        " AND I.RECORD_CODE + 0 > 0))) AS IADELER FROM RDB$DATABASE"));
    q.bind(QStringLiteral("F"), slipNo).bind(QStringLiteral("T"), tahsilat);
    q.exec();
    if (q.asInt(QStringLiteral("IADELER")) > 0)
        return kFisIadeVar;
    if (q.asInt(QStringLiteral("PAYLAR")) > 0)
        return kFisTahsilatVar;
    q.close();
    return invoicedSlipRefusal(tr, slipNo);
}

}  // namespace

data::Outcome deleteCashSale(platform::db::Connection& connection, const SavedCashSale& sale)
{
    data::Outcome out = inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        int ekHesap = 0;
        if (!data::seasonOpen(work, QStringLiteral("SATISFIS"), sale.slip.RECORD_NO, out, ekHesap))
            return false;
        const auto refuse = [&](const QString& text) {
            out.status = data::Outcome::Status::Refused;
            out.told.push_back(message(text, CheckKind::Error));
            return false;
        };
        const auto stale = [&] {
            out.told.push_back(message(kPesinSilmeBasarisiz, CheckKind::Error));
            return false;
        };
        // What is deleted is the sale as stored: its lines, its collection
        // and that collection's shares, one for one with the caller's copy.
        const auto& col = sale.collection;
        if (sale.slip.lines.empty()
            || !documents::detail::rowsUnchanged(work, QStringLiteral("SATISKALEM"), QStringLiteral("SATISFISRECORDNO"),
                                                 sale.slip.RECORD_NO, documents::detail::recordNos(sale.slip.lines),
                                                 out))   // NdxSatisKalemSatisFis
            return stale();
        if (cashSaleCollectionNo(work, sale.slip.RECORD_NO) != (col ? col->RECORD_NO : 0)) {
            out.status = data::Outcome::Status::Changed;
            out.told.push_back(*data::recordChangedMessage(1));
            return stale();
        }
        if (col) {
            if (!documents::detail::rowsUnchanged(work, QStringLiteral("TAHSILATKALEM"),
                                                  QStringLiteral("TAHSILATRECORDNO"), col->RECORD_NO,
                                                  documents::detail::recordNos(sale.collectionLines), out))
                return stale();
        }
        // Another collection's share, a return or an invoice would go on
        // naming a line no longer there.
        if (const auto refusal = cashSaleDeleteRefusal(work, sale.slip.RECORD_NO, col ? col->RECORD_NO : 0))
            return refuse(*refusal);
        // Nothing may point at the collection once it is gone: a cheque or
        // note cashed (even in part) or endorsed, or a card receivable the
        // bank has paid, keeps the sale.  Read here, under lock.
        if (col && paysByPaperOrCard(col->TAHSILATTURU) && sale.paper) {
            Query p(work, QStringLiteral("SELECT DURUMU, ODENENMEBLAG FROM CEKSENET WHERE RECORD_NO = :R WITH LOCK"));
            p.bind(QStringLiteral("R"), sale.paper->RECORD_NO);
            p.exec();
            if (!p.eof() && (p.asInt(QStringLiteral("DURUMU")) != data::code(data::CekSenetDurum::InHand) ||
                             p.asDouble(QStringLiteral("ODENENMEBLAG")) != 0))
                return refuse(kKagitEldeDegil);
            p.close();
        }
        if (col && col->TAHSILATTURU == data::code(data::TahsilatTuru::Pos)) {
            Query p(work, QStringLiteral(
                "SELECT COUNT(*) AS N FROM POST_TAHSILAT WHERE TAHSILAT_ID = :T AND RECORD_CODE <> :OPEN"));   // IX_POST_TAHSILAT_TAHSILAT
            p.bind(QStringLiteral("T"), col->RECORD_NO).bind(QStringLiteral("OPEN"), data::kPostTahsilatOpen);
            p.exec();
            if (p.asInt(QStringLiteral("N")) > 0)
                return refuse(kPosTahsilEdildi);
            p.close();
        }

        for (const StampedRow& r : sale.collectionLines) {
            if (!unchanged(work, QStringLiteral("TAHSILATKALEM"), r.RECORD_NO, r.RECORD_DATETIME, out))
                return stale();
            deleteRow(work, QStringLiteral("TAHSILATKALEM"), r.RECORD_NO);
        }
        if (col) {
            if (col->TAHSILATTURU == data::code(data::TahsilatTuru::Cash)) {
                if (const auto& m = sale.cashMovement) {
                    if (!unchanged(work, QStringLiteral("CARIISLEM"), m->RECORD_NO, m->RECORD_DATETIME, out))
                        return stale();
                    if (const auto refused = documents::deleteCariIslem(work, m->RECORD_NO)) {
                        out.told.push_back(message(*refused, CheckKind::Error));
                        return stale();
                    }
                }
            } else if (paysByPaperOrCard(col->TAHSILATTURU)) {
                if (const auto& p = sale.paper) {
                    if (!unchanged(work, QStringLiteral("CEKSENET"), p->RECORD_NO, p->RECORD_DATETIME, out))
                        return stale();
                    deleteRow(work, QStringLiteral("CEKSENET"), p->RECORD_NO);
                }
                Query pos(work, QStringLiteral("DELETE FROM POST_TAHSILAT WHERE TAHSILAT_ID = :T AND RECORD_CODE = :OPEN"));
                pos.bind(QStringLiteral("T"), col->RECORD_NO).bind(QStringLiteral("OPEN"), data::kPostTahsilatOpen);
                pos.execute();
            }
            if (!unchanged(work, QStringLiteral("EKHESAPTAHSILAT"), col->RECORD_NO, col->RECORD_DATETIME, out))
                return stale();
            deleteRow(work, QStringLiteral("EKHESAPTAHSILAT"), col->RECORD_NO);
        }
        for (const SavedSlipLine& l : sale.slip.lines) {
            const auto m = sale.movements.find(l.RECORD_NO);
            if (m != sale.movements.end() &&
                !unchanged(work, QStringLiteral("DEPOISLEM"), m->second.RECORD_NO, m->second.RECORD_DATETIME, out))
                return stale();
            if (!unchanged(work, QStringLiteral("SATISKALEM"), l.RECORD_NO, l.RECORD_DATETIME, out))
                return stale();
            documents::detail::deleteMovementAndLine(work, l.RECORD_NO);
        }
        Query buyer(work, QStringLiteral("DELETE FROM PESIN WHERE PESIN_SATISFIS_NO = :F"));
        buyer.bind(QStringLiteral("F"), sale.slip.RECORD_NO);
        buyer.execute();
        if (!unchanged(work, QStringLiteral("SATISFIS"), sale.slip.RECORD_NO, sale.slip.RECORD_DATETIME, out))
            return stale();
        deleteRow(work, QStringLiteral("SATISFIS"), sale.slip.RECORD_NO);
        return data::holdSeasonOpen(work, ekHesap, out);
    });
    if (out.error)
        out.told.push_back(message(kPesinSilmeBasarisiz, CheckKind::Error));
    return out;
}

}  // namespace sales
