#pragma once
// The longest texts the books' columns hold (db/10_tables.sql), where a
// print gives a column room for its longest value (ListReportColumn).
namespace data {

// A telephone, fax or mobile number (TELEFON, CEPTLFN, FAX), a tax number
// (VERGINO), a document, batch or account number (EVRAK, EVRAKNO,
// SARZNUMARASI, HESAPNO): never broken over lines.
inline constexpr int kTelefonLength = 16;
inline constexpr int kVergiNoLength = 16;
inline constexpr int kEvrakNoLength = 16;
inline constexpr int kSarzNoLength = 16;
inline constexpr int kReceteNoLength = 15;   // SATISFIS.RECETE_NO
// A card's code (ID) and a goods barcode (MAL.BARKOD).
inline constexpr int kKodLength = 8;
inline constexpr int kBarkodLength = 24;
// The longest word of a name: a first name or a surname (ADI, SOYADI) is
// one word of up to 24 characters; a goods name is 24 in all.
inline constexpr int kNameWordLength = 24;

}  // namespace data
