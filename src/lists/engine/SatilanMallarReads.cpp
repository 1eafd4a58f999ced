#include "lists/engine/SatilanMallarReads.h"

#include "data/Vocabularies.h"

namespace lists {

using platform::db::Query;

SoldGoodsHeader readSoldGoodsHeader(platform::db::ReadHandle reader, int ekHesapRecordNo)
{
    SoldGoodsHeader h;
    Query eh(reader, QStringLiteral("Select EH.*, K.ADI || ' ' || K.SOYADI As F_1, D.DANISMAN_IS_ADI\n"
                                    "From EKHESAP EH\n"
                                    "Join KOMISYONCU K On K.RECORD_NO = EH.KOMISYONCURECORDNO\n"
                                    "Join DANISMAN D On D.RECORD_NO = EH.DANISMANRECORDNO\n"
                                    "Where EH.RECORD_NO = :EKHESAP And EH.RECORD_CODE > 0"));
    eh.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo).exec();
    if (eh.eof())
        return h;
    h.musteriRecordNo = int(eh.asInt(QStringLiteral("MUSTERIRECORDNO")));
    h.ortak = eh.asString(QStringLiteral("ORTAK"));
    h.komisyoncu = eh.asString(QStringLiteral("F_1"));
    h.danisman = eh.asString(QStringLiteral("DANISMAN_IS_ADI"));
    h.barkod = eh.asString(QStringLiteral("BARKODU"));
    h.grup1 = eh.asString(QStringLiteral("GRUP1"));
    Query ms(reader, QStringLiteral("Select RECORD_ID, ID, ADI, SOYADI, TELEFON, CEPTLFN From MUSTERI\n"
                                    "Where RECORD_NO = :MUSTERI And RECORD_CODE > 0"));
    ms.bind(QStringLiteral("MUSTERI"), h.musteriRecordNo).exec();
    if (!ms.eof()) {
        h.musteriNo = ms.asString(QStringLiteral("RECORD_ID"));
        h.musteriKodu = ms.asString(QStringLiteral("ID"));
        h.adi = ms.asString(QStringLiteral("ADI"));
        h.soyadi = ms.asString(QStringLiteral("SOYADI"));
        h.telefon = ms.asString(QStringLiteral("TELEFON"));
        h.cep = ms.asString(QStringLiteral("CEPTLFN"));
    }
    return h;
}

double returnedQuantity(platform::db::ReadHandle reader, int ekHesapRecordNo)
{
    Query q(reader,
            QStringLiteral("Select Sum(ADET) From IADEKALEM Where EKHESAPRECORDNO = :EKHESAP And RECORD_CODE In (%1)")
                .arg(data::sql::codes(data::kIadeFisShownOnly, data::kIadeFisCode)));
    q.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo);
    return q.scalar().toDouble();
}

}  // namespace lists
