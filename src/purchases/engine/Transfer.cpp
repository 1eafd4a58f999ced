/*
 * Checks, writes, reads, prints and deletes slips that move goods from one warehouse to another. A
 * slip is one DEPOFIS row, and each goods line adds two DEPOISLEM movements that point back to it:
 * one into the receiving warehouse and one out of the giving one. WriteTransfer repeats the checks
 * and stores everything in one unit of work. readTransferSlip collects the change stamps of the
 * slip and its movements, and deleteTransfer needs that result to tell whether anyone has changed
 * them since. Entry lines are counted from 1 to kTransferLines; index 0 takes no part.
 */
#include "purchases/engine/Transfer.h"

#include "data/RecordStamp.h"
#include "data/Vocabularies.h"
#include "documents/Inputs.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"

#include <algorithm>

namespace purchases {

using platform::db::Query;
using platform::db::ReadHandle;
using data::CheckKind;

const QString kTransferChanged = QStringLiteral(
    "DEPO İŞLEM FİŞİ Bir Başka Kullanıcı Tarafından Değiştirilmiş. Silme İşlemi yapılamaz ");

namespace transfer_detail {

// An error that also sets yesButton; input names the field the message belongs to.
data::Check yesCheck(const QString& text, const QString& input)
{
    data::Check c = data::Check::error(text, input);
    c.yesButton = true;
    return c;
}

// Queries for a slip's movements test this code along with REFERANSRECORDNO, so that a movement of
// another kind with the same reference number is not taken for the slip's own.
QString transferCode() { return data::sql::code(data::DepoIslemKind::Transfer); }

}  // namespace transfer_detail


void setTransferGoods(TransferLine& line, int recordNo, int no, int state, const QString& code, const QString& name)
{
    line.malRecordNo = recordNo;
    line.malNo = no;
    line.malState = state;
    line.kodu = code;
    line.adi = name;
    // New goods start without a quantity, so the amount typed for the previous goods cannot carry
    // over; CheckTransfer refuses the line until one is entered.
    line.adet = 0;
}

void setTransferQuantity(TransferLine& line, double typed)
{
    // Zero, negative and NaN input fails this comparison and leaves the earlier quantity as it
    // was.
    if (typed > 0)
        line.adet = typed;
}

double transferTotal(const TransferLines& lines)
{
    double total = 0;
    // Lines without goods are left out, even if a quantity remains on them.
    for (int n = 1; n <= kTransferLines; ++n)
        if (lines[size_t(n)].hasGoods())
            total += lines[size_t(n)].adet;
    return total;
}

std::array<QString, 4> transferLineCells(const TransferLine& line)
{
    if (!line.hasGoods())
        return {};
    // The name is padded on the right to 24 characters and the quantity on the left to 7.
    // rightJustified does not cut by default, so a longer quantity stays whole.
    return {QString::number(unsigned(line.malNo)), line.kodu,
            platform::text::Format(QStringLiteral("%-24s"), {line.adi}),
            platform::text::quantity(line.adet).rightJustified(7)};
}

// Stock is the sum of in-movements less the sum of out-movements: 10 and 5 in with 4 out gives 11.
// IS DISTINCT FROM leaves out carried-over rows but keeps those whose DEVIRKODU is null, which a
// plain <> would drop. Adding 0 to RECORD_CODE keeps the optimizer from using an index on that
// column for the test.
double transferPanelStock(ReadHandle reader, int depo, int mal)
{
    // IX_DEPOISLEM_MAL_DEPO
    Query q(reader, QStringLiteral(
        "SELECT SUM(IIF(GIRISCIKIS = %1, ADET, 0)) - SUM(IIF(GIRISCIKIS = %2, ADET, 0)) AS STOK"
        " FROM DEPOISLEM WHERE MALRECORDNO = :MAL AND DEPORECORDNO = :DEPO"
        " AND RECORD_CODE + 0 > 0 AND DEVIRKODU IS DISTINCT FROM %3")
        .arg(data::sql::code(data::GirisCikis::In), data::sql::code(data::GirisCikis::Out),
             data::sql::code(data::DevirKodu::CarriedOver)));
    q.bind(QStringLiteral("MAL"), mal).bind(QStringLiteral("DEPO"), depo);
    q.exec();
    // SUM over no rows is null, so goods without movements in this warehouse count as 0.
    return q.eof() || q.isNull(QStringLiteral("STOK")) ? 0.0 : q.asDouble(QStringLiteral("STOK"));
}

// Stops at the first failure, so the result holds one check at most. The order matters: the
// warehouses come before the goods, and the empty slip comes before the single lines.
data::Checks CheckTransfer(const TransferHeader& header, const TransferLines& lines, const QDate& today)
{
    if (header.giren <= 0)
        return {transfer_detail::yesCheck(QStringLiteral("Giriş yapılacak depoyu seçmemişsiniz...?"), kInputGirenDepo)};
    if (header.cikan <= 0)
        return {transfer_detail::yesCheck(QStringLiteral("Çıkış yapılan  depoyu seçmemişsiniz...?"), kInputCikanDepo)};
    if (header.giren == header.cikan)
        return {transfer_detail::yesCheck(QStringLiteral("Giren Ve Çıkan Depolar Aynı depo Olamaz.?"), kInputGirenDepo)};
    // Catches a slip with no quantity at all and points to the first cell of the grid.
    if (transferTotal(lines) == 0)
        return {transfer_detail::yesCheck(QStringLiteral("Mal Hareketlerini girmemişsiniz.?"), documents::kInputGrid).at(1, 1)};
    // An invalid date is passed over here and refused by the next test, together with dates before
    // kFirstDocumentDate.
    if (header.tarih.isValid() && header.tarih > today)
        return {transfer_detail::yesCheck(QStringLiteral("İşlem Tarihini Bu günden büyük olamaz.?"), documents::kInputSlipDate)};
    if (!header.tarih.isValid() || header.tarih < documents::kFirstDocumentDate)
        return {transfer_detail::yesCheck(QStringLiteral("İşlem Tarihini çok küçük girdiniz.?"), documents::kInputSlipDate)};
    for (int n = 1; n <= kTransferLines; ++n) {
        const TransferLine& line = lines[size_t(n)];
        if (line.hasGoods() && line.adet == 0)
            return {transfer_detail::yesCheck(QStringLiteral("Mal belirlenmiş ama Adet Sıfır (0) girilmiş. ! \n\r Lütfen Adeti Belirleyiniz"),
                             documents::kInputGrid)
                        .at(n, kTransferQuantityColumn)};
    }
    return {};
}

data::Outcome WriteTransfer(platform::db::Connection& connection, const TransferHeader& header,
                            const TransferLines& lines, const QString& user, const QDate& today)
{
    // The slip's checks, whoever calls; and no line that would move a
    // negative or non-finite quantity.
    if (const auto refused = data::firstRefusal(CheckTransfer(header, lines, today)))
        return data::Outcome::refused(*refused);
    // CheckTransfer compares with zero, which does not stop everything: quantities 5 and -3 total
    // 2, and NaN equals nothing. Such lines are refused before the unit of work opens.
    for (int n = 1; n <= kTransferLines; ++n) {
        const TransferLine& line = lines[size_t(n)];
        if (line.hasGoods() && !documents::validAmount(line.adet))
            return data::Outcome::refused(
                data::Check::error(documents::kAdetGecersiz, documents::kInputGrid).at(n, kTransferQuantityColumn));
    }
    try {
        platform::db::UnitOfWork work(connection);
        // Both warehouses and every line's goods as they are in this unit.
        using documents::Named;
        // These checks run inside the unit, because a card may have been deleted since the user
        // picked it. The first one missing ends the search and is reported at its own field, goods
        // at their grid line.
        std::optional<data::Check> refused = documents::missing(work, Named::Warehouse, header.giren, kInputGirenDepo);
        if (!refused)
            refused = documents::missing(work, Named::Warehouse, header.cikan, kInputCikanDepo);
        for (int n = 1; n <= kTransferLines && !refused; ++n)
            if (lines[size_t(n)].hasGoods())
                if (auto missing = documents::missing(work, Named::Goods, lines[size_t(n)].malRecordNo,
                                                      documents::kInputGrid))
                    refused = missing->at(n, 1);
        if (refused)
            return data::Outcome::refused(*refused);
        // The slip is inserted first because its movements need its number, which RETURNING hands
        // back.
        Query slip(work, QStringLiteral(
            "INSERT INTO DEPOFIS (RECORD_CODE, INSERTDATE, USERADI, GIRENDEPORECORDNO, CIKANDEPORECORDNO,"
            " FISTARIHI, FISNO, ACIKLAMA) VALUES (%1, :INS, :U, :GIREN, :CIKAN, :TARIH, :FISNO, :ACIKLAMA)"
            " RETURNING RECORD_NO").arg(data::kDepoFisCode));
        // INSERTDATE is the day of entry, while FISTARIHI is the date the user gave the slip; the
        // two may differ.
        slip.bind(QStringLiteral("INS"), today)
            .bind(QStringLiteral("U"), user)
            .bind(QStringLiteral("GIREN"), header.giren)
            .bind(QStringLiteral("CIKAN"), header.cikan)
            .bind(QStringLiteral("TARIH"), header.tarih)
            .bind(QStringLiteral("FISNO"), header.fisNo)
            .bind(QStringLiteral("ACIKLAMA"), header.aciklama);
        slip.exec();
        const int key = int(slip.asInt(QStringLiteral("RECORD_NO")));

        for (int n = 1; n <= kTransferLines; ++n) {
            const TransferLine& line = lines[size_t(n)];
            // Written as a negated comparison so that NaN would be skipped as well.
            if (!line.hasGoods() || !(line.adet > 0))
                continue;
            // Sending 5 pieces from warehouse 2 to warehouse 1 books 5 in at 1 and 5 out at 2, so
            // the stock over both is unchanged. Readers of the slip rely on the pair: the grid is
            // filled from the in-movements and the print from the out-movements.
            for (const auto& [direction, depo] : {std::pair{data::GirisCikis::In, header.giren},
                                                  std::pair{data::GirisCikis::Out, header.cikan}}) {
                documents::DepoPosting movement;
                movement.code = data::code(data::DepoIslemKind::Transfer);
                movement.yon = direction;
                movement.ref = key;
                movement.depo = depo;
                movement.mal = line.malRecordNo;
                movement.adet = line.adet;
                // Movements take the slip's date, not the day of entry.
                movement.islemTarihi = header.tarih;
                documents::postDepoIslem(work, movement);
            }
        }
        // The cards it books on, held to the commit: none deleted meanwhile.
        std::vector<documents::HeldCard> cards{{Named::Warehouse, header.giren}, {Named::Warehouse, header.cikan}};
        for (int n = 1; n <= kTransferLines; ++n)
            if (lines[size_t(n)].hasGoods() && lines[size_t(n)].adet > 0)
                cards.emplace_back(Named::Goods, lines[size_t(n)].malRecordNo);
        // The last step before the commit. A refusal returns without committing, so the slip and
        // its movements are not kept.
        if (const auto held = documents::holdCards(work, std::move(cards)))
            return data::Outcome::refused(*held);
        work.commit();
        return data::Outcome::writtenAs(key);
    } catch (const platform::db::DbError& e) {
        // A database error in any step above, the commit included, becomes a failed outcome and
        // does not leave the function as an exception.
        return data::Outcome::failed(e);
    }
}

TransferSlip readTransferSlip(ReadHandle reader, int slipNo)
{
    TransferSlip s;
    {
        Query q(reader, QStringLiteral(
            "SELECT F.*, G.ADI AS GIRENADI, C.ADI AS CIKANADI FROM DEPOFIS F"
            " LEFT JOIN DEPO G ON G.RECORD_NO = F.GIRENDEPORECORDNO"
            " LEFT JOIN DEPO C ON C.RECORD_NO = F.CIKANDEPORECORDNO WHERE F.RECORD_NO = :REC"));
        q.bind(QStringLiteral("REC"), slipNo);
        q.exec();
        // For an unknown number the slip goes back with its default recordNo, which
        // readTransferPrintRows tests as 0.
        if (q.eof())
            return s;
        s.recordNo = slipNo;
        // Kept for deleteTransfer, which compares it with the stored row before deleting.
        s.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        s.insertDate = q.asDate(QStringLiteral("INSERTDATE"));
        s.userAdi = q.asString(QStringLiteral("USERADI"));
        s.giren = int(q.asInt(QStringLiteral("GIRENDEPORECORDNO")));
        s.cikan = int(q.asInt(QStringLiteral("CIKANDEPORECORDNO")));
        s.girenAdi = q.asString(QStringLiteral("GIRENADI"));
        s.cikanAdi = q.asString(QStringLiteral("CIKANADI"));
        s.fisTarihi = q.asDate(QStringLiteral("FISTARIHI"));
        s.fisNo = int(q.asInt(QStringLiteral("FISNO")));
        s.aciklama = q.asString(QStringLiteral("ACIKLAMA"));
    }
    // IX_DEPOISLEM_REF_CODE: every movement of the slip, the in-movements
    // with their goods for the grid.
    Query q(reader, QStringLiteral(
        "SELECT I.RECORD_NO, I.RECORD_DATETIME, I.GIRISCIKIS, I.ADET, M.RECORD_ID, M.ID, M.ADI"
        " FROM DEPOISLEM I LEFT JOIN MAL M ON M.RECORD_NO = I.MALRECORDNO"
        " WHERE I.REFERANSRECORDNO = :REC AND I.RECORD_CODE = %1 ORDER BY I.RECORD_NO").arg(transfer_detail::transferCode()));
    q.bind(QStringLiteral("REC"), slipNo);
    for (q.exec(); !q.eof(); q.next()) {
        // Both directions are recorded here, since deleteTransfer has to remove them all, while
        // the grid takes one side: a slip of 3 lines gives 6 movements and 3 lines.
        s.movements.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asDateTime(QStringLiteral("RECORD_DATETIME"))});
        if (q.asInt(QStringLiteral("GIRISCIKIS")) == data::code(data::GirisCikis::In))
            s.lines.push_back({int(q.asInt(QStringLiteral("RECORD_ID"))), q.asString(QStringLiteral("ID")),
                               q.asString(QStringLiteral("ADI")), q.asDouble(QStringLiteral("ADET"))});
    }
    return s;
}

