#pragma once
// The district agriculture file: the plant-protection goods bought and sold
// in a period (procedure ZELP_ILCE), written as tab-separated records for the
// district agriculture directorate.  No widget.
//
// The file, byte for byte: WIN1254, no byte-order mark, every line (the last
// too) ended by CR LF, fields separated by one TAB, nothing quoted.
//   "01" once, from the dealer row: BAYI_ADI, BAYI_ADRESI, BAYILIK_IZIN_NO,
//        BAYILIK_IZIN_TARIH, VERGI_DAIRE, VERGI_NO, TELEFON (all trimmed);
//   "02" before the first line of each document (a change of ISLEM_KODU or
//        RECORD_NO from the row before): ISLEM_KODU, KODU, ADI, ADRES,
//        TELEFON, FAX (trimmed), TIP, URUN (trimmed), the land code,
//        ARAZI_ALAN, BELGE_TARIH, BELGE_NO;
//   "03" per row: BARKOD, ILAC_ADI, BIRIM, MIKTAR, UYGULANACAK_URUN,
//        ZARARLISI, AKTIFMADDE (cut), GRUP, AMBALAJ, FORMULASYON,
//        RUHSAT_FIRMA (cut), RUHSAT_TARIH_NO (cut), SARJ_NO, IMAL_TARIH.
// Dates "dd.MM.yy" (a missing one as day zero, 30.12.99); numbers to four
// decimals (a tie to the even one), no trailing zeros, a decimal comma; a
// cut field keeps its first 20 characters.  A TAB, CR or LF inside a value
// is written as a blank, so that no record shifts its fields.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace reports {

// One result row of ZELP_ILCE, as the file needs it.
struct IlceSatiri {
    QString ISLEM_KODU;   // "0" purchase, "1" sale
    int RECORD_NO = 0;    // the document
    int KODU = 0;         // the other party's number
    QString ADI, ADRES, TELEFON, FAX, TIP, URUN, ARAZI_DURUM;
    double ARAZI_ALAN = 0;
    QDate BELGE_TARIH;    // invalid: none
    QString BELGE_NO;
    QString BARKOD, ILAC_ADI, BIRIM;
    double MIKTAR = 0;
    QString UYGULANACAK_URUN, ZARARLISI, AKTIFMADDE, GRUP, AMBALAJ, FORMULASYON, RUHSAT_FIRMA,
        RUHSAT_TARIH_NO, SARJ_NO;
    QDate IMAL_TARIH;     // invalid: none
};

// The date as the procedure takes it ("dd.MM.yyyy"; it also reads "dd.MM.yy"
// and "ddMMyyyy").
QString ilceDateText(const QDate& date);

// The rows of one kind for the grids: "0" purchases, "1" sales, in the
// procedure's order.
lists::ListStatement ilceStatement(const QString& ilk, const QString& son, const QString& islemKodu);
// Every row of the period, in the procedure's order.
std::vector<IlceSatiri> readIlceRows(platform::db::ReadHandle reader, const QString& ilk, const QString& son);

// The pieces of the format.
QString districtDate(const QDate& date);
QString districtNumber(double value);
QString districtLandCode(const QString& araziDurum);
QString districtCut(const QString& value);
QString districtTrim(const QString& value);

// The whole file: the "01" line from the dealer row (none: empty fields and
// 30.12.99), then the documents' "02" and "03" lines.
QByteArray districtFileBytes(const std::optional<QVariantMap>& dealer, const std::vector<IlceSatiri>& rows);

}  // namespace reports
