/*
 * Reads a stored purchase with its lines, decides whether an edit or a deletion may go through,
 * and writes either one in a single database unit. Both tracks, invoiced and order, share this
 * code; the track picks the tables, record codes and message texts. readPurchase gives the caller
 * a SavedPurchase, whose row stamps travel back into savePurchase or deletePurchase. There the
 * purchase is read again inside the unit, compared with the caller's copy, and the refusal rules
 * run on the fresh figures. Stock movements in DEPOISLEM and account movements in CARIISLEM are
 * adjusted or removed in that same unit, so a refusal or a stale row ends the work before its
 * commit.
 */
#include "purchases/engine/PurchaseDetail.h"
#include "documents/engine/WriteChecks.h"
#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"

#include "data/RecordStamp.h"
#include "platform/text/Money.h"
#include "purchases/engine/PurchaseSave.h"
#include "documents/engine/DetailWrites.h"
#include "documents/engine/CardHold.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace purchases {

using platform::db::DbError;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::db::UnitOfWork;
using data::Check;
using data::CheckKind;
using documents::detail::message;

// Told by deleteRefusal when an order purchase already has a payment. It goes out as a
// Confirmation, unlike the other texts here, which go out as errors.
const QString kOdemeVar =
    QStringLiteral("Bu Sipariş Aliş İşlemine Ait Ödeme Kayıtı Mevcut Düzeltmeniz Gerekmektedir.?");
// Told when sales invoices have already drawn goods from this purchase's lines: those invoices
// must be corrected before the purchase can be deleted.
const QString kSatilmisSilinemez = QStringLiteral(
    "Bu Alış Faturasının Kalemlerinden Satış Faturalarına Mal Verilmiş.\n\r"
    "Önce O Satış Faturalarını Düzeltmelisiniz. Silme İşlemi Yapılmadı!");
// Told by saveRefusal when the quantity of an order purchase's line differs from the stored one.
const QString kSiparisAdetDegismez = QStringLiteral(
    "Sipariş Alışının Kalem Adetleri Değiştirilemez.\n\rKayıt İşlemi Yapılmadı!");
// Told in two places of a save: by saveRefusal, and again when the guarded line UPDATE in
// savePurchase doesn't hit exactly one row.
const QString kSatilanAltinda = QStringLiteral(
    "Bir Kalemin Adedi, O Kalemden Satış Faturalarına Verilen Miktarın Altına İndirilemez.\n\r"
    "Kayıt İşlemi Yapılmadı!");

// Picks the message set of a track. The sets are function statics, so the reference handed out
// stays valid while callers keep it across a whole unit.
const DetailTexts& detailTexts(Track track)
{
    // Some texts may be empty, as lineDeleteChanged is here: unchanged() and storedAsGiven() test
    // for that and then tell just the data module's message.
    static const DetailTexts invoiced{
        .saveQuestion = QStringLiteral("Yapılan Değişiklikleri Keydetmek istediğinizden emin misiniz?"),
        .saved = QStringLiteral("Kayıt İşlemi Tamamlandı ..."),
        .deleteQuestion = QStringLiteral("Bu Aliş İşlemini Silmek istediğinizden emin misiniz?"),
        .deleted = QStringLiteral("ALIŞ FATURASINA AİT TÜM KAYITLAR SİLİNDİ ... "),
        .deleteFailed = QStringLiteral(
            "Silmek istediğiniz faturaya ait kayıtlarda değişiklik olmuş...\r\n Bu Nedenle Silme İşlemi YAPILMADI!"),
        .headerMissing = QStringLiteral("Değişiklikleri Kayıt için Aliş Faturasına Ulaşılamıyor ..."),
        .lineMissing = QStringLiteral("Değişiklikleri Kayıt için Aliş Fatura Kalemine Ulaşılamıyor ..."),
        .lineChanged = QStringLiteral("Bu Aliş Faturasına Ait Bir Kalem Başka Kullanıcı Tarafından Değiştirilmiş ?"),
        .accountChanged =
            QStringLiteral("Bu Aliş İşlemine Ait CARIISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?"),
        .deleteHeaderMissing = QStringLiteral("Silmek için Aliş Faturasına Ulaşılamıyor ..."),
        .stockChanged = QStringLiteral("Bu Aliş İşlemine Ait DEPOISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?"),
        .lineDeleteChanged = QString(),
        .accountDeleteChanged =
            QStringLiteral("Bu Aliş İşlemine Ait CARIISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?"),
        .leaveQuestion =
            QStringLiteral("Yaptığınız Değişiklikleri kayıp edeceksiniz!\n\r   Çıkmak istediğinizden emin misiniz?"),
    };
    // Copies three of its texts from the invoiced set, so it has to be initialised after it.
    static const DetailTexts order{
        .saveQuestion = invoiced.saveQuestion,
        .saved = QStringLiteral("Kayit İşlemi Tamamlandı."),
        .deleteQuestion = QStringLiteral("Bu Sipariş Aliş İşlemini Silmek istediğinizden emin misiniz?"),
        .deleted = QStringLiteral("Sipariş ALIŞ FATURASINA AİT TÜM KAYITLAR SİLİNDİ ... "),
        .deleteFailed = QStringLiteral("Silmek istediğiniz Sipariş Alişına Ait Kayıtlarda değişiklik olmuş...\r\n"
                                       " Bu nedenle Silme İşlemi Yapılmadı!"),
        .headerMissing = QStringLiteral("Değişiklikleri Kayıt için S. Aliş Faturasına Ulaşılamıyor ..."),
        .lineMissing = QStringLiteral("Değişiklikleri Kayıt için S_Aliş Fatura Kalemine Ulaşılamıyor ..."),
        .lineChanged =
            QStringLiteral("Bu S. Aliş Faturasına Ait Bir Kalem Başka Kullanıcı Tarafından Değiştirilmiş ?"),
        .accountChanged = invoiced.accountChanged,
        .deleteHeaderMissing = QStringLiteral("Silmek için S_Aliş Faturasına Ulaşılamıyor ..."),
        .stockChanged =
            QStringLiteral("Bu S_Aliş İşlemine Ait DEPOISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?"),
        .lineDeleteChanged =
            QStringLiteral("Bu S_Aliş İşlemine Ait ALISGKALEM bir Başka Kullanıcı Tarafından Değiştirimiş ?"),
        .accountDeleteChanged =
            QStringLiteral("Bu S_Aliş İşlemine Ait CARIISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?"),
        .leaveQuestion = invoiced.leaveQuestion,
    };
    return track == Track::Invoiced ? invoiced : order;
}

