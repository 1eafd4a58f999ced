/*
 * Reads received cheques and notes, and the accounts and movements around them, from the database
 * into plain structs. Codes from data::sql are put into the SQL text through arg, while record
 * numbers are bound by name. The results feed further reads: readPaper gives the Paper that
 * readEndorsement follows, and a cashing from readPaperMovements can be passed to readExpenseOf. A
 * row that is not found is reported as nullopt, 0, default values or an empty list, so callers
 * must test for it.
 */
#include "collections/engine/PaperReads.h"

#include "data/SaleLineSql.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"

namespace collections {

using platform::db::Query;
using data::CariIslemKind;

namespace {

// Goes into each SELECT whose rows documents::movementOf reads, so the columns asked for and the
// columns read are both settled in documents.
const QString kMovementColumns = documents::movementColumns();

// The SQL must name its column N. No row gives 0, which readEndorsement takes as none; an
// aggregate such as COUNT or MAX gives a row even when nothing matches.
int firstInt(platform::db::ReadHandle reader, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    Query q(reader, sql);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    return q.eof() ? 0 : int(q.asInt(QStringLiteral("N")));
}

}  // namespace

std::vector<PaperListRow> readPapersInHand(platform::db::ReadHandle reader, bool uncashedOnly)
{
    // CEKDOKUM is read like a table, with the status code as its argument. One arg call fills both
    // markers, so the filter text goes in as it stands. The filter compares ODENEN_ in cents
    // because a double may be a fraction off zero.
    Query q(reader, QStringLiteral("SELECT * FROM CEKDOKUM(%1)%2 ORDER BY VADE_")
                        .arg(data::sql::code(data::CekSenetDurum::InHand),
                             uncashedOnly ? QStringLiteral(" WHERE %1 = 0").arg(data::sql::cents(QStringLiteral("ODENEN_"))) : QString()));
    std::vector<PaperListRow> rows;
    for (q.exec(); !q.eof(); q.next()) {
        PaperListRow r;
        r.CS_REC_ = int(q.asInt(QStringLiteral("CS_REC_")));
        r.TH_REC_ = int(q.asInt(QStringLiteral("TH_REC_")));
        r.VADE_ = q.asDate(QStringLiteral("VADE_"));
        r.MEBLAG_ = q.asDouble(QStringLiteral("MEBLAG_"));
        r.ODENEN_ = q.asDouble(QStringLiteral("ODENEN_"));
        r.TUR_ = q.asString(QStringLiteral("TUR_"));
        r.TUR2_ = int(q.asInt(QStringLiteral("TUR2_")));
        r.EVRAKNO_ = q.asString(QStringLiteral("EVRAKNO_"));
        r.BORCLU_ = q.asString(QStringLiteral("BORCLU_"));
        r.BANKA_ = q.asString(QStringLiteral("BANKA_"));
        r.ADI_ = q.asString(QStringLiteral("ADI_"));
        rows.push_back(r);
    }
    return rows;
}

int countPapersInHand(platform::db::ReadHandle reader)
{
    // IX_CEKSENET_DURUMU
    return firstInt(reader, QStringLiteral("SELECT COUNT(*) AS N FROM CEKSENET WHERE DURUMU = %1")
                                .arg(data::sql::code(data::CekSenetDurum::InHand)), {});
}

std::optional<Paper> readPaper(platform::db::ReadHandle reader, int recordNo)
{
    // REFERANS1RECORDNO is a customer or an agent number depending on the paper's kind. Both joins
    // are tried, and either may match an unrelated person with the same number, so RECORD_CODE
    // decides which name counts. In SQL, text joined with NULL is NULL, so a NULL surname, like a
    // missing person, makes the whole name empty.
    Query q(reader, QStringLiteral(
        "SELECT P.*, COALESCE(IIF(P.RECORD_CODE IN (%1), M.ADI || ' ' || M.SOYADI, K.ADI || ' ' || K.SOYADI), '') "
        "AS SAHIBI FROM CEKSENET P "
        "LEFT JOIN MUSTERI M ON M.RECORD_NO = P.REFERANS1RECORDNO "
        "LEFT JOIN KOMISYONCU K ON K.RECORD_NO = P.REFERANS1RECORDNO "
        "WHERE P.RECORD_NO = :R")
        .arg(data::sql::codes(data::CekSenetKind::CustomerCheque, data::CekSenetKind::CustomerNote)));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    Paper p;
    p.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    p.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    p.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    p.DURUMU = int(q.asInt(QStringLiteral("DURUMU")));
    p.TAHSILATRECORDNO = int(q.asInt(QStringLiteral("TAHSILATRECORDNO")));
    p.REFERANS1RECORDNO = int(q.asInt(QStringLiteral("REFERANS1RECORDNO")));
    p.REFERANS2RECORDNO = int(q.asInt(QStringLiteral("REFERANS2RECORDNO")));
    p.VADESI = q.asDate(QStringLiteral("VADESI"));
    p.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
    p.ODENENMEBLAG = q.asDouble(QStringLiteral("ODENENMEBLAG"));
    p.EVRAK = q.asString(QStringLiteral("EVRAK"));
    p.BANKA = q.asString(QStringLiteral("BANKA"));
    p.BORCLU = q.asString(QStringLiteral("BORCLU"));
    p.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
    p.DEVIRKODU = int(q.asInt(QStringLiteral("DEVIRKODU")));
    p.ownerName = q.asString(QStringLiteral("SAHIBI"));
    return p;
}

// An expense points to its cashing in REFERANS1RECORDNO and to the paper in REFERANS2RECORDNO. The
// paper is taken from the REFERANS2RECORDNO of the movement passed in, which must therefore be a
// cashing; a bank payment keeps its paper in REFERANS1RECORDNO. Of several expenses the lowest
// number is returned.
std::optional<documents::Movement> readExpenseOf(platform::db::ReadHandle reader, const documents::Movement& collection)
{
    // NdxCariIslemReferans1
    Query q(reader, QStringLiteral(
        "SELECT FIRST 1 %1 FROM CARIISLEM WHERE REFERANS1RECORDNO = :C AND REFERANS2RECORDNO = :P "
        "AND RECORD_CODE = %2 ORDER BY RECORD_NO")
        .arg(kMovementColumns, data::sql::code(CariIslemKind::PaperCollectionExpense)));
    q.bind(QStringLiteral("C"), collection.RECORD_NO).bind(QStringLiteral("P"), collection.REFERANS2RECORDNO);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return documents::movementOf(q);
}

// The paper's number sits in REFERANS2RECORDNO for cashings and expenses but in REFERANS1RECORDNO
// for the bank payment, so each column is tested with its own codes. For paper 12, an expense with
// 12 in REFERANS1RECORDNO belongs to cashing 12 and must not match through that column.
std::vector<documents::Movement> readPaperMovements(platform::db::ReadHandle reader, int paper)
{
    // IX_CARIISLEM_REFERANS2 and NdxCariIslemReferans1, merged.
    Query q(reader, QStringLiteral(
        "SELECT %1 FROM CARIISLEM WHERE (REFERANS2RECORDNO = :P AND RECORD_CODE IN (%2)) "
        "OR (REFERANS1RECORDNO = :P AND RECORD_CODE = %3) ORDER BY ISLEMTARIHI, RECORD_NO")
        .arg(kMovementColumns,
             data::sql::codes(CariIslemKind::PaperCollected, CariIslemKind::PaperCollectionExpense),
             data::sql::code(CariIslemKind::BankEndorsementCollected)));
    q.bind(QStringLiteral("P"), paper);
    std::vector<documents::Movement> rows;
    for (q.exec(); !q.eof(); q.next())
        rows.push_back(documents::movementOf(q));
    return rows;
}

// The meaning of recordNo changes with openMode: a movement for 1 and 2, a paper for 3 and 4. Mode
// 1 hands it back without checking that the movement exists.
int shownMovement(platform::db::ReadHandle reader, int openMode, int recordNo)
{
    const QString r = QStringLiteral("R");
    switch (openMode) {
    case 1:
        return recordNo;
    case 2:
        // Leads from the expense to its cashing, so the result is the cashing's number and not the
        // one passed in.
        return firstInt(reader, QStringLiteral(
            "SELECT MAX(REFERANS1RECORDNO) AS N FROM CARIISLEM WHERE RECORD_NO = :R AND RECORD_CODE = %1")
            .arg(data::sql::code(CariIslemKind::PaperCollectionExpense)), {{r, recordNo}});
    case 3:
        // The highest record number stands for the latest cashing, whatever its ISLEMTARIHI.
        return firstInt(reader, QStringLiteral(
            "SELECT MAX(RECORD_NO) AS N FROM CARIISLEM WHERE REFERANS2RECORDNO = :R AND RECORD_CODE = %1")
            .arg(data::sql::code(CariIslemKind::PaperCollected)), {{r, recordNo}});
    case 4:
        return firstInt(reader, QStringLiteral(
            "SELECT MAX(RECORD_NO) AS N FROM CARIISLEM WHERE REFERANS1RECORDNO = :R AND RECORD_CODE = %1")
            .arg(data::sql::code(CariIslemKind::BankEndorsementCollected)), {{r, recordNo}});
    default:
        return 0;
    }
}

std::vector<AccountChoice> readExpenseAccounts(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM CARI WHERE RECORD_CODE = %1 ORDER BY %2")
                        .arg(data::sql::code(data::CariKind::General), data::sql::turkishOrder(QStringLiteral("ADI"))));
    std::vector<AccountChoice> rows;
    for (q.exec(); !q.eof(); q.next())
        rows.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return rows;
}

