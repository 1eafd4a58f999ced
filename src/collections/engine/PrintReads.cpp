#include "collections/engine/PrintReads.h"

#include "data/QueryRows.h"
#include "documents/engine/SlipPrintReads.h"

namespace collections {

platform::report::VectorRowSource readTahsilatFisiHeader(platform::db::ReadHandle reader, int tahsilatRecordNo)
{
    platform::report::VectorRowSource rows = data::readRows(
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
    documents::clearMissingRecords(rows);
    return rows;
}

platform::report::VectorRowSource readSenetBorclu(platform::db::ReadHandle reader, int musteri)
{
    return data::readRows(
        reader, QStringLiteral("SELECT M.*, M.ADI || ' ' || M.SOYADI AS F_1 FROM MUSTERI M WHERE M.RECORD_NO = :REC"),
        QStringLiteral("REC"), musteri);
}

platform::report::VectorRowSource readAgentSlipHeader(platform::db::ReadHandle reader, int slip)
{
    return data::readRows(
        reader,
        QStringLiteral("SELECT K.ADI || ' ' || K.SOYADI AS F_1, 0 AS \"KOMISYONCUTAHSILAT.\", T.*, "
                       "0 AS \"KOMISYONCU.\", K.* FROM KOMISYONCUTAHSILAT T "
                       "JOIN KOMISYONCU K ON K.RECORD_NO = T.KOMISYONCURECORDNO "
                       "WHERE T.RECORD_NO = :SLIP AND T.RECORD_CODE > 0"),
        QStringLiteral("SLIP"), slip);
}

platform::report::VectorRowSource readAgentSlipShares(platform::db::ReadHandle reader, int agent, int slip)
{
    platform::db::Query q(reader, QStringLiteral("SELECT * FROM PRCDRKOMISYONCUDANTAHSILATLAR(:A, :SLIP)"));
    q.bind(QStringLiteral("A"), agent).bind(QStringLiteral("SLIP"), slip);
    return data::readRows(q);
}

platform::report::VectorRowSource readAgentTotals(platform::db::ReadHandle reader, int agent)
{
    return data::readRows(reader, QStringLiteral("SELECT * FROM PRCDRKOMISYONCUTOPLAMLARI(:A)"), QStringLiteral("A"),
                          agent);
}

}  // namespace collections
