#pragma once
// One desk collection as the goods-paid window shows it, and its two writes
// without widgets: the correction of its date and document fields (carried
// to its shares and its cash movement or paper) and its deletion with
// everything it wrote (shares given back to their lines, cash movement with
// the carry-over reversal, paper in hand, open card receivable).  Each is
// one unit of work; a stale or missing row stops it with nothing changed.
#include "collections/engine/Redistribution.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace collections {

// The collection with its header and the row its payment kind wrote.
struct ShownCollection : RedistributionCollection {
    int DEVIRKODU = 0;
    QString Cep, Barkod, Danisman;
    // The cash movement (code 3) or the paper of the collection: 0 for none.
    int paymentRow = 0;
    QDateTime paymentStamp;
    int paperDurum = 0;
    double paperOdenen = 0;
    // The card receivable: its code (0: none) and its bank's name.
    int receivableCode = 0;
    QString posBankName;

    bool seasonClosed() const;
    bool throughAgent() const;
    // A card receivable the bank has paid: the collection stays.
    bool receivableCollected() const;
};

ShownCollection readShownCollection(platform::db::ReadHandle reader, int tahsilat);

// The fields a user may correct, by payment kind.
struct EditableFields {
    bool tarih = false, vade = false, evrak = false, banka = false, borclu = false, aciklama = false;
    bool any() const { return tarih || vade || evrak || banka || borclu || aciklama; }
};
EditableFields editableFields(int tahsilatTuru);

// The kind as the window words it: "NAKİT", "ÇEK", "SENET", "KMSYN", "POS".
QString collectionKindWord(int tahsilatTuru);

// The six fields as typed.
struct CollectionCorrection {
    QDate FISTARIHI;
    QDate FISVADESI;
    QString EVRAK, BANKA, BORCLU, ACIKLAMA;
};
CollectionCorrection correctionOf(const ShownCollection& c);
// Whether the typed fields differ from the shown ones in what the kind lets
// change.
bool correctionChanges(const ShownCollection& c, const CollectionCorrection& typed);

// "Kaydet": unchanged when nothing changed or the kind is the agent's.
// Otherwise in one unit (a collection without shares tells
// kTahsilatKalemYok first): the collection's stamp, each share's
// date (when the date or description changed), the cash movement's date,
// document and description or the paper's due date, document, bank, debtor
// and description, and the collection's fields; a stale or missing row
// refuses it all.
data::Outcome saveCollectionCorrection(platform::db::Connection& connection, const ShownCollection& shown,
                                       const std::vector<RedistributionRow>& shares,
                                       const CollectionCorrection& typed);

// "Sil": in one unit the collection's stamp; each share taken back from its
// line (interest date from the line's remaining interest shares, cleared
// when none is left and the line carries no interest); the cash movement
// deleted with its code-514 reversal for a carried-over collection; the
// paper deleted while in hand and uncashed, else the deletion refused; an
// open card receivable deleted, a collected one refusing; the collection
// deleted.  Refused for an agent's or season-closed collection.
data::Outcome deleteCollection(platform::db::Connection& connection, const ShownCollection& shown,
                               const std::vector<RedistributionRow>& shares, const QString& user,
                               const QString& sube);

// Texts of the window and the writes.
extern const QString kTahsilatSilSorusu;
extern const QString kTahsilatSilDegisiklikSorusu;
extern const QString kTahsilatKalemYok;           // the correction's "no shares"
extern const QString kTahsilatKalemYokSilSorusu;  // the deletion's "no shares" question
extern const QString kTahsilatCikisSorusu;
extern const QString kDevirIptalAciklama;
extern const QString kPaperCashedRefusal;
extern const QString kPaperEndorsedRefusal;
extern const QString kReceivableCollectedRefusal;
extern const QString kKomisyoncuTahsilatiBuradaDegismez;   // an agent's collection, as stored
QString cashMovementMissingText(int tahsilat);
QString paperMissingText(int tahsilat);

}  // namespace collections