// The account comes from a subselect and not a join, so a supplier without one still gives a row
// and a supplier with several gives just one. FIRST 1 has no order there, so which of several
// accounts is taken is left to the database.
std::vector<SupplierChoice> readSuppliers(platform::db::ReadHandle reader)
{
    // IX_FIRMA_AD, in Turkish name order; each account by IX_CARI_REF_CODE.
    Query q(reader, QStringLiteral(
        "SELECT F.RECORD_NO, F.ADI, F.ADRES, F.ILCE, F.SEHIR, F.TELEFON, F.FAX, "
        "(SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = F.RECORD_NO AND C.RECORD_CODE = %1) "
        "AS CARINO FROM FIRMA F WHERE F.RECORD_CODE > 0 ORDER BY %2")
        .arg(data::sql::code(data::CariKind::Supplier), data::sql::turkishOrder(QStringLiteral("F.ADI"))));
    std::vector<SupplierChoice> rows;
    for (q.exec(); !q.eof(); q.next()) {
        SupplierChoice s;
        s.firma = int(q.asInt(QStringLiteral("RECORD_NO")));
        s.cari = int(q.asInt(QStringLiteral("CARINO")));
        s.ADI = q.asString(QStringLiteral("ADI"));
        s.ADRES = q.asString(QStringLiteral("ADRES"));
        s.ILCE = q.asString(QStringLiteral("ILCE"));
        s.SEHIR = q.asString(QStringLiteral("SEHIR"));
        s.TELEFON = q.asString(QStringLiteral("TELEFON"));
        s.FAX = q.asString(QStringLiteral("FAX"));
        rows.push_back(s);
    }
    return rows;
}