namespace {

using platform::db::kZeroDate;

using platform::db::realDate;
using platform::db::dateOrZero;

// The tables and codes of a track.
struct Tables {
    // header and line are table names, and lineRef is the line table's column holding the header's
    // RECORD_NO. They are spliced into SQL text with arg() and not bound, so they must stay
    // constants from tables().
    QString header, line, lineRef;
    // stockCode is the RECORD_CODE of the track's rows in DEPOISLEM, accountCode that of its rows
    // in CARIISLEM. They keep apart movements of the two tracks whose headers or lines happen to
    // share a number.
    int stockCode, accountCode;
};
const Tables& tables(Track track)
{
    // Filled by position: header, line, lineRef, stockCode, accountCode. The two codes are both
    // int, so swapping them would compile and then search the wrong movements.
    static const Tables invoiced{QStringLiteral("ALISFATURA"), QStringLiteral("ALISKALEM"),
                                 QStringLiteral("ALISFATURARECORDNO"), data::code(data::DepoIslemKind::InvoicedPurchase),
                                 data::code(data::CariIslemKind::InvoicedPurchase)};
    static const Tables order{QStringLiteral("ALISGFATURA"), QStringLiteral("ALISGKALEM"),
                              QStringLiteral("ALISGFATURARECORDNO"), data::code(data::DepoIslemKind::OrderPurchase),
                              data::code(data::CariIslemKind::OrderPurchase)};
    return track == Track::Invoiced ? invoiced : order;
}

// Compares amounts through toCents and not as raw doubles, since a worked-out total can differ
// from the stored one in its last binary digits, as 0.1 + 0.2 differs from 0.3.
bool sameCents(double a, double b) { return platform::text::toCents(a) == platform::text::toCents(b); }

// The row's stamp checked (and the row locked) in the unit.  A missing row
// gives `missing` when there is one, else the data module's message; a
// changed row the data module's message, then `changed`.
bool unchanged(UnitOfWork& work, const QString& table, int recordNo, const QDateTime& stamp, data::Outcome& out,
               const QString& missing = {}, const QString& changed = {})
{
    // Code 0 means the row still carries the given stamp, 255 that the row is gone; other codes
    // mean it was changed.
    const quint8 code = data::checkRecordChanged(work.transaction(), table, recordNo, stamp);
    if (code == 0)
        return true;
    out.status = data::Outcome::Status::Changed;
    // With a text of its own for a missing row, the caller gets that one message alone; the
    // general message and `changed` are left out.
    if (code == 255 && !missing.isEmpty()) {
        out.told.push_back(message(missing, CheckKind::Error));
        return false;
    }
    if (const auto m = data::recordChangedMessage(code))
        out.told.push_back(*m);
    // Comes after the general message, so the user first reads what happened and then which kind
    // of record it happened to.
    if (!changed.isEmpty())
        out.told.push_back(message(changed, CheckKind::Error));
    return false;
}

// A row's key with the stamp it had when read, kept so that unchanged() can check the row just
// before it is altered or deleted.
struct Stamped {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
};

// Rows read inside the unit, in key order.
std::vector<Stamped> stamped(UnitOfWork& work, const QString& sql, const std::map<QString, QVariant>& values)
{
    // The statement must select RECORD_NO and RECORD_DATETIME under those names and take its
    // parameters by the names in the map.
    Query q(work, sql);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    // The rows are collected before they are returned, so callers change or delete them without a
    // cursor still walking the same table. The order is that of the statement's ORDER BY.
    std::vector<Stamped> rows;
    for (q.exec(); !q.eof(); q.next())
        rows.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asDateTime(QStringLiteral("RECORD_DATETIME"))});
    return rows;
}

// Finds the account movements of a purchase by three marks together: the header's key, the
// supplier's key and the track's account code. Callers pass the purchase as read inside the unit,
// so the supplier searched for is the one stored now.
std::vector<Stamped> accountRows(UnitOfWork& work, const SavedPurchase& saved)
{
    // NdxCariIslemReferans1; "+ 0" sorts the few rows rather than walking
    // the whole primary key in its order.
    return stamped(work,
                   QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME FROM CARIISLEM WHERE REFERANS1RECORDNO = :K "
                                  "AND REFERANS2RECORDNO + 0 = :F AND RECORD_CODE + 0 = :C ORDER BY RECORD_NO + 0"),
                   {{QStringLiteral("K"), saved.RECORD_NO},
                    {QStringLiteral("F"), saved.firma},
                    {QStringLiteral("C"), tables(saved.track()).accountCode}});
}

// Decides what counts as an edited line, for the refusals, for toWrite and for the writing loop.
// The fields are the ones applyLineEdit copies; a new editable field has to go into both, or its
// change would be skipped as no change.
bool lineValuesChanged(const PurchaseLine& a, const PurchaseLine& b)
{
    // Exact comparison is enough, since an untouched value is the very double that was read. tutar
    // and netFiyat are left out because they are derived from these fields.
    return a.fiyat != b.fiyat || a.adet != b.adet || a.isk1 != b.isk1 || a.isk2 != b.isk2 || a.isk3 != b.isk3 ||
           a.sarzNo != b.sarzNo || a.imal != b.imal || a.sonKul != b.sonKul;
}

// Trims the typed document number for the account movement; a blank one becomes a single space.
QString evrakOf(const QString& typed) { return typed.trimmed().isEmpty() ? QStringLiteral(" ") : typed.trimmed(); }

// An empty cost name is stored as one space. readPurchase trims the name on the way back, so the
// document sees it as empty again.
QString costName(const QString& name) { return name.isEmpty() ? QStringLiteral(" ") : name; }

}  // namespace