TransferPrintRows readTransferPrintRows(ReadHandle reader, int slipNo)
{
    const TransferSlip slip = readTransferSlip(reader, slipNo);
    TransferPrintRows rows;
    // Both sources get their field names before any data, so an unknown slip still yields named
    // columns with no rows.
    rows.header = platform::report::VectorRowSource(
        {QStringLiteral("RECORD_NO"), QStringLiteral("FISNO"), QStringLiteral("INSERTDATE"), QStringLiteral("FISTARIHI"),
         QStringLiteral("ACIKLAMA"), QStringLiteral("USERADI"), QStringLiteral("GIRENDEPO"), QStringLiteral("CIKANDEPO")},
        {});
    // Names go by position: they must keep the order of the columns copied in the loop below,
    // where RECORD_ID becomes MAL_NO and ID becomes MAL_KODU.
    const QStringList lineFields = {QStringLiteral("RECORD_NO"), QStringLiteral("ADET"), QStringLiteral("MAL_NO"),
                                    QStringLiteral("MAL_KODU"), QStringLiteral("MAL_ADI"), QStringLiteral("MAL_BARKOD"),
                                    QStringLiteral("MAL_BIRIM"), QStringLiteral("MAL_KDVORANI"),
                                    QStringLiteral("MAL_KULLANILISSEKLI")};
    rows.lines = platform::report::VectorRowSource(lineFields, {});
    if (slip.recordNo == 0)
        return rows;
    // The values must follow the order of the header's field names above.
    rows.header.setRows({{slip.recordNo, slip.fisNo, slip.insertDate, slip.fisTarihi, slip.aciklama, slip.userAdi,
                          slip.girenAdi, slip.cikanAdi}});
    // IX_DEPOISLEM_REF_CODE: the out-movements, one per line.
    Query q(reader, QStringLiteral(
        "SELECT I.RECORD_NO, I.ADET, M.RECORD_ID, M.ID, M.ADI, M.BARKOD, M.BIRIM, M.KDVORANI, M.KULLANILISSEKLI"
        " FROM DEPOISLEM I LEFT JOIN MAL M ON M.RECORD_NO = I.MALRECORDNO"
        " WHERE I.REFERANSRECORDNO = :REC AND I.RECORD_CODE = %1 AND I.GIRISCIKIS = %2 ORDER BY I.RECORD_NO")
        .arg(transfer_detail::transferCode(), data::sql::code(data::GirisCikis::Out)));
    q.bind(QStringLiteral("REC"), slipNo);
    std::vector<QVariantList> lines;
    for (q.exec(); !q.eof(); q.next()) {
        QVariantList row;
        // Raw values are copied, so nulls from a missing goods card reach the report as nulls.
        for (const char* c : {"RECORD_NO", "ADET", "RECORD_ID", "ID", "ADI", "BARKOD", "BIRIM", "KDVORANI",
                              "KULLANILISSEKLI"})
            row << q.value(QString::fromLatin1(c));
        lines.push_back(row);
    }
    rows.lines.setRows(std::move(lines));
    return rows;
}

