#pragma once
// What the lists of one sub-account show above their grids: the customer,
// the sub-account's partner and barcode, its agent and adviser.
#include "platform/db/Database.h"

#include <QString>

namespace collections {

struct SubAccountHeader {
    bool found = false;
    int MusteriRecordNo = 0;
    int MusteriNo = 0;          // RECORD_ID
    QString Kodu;               // ID
    QString Adi;                // first name and surname
    QString Unvan;
    QString Ortak, Telefon, Cep, Barkod, Komisyoncu, Danisman;
};

// The live sub-account (RECORD_CODE above 0) with its customer; the agent
// and adviser may be missing.
SubAccountHeader readSubAccountHeader(platform::db::ReadHandle reader, int ekHesap);

}  // namespace collections