// The quantity sales invoices took from the purchase, summed over its lines. readPurchase fills
// the figure for invoiced purchases only, since the order query doesn't select it.
double SavedPurchase::drawn() const
{
    double t = 0;
    for (const auto& r : rows)
        t += r.FATURALANANMIKTAR;
    return t;
}

// Loads header, supplier and lines into one SavedPurchase. It serves the plain read as well as the
// re-read inside a unit, where storedAsGiven passes the unit as the reader. The result is empty
// when no header has this key with a RECORD_CODE above 0.
std::optional<SavedPurchase> readPurchase(ReadHandle reader, Track track, int recordNo)
{
    const Tables& t = tables(track);
    const bool invoiced = track == Track::Invoiced;
    // The header with its supplier: one row through the primary keys.
    Query h(reader, QStringLiteral("SELECT A.*, F.RECORD_NO AS RECORD_NO1, F.RECORD_ID AS F_ID, F.ID AS F_KOD, "
                                   "F.ADI AS F_ADI, F.ADRES AS F_ADRES, F.ILCE AS F_ILCE, F.SEHIR AS F_SEHIR "
                                   "FROM %1 A LEFT JOIN FIRMA F ON F.RECORD_NO = A.FIRMARECORDNO "
                                   "WHERE A.RECORD_NO = :K AND A.RECORD_CODE + 0 > 0")
                        .arg(t.header));
    h.bind(QStringLiteral("K"), recordNo);
    h.exec();
    if (h.eof())
        return std::nullopt;
    // From here `read` holds the document as stored, to be compared with the edit later, while the
    // fields beside it keep what the user doesn't edit: keys, stamp, totals and supplier.
    SavedPurchase s(track);
    s.RECORD_NO = recordNo;
    s.RECORD_DATETIME = h.asDateTime(QStringLiteral("RECORD_DATETIME"));
    s.USERADI = h.asString(QStringLiteral("USERADI"));
    s.INSERTDATE = h.asDate(QStringLiteral("INSERTDATE"));
    s.GENELTOPLAM = h.asDouble(QStringLiteral("GENELTOPLAM"));
    s.ODENEN = h.asDouble(QStringLiteral("ODENEN"));
    // The supplier's key is taken from the header itself, the fields after it from the joined
    // FIRMA row. The LEFT JOIN keeps the purchase readable when that row doesn't exist.
    s.firma = int(h.asInt(QStringLiteral("FIRMARECORDNO")));
    s.firmaId = int(h.asInt(QStringLiteral("F_ID")));
    s.firmaKodu = h.asString(QStringLiteral("F_KOD"));
    s.firmaAdi = h.asString(QStringLiteral("F_ADI"));
    s.adres = h.asString(QStringLiteral("F_ADRES"));
    s.ilce = h.asString(QStringLiteral("F_ILCE"));
    s.sehir = h.asString(QStringLiteral("F_SEHIR"));
    PurchaseDocument& d = s.read;
    d.FATURATARIHI = h.asDate(QStringLiteral("FATURATARIHI"));
    // The number is stored as an integer, so its text has no leading zeros: 00125 typed at entry
    // comes back as 125.
    d.faturaNo = QString::number(h.asInt(QStringLiteral("FATURANO")));
    d.ACIKLAMA = h.asString(QStringLiteral("ACIKLAMA"));
    // The two cost slots sit in numbered columns: i = 0 reads MASRAF1ADI and MASRAF1MEBLAG, i = 1
    // reads MASRAF2ADI and MASRAF2MEBLAG.
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        CostSlot& c = d.costs[std::size_t(i)];
        c.adi = h.asString(QStringLiteral("MASRAF%1ADI").arg(n)).trimmed();
        c.meblag = h.asDouble(QStringLiteral("MASRAF%1MEBLAG").arg(n));
        // Order purchases carry no VAT on their costs: the rate is 0 here, and the order UPDATE in
        // savePurchase has no column for it either.
        c.kdv = invoiced ? h.asDouble(QStringLiteral("MASRAF%1KDV").arg(n)) : 0;
    }
    h.close();

    // The lines: one query down the index of their header, sorted (not
    // walked down the primary key).
    const QString extra = invoiced ? QStringLiteral(", K.ISKONTO1, K.ISKONTO2, K.ISKONTO3, K.NETFIYAT, K.KDVORANI, "
                                                    "K.IMALTARIHI, K.SONKULLANMATARIHI, K.SARZNUMARASI, "
                                                    "K.FATURALANANMIKTAR")
                                   : QString();
    // The invoiced columns are spliced in through `extra` and read below under the same condition;
    // a column added to one place needs the other. The LEFT JOIN keeps a line whose goods card is
    // gone.
    Query q(reader, QStringLiteral("SELECT K.RECORD_NO, K.RECORD_DATETIME, K.MALRECORDNO, K.FATURATARIHI, K.ADET, "
                                   "K.FIYAT, K.TOPLAM%1, M.RECORD_ID AS MAL_ID, M.RECORD_CODE AS MAL_CODE, "
                                   "M.ID AS MAL_KOD, M.ADI AS MAL_ADI, M.BARKOD AS MAL_BARKOD, M.BIRIM AS MAL_BIRIM "
                                   "FROM %2 K LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
                                   "WHERE K.%3 = :K AND K.RECORD_CODE = %4 ORDER BY K.RECORD_NO + 0")
                        .arg(extra, t.line, t.lineRef, data::sql::code(data::kAlisKalemCode)));
    q.bind(QStringLiteral("K"), recordNo);
    // Stops at the number of lines the document can hold, so line() isn't asked for a slot beyond
    // the last one.
    for (q.exec(); !q.eof() && int(s.rows.size()) < d.lines.count(); q.next()) {
        SavedPurchaseRow r;
        r.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
        r.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        r.FATURATARIHI = q.asDate(QStringLiteral("FATURATARIHI"));
        PurchaseLine& l = d.lines.line(int(s.rows.size()) + 1);
        l = PurchaseLine{};
        l.mal = int(q.asInt(QStringLiteral("MALRECORDNO")));
        l.malNo = int(q.asInt(QStringLiteral("MAL_ID")));
        l.malState = int(q.asInt(QStringLiteral("MAL_CODE")));
        l.kodu = q.asString(QStringLiteral("MAL_KOD"));
        l.adi = q.asString(QStringLiteral("MAL_ADI"));
        l.barkod = q.asString(QStringLiteral("MAL_BARKOD"));
        l.birim = q.asString(QStringLiteral("MAL_BIRIM"));
        l.adet = q.asDouble(QStringLiteral("ADET"));
        l.fiyat = q.asDouble(QStringLiteral("FIYAT"));
        // The amount is taken as stored, not worked again; applyLineEdit recomputes it only once
        // the line is edited.
        l.tutar = q.asDouble(QStringLiteral("TOPLAM"));
        if (invoiced) {
            l.isk1 = q.asDouble(QStringLiteral("ISKONTO1"));
            l.isk2 = q.asDouble(QStringLiteral("ISKONTO2"));
            l.isk3 = q.asDouble(QStringLiteral("ISKONTO3"));
            l.netFiyat = q.asDouble(QStringLiteral("NETFIYAT"));
            l.kdv = q.asDouble(QStringLiteral("KDVORANI"));
            // realDate on the way in pairs with dateOrZero on the way out in savePurchase, so both
            // dates must keep passing through the two.
            l.imal = realDate(q.asDate(QStringLiteral("IMALTARIHI")));
            l.sonKul = realDate(q.asDate(QStringLiteral("SONKULLANMATARIHI")));
            l.sarzNo = q.asString(QStringLiteral("SARZNUMARASI"));
            r.FATURALANANMIKTAR = q.asDouble(QStringLiteral("FATURALANANMIKTAR"));
        } else {
            // An order line has no discounts, so its net price is the price itself.
            l.netFiyat = l.fiyat;
        }
        s.rows.push_back(r);
    }
    return s;
}

