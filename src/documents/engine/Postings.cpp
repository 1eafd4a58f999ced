/*
 * Writes, changes and deletes ledger rows, with the rules for each kept in a refuse function
 * beside its writer. A posting asks its refuse function first and throws on a refusal; a change or
 * deletion returns the refusal instead, so its caller must look at the result. Money changes also
 * ask refuseMovementChange, which keeps undone movements and their counter-entries as they stand.
 * Supplier payment rows take that answer from the movement they name. Everything runs in the
 * caller's transaction, and nothing here commits or rolls back.
 */
#include "documents/engine/Postings.h"

#include "data/UndoneMovements.h"
#include "platform/text/Money.h"

#include <QStringList>

#include <cmath>
#include <utility>
#include <vector>

namespace documents {

using data::CariIslemKind;
using platform::db::Query;

// Only the text tells one refusal from another; the number handed to DbError is a fixed 0.
PostingRefused::PostingRefused(const QString& text)
    : platform::db::DbError(text, 0, {})
{
}

// The bound is exclusive and holds on both sides of zero: 1e12 and -1e12 are refused, while -5
// passes.
bool finiteAmount(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) < kLargestAmount;
}

// The finite test must stay first: it keeps NaN, infinity and huge figures from reaching the
// conversion to cents. Zero is accepted.
bool validAmount(double amount)
{
    return finiteAmount(amount) && platform::text::toCents(amount) >= 0;
}

// A kind added to the vocabulary falls to the default and may then be posted with one side at 0;
// list it here if it needs both accounts.
bool twoSided(CariIslemKind code)
{
    switch (code) {
    case CariIslemKind::CashIn:
    case CariIslemKind::CashOut:
    case CariIslemKind::BankDeposit:
    case CariIslemKind::BankWithdrawal:
    case CariIslemKind::PaperCollectionExpense:
    case CariIslemKind::BankEndorsementCollected:
        return true;
    default:
        return false;
    }
}

// The order decides which text the user sees. Accounts 7 and 7 give kCariAyni. Accounts 0 and 0
// get past that test, then a BankDeposit is refused with kCariKarsiYok while a kind outside
// twoSided is accepted. With 7 and 0 the outcome again depends on the kind alone.
std::optional<QString> refuseCariPosting(const CariPosting& p)
{
    if (!validAmount(p.meblag))
        return kMeblagGecersiz;
    // A row that names no account books nothing (a note given to a free
    // payee is registered so); one account on both sides books nothing
    // either and hides a mistake.
    if (p.borclu == p.alacakli && p.borclu > 0)
        return kCariAyni;
    if (twoSided(p.code) && (p.borclu < 1 || p.alacakli < 1))
        return kCariKarsiYok;
    return std::nullopt;
}

