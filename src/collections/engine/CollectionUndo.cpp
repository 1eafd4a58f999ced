/*
 * Reads one collection for display, then corrects its descriptive fields or deletes it with
 * everything booked for it. readShownCollection makes the copy a window works on, including the
 * row numbers and stamps of the collection and its payment row. saveCollectionCorrection and
 * deleteCollection take that copy back, open a unit of work, compare the stamps and read the
 * collection again, so the stored kind and code decide what happens. Both then write, hold the
 * cards concerned and commit as the last step. The helpers in the undo namespace serve these two
 * paths, and each refusal leaves before the commit.
 */
#include "collections/engine/CollectionUndo.h"
#include "documents/engine/WriteChecks.h"
#include "documents/engine/CardHold.h"

#include "data/Vocabularies.h"
#include "documents/engine/CarryOverReversal.h"
#include "documents/engine/DetailWrites.h"
#include "data/SeasonGuard.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Money.h"

namespace collections {

using platform::db::Query;

const QString kTahsilatSilSorusu = QStringLiteral("Bu Kayıtı SİLMEK istediğinizden emin misiniz?");
const QString kTahsilatSilDegisiklikSorusu =
    QStringLiteral("Yaptığınız Değişiklikleri de kaybedeceksiniz.\r\nBu Kayıtı SİLMEK istediğinizden emin misiniz?");
const QString kTahsilatKalemYok = QStringLiteral("Bu Tahsilata Ait Ödenmiş Mal Kayıtı Yok.");
const QString kTahsilatKalemYokSilSorusu =
    QStringLiteral("Bu Tahsilata Ait Ödenmiş Mal Kayıdı Yok.\n\rSilme işlemine Devam Edilsin mi? ");
const QString kTahsilatCikisSorusu = QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
// Handed to undoMovement by deleteCollection as the explanation for a cash movement that was
// carried over.
const QString kDevirIptalAciklama = QStringLiteral(" Devir Edilen Tahsilat İptal İşlemi...");
const QString kPaperCashedRefusal =
    QStringLiteral("Cek/Senet Tahsil edilmiş görülmektedir. \n\rBu Tahsilat SİLİNEMEZ.");
const QString kPaperEndorsedRefusal =
    QStringLiteral("Cek/Senet Başka bir Cariye Ciro Edilmiş Durumda. \n\rBu Tahsilat SİLİNEMEZ.");
const QString kReceivableCollectedRefusal =
    QStringLiteral("POS Tahsilatı Bankadan TAHSIL OLUNDU. \n\rBu Tahsilat SİLİNEMEZ.");

const QString kKomisyoncuTahsilatiBuradaDegismez =
    QStringLiteral("Komisyoncudan alınan tahsilat burada değiştirilemez, silinemez.");

QString cashMovementMissingText(int tahsilat)
{
    return QStringLiteral("CariIslem table Kayıtında LOCATE işlemi Yapılamıyor. EkHesap Tahislat RRN:%1").arg(tahsilat);
}

QString paperMissingText(int tahsilat)
{
    return QStringLiteral("CekSenet table Kayıtında LOCATE işlemi Yapılamıyor. EkHesap Tahislat RRN:%1").arg(tahsilat);
}

namespace undo {

// 30 December 1899 is day zero of Delphi and OLE dates. It is turned into an invalid QDate here,
// so callers have a single test for "no date".
QDate real(const QDate& d)
{
    return d.isValid() && d != QDate(1899, 12, 30) ? d : QDate();
}

// An empty box is bound as NULL, so the column does not end up holding an empty string.
QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Both an invalid date and day zero are bound as NULL; any other date goes through as it is.
QVariant dateOrNull(const QDate& d)
{
    return real(d).isValid() ? QVariant(d) : QVariant();
}

int kind(const ShownCollection& c)
{
    return c.TAHSILATTURU;
}

bool isCash(int k) { return k == data::code(data::TahsilatTuru::Cash); }
// Cheques and notes are both kept in CEKSENET and follow the same path; only paperCode tells them
// apart.
bool isPaper(int k) { return k == data::code(data::TahsilatTuru::Cheque) || k == data::code(data::TahsilatTuru::Note); }
bool isPos(int k) { return k == data::code(data::TahsilatTuru::Pos); }

// Anything that is not a cheque gets the note code, so call this only for a kind that isPaper
// accepts.
int paperCode(int k)
{
    return data::code(k == data::code(data::TahsilatTuru::Cheque) ? data::CekSenetKind::CustomerCheque
                                                                   : data::CekSenetKind::CustomerNote);
}

data::Outcome refusal(const QString& text)
{
    return data::Outcome::refused(data::Check::error(text));
}

// The cash movement (code 3) or paper of the collection as it is now in the
// unit, locked: RECORD_NO, 0 for none.
struct PaymentNow {
    int recordNo = 0;
    // The two accounts, the amount and devirKodu are filled by cashMovement only and stay 0 for a
    // paper.
    int borclu = 0, alacakli = 0;
    double meblag = 0;
    // The state and the cashed amount are filled by paper only and stay 0 for a cash movement.
    int durum = 0;
    double odenen = 0;
    int devirKodu = 0;
};

// Takes the lowest RECORD_NO, the same choice readShownCollection makes. The correction compares
// the two numbers, so both queries must keep the same filter and order.
PaymentNow cashMovement(platform::db::ReadHandle r, int tahsilat)
{
    Query q(r, QStringLiteral(
        "SELECT FIRST 1 RECORD_NO, BORCLUCARIRECORDNO, ALACAKLICARIRECORDNO, MEBLAG, DEVIRKODU FROM CARIISLEM "
        "WHERE REFERANS1RECORDNO = :T AND RECORD_CODE = %1 ORDER BY RECORD_NO")   // NdxCariIslemReferans1
        .arg(data::sql::code(data::CariIslemKind::CashCollection)));
    q.bind(QStringLiteral("T"), tahsilat);
    q.exec();
    PaymentNow p;
    if (!q.eof()) {
        p.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        p.borclu = int(q.asInt(QStringLiteral("BORCLUCARIRECORDNO")));
        p.alacakli = int(q.asInt(QStringLiteral("ALACAKLICARIRECORDNO")));
        p.meblag = q.asDouble(QStringLiteral("MEBLAG"));
        p.devirKodu = int(q.asInt(QStringLiteral("DEVIRKODU")));
    }
    return p;
}

// Filters by the paper code of the given kind, so a note is not found for a cheque collection. As
// with cashMovement, the filter and order must match those in readShownCollection.
PaymentNow paper(platform::db::ReadHandle r, int tahsilat, int k)
{
    Query q(r, QStringLiteral(
        "SELECT FIRST 1 RECORD_NO, DURUMU, ODENENMEBLAG FROM CEKSENET WHERE TAHSILATRECORDNO = :T "
        "AND RECORD_CODE = :C ORDER BY RECORD_NO"));   // NdxCekSenetTahsilat
    q.bind(QStringLiteral("T"), tahsilat).bind(QStringLiteral("C"), paperCode(k));
    q.exec();
    PaymentNow p;
    if (!q.eof()) {
        p.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        p.durum = int(q.asInt(QStringLiteral("DURUMU")));
        p.odenen = q.asDouble(QStringLiteral("ODENENMEBLAG"));
    }
    return p;
}

}  // namespace undo

// A closed season is marked in RECORD_CODE, with one code for desk collections and one for those
// through an agent; either one bars correction and deletion.
bool ShownCollection::seasonClosed() const
{
    return RECORD_CODE == data::code(data::EkHesapTahsilatKind::DeskSeasonClosed)
        || RECORD_CODE == data::code(data::EkHesapTahsilatKind::ThroughAgentSeasonClosed);
}

bool ShownCollection::throughAgent() const
{
    return TAHSILATTURU == data::code(data::TahsilatTuru::ThroughAgent);
}

// Code 0 means no POST_TAHSILAT row was read, which does not count as collected. This judges the
// window's copy only; deleteCollection asks the table again inside its unit.
bool ShownCollection::receivableCollected() const
{
    return undo::isPos(TAHSILATTURU) && receivableCode != 0 && receivableCode != data::kPostTahsilatOpen;
}

// Reads in two steps: first the collection with its names, then the payment row that belongs to
// its kind. The sub-account and customer are inner joins, so a collection lacking either is not
// returned, while a missing agent or adviser only leaves that name blank. A collection through an
// agent gets no second query.
ShownCollection readShownCollection(platform::db::ReadHandle reader, int tahsilat)
{
    Query q(reader, QStringLiteral(
        "SELECT T.RECORD_NO, T.RECORD_CODE, T.RECORD_DATETIME, T.EKHESAPRECORDNO, T.TAHSILATTURU, T.DEVIRKODU, "
        "T.MEBLAG, T.ISKONTO, T.FISTARIHI, T.FISVADESI, T.EVRAK, T.BANKA, T.BORCLU, T.ACIKLAMA, T.SUBE, T.USERADI, "
        "T.INSERTDATE, C.RECORD_ID, C.ID, C.ADI, C.SOYADI, C.TELEFON, C.CEPTLFN, E.ORTAK, E.BARKODU, "
        "TRIM(COALESCE(KM.ADI, '') || ' ' || COALESCE(KM.SOYADI, '')) AS K_ADI, D.DANISMAN_ADI "
        "FROM EKHESAPTAHSILAT T "
        "JOIN EKHESAP E ON E.RECORD_NO = T.EKHESAPRECORDNO "
        "JOIN MUSTERI C ON C.RECORD_NO = E.MUSTERIRECORDNO "
        "LEFT JOIN KOMISYONCU KM ON KM.RECORD_NO = T.KOMISYONCURECORDNO "
        "LEFT JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO "
        "WHERE T.RECORD_NO = :T AND T.RECORD_CODE > 0"));
    q.bind(QStringLiteral("T"), tahsilat);
    q.exec();
    ShownCollection c;
    if (q.eof())
        return c;
    // Assigns only the base part of c from the row; the fields that ShownCollection adds are
    // filled one by one below. It has to come first, because the kind tested further down is read
    // from that base part.
    static_cast<RedistributionCollection&>(c) = collectionOf(q);
    c.DEVIRKODU = int(q.asInt(QStringLiteral("DEVIRKODU")));
    c.Cep = q.asString(QStringLiteral("CEPTLFN"));
    c.Barkod = q.asString(QStringLiteral("BARKODU"));
    c.Danisman = q.asString(QStringLiteral("DANISMAN_ADI"));

    const int k = c.TAHSILATTURU;
    if (undo::isCash(k) || undo::isPaper(k)) {
        // Both queries return the same four column names, so one block can read either result. A
        // cash movement has no state or cashed amount, hence the constant zeros.
        Query p(reader, undo::isCash(k)
            ? QStringLiteral("SELECT FIRST 1 RECORD_NO, RECORD_DATETIME, 0 AS DURUMU, 0 AS ODENENMEBLAG FROM CARIISLEM "
                             "WHERE REFERANS1RECORDNO = :T AND RECORD_CODE = %1 ORDER BY RECORD_NO")
                  .arg(data::sql::code(data::CariIslemKind::CashCollection))
            : QStringLiteral("SELECT FIRST 1 RECORD_NO, RECORD_DATETIME, DURUMU, ODENENMEBLAG FROM CEKSENET "
                             "WHERE TAHSILATRECORDNO = :T AND RECORD_CODE = %1 ORDER BY RECORD_NO")
                  .arg(undo::paperCode(k)));
        p.bind(QStringLiteral("T"), tahsilat);
        p.exec();
        if (!p.eof()) {
            // Row number and stamp are kept together: a correction goes ahead only if the same
            // payment row is still found and its stamp still matches.
            c.paymentRow = int(p.asInt(QStringLiteral("RECORD_NO")));
            c.paymentStamp = p.asDateTime(QStringLiteral("RECORD_DATETIME"));
            c.paperDurum = int(p.asInt(QStringLiteral("DURUMU")));
            c.paperOdenen = p.asDouble(QStringLiteral("ODENENMEBLAG"));
        }
    } else if (undo::isPos(k)) {
        // The bank is a left join, so the receivable's code is read even when its bank row is
        // missing. Only the first receivable is looked at here.
        Query p(reader, QStringLiteral(
            "SELECT FIRST 1 P.RECORD_CODE, B.ADI FROM POST_TAHSILAT P LEFT JOIN BANKA B ON B.RECORD_NO = P.BANKA_ID "
            "WHERE P.TAHSILAT_ID = :T ORDER BY P.POST_TAHSILAT_ID"));   // IX_POST_TAHSILAT_TAHSILAT
        p.bind(QStringLiteral("T"), tahsilat);
        p.exec();
        if (!p.eof()) {
            c.receivableCode = int(p.asInt(QStringLiteral("RECORD_CODE")));
            c.posBankName = p.asString(QStringLiteral("ADI"));
        }
    }
    return c;
}

// Kinds 1, 2, 3 and 5 are cash, cheque, note and POS, as in collectionKindWord. Only a cheque
// opens the bank, and a note has the same fields without it. Kind 4, through an agent, and unknown
// numbers open nothing, so allowed then returns the shown values untouched.
EditableFields editableFields(int k)
{
    EditableFields f;
    switch (k) {
    case 1: f.tarih = f.evrak = f.aciklama = true; break;
    case 2: f.tarih = f.vade = f.evrak = f.banka = f.borclu = f.aciklama = true; break;
    case 3: f.tarih = f.vade = f.evrak = f.borclu = f.aciklama = true; break;
    case 5: f.tarih = f.aciklama = true; break;
    default: break;
    }
    return f;
}

QString collectionKindWord(int k)
{
    switch (k) {
    case 1: return QStringLiteral("NAKİT");
    case 2: return QStringLiteral("ÇEK");
    case 3: return QStringLiteral("SENET");
    case 4: return QStringLiteral("KMSYN");
    case 5: return QStringLiteral("POS");
    default: return {};
    }
}

// Filled by position, so the order must match the members of CollectionCorrection. The last four
// are all texts, and swapping two of them would still compile.
CollectionCorrection correctionOf(const ShownCollection& c)
{
    return {c.FISTARIHI, c.FISVADESI, c.EVRAK, c.BANKA, c.BORCLU, c.ACIKLAMA};
}

namespace undo {

// The typed fields limited to what the kind lets change; the rest as shown.
CollectionCorrection allowed(const ShownCollection& c, const CollectionCorrection& t)
{
    const EditableFields f = editableFields(c.TAHSILATTURU);
    // Starts from the shown values and copies over only what the kind permits. A bank typed for a
    // cash collection is therefore dropped and neither counts as a change nor gets stored.
    CollectionCorrection r = correctionOf(c);
    if (f.tarih) r.FISTARIHI = t.FISTARIHI;
    // A paper keeps a due date: an emptied box leaves the one it has.
    if (f.vade && real(t.FISVADESI).isValid()) r.FISVADESI = t.FISVADESI;
    if (f.evrak) r.EVRAK = t.EVRAK;
    if (f.banka) r.BANKA = t.BANKA;
    if (f.borclu) r.BORCLU = t.BORCLU;
    if (f.aciklama) r.ACIKLAMA = t.ACIKLAMA;
    return r;
}

// The stored collection's refusal before anything changes: an agent's
// collection is undone only by the agent's cancel.
std::optional<data::Outcome> storedRefusal(const StoredCollection& c)
{
    // Both tests are needed: the kind catches a collection through an agent, and the code lets
    // only an open desk collection pass, so one closed at season end since the window read it is
    // refused as well.
    if (c.kind == data::code(data::TahsilatTuru::ThroughAgent)
        || c.code != data::code(data::EkHesapTahsilatKind::Desk))
        return refusal(kKomisyoncuTahsilatiBuradaDegismez);
    return std::nullopt;
}

// Every share named is one of the collection's.
std::optional<data::Outcome> foreignShare(platform::db::UnitOfWork& work, int tahsilat,
                                          const std::vector<RedistributionRow>& shares)
{
    // One query serves all shares and is bound anew for each. A share of another collection stops
    // the whole operation, so a mixed-up list cannot alter someone else's lines.
    Query q(work, QStringLiteral("SELECT TAHSILATRECORDNO FROM TAHSILATKALEM WHERE RECORD_NO = :S"));
    for (const RedistributionRow& s : shares) {
        q.bind(QStringLiteral("S"), s.TahsilatKalemNo);
        q.exec();
        const bool ours = q.eof() || q.asInt(QStringLiteral("TAHSILATRECORDNO")) == tahsilat;   // gone: the stamp tells
        // Closed on each pass, before the next share binds and runs the same query again.
        q.close();
        if (!ours)
            return refusal(kPayBaskaTahsilatin);
    }
    return std::nullopt;
}

// The cards an undo books on, held to its commit: the collection's
// customer and sub-account, and the accounts of its cash movement.
std::optional<data::Outcome> holdCards(platform::db::UnitOfWork& work, const StoredCollection& c,
                                       std::vector<int> accounts = {})
{
    // Customer and sub-account are named for every collection. Accounts are added only when a cash
    // collection is deleted; other callers leave the list empty.
    std::vector<documents::HeldCard> cards{{documents::Named::Customer, c.musteri},
                                           {documents::Named::SubAccount, c.ekHesap}};
    for (const int a : accounts)
        cards.emplace_back(documents::Named::Account, a);
    if (const auto refused = documents::holdCards(work, std::move(cards)))
        return data::Outcome::refused(*refused);
    return std::nullopt;
}

}  // namespace undo

// Compares after the limits of the kind are applied, not the raw input. Emptying the due date of a
// cheque therefore counts as no change, because allowed puts the shown date back.
bool correctionChanges(const ShownCollection& c, const CollectionCorrection& typed)
{
    const CollectionCorrection a = undo::allowed(c, typed);
    return a.FISTARIHI != c.FISTARIHI || a.FISVADESI != c.FISVADESI || a.EVRAK != c.EVRAK || a.BANKA != c.BANKA
        || a.BORCLU != c.BORCLU || a.ACIKLAMA != c.ACIKLAMA;
}

// Writes the permitted fields to up to three places: the shares' date, the payment row and the
// collection itself. Amounts, discount and kind are not touched. Nothing to change, an agent's
// collection or a closed season returns unchanged before a unit is opened. In the unit the season,
// the collection's stamp, its stored kind and the ownership of the shares are checked before the
// first write.
data::Outcome saveCollectionCorrection(platform::db::Connection& connection, const ShownCollection& shown,
                                       const std::vector<RedistributionRow>& shares,
                                       const CollectionCorrection& typed)
{
    if (shown.throughAgent() || shown.seasonClosed() || !correctionChanges(shown, typed))
        return data::Outcome::unchanged();
    const CollectionCorrection t = undo::allowed(shown, typed);
    data::Outcome result;
    // Both dates are checked before the unit of work opens, so a bad date is refused without
    // starting one. The document date is mandatory, while the due date may be missing.
    if (auto refused = documents::refuseDocumentDate(t.FISTARIHI, {}))
        return data::Outcome::refused(*refused);
    if (auto refused = documents::refuseOptionalDate(t.FISVADESI))
        return data::Outcome::refused(*refused);
    // This is a notice and not a refusal: it travels in result.told and the correction goes on.
    if (shares.empty())
        result.told.push_back(data::Check::error(kTahsilatKalemYok));
    // Copies the refusal into result instead of returning it directly, so a notice already in
    // result.told still reaches the caller.
    auto refuse = [&](const data::Outcome& o) {
        result.status = data::Outcome::Status::Refused;
        result.check = o.check;
        return result;
    };
    try {
        platform::db::UnitOfWork work(connection);
        data::Outcome out;
        if (!data::seasonOpen(work, QStringLiteral("EKHESAPTAHSILAT"), shown.RECORD_NO, out))
            return out;
        // Compares the stored stamp with the one the window read, so a change made by another user
        // in between is refused and not overwritten.
        if (!documents::detail::unchanged(work, QStringLiteral("EKHESAPTAHSILAT"), shown.RECORD_NO, shown.RECORD_DATETIME, out))
            return refuse(documents::detail::changedWithCheck(out));
        // The collection and its shares as stored decide, not the window's copy.
        const StoredCollection now = readStoredCollection(work, shown.RECORD_NO);
        if (const auto refused = undo::storedRefusal(now))
            return *refused;
        if (const auto refused = undo::foreignShare(work, shown.RECORD_NO, shares))
            return *refused;

        // A share holds the collection date as TAHSILATTARIHI. When only the due date, document,
        // bank or debtor changes, the shares are left alone and their stamps are not compared.
        if (t.FISTARIHI != shown.FISTARIHI || t.ACIKLAMA != shown.ACIKLAMA) {
            Query share(work, QStringLiteral("UPDATE TAHSILATKALEM SET TAHSILATTARIHI = :D WHERE RECORD_NO = :S"));
            for (const RedistributionRow& s : shares) {
                // Each share is checked just before its own update. If the third of three turns
                // out changed, the first two are already written in the unit, but the return comes
                // before the commit.
                if (!documents::detail::unchanged(work, QStringLiteral("TAHSILATKALEM"), s.TahsilatKalemNo, s.TahsilatKalemStamp,
                                       out))
                    return refuse(documents::detail::changedWithCheck(out));
                share.bind(QStringLiteral("D"), t.FISTARIHI).bind(QStringLiteral("S"), s.TahsilatKalemNo);
                share.execute();
            }
        }

        // The stored kind picks the table. A POS collection skips this block, since its receivable
        // carries none of the editable fields.
        const int k = now.kind;
        if (undo::isCash(k) || undo::isPaper(k)) {
            const QString table = undo::isCash(k) ? QStringLiteral("CARIISLEM") : QStringLiteral("CEKSENET");
            // The payment row is the collection's own, found as stored.
            const int paymentRow = undo::isCash(k) ? undo::cashMovement(work, shown.RECORD_NO).recordNo
                                                   : undo::paper(work, shown.RECORD_NO, k).recordNo;
            // Refused when the window had no payment row or when another one is found now. If the
            // window read row 40 and the query finds 41, the shown stamp would belong to the wrong
            // row.
            if (shown.paymentRow == 0 || paymentRow != shown.paymentRow)
                return refuse(undo::refusal(undo::isCash(k) ? cashMovementMissingText(shown.RECORD_NO)
                                                             : paperMissingText(shown.RECORD_NO)));
            if (!documents::detail::unchanged(work, table, shown.paymentRow, shown.paymentStamp, out))
                return refuse(documents::detail::changedWithCheck(out));
            if (undo::isCash(k)) {
                // Only date, document and explanation are set, so the change request names neither
                // amount nor accounts. changeCariIslem gives a text when it refuses, which is
                // wrapped as an error check.
                documents::CariChange change;
                change.islemTarihi = t.FISTARIHI;
                change.evrak = undo::textOrNull(t.EVRAK);
                change.aciklama = undo::textOrNull(t.ACIKLAMA);
                if (const auto refused = documents::changeCariIslem(work, shown.paymentRow, change))
                    return refuse(undo::refusal(*refused));
            } else {
                // The paper takes the due date but not the collection date, which stays with the
                // collection and its shares. Emptied texts become NULL.
                Query p(work, QStringLiteral("UPDATE CEKSENET SET VADESI = :V, EVRAK = :EV, BANKA = :BA, BORCLU = :BO, "
                                             "ACIKLAMA = :AC WHERE RECORD_NO = :R"));
                p.bind(QStringLiteral("EV"), undo::textOrNull(t.EVRAK))
                    .bind(QStringLiteral("AC"), undo::textOrNull(t.ACIKLAMA))
                    .bind(QStringLiteral("R"), shown.paymentRow)
                    .bind(QStringLiteral("V"), undo::dateOrNull(t.FISVADESI))
                    .bind(QStringLiteral("BA"), undo::textOrNull(t.BANKA))
                    .bind(QStringLiteral("BO"), undo::textOrNull(t.BORCLU));
                p.execute();
            }
        }

        // The collection row gets the same limited values as the payment row, so the two stay in
        // step. Fields closed for the kind are written back as shown.
        Query col(work, QStringLiteral(
            "UPDATE EKHESAPTAHSILAT SET FISTARIHI = :FT, FISVADESI = :FV, EVRAK = :EV, BANKA = :BA, BORCLU = :BO, "
            "ACIKLAMA = :AC WHERE RECORD_NO = :T"));
        col.bind(QStringLiteral("FT"), t.FISTARIHI)
            .bind(QStringLiteral("FV"), undo::dateOrNull(t.FISVADESI))
            .bind(QStringLiteral("EV"), undo::textOrNull(t.EVRAK))
            .bind(QStringLiteral("BA"), undo::textOrNull(t.BANKA))
            .bind(QStringLiteral("BO"), undo::textOrNull(t.BORCLU))
            .bind(QStringLiteral("AC"), undo::textOrNull(t.ACIKLAMA))
            .bind(QStringLiteral("T"), shown.RECORD_NO);
        col.execute();
        // The cards are held after the writes and right before the commit. A refusal returns here,
        // so the commit is not reached.
        if (const auto refused = undo::holdCards(work, now))
            return *refused;
        work.commit();
        // Set only after the commit has returned. A database error in the commit goes to the catch
        // below, which reports the failure in the same result and so keeps its notices.
        result.status = data::Outcome::Status::Written;
    } catch (const platform::db::DbError& e) {
        data::failWith(result, e);
    }
    return result;
}

// Takes a collection back in the reverse direction of its booking: first the shares, then the
// payment row of its kind, then the collection itself. Every step runs in one unit of work, and
// any refusal returns before the commit. The user and sube are used only for undoing a cash
// movement.
data::Outcome deleteCollection(platform::db::Connection& connection, const ShownCollection& shown,
                               const std::vector<RedistributionRow>& shares, const QString& user,
                               const QString& sube)
{
    if (!shown.found || shown.throughAgent() || shown.seasonClosed())
        return data::Outcome::refused({});
    // An early answer from the window's copy, before a unit is opened. The same question is put to
    // POST_TAHSILAT again further down, since the bank may have paid in the meantime.
    if (shown.receivableCollected())
        return undo::refusal(kReceivableCollectedRefusal);
    try {
        platform::db::UnitOfWork work(connection);
        data::Outcome out;
        if (!data::seasonOpen(work, QStringLiteral("EKHESAPTAHSILAT"), shown.RECORD_NO, out))
            return out;
        if (!documents::detail::unchanged(work, QStringLiteral("EKHESAPTAHSILAT"), shown.RECORD_NO, shown.RECORD_DATETIME, out))
            return documents::detail::changedWithCheck(out);
        // The collection and its shares as stored decide, not the window's copy.
        const StoredCollection now = readStoredCollection(work, shown.RECORD_NO);
        if (const auto refused = undo::storedRefusal(now))
            return *refused;
        if (const auto refused = undo::foreignShare(work, shown.RECORD_NO, shares))
            return *refused;

        // RemoveShare takes back one share at a time and checks the stamp the window read. Its
        // stale outcome is kept apart from out and matters only for the Changed step.
        for (const RedistributionRow& s : shares) {
            data::Outcome stale;
            const ShareStep step =
                RemoveShare(work, s.TahsilatKalemNo, s.TahsilatKalemStamp, stale, LeftInterestDate::Clear);
            if (step == ShareStep::Changed)
                return documents::detail::changedWithCheck(stale);
            // What remains is a missing row: either the line the share was paid on or the share
            // itself, each with its own text.
            if (step != ShareStep::Done)
                return undo::refusal(step == ShareStep::LineMissing ? lineMissingText(s.TahsilatKalemNo)
                                                                         : shareMissingText(s.TahsilatKalemNo));
        }
        // A share another user added since the window read them: the
        // collection is not what was shown.
        Query left(work, QStringLiteral("SELECT COUNT(*) AS N FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = :T"));
        // All shares the window knew are gone by now, so the count must be 0. If the window showed
        // two and another user added a third, N is 1 and the deletion is refused. No share number
        // is known here, hence the 0 in the text.
        left.bind(QStringLiteral("T"), shown.RECORD_NO);
        left.exec();
        if (left.asInt(QStringLiteral("N")) != 0)
            return undo::refusal(shareMissingText(0));

        const int k = now.kind;
        std::vector<int> accounts;
        if (undo::isCash(k)) {
            const undo::PaymentNow m = undo::cashMovement(work, shown.RECORD_NO);
            // Kept for holdCards at the end, which needs both accounts of the movement. For papers
            // and POS the list stays empty.
            accounts = {m.borclu, m.alacakli};
            if (m.recordNo == 0)
                return undo::refusal(QStringLiteral("Cari İşlem Kayıtında LOCATE işlemi Yapılamıyor. "
                                                    "EkHesap Tahislat RRN:%1").arg(shown.RECORD_NO));
            // The shown stamp belongs to shown.paymentRow alone. If another movement is found now,
            // an invalid QDateTime is passed so that the stamp is not held against a foreign row.
            if (!documents::detail::unchanged(work, QStringLiteral("CARIISLEM"), m.recordNo,
                                   m.recordNo == shown.paymentRow ? shown.paymentStamp : QDateTime(), out))
                return documents::detail::changedWithCheck(out);
            // Decided by the movement's own mark: a carried-over one stays and
            // its counter-entry takes it out.
            if (documents::undoMovement(work, {m.recordNo, m.borclu, m.alacakli, m.meblag, m.devirKodu},
                                        kDevirIptalAciklama, {user, sube})
                == documents::Undone::AlreadyReversed)
                return undo::refusal(documents::kDevirZatenIptal);
        } else if (undo::isPaper(k)) {
            // Looked up by the stored kind and not by the window's row number; number 0 means the
            // paper is gone and refuses the deletion.
            const undo::PaymentNow p = undo::paper(work, shown.RECORD_NO, k);
            if (p.recordNo == 0)
                return undo::refusal(paperMissingText(shown.RECORD_NO));
            if (!documents::detail::unchanged(work, QStringLiteral("CEKSENET"), p.recordNo,
                                   p.recordNo == shown.paymentRow ? shown.paymentStamp : QDateTime(), out))
                return documents::detail::changedWithCheck(out);
            // Only a paper still in hand and never cashed goes with its
            // collection; one cashed or passed on keeps the collection.  The
            // state speaks first: an endorsement counts the paper as paid.
            if (p.durum == data::code(data::CekSenetDurum::Endorsed))
                return undo::refusal(kPaperEndorsedRefusal);
            // The amount is compared in whole cents, so a floating-point remainder such as
            // 0.0000001 does not count as cashed. Any state other than in hand is refused too,
            // even with nothing cashed.
            if (platform::text::toCents(p.odenen) > 0 || p.durum != data::code(data::CekSenetDurum::InHand))
                return undo::refusal(kPaperCashedRefusal);
            // Held since the stamp check above; still in hand with nothing cashed.
            Query del(work, QStringLiteral("DELETE FROM CEKSENET WHERE RECORD_NO = :R AND DURUMU = %1 AND "
                                           "KURUS(ODENENMEBLAG) = 0")
                                .arg(data::sql::code(data::CekSenetDurum::InHand)));
            del.bind(QStringLiteral("R"), p.recordNo);
            // The DELETE repeats both conditions in SQL, and execute gives the number of rows
            // removed. Anything but 1 means the paper no longer met them, so the collection must
            // stay.
            if (del.execute() != 1)
                return undo::refusal(kPaperCashedRefusal);
        } else if (undo::isPos(k)) {
            // Counts every receivable of the collection that is no longer open, whereas
            // readShownCollection looked at the first one only. With two rows, one open and one
            // collected, N is 1 and the deletion is refused.
            Query code(work, QStringLiteral(
                "SELECT COUNT(*) AS N FROM POST_TAHSILAT WHERE TAHSILAT_ID = :T AND RECORD_CODE <> :C"));
            code.bind(QStringLiteral("T"), shown.RECORD_NO).bind(QStringLiteral("C"), data::kPostTahsilatOpen);
            code.exec();
            if (code.asInt(QStringLiteral("N")) != 0)
                return undo::refusal(kReceivableCollectedRefusal);
            // Reached only when all receivables are open, so they can be removed together without
            // naming each row.
            Query del(work, QStringLiteral("DELETE FROM POST_TAHSILAT WHERE TAHSILAT_ID = :T"));
            del.bind(QStringLiteral("T"), shown.RECORD_NO);
            del.execute();
        }

        // The collection goes last, because its shares and payment row are found through its
        // RECORD_NO.
        Query del(work, QStringLiteral("DELETE FROM EKHESAPTAHSILAT WHERE RECORD_NO = :T"));
        del.bind(QStringLiteral("T"), shown.RECORD_NO);
        del.execute();
        // Uses the customer and sub-account read before the deletion, since the collection row no
        // longer exists at this point in the unit.
        if (const auto refused = undo::holdCards(work, now, accounts))
            return *refused;
        work.commit();
        return data::Outcome::writtenAs(shown.RECORD_NO);
    } catch (const platform::db::DbError& e) {
        // Every database error in the unit, the commit included, ends here and is returned as a
        // failed outcome instead of being thrown to the caller.
        return data::Outcome::failed(e);
    }
}

}  // namespace collections