// Quantities may be edited when the setting says exactly EVET, or else when the supplier's name
// contains the word DEVIR in one of the spellings tested below.
bool quantityEditable(const QString& aliskalemDuzelt, const QString& supplierName)
{
    if (aliskalemDuzelt == QLatin1String("EVET"))
        return true;
    const QString name = supplierName.trimmed();
    QString upper = name;
    // Raises only the letters a to z, so "devir 2" becomes "DEVIR 2" and matches. A letter such as
    // İ is left as it is, which is why the spelling with the dotted capital is tested on its own.
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper.contains(QLatin1String("DEVIR")) || name.contains(QStringLiteral("DEVİR")) ||
           name.contains(QLatin1String("Devir"));
}

// Puts the editable values on a line and works its derived figures again. toWrite uses it too, so
// what is stored follows the same arithmetic as this edit.
void applyLineEdit(PurchaseLine& line, const LineEdit& e)
{
    line.fiyat = e.fiyat;
    line.adet = e.adet;
    line.isk1 = e.isk1;
    line.isk2 = e.isk2;
    line.isk3 = e.isk3;
    line.sarzNo = e.sarzNo;
    line.imal = e.imal;
    line.sonKul = e.sonKul;
    // The amount is quantity times list price before discounts, rounded: 3 at 2.50 gives 7.50
    // whatever the discounts are. The net price is worked last, once price and discounts are in
    // place.
    line.tutar = round2(line.adet * line.fiyat);
    line.netFiyat = netPrice(line);
}

// The rules that block a deletion, tested in order with the first hit told. deletePurchase runs
// them twice: on the caller's copy, and on the purchase as read inside the unit.
std::optional<Check> deleteRefusal(const SavedPurchase& saved)
{
    // A payment blocks the deletion of an order purchase only; on an invoiced one ODENEN isn't
    // looked at here.
    if (saved.track() == Track::Order && saved.ODENEN > 0)
        return message(kOdemeVar, CheckKind::Confirmation);
    if (saved.drawn() > 0)
        return message(kSatilmisSilinemez, CheckKind::Error);
    return std::nullopt;
}

namespace {

// The figures of a line the detail changed, as the entry takes them: a
// quantity and a price above 0, discounts 0 to 100, dates a document takes.
std::optional<Check> lineFigureRefusal(const PurchaseLine& l)
{
    // Written as !(x >= 0) so that NaN fails as well, since a comparison with NaN is false. Zero
    // passes this test and gets its own message next.
    if (!documents::finiteAmount(l.adet) || !(l.adet >= 0))
        return message(documents::kAdetGecersiz, CheckKind::Error);
    if (l.adet == 0)
        return message(kAdetSifir, CheckKind::Error);
    // The product is tested too, because two finite factors can still overflow: 1e200 times 1e200
    // is infinite as a double.
    if (!documents::finiteAmount(l.fiyat) || !(l.fiyat >= 0) || !documents::finiteAmount(l.adet * l.fiyat))
        return message(documents::kMeblagGecersiz, CheckKind::Error);
    if (l.fiyat == 0)
        return message(kFiyatSifir, CheckKind::Error);
    if (!documents::validPercentage(l.isk1) || !documents::validPercentage(l.isk2) ||
        !documents::validPercentage(l.isk3))
        return message(documents::kIskontoAraligi, CheckKind::Error);
    if (documents::refuseOptionalDate(l.imal) || documents::refuseOptionalDate(l.sonKul))
        return message(documents::kTarihAraligi, CheckKind::Error);
    return std::nullopt;
}

}  // namespace

