#include "collections/engine/PrintReads.h"

#include "data/QueryRows.h"

namespace sales {

platform::report::VectorRowSource readTahsilatFisiHeader(platform::db::ReadHandle reader, int tahsilatRecordNo)
{
    return data::readRows(
        reader,
        QStringLiteral(
            "SELECT M.ADI || ' ' || M.SOYADI AS F_1, K.ADI || ' ' || K.SOYADI AS F_2, T.MEBLAG - T.ISKONTO AS F_3,"
            " 0 AS \"EKHESAPTAHSILAT.\", T.*, 0 AS \"MUSTERI.\", M.*, 0 AS \"EKHESAP.\", E.*,"
            " 0 AS \"KOMISYONCU.\", K.*, 0 AS \"DANISMAN.\", D.*"
            " FROM EKHESAPTAHSILAT T"
            " JOIN MUSTERI M ON M.RECORD_NO = T.MUSTERIRECORDNO"
            " JOIN EKHESAP E ON E.RECORD_NO = T.EKHESAPRECORDNO"
            " JOIN KOMISYONCU K ON K.RECORD_NO = T.KOMISYONCURECORDNO"
            " JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO"
            " WHERE T.RECORD_NO = :TAHSILATRECORDNO AND T.RECORD_CODE > 0"),
        QStringLiteral("TAHSILATRECORDNO"), tahsilatRecordNo);
}

platform::report::VectorRowSource readEkHesapTotals(platform::db::ReadHandle reader, const QVariant& ekHesap)
{
    return data::readRows(reader, QStringLiteral("SELECT * FROM PRCDREKHESAPTOPLAMLARI(:EKHESAPNO)"),
                          QStringLiteral("EKHESAPNO"), ekHesap);
}

platform::report::VectorRowSource readSenetBorclu(platform::db::ReadHandle reader, int musteri)
{
    return data::readRows(
        reader, QStringLiteral("SELECT M.*, M.ADI || ' ' || M.SOYADI AS F_1 FROM MUSTERI M WHERE M.RECORD_NO = :REC"),
        QStringLiteral("REC"), musteri);
}

}  // namespace sales