// Finds the account the way readSuppliers does. The rows are filled by position as banka, cari,
// ADI, so swapping the two numbers would still compile.
std::vector<EndorsementBank> readEndorsementBanks(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral(
        "SELECT B.RECORD_NO, B.ADI, "
        "(SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = B.RECORD_NO AND C.RECORD_CODE = %1) "
        "AS CARINO FROM BANKA B WHERE B.RECORD_CODE > 0 ORDER BY %2")
        .arg(data::sql::code(data::CariKind::BankEndorsed), data::sql::turkishOrder(QStringLiteral("B.ADI"))));
    std::vector<EndorsementBank> rows;
    for (q.exec(); !q.eof(); q.next())
        rows.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("CARINO"))),
                        q.asString(QStringLiteral("ADI"))});
    return rows;
}

// When the procedure gives no row, the zeros and the empty C_B_A stay, and the caller cannot tell
// this from a zero balance by the amounts.
AccountBalance readBalance(platform::db::ReadHandle reader, int cari)
{
    Query q(reader, QStringLiteral("SELECT C_BORC, C_ALACAK, C_BAKIYE, C_B_A FROM CARIBAKIYE(:C)"));
    q.bind(QStringLiteral("C"), cari);
    q.exec();
    AccountBalance b;
    if (!q.eof()) {
        b.C_BORC = q.asDouble(QStringLiteral("C_BORC"));
        b.C_ALACAK = q.asDouble(QStringLiteral("C_ALACAK"));
        b.C_BAKIYE = q.asDouble(QStringLiteral("C_BAKIYE"));
        b.C_B_A = q.asString(QStringLiteral("C_B_A"));
    }
    return b;
}