// Tests an edit against a purchase and answers with the first refusal, or nothing when it may be
// saved. The result depends on how fresh `saved` is, so savePurchase calls it with the purchase
// just read in its unit.
std::optional<Check> saveRefusal(const SavedPurchase& saved, const PurchaseDocument& edited)
{
    const QString no = edited.faturaNo.trimmed();
    if (no.isEmpty())
        return message(kFaturaNoYok, CheckKind::Error);
    // Only the characters 0 to 9 pass, so signs, inner spaces and digits of other scripts are
    // refused before savePurchase turns the text into an int.
    const bool digits = std::all_of(no.cbegin(), no.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (no.size() > kFaturaNoDigits || !digits)
        return message(kFaturaNoUzun, CheckKind::Error);
    if (!documents::documentDate(edited.FATURATARIHI))
        return message(documents::kTarihAraligi, CheckKind::Error);
    // A cost is a real amount, its VAT rate a real rate.
    for (const CostSlot& c : edited.costs)
        if (!documents::validAmount(c.meblag) || !documents::validPercentage(c.kdv))
            return message(documents::kMeblagGecersiz, CheckKind::Error);
    // The detail changes the purchase's own lines; it adds none.
    for (int n = int(saved.rows.size()) + 1; n <= edited.lines.count(); ++n)
        if (!edited.lines.line(n).empty())
            return message(detailTexts(saved.track()).lineMissing, CheckKind::Error);
    // Lines with no edited value are skipped, so an old line whose stored figures wouldn't pass
    // today's checks doesn't stop a change to the header or to another line.
    for (std::size_t i = 0; i < saved.rows.size(); ++i) {
        const PurchaseLine& was = saved.read.lines.line(int(i) + 1);
        const PurchaseLine& now = edited.lines.line(int(i) + 1);
        if (!lineValuesChanged(was, now))
            continue;
        // An order purchase's quantities stay as entered.
        if (saved.track() == Track::Order && now.adet != was.adet)
            return message(kSiparisAdetDegismez, CheckKind::Error);
        if (auto refused = lineFigureRefusal(now))
            return refused;
        // With 4 units drawn, lowering a line from 10 to 4 passes and lowering it to 3 is refused.
        // The test runs only when the quantity changed, so a new price alone isn't held up by it.
        if (now.adet != was.adet && documents::compareQuantities(now.adet, saved.rows[i].FATURALANANMIKTAR) < 0)
            return message(kSatilanAltinda, CheckKind::Error);
    }
    return std::nullopt;
}

// Tells whether leaving the detail should ask first, judging by the grand total, the date and the
// invoice number.
bool asksBeforeLeaving(const SavedPurchase& saved, const PurchaseDocument& edited)
{
    const PurchaseTotals t = edited.totals();
    // Must follow the formula savePurchase writes to GENELTOPLAM, or an untouched purchase would
    // look changed. For an order purchase with lines of 100 and costs of 5 it is 105, with no
    // discount or VAT part.
    const double total = saved.track() == Track::Invoiced ? t.genelToplam() : t.TOPLAM + t.MASRAF;
    return !sameCents(saved.GENELTOPLAM, total) || edited.FATURATARIHI != saved.read.FATURATARIHI ||
           edited.faturaNo.trimmed() != saved.read.faturaNo;
}

namespace {

// A refusal told as the detail tells its messages.
bool refuse(data::Outcome& out, const Check& check)
{
    // Returns false so that a step of a unit can end with `return refuse(...)`, setting status and
    // message in one go.
    out.status = data::Outcome::Status::Refused;
    out.told.push_back(check);
    return false;
}

// The purchase as stored now, read in the unit; the caller's lines must be
// its lines one for one (a line added or deleted since is a change by
// someone else).  Nothing when it is gone or its lines differ: the outcome
// tells why.
std::optional<SavedPurchase> storedAsGiven(UnitOfWork& work, const SavedPurchase& saved, const QString& missing,
                                           const QString& lineMissing, const QString& changed, data::Outcome& out)
{
    // Reading through the unit makes the answer part of the same transaction as the writes that
    // follow it.
    auto stored = readPurchase(work, saved.track(), saved.RECORD_NO);
    if (!stored) {
        out.status = data::Outcome::Status::Changed;
        out.told.push_back(message(missing, CheckKind::Error));
        return std::nullopt;
    }
    const auto keys = [](const SavedPurchase& p) {
        std::vector<int> k;
        for (const SavedPurchaseRow& r : p.rows)
            k.push_back(r.RECORD_NO);
        return k;
    };
    // Both copies come from readPurchase, which sorts by RECORD_NO, so equal vectors mean the same
    // lines in the same places. After that callers may use one index for the caller's rows and the
    // stored ones.
    const std::vector<int> have = keys(*stored), given = keys(saved);
    if (have == given)
        return stored;
    // A line gone since it was read, else one added or not the purchase's.
    const bool gone = std::any_of(given.cbegin(), given.cend(), [&](int k) {
        return std::find(have.cbegin(), have.cend(), k) == have.cend();
    });
    out.status = data::Outcome::Status::Changed;
    if (const auto m = data::recordChangedMessage(gone ? 255 : 1))
        out.told.push_back(*m);
    // A caller without a text for a missing line passes an empty one and gets `changed` in both
    // cases.
    const QString& text = gone && !lineMissing.isEmpty() ? lineMissing : changed;
    if (!text.isEmpty())
        out.told.push_back(message(text, CheckKind::Error));
    return std::nullopt;
}

// What is written: the purchase as stored with the header's values and
// each changed line's editable values from the edit, its amount and net
// price worked again as the detail works them.
PurchaseDocument toWrite(const SavedPurchase& stored, const PurchaseDocument& edited)
{
    // Starts from the stored document, not the edit, so fields the detail doesn't edit, such as
    // the goods and the VAT rate of a line, keep their database values whatever the edit carries.
    PurchaseDocument d = stored.read;
    d.FATURATARIHI = edited.FATURATARIHI;
    d.faturaNo = edited.faturaNo;
    d.ACIKLAMA = edited.ACIKLAMA;
    d.costs = edited.costs;
    const bool invoiced = stored.track() == Track::Invoiced;
    for (int n = 1; n <= int(stored.rows.size()); ++n) {
        const PurchaseLine& now = edited.lines.line(n);
        PurchaseLine& line = d.lines.line(n);
        // An unchanged line keeps its stored amount and net price, so saving doesn't recompute old
        // lines by today's rounding.
        if (!lineValuesChanged(line, now))
            continue;
        // The values are given by position and several share a type, so they must follow the
        // member order of LineEdit. For an order line the discounts, batch number and dates are
        // left blank.
        if (invoiced)
            applyLineEdit(line, {now.fiyat, now.adet, now.isk1, now.isk2, now.isk3, now.sarzNo, now.imal, now.sonKul});
        else
            applyLineEdit(line, {now.fiyat, now.adet, 0, 0, 0, {}, {}, {}});
    }
    return d;
}

}  // namespace

// Writes an edited purchase: header first, then its lines with their stock movements, then the
// account movements. `saved` supplies the stamps the user worked from, and the purchase re-read in
// the unit supplies the values to compare with. defaultDepo matters only when a quantity changes.
data::Outcome savePurchase(platform::db::Connection& connection, const SavedPurchase& saved,
                           const PurchaseDocument& edited, int defaultDepo)
{
    const Track track = saved.track();
    const bool invoiced = track == Track::Invoiced;
    const Tables& tb = tables(track);
    const DetailTexts& texts = detailTexts(track);
    const QString typedNo = edited.faturaNo.trimmed();

    // The step answers true only at its very end; a refusal or a stale row answers false at once
    // and leaves the reason in `out`.
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        // The header comes first: its check locks the row, so the purchase read next belongs to a
        // header another user can't alter meanwhile.
        if (!unchanged(work, tb.header, saved.RECORD_NO, saved.RECORD_DATETIME, out, texts.headerMissing))
            return false;
        // The purchase as stored decides: its supplier, its lines' values
        // as they stand and what sales invoices drew on them.
        const auto stored = storedAsGiven(work, saved, texts.headerMissing, texts.lineMissing, texts.lineChanged, out);
        if (!stored)
            return false;
        // Run on the stored purchase, because sales invoices may have drawn more from its lines
        // since the user opened it.
        if (auto refusal = saveRefusal(*stored, edited))
            return refuse(out, *refusal);
        const PurchaseDocument doc = toWrite(*stored, edited);
        const PurchaseTotals t = doc.totals();
        const double genel = invoiced ? t.genelToplam() : t.TOPLAM + t.MASRAF;
        const bool dateChanged = doc.FATURATARIHI != stored->read.FATURATARIHI;
        // Collects the cards the save books on, starting with the supplier; a changed quantity
        // adds the warehouse and the goods. They are held together at the end, and the same
        // warehouse may be listed more than once.
        std::vector<documents::HeldCard> cards{{documents::Named::Supplier, stored->firma}};

        Query head(work, invoiced
                             ? QStringLiteral(
                                   "UPDATE ALISFATURA SET FATURATARIHI = :D, FATURANO = :NO, MASRAF1ADI = :M1A, "
                                   "MASRAF1MEBLAG = :M1M, MASRAF1KDV = :M1K, MASRAF2ADI = :M2A, MASRAF2MEBLAG = :M2M, "
                                   "MASRAF2KDV = :M2K, TOPLAM = :TOPLAM, ISKONTO = :ISKONTO, KDV = :KDV, "
                                   "GENELTOPLAM = :GENEL, ACIKLAMA = :ACIKLAMA WHERE RECORD_NO = :K")
                             : QStringLiteral(
                                   "UPDATE ALISGFATURA SET FATURATARIHI = :D, FATURANO = :NO, MASRAF1ADI = :M1A, "
                                   "MASRAF1MEBLAG = :M1M, MASRAF2ADI = :M2A, MASRAF2MEBLAG = :M2M, TOPLAM = :TOPLAM, "
                                   "GENELTOPLAM = :GENEL, ACIKLAMA = :ACIKLAMA WHERE RECORD_NO = :K"));
        head.bind(QStringLiteral("D"), doc.FATURATARIHI)
            .bind(QStringLiteral("NO"), typedNo.toInt())
            .bind(QStringLiteral("M1A"), costName(doc.costs[0].adi))
            .bind(QStringLiteral("M1M"), doc.costs[0].meblag)
            .bind(QStringLiteral("M2A"), costName(doc.costs[1].adi))
            .bind(QStringLiteral("M2M"), doc.costs[1].meblag)
            .bind(QStringLiteral("TOPLAM"), t.TOPLAM)
            .bind(QStringLiteral("GENEL"), genel)
            .bind(QStringLiteral("ACIKLAMA"), doc.ACIKLAMA)
            .bind(QStringLiteral("K"), saved.RECORD_NO);
        // These four parameters exist only in the invoiced statement, so they are bound under the
        // same condition that chose its text.
        if (invoiced)
            head.bind(QStringLiteral("M1K"), doc.costs[0].kdv)
                .bind(QStringLiteral("M2K"), doc.costs[1].kdv)
                .bind(QStringLiteral("ISKONTO"), t.ISKONTO)
                .bind(QStringLiteral("KDV"), t.kdv);
        head.execute();

        // A quantity is rewritten only while it still covers what sales
        // invoices drew on the line as stored at this moment.
        Query values(work, invoiced ? QStringLiteral(
                                          "UPDATE ALISKALEM SET ADET = :ADET, FIYAT = :FIYAT, NETFIYAT = :NET, "
                                          "ISKONTO1 = :I1, ISKONTO2 = :I2, ISKONTO3 = :I3, SARZNUMARASI = :SARZ, "
                                          "IMALTARIHI = :IMAL, SONKULLANMATARIHI = :SON, TOPLAM = :TOPLAM, "
                                          "FATURATARIHI = :D WHERE RECORD_NO = :R "
                                          "AND (ADET = :ADET OR COALESCE(FATURALANANMIKTAR, 0) <= :ADET + 1e-7)")
                                    : QStringLiteral("UPDATE ALISGKALEM SET ADET = :ADET, FIYAT = :FIYAT, "
                                                     "TOPLAM = :TOPLAM, FATURATARIHI = :D WHERE RECORD_NO = :R"));
        // For lines whose values stay but whose purchase got a new date: it writes the date alone
        // and leaves amounts and quantity untouched.
        Query dateOnly(work, QStringLiteral("UPDATE %1 SET FATURATARIHI = :D WHERE RECORD_NO = :R").arg(tb.line));
        Query moveStock(work, QStringLiteral(
            "UPDATE DEPOISLEM SET ADET = ADET + :DELTA WHERE REFERANSRECORDNO = :R AND RECORD_CODE = :C "
            "AND MALRECORDNO = :M AND DEPORECORDNO = :DEPO AND GIRISCIKIS = %1")   // IX_DEPOISLEM_REF_CODE
            .arg(data::sql::code(data::GirisCikis::In)));
        // The statements above are built once and bound again for each line that needs them. A
        // line with neither a changed value nor a new purchase date is passed over without a
        // write.
        for (std::size_t i = 0; i < stored->rows.size(); ++i) {
            const SavedPurchaseRow& row = stored->rows[i];
            // The stamp must be the one the user's copy was read with. The one in `stored` was
            // read a moment ago and would hide a change made in between.
            const QDateTime& stamp = saved.rows[i].RECORD_DATETIME;
            const PurchaseLine& was = stored->read.lines.line(int(i) + 1);
            const PurchaseLine& now = doc.lines.line(int(i) + 1);
            // Compares the stored line with the one to write. If someone else altered an editable
            // value, the user's older value shows up here as a change, and the stamp check below
            // then stops the save.
            const bool changed = lineValuesChanged(was, now);
            if (!changed && !dateChanged)
                continue;
            if (!unchanged(work, tb.line, row.RECORD_NO, stamp, out, texts.lineMissing, texts.lineChanged))
                return false;
            // Without a new purchase date the line keeps its own date, which is stored separately
            // from the header's.
            const QDate lineDate = dateChanged ? doc.FATURATARIHI : row.FATURATARIHI;
            if (!changed) {
                dateOnly.bind(QStringLiteral("D"), lineDate).bind(QStringLiteral("R"), row.RECORD_NO);
                dateOnly.execute();
                continue;
            }
            values.bind(QStringLiteral("ADET"), now.adet)
                .bind(QStringLiteral("FIYAT"), now.fiyat)
                .bind(QStringLiteral("TOPLAM"), now.tutar)
                .bind(QStringLiteral("D"), lineDate)
                .bind(QStringLiteral("R"), row.RECORD_NO);
            // The order statement has no such parameters, so they are bound for invoiced purchases
            // only.
            if (invoiced)
                values.bind(QStringLiteral("NET"), now.netFiyat)
                    .bind(QStringLiteral("I1"), now.isk1)
                    .bind(QStringLiteral("I2"), now.isk2)
                    .bind(QStringLiteral("I3"), now.isk3)
                    .bind(QStringLiteral("SARZ"), now.sarzNo)
                    .bind(QStringLiteral("IMAL"), dateOrZero(now.imal))
                    .bind(QStringLiteral("SON"), dateOrZero(now.sonKul));
            // One row must be hit. With 4 units drawn, writing 3 in place of 10 matches no row and
            // is refused, while writing 10 over 10 passes by the first half of the guard whatever
            // was drawn.
            if (values.execute() != 1)
                return refuse(out, message(kSatilanAltinda, CheckKind::Error));
            // The quantity's change lands in the default warehouse.
            const double delta = now.adet - was.adet;
            // Price or discount edits move no stock. Order purchases always leave here, since
            // saveRefusal has already turned down a change of their quantities.
            if (delta == 0)
                continue;
            // Tested only once a quantity really changed, so other edits don't depend on the
            // default warehouse.
            if (const auto refused = documents::missing(work, documents::Named::Warehouse, defaultDepo))
                return refuse(out, *refused);
            cards.emplace_back(documents::Named::Warehouse, defaultDepo);
            cards.emplace_back(documents::Named::Goods, was.mal);
            // The difference is added to the movement, not the new quantity: from 10 to 12 adds 2,
            // from 10 to 7 adds -3.
            moveStock.bind(QStringLiteral("DELTA"), delta)
                .bind(QStringLiteral("R"), row.RECORD_NO)
                .bind(QStringLiteral("C"), tb.stockCode)
                .bind(QStringLiteral("M"), was.mal)
                .bind(QStringLiteral("DEPO"), defaultDepo);
            if (moveStock.execute() > 0)
                continue;
            // No movement of the line in the default warehouse yet: a new one,
            // out of it when the quantity was lowered.
            documents::DepoPosting add;
            add.code = tb.stockCode;
            // The direction carries the sign and the quantity stays positive: a delta of -3
            // becomes an out-movement of 3.
            add.yon = delta > 0 ? data::GirisCikis::In : data::GirisCikis::Out;
            add.ref = row.RECORD_NO;
            add.depo = defaultDepo;
            add.mal = was.mal;
            add.islemTarihi = lineDate;
            add.adet = delta > 0 ? delta : -delta;
            documents::postDepoIslem(work, add);
        }

        // The account movement repeats the purchase's date, grand total and number, so it has to
        // be rewritten with the same `genel` the header received.
        documents::CariChange change;
        change.islemTarihi = doc.FATURATARIHI;
        change.meblag = genel;
        change.evrak = evrakOf(typedNo);
        // These stamps are read inside the unit, not when the user opened the purchase, so the
        // check covers a change between this read and the lock.
        for (const Stamped& a : accountRows(work, *stored)) {
            if (!unchanged(work, QStringLiteral("CARIISLEM"), a.RECORD_NO, a.RECORD_DATETIME, out, {},
                           texts.accountChanged))
                return false;
            if (const auto refused = documents::changeCariIslem(work, a.RECORD_NO, change)) {
                out.told.push_back(message(*refused, CheckKind::Error));
                return false;
            }
        }
        // The cards it books on, held to the commit: none deleted meanwhile.
        if (const auto refused = documents::holdCards(work, std::move(cards)))
            return refuse(out, *refused);
        return true;
    });
}

