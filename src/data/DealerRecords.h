#pragma once
// The dealer's details and a goods item's registration, without widgets:
// their reads, and their writes, each one unit of work with one commit.
// TForm_BAYI_TANITIM and TFRM_URUN_RUHSAT drive them.
#include "data/Outcome.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace data {

// Caption and column of each dealer input, in the window's order.
struct DealerInput {
    const char* caption;
    const char* column;
};
const std::vector<DealerInput>& dealerInputs();

// The first row of BAYI_BILGILERI; nothing when the table is empty.
std::optional<QVariantMap> readDealerDetails(platform::db::ReadHandle reader);
// The dealer row (the first, or a new one) and FIRMAADI of the settings
// row: one unit of work, one commit, the settings row held from its start
// so that two saves at once never make two dealer rows.  BAYI_ADI empty
// writes an empty FIRMAADI.
void writeDealerDetails(platform::db::Connection& connection, const QVariantMap& row);

// What the window edits of a goods item.
struct UrunRuhsat {
    QString RUHSAT_FIRMASI;
    QString RUHSAT_NUMARASI;
    QDate RUHSAT_TARIHI;     // invalid: none
    QString ETKILIMADDE;
    QString FORMULASYON;
};

// The goods row as shown: its texts, its registration inputs and stamp.
struct UrunRuhsatGoods {
    QString ADI, BARKOD, GRUP1, AMBALAJI;
    UrunRuhsat ruhsat;
    QDateTime stamp;
};
std::optional<UrunRuhsatGoods> readUrunRuhsat(platform::db::ReadHandle reader, int malRecordNo);

// Writes the goods row's columns and its MAL_RUHSAT row (ICERIK and
// AKTIF_MADDE_ADI from ETKILIMADDE cut to 100 and 40 characters) in one
// unit of work when the goods row still carries `stamp`: written with the
// goods row's key; otherwise nothing is written and the outcome is changed,
// with the message of data::recordChangedMessage.
data::Outcome writeUrunRuhsat(data::TZELPData& dm, int malRecordNo, const QDateTime& stamp,
                              const UrunRuhsat& values);

}  // namespace data
