#include "documents/engine/Postings.h"

#include "platform/text/Money.h"

#include <cmath>

namespace documents {

using data::CariIslemKind;
using platform::db::Query;

PostingRefused::PostingRefused(const QString& text)
    : platform::db::DbError(text, 0, {})
{
}

bool finiteAmount(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) < kLargestAmount;
}

bool validAmount(double amount)
{
    return finiteAmount(amount) && platform::text::toCents(amount) >= 0;
}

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

int postCariIslem(platform::db::Transaction& work, const CariPosting& p, const PostingContext& context)
{
    if (const auto refused = refuseCariPosting(p))
        throw PostingRefused(*refused);
    const QDate today = context.today.isValid() ? context.today : QDate::currentDate();
    Query q(work, QStringLiteral(
        "INSERT INTO CARIISLEM (RECORD_CODE, INSERTDATE, SUBE, USERADI, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, "
        "REFERANS1RECORDNO, REFERANS2RECORDNO, ISLEMTARIHI, MEBLAG, EVRAK, ACIKLAMA, DEVIRKODU) VALUES (:CODE, "
        ":INSERTDATE, :SUBE, :USERADI, :B, :A, :R1, :R2, :T, :M, :EVRAK, :ACIKLAMA, :DEVIR) RETURNING RECORD_NO"));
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
        .bind(QStringLiteral("DEVIR"), data::code(p.devirKodu));
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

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

std::optional<QString> refuseFirmaPosting(const FirmaPosting& p)
{
    if (!validAmount(p.meblag))
        return kMeblagGecersiz;
    if (p.firma < 1 || p.firmaCari < 1)
        return kFirmaYok;
    return std::nullopt;
}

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

}  // namespace documents
