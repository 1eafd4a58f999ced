#pragma once
// What the sold-goods list of a sub-account reads beside its lines: the
// sub-account's customer, agent and adviser for the header, and the
// quantity returned on it.
#include "platform/db/Database.h"

#include <QString>

namespace lists {

struct SoldGoodsHeader {
    QString musteriNo, musteriKodu, adi, soyadi, ortak, telefon, cep, komisyoncu, danisman, barkod, grup1;
    int musteriRecordNo = 0;
};

// Empty when the sub-account is gone.
SoldGoodsHeader readSoldGoodsHeader(platform::db::ReadHandle reader, int ekHesapRecordNo);

// The quantity of the sub-account's return lines.
double returnedQuantity(platform::db::ReadHandle reader, int ekHesapRecordNo);

}  // namespace lists
