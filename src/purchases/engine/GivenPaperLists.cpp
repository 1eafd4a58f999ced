#include "purchases/engine/GivenPaperLists.h"

#include "data/Vocabularies.h"
#include "platform/text/Money.h"

namespace purchases {

using platform::db::Query;

// --- the given list ----------------------------------------------------------

lists::ListStatement givenPapersStatement(PaperKindFilter kind, bool withDates, const QDate& first, const QDate& last)
{
    // The transaction date comes with each row from the paper itself.
    // The remainder, and the remainder and count of each kind for the totals.
    lists::ListStatement s(QStringLiteral("Select P.*, V.ISLEMTARIHI, P.MEBLAG_ - P.ODENEN_ As KALAN_, "
                                          "IIF(P.TUR_ = 'CEK', P.MEBLAG_ - P.ODENEN_, 0) As CEK_KALAN, "
                                          "IIF(P.TUR_ = 'CEK', 0, P.MEBLAG_ - P.ODENEN_) As SENET_KALAN, "
                                          "IIF(P.TUR_ = 'CEK', 1, 0) As CEK_ADET, IIF(P.TUR_ = 'CEK', 0, 1) As SENET_ADET "
                                          "From VERILENCEKDOKUM(%1) P\n"
                                          "Join VERILENCEKSENET V On V.RECORD_NO = P.CS_REC_")
                               .arg(data::sql::code(data::VerilenCekSenetDurum::Open)));
    if (withDates)
        s.whereDates(QStringLiteral("P.VADE_"), first, last);
    if (kind != PaperKindFilter::Both)
        s.where(QStringLiteral("P.TUR_ = :TUR"), QStringLiteral("TUR"),
                kind == PaperKindFilter::Cheques ? QStringLiteral("CEK") : QStringLiteral("SENET"));
    s.where(QStringLiteral("P.MEBLAG_ > 0"));
    s.orderBy({{QStringLiteral("P.VADE_")}, false});
    return s;
}

std::vector<GivenPaperRow> readGivenPapers(platform::db::ReadHandle reader, const lists::ListStatement& statement)
{
    Query q(reader, statement.text());
    statement.bindTo(q);
    std::vector<GivenPaperRow> out;
    for (q.exec(); !q.eof(); q.next()) {
        GivenPaperRow r;
        r.recNo = int(q.asInt(QStringLiteral("CS_REC_")));
        r.verTarih = q.asDate(QStringLiteral("ISLEMTARIHI"));
        r.vade = q.asDate(QStringLiteral("VADE_"));
        r.tur = q.asString(QStringLiteral("TUR_"));
        r.evrak = q.asString(QStringLiteral("EVRAKNO_"));
        r.banka = q.asString(QStringLiteral("BANKA_ADI"));
        r.verYer = q.asString(QStringLiteral("ADI_"));
        r.meblag = q.asDouble(QStringLiteral("KALAN_"));
        out.push_back(r);
    }
    return out;
}

// --- the paid list and the bank's cheques --------------------------------------

lists::ListStatement paidPapersStatement(PaperKindFilter kind, bool withDates, const QDate& first, const QDate& last)
{
    const QString paid = data::sql::code(data::VerilenCekSenetDurum::Paid);
    const QString cheque = data::sql::code(data::VerilenCekSenetKind::Cheque);
    lists::ListStatement s(
        QStringLiteral("Select V.RECORD_NO, V.VADETARIHI, V.EVRAKNO, V.VERILENYER As VERYER, V.MEBLAG, "
                       "TRIM(IIF(V.RECORD_CODE = %2, 'ÇEK', 'SENET')) As TUR, "
                       "IIF(V.RECORD_CODE = %2, COALESCE(B.ADI, '...'), NULL) As BANKA, "
                       "IIF(V.DURUMU = %1, V.MEBLAG, V.ODENENMEBLAG) As ODENEN, "
                       "IIF(V.DURUMU = %1, 0, V.MEBLAG - V.ODENENMEBLAG) As KALAN, "
                       "IIF(V.RECORD_CODE = %2, V.MEBLAG, 0) As CEK_MEBLAG, "
                       "IIF(V.RECORD_CODE = %2, 0, V.MEBLAG) As SENET_MEBLAG, "
                       "IIF(V.RECORD_CODE = %2, 1, 0) As CEK_ADET, IIF(V.RECORD_CODE = %2, 0, 1) As SENET_ADET, "
                       "IIF(V.MEBLAG - V.ODENENMEBLAG > 0, 1, 0) As KALAN_ADET\n"
                       "From VERILENCEKSENET V\n"
                       "Left Join BANKA B On B.RECORD_NO = V.BANKARECORDNO")
            .arg(paid, cheque));
    if (withDates)
        s.whereDates(QStringLiteral("V.VADETARIHI"), first, last);
    if (kind != PaperKindFilter::Both)
        s.where(QStringLiteral("V.RECORD_CODE = :KIND"), QStringLiteral("KIND"),
                data::code(kind == PaperKindFilter::Cheques ? data::VerilenCekSenetKind::Cheque
                                                            : data::VerilenCekSenetKind::Note));
    s.where(QStringLiteral("(V.ODENENMEBLAG > 0 Or V.DURUMU = %1)").arg(paid));
    s.orderBy({{QStringLiteral("V.VADETARIHI")}, false});
    return s;
}

lists::ListStatement bankChequesStatement(int bank, bool paid)
{
    lists::ListStatement s(QStringLiteral("Select RECORD_NO, VADETARIHI, EVRAKNO, MEBLAG, ODENENMEBLAG, VERILENYER "
                                          "From VERILENCEKSENET"));
    s.where(QStringLiteral("RECORD_CODE = %1 And DURUMU = :DURUM")
                .arg(data::sql::code(data::VerilenCekSenetKind::Cheque)),
            QStringLiteral("DURUM"),
            data::code(paid ? data::VerilenCekSenetDurum::Paid : data::VerilenCekSenetDurum::Open));
    s.where(QStringLiteral("BANKARECORDNO = :BANKA"), QStringLiteral("BANKA"), bank);
    s.orderBy({{QStringLiteral("VADETARIHI")}, false});
    return s;
}

std::optional<BankHeader> readBankHeader(platform::db::ReadHandle reader, int bank)
{
    Query q(reader, QStringLiteral("SELECT RECORD_ID, ID, ADI FROM BANKA WHERE RECORD_NO = :B"));
    q.bind(QStringLiteral("B"), bank);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return BankHeader{int(q.asInt(QStringLiteral("RECORD_ID"))), q.asString(QStringLiteral("ID")),
                      q.asString(QStringLiteral("ADI"))};
}

}  // namespace purchases