// Deletes a purchase with its lines, stock in-movements and account movements, or nothing at all:
// the commit comes only after each step has succeeded. `saved` supplies the stamps for the header
// and the lines.
data::Outcome deletePurchase(platform::db::Connection& connection, const SavedPurchase& saved)
{
    data::Outcome out;
    // A first test on the caller's copy, which spares opening a unit when the answer is already
    // no. It isn't the deciding one: asStored repeats it with current figures.
    if (auto refusal = deleteRefusal(saved)) {
        out.status = data::Outcome::Status::Refused;
        out.told.push_back(*refusal);
        return out;
    }
    const Track track = saved.track();
    const Tables& tb = tables(track);
    const DetailTexts& texts = detailTexts(track);
    // Deletes by key with no check of its own, so callers run unchanged() on the row first.
    const auto deleteRow = [](UnitOfWork& work, const QString& table, int recordNo) {
        Query q(work, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(table));
        q.bind(QStringLiteral("R"), recordNo);
        q.execute();
    };
    // Each step answers false at its first stale row.
    // The purchase as stored, its lines held: payments and what sales
    // invoices drew are read as they stand now, and no draw lands on a
    // line while it goes.
    std::optional<SavedPurchase> stored;
    // Has to run before the other steps, as it fills `stored`, which accounts and lines use
    // without testing it.
    const auto asStored = [&](UnitOfWork& work) {
        Query hold(work, QStringLiteral("SELECT RECORD_NO FROM %1 WHERE %2 = :K AND RECORD_CODE = %3 WITH LOCK")
                             .arg(tb.line, tb.lineRef, data::sql::code(data::kAlisKalemCode)));
        hold.bind(QStringLiteral("K"), saved.RECORD_NO);
        // The body is empty on purpose: WITH LOCK locks a row as it is fetched, so the cursor has
        // to be walked to its end for all the lines to be held.
        for (hold.exec(); !hold.eof(); hold.next()) {
        }
        hold.close();
        // Read after the lines are locked, so the drawn quantities tested next can't grow before
        // the deletion.
        stored = storedAsGiven(work, saved, texts.deleteHeaderMissing, {},
                               track == Track::Invoiced ? texts.lineChanged : texts.lineDeleteChanged, out);
        if (!stored) {
            out.told.push_back(message(texts.deleteFailed, CheckKind::Error));
            return false;
        }
        // Here the refusal's own message is told without the general text that the deletion
        // failed, which is kept for stale rows and errors.
        if (auto refusal = deleteRefusal(*stored)) {
            refuse(out, *refusal);
            return false;
        }
        return true;
    };
    const auto accounts = [&](UnitOfWork& work, const QString& changed) {
        for (const Stamped& a : accountRows(work, *stored)) {
            if (!unchanged(work, QStringLiteral("CARIISLEM"), a.RECORD_NO, a.RECORD_DATETIME, out, {}, changed))
                return false;
            if (const auto refused = documents::deleteCariIslem(work, a.RECORD_NO)) {
                out.told.push_back(message(*refused, CheckKind::Error));
                return false;
            }
        }
        return true;
    };
    // Checks the header against the caller's stamp, so a purchase altered since the user opened it
    // isn't deleted on the strength of an old view.
    const auto header = [&](UnitOfWork& work) {
        if (!unchanged(work, tb.header, saved.RECORD_NO, saved.RECORD_DATETIME, out, texts.deleteHeaderMissing))
            return false;
        deleteRow(work, tb.header, saved.RECORD_NO);
        return true;
    };
    const auto lines = [&](UnitOfWork& work) {
        for (std::size_t i = 0; i < stored->rows.size(); ++i) {
            const SavedPurchaseRow& row = stored->rows[i];
            // storedAsGiven has proved the two row lists equal key by key, so index i means the
            // same line in both.
            const QDateTime& stamp = saved.rows[i].RECORD_DATETIME;
            // The line's in-movements in every warehouse (IX_DEPOISLEM_REF_CODE,
            // sorted: a walk down the primary key of a million rows took 15 ms
            // a line).
            const auto stock = stamped(work,
                                       QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME FROM DEPOISLEM "
                                                      "WHERE REFERANSRECORDNO = :R AND RECORD_CODE = :C "
                                                      "AND GIRISCIKIS = %1 ORDER BY RECORD_NO + 0")
                                           .arg(data::sql::code(data::GirisCikis::In)),
                                       {{QStringLiteral("R"), row.RECORD_NO}, {QStringLiteral("C"), tb.stockCode}});
            // The movements go before their line, as they refer to it by its key; each is checked
            // just before it is deleted.
            for (const Stamped& s : stock) {
                if (!unchanged(work, QStringLiteral("DEPOISLEM"), s.RECORD_NO, s.RECORD_DATETIME, out, {},
                               texts.stockChanged))
                    return false;
                deleteRow(work, QStringLiteral("DEPOISLEM"), s.RECORD_NO);
            }
            // The missing-row text is left empty, so a line gone by now is told with the data
            // module's message.
            if (!unchanged(work, tb.line, row.RECORD_NO, stamp, out, {}, texts.lineDeleteChanged))
                return false;
            deleteRow(work, tb.line, row.RECORD_NO);
        }
        return true;
    };
    try {
        UnitOfWork work(connection);
        if (!asStored(work))
            return out;
        // The chain stops at the first step that answers false. The order differs by track:
        // invoiced purchases remove the account movements first, order purchases last, so the
        // first stale row reported can differ too.
        const bool done = track == Track::Invoiced
                              ? accounts(work, texts.accountChanged) && header(work) && lines(work)
                              : header(work) && lines(work) && accounts(work, texts.accountDeleteChanged);
        // The step that failed has already told its reason; this adds that the deletion as a whole
        // wasn't done.
        if (!done) {
            out.told.push_back(message(texts.deleteFailed, CheckKind::Error));
            return out;
        }
        // Written is set only after the commit returns. If the commit throws, the handler below
        // sets Failed instead.
        work.commit();
        out.status = data::Outcome::Status::Written;
    } catch (const DbError& e) {
        // A database error overrides any earlier status and is kept in `error`, while the user is
        // told the general text.
        out.status = data::Outcome::Status::Failed;
        out.error = e;
        out.told.push_back(message(texts.deleteFailed, CheckKind::Error));
    }
    return out;
}

}  // namespace purchases
