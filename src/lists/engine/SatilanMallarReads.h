#pragma once
// What the sold-goods list of a sub-account reads: its lines narrowed by a
// listing kind, a listing detail and an optional date range, the
// sub-account's customer, agent and adviser for the header, and the
// quantity returned on it.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace lists {

// Listing kinds and details, in the order of the window's radio buttons.
enum SoldGoodsTur { TumSatislar, VadesiGecen, Vadeli, Vadesiz };
enum SoldGoodsDetay { DetayTum, Odenmemis, Odenmis, VadeFarkli };

// What an empty due date shows and prints.
inline const QString kVadesiz = QStringLiteral("VADESİZ");

// The conditions of a combination (kind * 4 + detail), each a line.
QStringList soldGoodsConditions(int combination);

struct SoldGoodsFilter {
    int tur = TumSatislar;
    int detay = DetayTum;
    bool dated = false;   // the slip date between first and last
    QDate first, last;
};
// The sub-account's live lines with the goods name, what each still owes
// (F_1), its slip's description and prescription, the line number when
// something was collected on it (ODEME_NO, else -1) and the due date as
// the forms print it (F_VADE); by slip and line.
ListStatement soldGoodsStatement(int ekHesapRecordNo, const SoldGoodsFilter& filter);

struct SoldGoodsHeader {
    QString musteriNo, musteriKodu, adi, soyadi, ortak, telefon, cep, komisyoncu, danisman, barkod, grup1;
    int musteriRecordNo = 0;
};

// Empty when the sub-account is gone.
SoldGoodsHeader readSoldGoodsHeader(platform::db::ReadHandle reader, int ekHesapRecordNo);

// The quantity of the sub-account's return lines.
double returnedQuantity(platform::db::ReadHandle reader, int ekHesapRecordNo);

}  // namespace lists