bool Endorsement::toBank() const
{
    return movement.RECORD_CODE == data::code(CariIslemKind::EndorsedToBank);
}

std::optional<Endorsement> readEndorsement(platform::db::ReadHandle reader, const Paper& paper, bool* missingPayment)
{
    // Reset first, so that an empty result with false means no endorsement movement, and with true
    // no payment row.
    if (missingPayment)
        *missingPayment = false;
    // NdxCariIslemReferans1; the latest, as a carried-over endorsement taken
    // back stays beside a later one.
    Query q(reader, QStringLiteral(
        "SELECT FIRST 1 %1 FROM CARIISLEM WHERE REFERANS1RECORDNO = :P AND BORCLUCARIRECORDNO = :C "
        "AND RECORD_CODE IN (%2) ORDER BY RECORD_NO DESC")
        .arg(kMovementColumns, data::sql::codes(CariIslemKind::EndorsedToSupplier, CariIslemKind::EndorsedToBank)));
    // The debited account must be the one the paper names in REFERANS2RECORDNO, which leaves out
    // endorsements to other accounts. With movements 50 and 80 to the same account, 80 is taken.
    q.bind(QStringLiteral("P"), paper.RECORD_NO).bind(QStringLiteral("C"), paper.REFERANS2RECORDNO);
    q.exec();
    if (q.eof())
        return std::nullopt;
    Endorsement e;
    e.movement = documents::movementOf(q);
    e.accountName = readAccountName(reader, paper.REFERANS2RECORDNO);
    // A bank endorsement ends here: no payment row is looked for, and a bankCurrent of 0 does not
    // make the result empty.
    if (e.toBank()) {
        // The current account of the bank that owns the endorsed-papers account.
        e.bankCurrent = firstInt(reader, QStringLiteral(
            "SELECT FIRST 1 B.RECORD_NO AS N FROM CARI E JOIN CARI B ON B.REFERANSRECORDNO = E.REFERANSRECORDNO "
            "AND B.RECORD_CODE = %1 WHERE E.RECORD_NO = :C")
            .arg(data::sql::code(data::CariKind::BankAccount)), {{QStringLiteral("C"), paper.REFERANS2RECORDNO}});
        return e;
    }
    // IX_FIRMAODEME_CARIISLEM
    e.firmaOdeme = firstInt(reader, QStringLiteral(
        "SELECT FIRST 1 RECORD_NO AS N FROM FIRMAODEME WHERE CARIISLEMRECORDNO = :M AND RECORD_CODE = %1 "
        "AND FIRMACARIRECORDNO = :C AND REFERANSRECORDNO = :P")
        .arg(data::sql::code(data::FirmaOdemeKind::EndorsedPaper)),
        {{QStringLiteral("M"), e.movement.RECORD_NO}, {QStringLiteral("C"), paper.REFERANS2RECORDNO},
         {QStringLiteral("P"), paper.RECORD_NO}});
    // A supplier endorsement needs one FIRMAODEME row that matches its movement, account and paper
    // together; otherwise the movement already found is dropped as well.
    if (e.firmaOdeme == 0) {
        if (missingPayment)
            *missingPayment = true;
        return std::nullopt;
    }
    return e;
}

}  // namespace collections