// The rules are asked here again even if the caller has already done so, so no row gets in through
// this function without them. The new key comes back from the insert itself through RETURNING,
// with no second query.
int postCariIslem(platform::db::Transaction& work, const CariPosting& p, const PostingContext& context)
{
    if (const auto refused = refuseCariPosting(p))
        throw PostingRefused(*refused);
    // One fallback day serves both dates: INSERTDATE takes it directly, and ISLEMTARIHI takes it
    // when the posting has no valid date. A context dated yesterday therefore dates such a
    // movement yesterday too.
    const QDate today = context.today.isValid() ? context.today : QDate::currentDate();
    Query q(work, QStringLiteral(
        "INSERT INTO CARIISLEM (RECORD_CODE, INSERTDATE, SUBE, USERADI, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, "
        "REFERANS1RECORDNO, REFERANS2RECORDNO, ISLEMTARIHI, MEBLAG, EVRAK, ACIKLAMA, DEVIRKODU, IPTALKODU) VALUES "
        "(:CODE, :INSERTDATE, :SUBE, :USERADI, :B, :A, :R1, :R2, :T, :M, :EVRAK, :ACIKLAMA, :DEVIR, :IPTAL) "
        "RETURNING RECORD_NO"));
    q.bind(QStringLiteral("CODE"), data::code(p.code))
        .bind(QStringLiteral("INSERTDATE"), today)
        .bind(QStringLiteral("SUBE"), context.sube)
        .bind(QStringLiteral("USERADI"), context.user)
        .bind(QStringLiteral("B"), p.borclu)
        .bind(QStringLiteral("A"), p.alacakli)
        .bind(QStringLiteral("R1"), p.ref1)
        .bind(QStringLiteral("R2"), p.ref2)
        .bind(QStringLiteral("T"), p.islemTarihi.isValid() ? p.islemTarihi : today)
        .bind(QStringLiteral("M"), p.meblag)
        .bind(QStringLiteral("EVRAK"), p.evrak)
        .bind(QStringLiteral("ACIKLAMA"), p.aciklama)
        .bind(QStringLiteral("DEVIR"), data::code(p.devirKodu))
        .bind(QStringLiteral("IPTAL"), data::code(p.iptalKodu));
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

// An adet of -5 passes for the two opening kinds and is refused for the others; NaN and figures
// out of range are refused for both. Goods and warehouse must be named in either case.
std::optional<QString> refuseDepoPosting(const DepoPosting& p)
{
    // An opening states a stock, which may stand below zero; every other
    // movement moves a quantity in or out.
    const bool opening = p.code == data::code(data::DepoIslemKind::InvoicedOpening)
                         || p.code == data::code(data::DepoIslemKind::OrderOpening);
    if (opening ? !finiteAmount(p.adet) : !validAmount(p.adet))
        return kAdetGecersiz;
    if (p.mal < 1 || p.depo < 1)
        return kDepoMalYok;
    return std::nullopt;
}

// Unlike an account movement, this one has no context to take a day from, so an invalid date
// becomes the current date.
int postDepoIslem(platform::db::Transaction& work, const DepoPosting& p)
{
    if (const auto refused = refuseDepoPosting(p))
        throw PostingRefused(*refused);
    Query q(work, QStringLiteral(
        "INSERT INTO DEPOISLEM (RECORD_CODE, GIRISCIKIS, REFERANSRECORDNO, DEPORECORDNO, MALRECORDNO, ISLEMTARIHI, "
        "ADET, DEVIRKODU) VALUES (:CODE, :YON, :REF, :DEPO, :MAL, :T, :ADET, %1) RETURNING RECORD_NO")
        .arg(data::sql::code(data::DevirKodu::Normal)));
    q.bind(QStringLiteral("CODE"), p.code)
        .bind(QStringLiteral("YON"), data::code(p.yon))
        .bind(QStringLiteral("REF"), p.ref)
        .bind(QStringLiteral("DEPO"), p.depo)
        .bind(QStringLiteral("MAL"), p.mal)
        .bind(QStringLiteral("T"), p.islemTarihi.isValid() ? p.islemTarihi : QDate::currentDate())
        .bind(QStringLiteral("ADET"), p.adet);
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

// Firm and firm account must both be named, but cariIslem is not tested: a payment row may stand
// without a movement, and 0 then says so.
std::optional<QString> refuseFirmaPosting(const FirmaPosting& p)
{
    if (!validAmount(p.meblag))
        return kMeblagGecersiz;
    if (p.firma < 1 || p.firmaCari < 1)
        return kFirmaYok;
    return std::nullopt;
}

// Writes the payment row alone. The movement named by cariIslem has to be posted beforehand, since
// its RECORD_NO is stored here. DAGITILANMEBLAG starts at 0.
int postFirmaOdeme(platform::db::Transaction& work, const FirmaPosting& p, const QString& user)
{
    if (const auto refused = refuseFirmaPosting(p))
        throw PostingRefused(*refused);
    Query q(work, QStringLiteral(
        "INSERT INTO FIRMAODEME (RECORD_CODE, USERADI, ISLEMTARIHI, FIRMARECORDNO, FIRMACARIRECORDNO, "
        "CARIISLEMRECORDNO, REFERANSRECORDNO, EVRAKNO, VADE, BANKADI, GERCEKBORCLU, MEBLAG, DAGITILANMEBLAG) "
        "VALUES (:CODE, :U, :T, :F, :C, :M, :R, :E, :V, :BA, :GB, :MEB, 0) RETURNING RECORD_NO"));
    q.bind(QStringLiteral("CODE"), data::code(p.code))
        .bind(QStringLiteral("U"), user)
        .bind(QStringLiteral("T"), p.islemTarihi.isValid() ? p.islemTarihi : QDate::currentDate())
        .bind(QStringLiteral("F"), p.firma)
        .bind(QStringLiteral("C"), p.firmaCari)
        .bind(QStringLiteral("M"), p.cariIslem)
        .bind(QStringLiteral("R"), p.ref)
        .bind(QStringLiteral("E"), p.evrakNo)
        .bind(QStringLiteral("V"), p.vade)
        .bind(QStringLiteral("BA"), p.bankAdi)
        .bind(QStringLiteral("GB"), p.gercekBorclu)
        .bind(QStringLiteral("MEB"), p.meblag);
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

// --- changes and deletions ---------------------------------------------------

const QString kDevirZatenIptal =
    QStringLiteral("Bu Devir Kayıtı Daha Önce İptal Edilmiş.\n\rDeğiştirilemez, İkinci Kez İptal Edilemez.");
const QString kIptalKaydiDegismez =
    QStringLiteral("Bu Kayıt Bir Devir İptal Kayıtıdır.\n\rDeğiştirilemez, Silinemez.");
const QString kHareketYok = QStringLiteral("Cari İşlem Kayıtına Ulaşılamıyor ...");

// Compares the text itself, so it works only on a refusal passed on unaltered; a caller that adds
// words to the message must ask this first.
bool fixedMovementRefusal(const QString& refusal)
{
    return refusal == kDevirZatenIptal || refusal == kIptalKaydiDegismez;
}

namespace ledger_changes {

// The SET list and its values, in the order given.
class Assignments {
public:
    // An empty optional leaves the column out of the SET list, which is how a change keeps the
    // stored value.
    template <class T>
    void add(const char* column, const std::optional<T>& value)
    {
        if (value)
            m_values.emplace_back(QString::fromLatin1(column), QVariant::fromValue(*value));
    }
    // Two levels of emptiness meet here: an empty optional leaves the column alone, while an
    // optional holding a null QVariant sets it to NULL.
    void add(const char* column, const std::optional<QVariant>& value)
    {
        if (value)
            m_values.emplace_back(QString::fromLatin1(column), *value);
    }
    // Runs "UPDATE table SET ... WHERE RECORD_NO = :R" in the unit (nothing
    // when no column is given); no refusal.
    std::optional<QString> update(platform::db::Transaction& work, const QString& table, int recordNo) const
    {
        // Without this return an empty change would build an UPDATE with nothing after SET, which
        // is not valid SQL.
        if (m_values.empty())
            return std::nullopt;
        QStringList set;
        // The column name serves as its parameter name too, so MEBLAG becomes "MEBLAG = :MEBLAG".
        // A column may therefore be added only once, and none may be called R, which is the key's
        // parameter.
        for (const auto& [column, value] : m_values)
            set << QStringLiteral("%1 = :%1").arg(column);
        Query q(work, QStringLiteral("UPDATE %1 SET %2 WHERE RECORD_NO = :R").arg(table, set.join(QStringLiteral(", "))));
        for (const auto& [column, value] : m_values)
            q.bind(column, value);
        q.bind(QStringLiteral("R"), recordNo);
        q.execute();
        return std::nullopt;
    }

private:
    std::vector<std::pair<QString, QVariant>> m_values;
};

// Deletes the row; a row that is not there is refused.
std::optional<QString> deleteRow(platform::db::Transaction& work, const QString& table, int recordNo)
{
    Query q(work, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(table));
    q.bind(QStringLiteral("R"), recordNo);
    // The count of deleted rows is the only sign that the key exists, so no read is needed
    // beforehand.
    if (q.execute() == 0)
        return kHareketYok;
    return std::nullopt;
}

// The movement a supplier payment row names; 0 when it names none.
int movementOfPayment(platform::db::ReadHandle reader, int firmaOdeme)
{
    Query q(reader, QStringLiteral("SELECT CARIISLEMRECORDNO FROM FIRMAODEME WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), firmaOdeme);
    q.exec();
    // A missing payment row and one without a movement both give 0, which refuseMovementChange
    // lets through.
    return q.eof() ? 0 : int(q.asInt(QStringLiteral("CARIISLEMRECORDNO")));
}

}  // namespace ledger_changes

// Only fixed rows come back from the query, so a result at all means a refusal, and KARSI merely
// picks the text. An unknown key looks the same as a free movement; the callers have to find out
// for themselves whether the row exists.
std::optional<QString> refuseMovementChange(platform::db::ReadHandle reader, int cariIslem)
{
    if (cariIslem <= 0)
        return std::nullopt;
    // PK_CARIISLEM, then NdxCariIslemReferans1.
    Query q(reader, QStringLiteral("SELECT IIF(%2, 1, 0) AS KARSI FROM CARIISLEM M WHERE M.RECORD_NO = :R AND %1")
                        .arg(data::sql::movementFixed(QStringLiteral("M")),
                             data::sql::counterEntry(QStringLiteral("M"))));
    q.bind(QStringLiteral("R"), cariIslem);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return q.asInt(QStringLiteral("KARSI")) != 0 ? kIptalKaydiDegismez : kDevirZatenIptal;
}

// Merges the change over the stored row and judges the result, because a change that looks
// harmless alone may break a rule. With accounts 5 and 9 stored, a change that sets only alacakli
// to 5 would make both sides equal and is refused with kCariAyni.
std::optional<QString> changeCariIslem(platform::db::Transaction& work, int recordNo, const CariChange& c)
{
    if (const auto refused = refuseMovementChange(work, recordNo))
        return refused;
    // The row as it will stand, under the posting rules.
    Query q(work, QStringLiteral("SELECT RECORD_CODE, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, MEBLAG FROM CARIISLEM "
                                 "WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    if (q.eof())
        return kHareketYok;
    // Only the four fields that refuseCariPosting looks at are merged; the rest of the posting
    // keeps its defaults and is never written.
    CariPosting p;
    p.code = c.code.value_or(CariIslemKind(q.asInt(QStringLiteral("RECORD_CODE"))));
    p.borclu = c.borclu.value_or(int(q.asInt(QStringLiteral("BORCLUCARIRECORDNO"))));
    p.alacakli = c.alacakli.value_or(int(q.asInt(QStringLiteral("ALACAKLICARIRECORDNO"))));
    p.meblag = c.meblag.value_or(q.asDouble(QStringLiteral("MEBLAG")));
    q.close();
    if (const auto refused = refuseCariPosting(p))
        return refused;

    ledger_changes::Assignments set;
    // The code is turned into its stored number first, as the column holds an integer and not the
    // enum.
    if (c.code)
        set.add("RECORD_CODE", std::optional<int>(data::code(*c.code)));
    set.add("BORCLUCARIRECORDNO", c.borclu);
    set.add("ALACAKLICARIRECORDNO", c.alacakli);
    set.add("REFERANS1RECORDNO", c.ref1);
    set.add("REFERANS2RECORDNO", c.ref2);
    set.add("MEBLAG", c.meblag);
    set.add("ISLEMTARIHI", c.islemTarihi);
    set.add("EVRAK", c.evrak);
    set.add("ACIKLAMA", c.aciklama);
    set.add("INSERTDATE", c.insertDate);
    set.add("SUBE", c.sube);
    set.add("USERADI", c.user);
    return set.update(work, QStringLiteral("CARIISLEM"), recordNo);
}

// The fixed-row test must come before the deletion, since it reads the row that is about to go. A
// key that is not there passes it and is then refused by deleteRow.
std::optional<QString> deleteCariIslem(platform::db::Transaction& work, int recordNo)
{
    if (const auto refused = refuseMovementChange(work, recordNo))
        return refused;
    return ledger_changes::deleteRow(work, QStringLiteral("CARIISLEM"), recordNo);
}

// The amount is the only changed value that can be refused, so it is tested as given, without
// reading the stored row. The movement named by the payment is asked about but not altered: a
// caller that changes the amount has to change the movement separately.
std::optional<QString> changeFirmaOdeme(platform::db::Transaction& work, int recordNo, const FirmaChange& c)
{
    if (const auto refused = refuseMovementChange(work, ledger_changes::movementOfPayment(work, recordNo)))
        return refused;
    if (c.meblag && !validAmount(*c.meblag))
        return kMeblagGecersiz;
    ledger_changes::Assignments set;
    set.add("MEBLAG", c.meblag);
    set.add("ISLEMTARIHI", c.islemTarihi);
    set.add("VADE", c.vade);
    set.add("EVRAKNO", c.evrakNo);
    return set.update(work, QStringLiteral("FIRMAODEME"), recordNo);
}

// The movement's number is read from the payment row, so this has to happen while the row still
// exists. Only the payment row is deleted; the movement stays.
std::optional<QString> deleteFirmaOdeme(platform::db::Transaction& work, int recordNo)
{
    if (const auto refused = refuseMovementChange(work, ledger_changes::movementOfPayment(work, recordNo)))
        return refused;
    return ledger_changes::deleteRow(work, QStringLiteral("FIRMAODEME"), recordNo);
}

}  // namespace documents