// Works on the slip as the user read it and deletes just what is unchanged since, movements first
// and the slip row last. The body returns true when everything is deleted and false after a
// refusal.
data::Outcome deleteTransfer(platform::db::Connection& connection, const TransferSlip& slip)
{
    using documents::detail::message;
    return documents::detail::inUnit(connection, [&](platform::db::UnitOfWork& work, data::Outcome& out) {
        // One answer for every mismatch: the status becomes Changed and the user is told that
        // someone else altered the slip.
        const auto refuse = [&] {
            out.status = data::Outcome::Status::Changed;
            out.told.push_back(message(kTransferChanged, CheckKind::Error));
            return false;
        };
        // Only the slip's own movements go (IX_DEPOISLEM_REF_CODE).
        std::vector<int> own;
        {
            Query q(work, QStringLiteral("SELECT RECORD_NO FROM DEPOISLEM WHERE REFERANSRECORDNO = :R AND RECORD_CODE = %1")
                              .arg(transfer_detail::transferCode()));
            q.bind(QStringLiteral("R"), slip.recordNo);
            for (q.exec(); !q.eof(); q.next())
                own.push_back(int(q.asInt(QStringLiteral("RECORD_NO"))));
        }
        for (const TransferMovement& m : slip.movements) {
            // A movement that was read but is no longer among the slip's own was removed or moved
            // elsewhere meanwhile.
            if (std::find(own.cbegin(), own.cend(), m.recordNo) == own.cend())
                return refuse();
            // Compared right before its own delete; any result other than 0 counts as changed.
            if (data::checkRecordChanged(work.transaction(), QStringLiteral("DepoIslem"), m.recordNo, m.stamp) != 0)
                return refuse();
            Query del(work, QStringLiteral("DELETE FROM DEPOISLEM WHERE RECORD_NO = :R"));
            del.bind(QStringLiteral("R"), m.recordNo);
            del.execute();
        }
        // A movement added to the slip since it was read would be left
        // without its slip: that is a change by someone else too.
        Query rest(work, QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE REFERANSRECORDNO = :R AND RECORD_CODE = %1")
                             .arg(transfer_detail::transferCode()));
        rest.bind(QStringLiteral("R"), slip.recordNo);
        // After the loop none may be left: if 4 movements were read and 6 exist now, 2 remain and
        // the deletion is refused.
        if (rest.scalar().toInt() != 0)
            return refuse();
        // The slip row has a stamp of its own, because its date, note or warehouses can change
        // while the movements stay as they were.
        if (data::checkRecordChanged(work.transaction(), QStringLiteral("DepoFis"), slip.recordNo, slip.stamp) != 0)
            return refuse();
        Query del(work, QStringLiteral("DELETE FROM DEPOFIS WHERE RECORD_NO = :R"));
        del.bind(QStringLiteral("R"), slip.recordNo);
        del.execute();
        return true;
    });
}

}  // namespace purchases
