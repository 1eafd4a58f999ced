#include "purchases/engine/GivenPapers.h"

#include "data/RecordStamp.h"
#include "data/Vocabularies.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Money.h"
#include "purchases/engine/SupplierPayments.h"

namespace purchases {

const QString kOdemeKapali = QStringLiteral("Bu Ödeme Daha Önce Kapatılmış. Tekrar Ödenemez ...");
const QString kKismiSifir = QStringLiteral("Ödenecek Miktarı Girmemişsiniz ...");
const QString kKalandanFazla = QStringLiteral("Ödeme Senet Kalanından Daha Fazla Olamaz");
const QString kMeblagOdenendenAz = QStringLiteral("Meblağ Ödenen kısımdan daha az olamaz ...");
const QString kVadeGeri = QStringLiteral("Vade Tarihi Bu ğinden Küçük Olamaz");
const QString kVadeBinGun = QStringLiteral("Vade tarihi ile gu gün arasında 1000 günden fazla olamaz.!");
const QString kMeblagSifir = QStringLiteral("Meblağ Sıfır olamaz . \n\rKayıtı Siliniz ");
const QString kIslemTarihiYok = QStringLiteral("İşlem Tarihi girilmemiş .?");
const QString kCariKaydiYok =
    QStringLiteral("Silmek istediğiniz Ödeme Kayıtının Cari Kayıtına ulaşılamıyor... \n\r   Silme İşlemi Yapılamadı");
const QString kFirmaOdemeKaydiYok = QStringLiteral(
    "Silmek istediğiniz Ödeme Kayıtının FirmOdeme Kayıtına ulaşılamıyor... \n\r   Silme İşlemi Yapılamadı");
const QString kOdemeCariKaydiYok = QStringLiteral(
    "Kayıt yapmak istediğiniz Ödemenin Cari Kayıtına ulaşılamıyor... \n\r   Silme İşlemi Yapılamadı");
const QString kPaperChangedElsewhere = QStringLiteral(
    "Silmek istediğiniz Ödeme Kayıtı bir başkası tarafından değiştirilmiş? \n\r   Silme İşlemi Yapılamadı");
const QString kOdenmisSilinemez = QStringLiteral("Ödemesi Yapılmış Çek veya Senet Silinemez ...");
const QString kOdemeyiSilemiyorum = QStringLiteral("Ödemeyi Silemiyorum ....");
const QString kNakitHavaleDegil =
    QStringLiteral("Bu kayıt bir firmaya nakit veya havale ödemesi değil.\n\rBurada değiştirilemez ve silinemez.");
const QString kKapamaOdemesiDegil =
    QStringLiteral("Bu kayıt bu çekin veya senedin ödemesi değil.\n\rBurada silinemez.");
const QString kBankaCariHesabiYok = QStringLiteral("Bankanın Cari Hesabı Bulunamadı ...!");
const QString kOdenmisCekMeblagi = QStringLiteral("Ödenmiş Çekin Meblağı Değiştirilemez ...");

using data::Check;
using data::CheckKind;
using data::Checks;
using data::Outcome;
using platform::db::Query;
using platform::db::UnitOfWork;
using platform::text::toCents;

bool GivenPaper::cheque() const { return RECORD_CODE == data::code(data::VerilenCekSenetKind::Cheque); }
double GivenPaper::remainder() const { return double(toCents(MEBLAG) - toCents(ODENENMEBLAG)) / 100.0; }
bool GivenPaper::paid() const
{
    return DURUMU == data::code(data::VerilenCekSenetDurum::Paid) || toCents(MEBLAG) <= toCents(ODENENMEBLAG);
}

namespace givenpapers {

Check told(const QString& text, const QString& input = {})
{
    return informationCheck(text, input);
}

Check confirmBox(const QString& text)
{
    Check c = Check::error(text);
    c.kind = CheckKind::Confirmation;
    return c;
}

const QString kPaperColumns = QStringLiteral(
    "V.RECORD_NO, V.RECORD_CODE, V.RECORD_DATETIME, V.FIRMARECORDNO, V.BANKARECORDNO, V.EVRAKNO, V.DURUMU, "
    "V.ISLEMTARIHI, V.VADETARIHI, V.MEBLAG, V.ODENENMEBLAG, V.VERILENYER");

GivenPaper paperOf(const Query& q)
{
    GivenPaper p;
    p.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    p.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    p.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    p.FIRMARECORDNO = int(q.asInt(QStringLiteral("FIRMARECORDNO")));
    p.BANKARECORDNO = int(q.asInt(QStringLiteral("BANKARECORDNO")));
    p.EVRAKNO = q.asInt(QStringLiteral("EVRAKNO"));
    p.DURUMU = int(q.asInt(QStringLiteral("DURUMU")));
    p.ISLEMTARIHI = q.asDate(QStringLiteral("ISLEMTARIHI"));
    p.VADETARIHI = q.asDate(QStringLiteral("VADETARIHI"));
    p.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
    p.ODENENMEBLAG = q.asDouble(QStringLiteral("ODENENMEBLAG"));
    p.VERILENYER = q.asString(QStringLiteral("VERILENYER"));
    return p;
}

// The movement with its credited account's name.
const QString kPaymentMovementSelect = QStringLiteral("SELECT ") + documents::movementColumns(QStringLiteral("M.")) +
                                       QStringLiteral(", C.ADI AS ALACAKLI_ADI FROM CARIISLEM M LEFT JOIN CARI C ON "
                                                      "C.RECORD_NO = M.ALACAKLICARIRECORDNO ");

PaymentMovement paymentMovementOf(const Query& q)
{
    PaymentMovement m;
    static_cast<documents::Movement&>(m) = documents::movementOf(q);
    m.alacakliAdi = q.asString(QStringLiteral("ALACAKLI_ADI"));
    return m;
}

// The paper's movement (301, 302): its references, its supplier's account
// and the paper's stored amount; 0 when it is not there.
int paperMovement(platform::db::ReadHandle reader, const GivenPaper& paper)
{
    const int cari = supplierAccountNo(reader, paper.FIRMARECORDNO);
    // NdxCariIslemReferans1
    Query q(reader, QStringLiteral("SELECT RECORD_NO, MEBLAG FROM CARIISLEM WHERE REFERANS1RECORDNO = :P "
                                   "AND RECORD_CODE = %1 AND REFERANS2RECORDNO = :F AND BORCLUCARIRECORDNO = :C "
                                   "ORDER BY RECORD_NO")
                        .arg(data::sql::code(paper.cheque() ? data::CariIslemKind::GivenCheque
                                                            : data::CariIslemKind::GivenNote)));
    q.bind(QStringLiteral("P"), paper.RECORD_NO)
        .bind(QStringLiteral("F"), paper.FIRMARECORDNO)
        .bind(QStringLiteral("C"), cari);
    for (q.exec(); !q.eof(); q.next())
        if (toCents(q.asDouble(QStringLiteral("MEBLAG"))) == toCents(paper.MEBLAG))
            return int(q.asInt(QStringLiteral("RECORD_NO")));
    return 0;
}

// The payment record of a movement; 0 when it has none.
int paymentRecord(platform::db::ReadHandle reader, int firma, int firmaCari, int movement)
{
    // IX_FIRMAODEME_CARIISLEM
    Query q(reader, QStringLiteral("SELECT FIRST 1 RECORD_NO FROM FIRMAODEME WHERE CARIISLEMRECORDNO = :M "
                                   "AND FIRMARECORDNO = :F AND FIRMACARIRECORDNO = :C ORDER BY RECORD_NO"));
    q.bind(QStringLiteral("M"), movement).bind(QStringLiteral("F"), firma).bind(QStringLiteral("C"), firmaCari);
    q.exec();
    return q.eof() ? 0 : int(q.asInt(QStringLiteral("RECORD_NO")));
}

// A cash or transfer payment of the supplier payment entry (303, 304): the
// only movements the cash and transfer edits change or delete.
bool cashOrTransfer(const PaymentMovement& m)
{
    return m.RECORD_CODE == data::code(data::CariIslemKind::SupplierCash)
           || m.RECORD_CODE == data::code(data::CariIslemKind::SupplierTransfer);
}

// A closing payment (310 of a cheque, 311 of a note) of the paper it names.
bool closingOf(const PaymentMovement& m, const GivenPaper& paper)
{
    return m.RECORD_CODE == data::code(paper.cheque() ? data::CariIslemKind::GivenChequePaid
                                                      : data::CariIslemKind::GivenNotePaid)
           && m.REFERANS1RECORDNO == paper.RECORD_NO;
}

void deleteRow(UnitOfWork& work, const QString& table, int recordNo)
{
    Query q(work, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), recordNo);
    q.execute();
}

// The row's stamp in the unit (locked); nothing when it is unchanged.
std::optional<Outcome> stale(UnitOfWork& work, const QString& table, int recordNo, const QDateTime& stamp,
                             const QString& ownText = {})
{
    const quint8 code = data::checkRecordChanged(work.transaction(), table, recordNo, stamp);
    if (code == 0)
        return std::nullopt;
    if (!ownText.isEmpty())
        return Outcome::changed(confirmBox(ownText));
    if (const auto m = data::recordChangedMessage(code))
        return Outcome::changed(*m);
    return Outcome::changed(Check::focusOnly({}));
}

void updatePaper(UnitOfWork& work, int paperNo, int durum, double odenen)
{
    Query q(work, QStringLiteral("UPDATE VERILENCEKSENET SET DURUMU = :D, ODENENMEBLAG = :O WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("D"), durum).bind(QStringLiteral("O"), odenen).bind(QStringLiteral("R"), paperNo);
    q.execute();
}

template <class Write>
Outcome inUnit(platform::db::Connection& connection, Write write)
{
    try {
        UnitOfWork work(connection);
        Outcome out = write(work);
        if (out.written())
            work.commit();
        return out;
    } catch (const platform::db::DbError& e) {
        return Outcome::failed(e);
    }
}

const int kOpen = data::code(data::VerilenCekSenetDurum::Open);
const int kPaid = data::code(data::VerilenCekSenetDurum::Paid);

// The cards a paper books on: its supplier and a cheque's bank.
std::vector<documents::HeldCard> paperCards(const GivenPaper& paper)
{
    return {{documents::Named::Supplier, paper.FIRMARECORDNO},
            {documents::Named::Bank, paper.cheque() ? paper.BANKARECORDNO : 0}};
}

// The cards a payment movement books on: its two accounts and, for a cash
// or transfer payment, the supplier.
std::vector<documents::HeldCard> movementCards(const PaymentMovement& m, bool supplierPayment)
{
    return {{documents::Named::Account, m.BORCLUCARIRECORDNO},
            {documents::Named::Account, m.ALACAKLICARIRECORDNO},
            {documents::Named::Supplier, supplierPayment ? m.REFERANS2RECORDNO : 0}};
}

// The last step of a write: the cards held to its commit, none deleted
// meanwhile; the refusal of the first one gone, the unit then dropped.
Outcome heldThen(UnitOfWork& work, std::vector<documents::HeldCard> cards, Outcome written)
{
    if (const auto refused = documents::holdCards(work, std::move(cards)))
        return Outcome::refused(*refused);
    return written;
}

// The closing payments (310 or 311 of its kind) the paper has, whatever
// their amounts: one of 0 written by an older program counts too.
bool hasClosings(platform::db::ReadHandle reader, const GivenPaper& paper)
{
    // NdxCariIslemReferans1
    Query q(reader, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM CARIISLEM "
                                   "WHERE REFERANS1RECORDNO = :P AND RECORD_CODE = %1)")
                        .arg(data::sql::code(paper.cheque() ? data::CariIslemKind::GivenChequePaid
                                                            : data::CariIslemKind::GivenNotePaid)));
    q.bind(QStringLiteral("P"), paper.RECORD_NO);
    return q.scalar().toInt() > 0;
}

}  // namespace givenpapers

using namespace givenpapers;

std::optional<GivenPaper> readGivenPaper(platform::db::ReadHandle reader, int paperNo)
{
    Query q(reader, QStringLiteral("SELECT ") + kPaperColumns +
                        QStringLiteral(", B.ADI AS BANKA_ADI FROM VERILENCEKSENET V LEFT JOIN BANKA B ON "
                                       "B.RECORD_NO = V.BANKARECORDNO WHERE V.RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), paperNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    GivenPaper p = paperOf(q);
    if (p.cheque())
        p.bankaAdi = q.asString(QStringLiteral("BANKA_ADI"));
    return p;
}

std::optional<PaymentMovement> readPaymentMovement(platform::db::ReadHandle reader, int movementNo)
{
    Query q(reader, kPaymentMovementSelect + QStringLiteral("WHERE M.RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), movementNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return paymentMovementOf(q);
}

std::vector<PaymentMovement> readPaperPayments(platform::db::ReadHandle reader, int paperNo)
{
    // NdxCariIslemReferans1
    Query q(reader, kPaymentMovementSelect + QStringLiteral("WHERE M.REFERANS1RECORDNO = :P AND M.RECORD_CODE IN (%1) "
                                                            "ORDER BY M.ISLEMTARIHI, M.RECORD_NO")
                            .arg(data::sql::codes(data::CariIslemKind::GivenChequePaid,
                                                  data::CariIslemKind::GivenNotePaid)));
    q.bind(QStringLiteral("P"), paperNo);
    std::vector<PaymentMovement> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back(paymentMovementOf(q));
    return out;
}

std::vector<PaymentPlace> readPaymentPlaces(platform::db::ReadHandle reader, int kasaCari)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM CARI WHERE RECORD_NO = :K OR RECORD_CODE = %1 "
                                   "ORDER BY RECORD_CODE, RECORD_NO")
                        .arg(data::sql::code(data::CariKind::General)));
    q.bind(QStringLiteral("K"), kasaCari);
    std::vector<PaymentPlace> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

// --- closing -----------------------------------------------------------------

Checks closingChecks(const GivenPaper& paper, const PaperClosing& closing)
{
    if (paper.paid())
        return {told(kOdemeKapali)};
    if (!paper.cheque() && closing.partial) {
        if (toCents(closing.partialAmount) <= 0)
            return {told(kKismiSifir, kInputCloseAmount)};
        if (toCents(closing.partialAmount) > toCents(paper.remainder()))
            return {told(kKalandanFazla, kInputCloseAmount)};
    }
    return {};
}

Outcome closePaper(platform::db::Connection& connection, const PaperClosing& closing, const GivenPaperContext& context)
{
    return inUnit(connection, [&](UnitOfWork& work) {
        if (auto changed = stale(work, QStringLiteral("VERILENCEKSENET"), closing.paperNo, closing.stamp))
            return *changed;
        const auto paper = readGivenPaper(work, closing.paperNo);
        if (!paper)
            return Outcome::refused(confirmBox(QStringLiteral("Bu ödemenin kayıtına ulaşılamıyor...")));
        if (const Checks refused = closingChecks(*paper, closing); !refused.empty())
            return Outcome::refused(refused.front());
        const QDate today = context.today.isValid() ? context.today : QDate::currentDate();
        const int place = closing.place > 0 ? closing.place : context.kasaCari;
        // The place paid from, when one is: the cash account or a general
        // account, as the window lists them.
        if (!paper->cheque() || closing.byHand) {
            if (auto refused = documents::missing(work, documents::Named::Account, place))
                return Outcome::refused(*refused);
            if (!paymentPlace(work, place, context.kasaCari))
                return Outcome::refused(told(kHesapYok));
        }
        int borclu = 0;
        int alacakli = place;
        double amount = paper->remainder();
        data::CariIslemKind code = data::CariIslemKind::GivenNotePaid;
        QString aciklama = QStringLiteral("Elden Senet Ödeme İşlemi");
        double odenen = paper->MEBLAG;
        int durum = kPaid;
        if (paper->cheque()) {
            code = data::CariIslemKind::GivenChequePaid;
            amount = paper->MEBLAG;
            borclu = readBankGivenPapersAccount(work, paper->BANKARECORDNO);
            if (borclu <= 0)
                return Outcome::refused(Check::error(kBankaCekHesabiYok));
            if (closing.byHand) {
                aciklama = QStringLiteral("Elden Çek Ödeme İşlemi");
            } else {
                aciklama = QStringLiteral("Bankadan Çek Ödeme İşlemi");
                Query b(work, QStringLiteral("SELECT FIRST 1 RECORD_NO FROM CARI WHERE REFERANSRECORDNO = :B AND "
                                             "RECORD_CODE = %1 ORDER BY RECORD_NO")
                                  .arg(data::sql::code(data::CariKind::BankAccount)));
                b.bind(QStringLiteral("B"), paper->BANKARECORDNO);
                b.exec();
                alacakli = b.eof() ? 0 : int(b.asInt(QStringLiteral("RECORD_NO")));
                if (alacakli <= 0)
                    return Outcome::refused(Check::error(kBankaCariHesabiYok));
            }
        } else if (closing.partial && toCents(closing.partialAmount) < toCents(paper->remainder())) {
            // What was checked is the amount in cents.
            amount = platform::text::roundCents(closing.partialAmount);
            odenen = double(toCents(paper->ODENENMEBLAG) + toCents(amount)) / 100.0;
            durum = kOpen;
        }
        updatePaper(work, paper->RECORD_NO, durum, odenen);
        documents::CariPosting m;
        m.code = code;
        m.borclu = borclu;
        m.alacakli = alacakli;
        m.ref1 = paper->RECORD_NO;
        m.islemTarihi = today;
        m.meblag = amount;
        m.aciklama = aciklama;
        const int movement = documents::postCariIslem(work, m, {context.user, context.sube, today});
        std::vector<documents::HeldCard> cards = paperCards(*paper);
        cards.insert(cards.end(), {{documents::Named::Account, borclu}, {documents::Named::Account, alacakli}});
        return heldThen(work, std::move(cards), Outcome::writtenAs(movement));
    });
}

// --- edits -------------------------------------------------------------------

Checks paperEditChecks(const GivenPaper& paper, const PaymentEdit& edit, const QDate& today)
{
    if (toCents(edit.meblag) < toCents(paper.ODENENMEBLAG))
        return {told(kMeblagOdenendenAz, kInputEditAmount)};
    if (!edit.tarih.isValid() || edit.tarih < today)
        return {told(kVadeGeri, kInputEditDate)};
    if (today.daysTo(edit.tarih) + 1 > 1000)
        return {Check::error(kVadeBinGun, kInputEditDate)};
    return movementEditChecks(edit);
}

Checks movementEditChecks(const PaymentEdit& edit, const QDate& today)
{
    if (toCents(edit.meblag) < 100)
        return {told(kMeblagSifir, kInputEditAmount)};
    // An amount beyond any real one, not a number at all, is no amount either.
    if (!documents::validAmount(edit.meblag))
        return {told(documents::kMeblagGecersiz, kInputEditAmount)};
    // Day zero is no date either; a date is a document's (1900 to 2099).
    if (!platform::db::realDate(edit.tarih).isValid())
        return {told(kIslemTarihiYok, kInputEditDate)};
    if (!documents::documentDate(edit.tarih))
        return {told(documents::kTarihAraligi, kInputEditDate)};
    // A payment is made by today, as the entry takes it.
    if (today.isValid() && edit.tarih > today)
        return {told(kIslemTarihiIleri, kInputEditDate)};
    return {};
}

std::optional<Check> fixedMovementCheck(platform::db::ReadHandle reader, int movementNo)
{
    if (const auto fixed = documents::refuseMovementChange(reader, movementNo))
        return Check::error(*fixed);
    return std::nullopt;
}

std::optional<Check> fixedPaperCheck(platform::db::ReadHandle reader, const GivenPaper& paper)
{
    return fixedMovementCheck(reader, paperMovement(reader, paper));
}

namespace givenpapers {

// A ledger change refused: the unit rolls back what it changed before.
Outcome ledgerRefusal(const QString& text)
{
    return Outcome::refused(told(text, text == documents::kMeblagGecersiz ? kInputEditAmount : QString()));
}

}  // namespace givenpapers

Outcome savePaperEdit(platform::db::Connection& connection, const PaymentEdit& edit, const QDate& today)
{
    return inUnit(connection, [&](UnitOfWork& work) {
        if (auto changed = stale(work, QStringLiteral("VERILENCEKSENET"), edit.recordNo, edit.stamp))
            return *changed;
        const auto paper = readGivenPaper(work, edit.recordNo);
        if (!paper)
            return Outcome::refused(confirmBox(QStringLiteral("Bu ödemenin kayıtına ulaşılamıyor...")));
        // The window's checks, against the paper as it stands now; a paper
        // whose movement is fixed for good is told so first.
        if (const auto fixed = fixedPaperCheck(work, *paper))
            return Outcome::refused(*fixed);
        if (const auto refused = data::firstRefusal(paperEditChecks(*paper, edit, today)))
            return Outcome::refused(*refused);
        // A cheque is paid whole: once paid its amount is what the bank paid.
        if (paper->cheque() && paper->paid() && toCents(edit.meblag) != toCents(paper->MEBLAG))
            return Outcome::refused(told(kOdenmisCekMeblagi, kInputEditAmount));
        bool ok = false;
        const int number = edit.evrakNo.trimmed().isEmpty() ? 0 : edit.evrakNo.trimmed().toInt(&ok);
        if (!edit.evrakNo.trimmed().isEmpty() && (!ok || number < 0))
            return Outcome::refused(
                Check::error(platform::text::notAWholeNumberText(edit.evrakNo)));
        // One number is given once from one bank, as the entry keeps it.
        if (paper->cheque() && number > 0 && number != paper->EVRAKNO
            && chequeNumberGiven(work, paper->BANKARECORDNO, number, paper->RECORD_NO))
            return Outcome::refused(Check::error(kCekNoVerilmis.arg(number)));
        // A free payee's paper names him.
        if (paper->FIRMARECORDNO <= 0 && edit.payee.trimmed().isEmpty())
            return Outcome::refused(told(kKimeYok));
        // What was checked is the amount in cents.
        const double meblag = platform::text::roundCents(edit.meblag);
        const int movement = paperMovement(work, *paper);
        if (movement <= 0)
            return Outcome::refused(confirmBox(kCariKaydiYok));
        documents::CariChange change;
        change.meblag = meblag;
        change.evrak = QString::number(number);
        if (const auto refused = documents::changeCariIslem(work, movement, change))
            return ledgerRefusal(*refused);
        if (paper->FIRMARECORDNO > 0) {
            const int cari = supplierAccountNo(work, paper->FIRMARECORDNO);
            const int record = paymentRecord(work, paper->FIRMARECORDNO, cari, movement);
            if (record <= 0)
                return Outcome::refused(confirmBox(kFirmaOdemeKaydiYok));
            documents::FirmaChange payment;
            payment.vade = edit.tarih;
            payment.evrakNo = QString::number(number);
            payment.meblag = meblag;
            if (const auto refused = documents::changeFirmaOdeme(work, record, payment))
                return ledgerRefusal(*refused);
        }
        const QString payee = paper->FIRMARECORDNO > 0 ? paper->VERILENYER : edit.payee.trimmed();
        Query p(work, QStringLiteral("UPDATE VERILENCEKSENET SET VADETARIHI = :V, MEBLAG = :M, EVRAKNO = :E, "
                                     "VERILENYER = :Y, DURUMU = :D WHERE RECORD_NO = :R"));
        p.bind(QStringLiteral("V"), edit.tarih)
            .bind(QStringLiteral("M"), meblag)
            .bind(QStringLiteral("E"), number)
            .bind(QStringLiteral("Y"), payee.isEmpty() ? QVariant() : QVariant(payee))
            .bind(QStringLiteral("D"), toCents(paper->ODENENMEBLAG) == toCents(meblag) ? kPaid : kOpen)
            .bind(QStringLiteral("R"), paper->RECORD_NO);
        p.execute();
        return heldThen(work, paperCards(*paper), Outcome::writtenAs(paper->RECORD_NO));
    });
}

Outcome saveMovementEdit(platform::db::Connection& connection, const PaymentEdit& edit, const QDate& today)
{
    const double meblag = platform::text::roundCents(edit.meblag);
    return inUnit(connection, [&](UnitOfWork& work) {
        if (auto changed = stale(work, QStringLiteral("CARIISLEM"), edit.recordNo, edit.stamp))
            return *changed;
        const auto movement = readPaymentMovement(work, edit.recordNo);
        if (!movement)
            return Outcome::refused(confirmBox(kOdemeCariKaydiYok));
        if (!cashOrTransfer(*movement))
            return Outcome::refused(Check::error(kNakitHavaleDegil));
        // A movement fixed for good is told so before the inputs' checks.
        if (const auto fixed = fixedMovementCheck(work, movement->RECORD_NO))
            return Outcome::refused(*fixed);
        if (const auto refused = data::firstRefusal(
                movementEditChecks(edit, today.isValid() ? today : QDate::currentDate())))
            return Outcome::refused(*refused);
        const QString evrak = edit.evrakNo.trimmed();
        const QVariant evrakOrNull = evrak.isEmpty() ? QVariant() : QVariant(evrak);
        if (movement->REFERANS2RECORDNO > 0) {
            const int record = paymentRecord(work, movement->REFERANS2RECORDNO, movement->BORCLUCARIRECORDNO,
                                             movement->RECORD_NO);
            if (record <= 0)
                return Outcome::refused(confirmBox(kOdemeCariKaydiYok));
            documents::FirmaChange payment;
            payment.islemTarihi = edit.tarih;
            payment.evrakNo = evrakOrNull;
            payment.meblag = meblag;
            if (const auto refused = documents::changeFirmaOdeme(work, record, payment))
                return ledgerRefusal(*refused);
        }
        documents::CariChange change;
        change.meblag = meblag;
        change.evrak = evrakOrNull;
        change.islemTarihi = edit.tarih;
        if (const auto refused = documents::changeCariIslem(work, movement->RECORD_NO, change))
            return ledgerRefusal(*refused);
        return heldThen(work, movementCards(*movement, true), Outcome::writtenAs(movement->RECORD_NO));
    });
}

// --- deletions ---------------------------------------------------------------

Outcome deleteGivenPaper(platform::db::Connection& connection, int paperNo, const QDateTime& stamp)
{
    return inUnit(connection, [&](UnitOfWork& work) {
        if (auto changed = stale(work, QStringLiteral("VERILENCEKSENET"), paperNo, stamp, kPaperChangedElsewhere))
            return *changed;
        const auto paper = readGivenPaper(work, paperNo);
        if (!paper)
            return Outcome::refused(confirmBox(QStringLiteral("Bu ödemenin kayıtına ulaşılamıyor...")));
        // Anything paid of it, or a closing payment naming it, keeps it.
        if (toCents(paper->ODENENMEBLAG) != 0 || paper->paid() || hasClosings(work, *paper))
            return Outcome::refused(told(kOdenmisSilinemez));
        const int movement = paperMovement(work, *paper);
        if (movement <= 0)
            return Outcome::refused(confirmBox(kCariKaydiYok));
        if (paper->FIRMARECORDNO > 0) {
            const int record =
                paymentRecord(work, paper->FIRMARECORDNO, supplierAccountNo(work, paper->FIRMARECORDNO), movement);
            if (record <= 0)
                return Outcome::refused(confirmBox(kFirmaOdemeKaydiYok));
            if (const auto refused = documents::deleteFirmaOdeme(work, record))
                return ledgerRefusal(*refused);
        }
        if (const auto refused = documents::deleteCariIslem(work, movement))
            return ledgerRefusal(*refused);
        deleteRow(work, QStringLiteral("VERILENCEKSENET"), paper->RECORD_NO);
        return heldThen(work, paperCards(*paper), Outcome::writtenAs(paper->RECORD_NO));
    });
}

Outcome deleteMovementPayment(platform::db::Connection& connection, int movementNo, const QDateTime& stamp)
{
    return inUnit(connection, [&](UnitOfWork& work) {
        if (auto changed = stale(work, QStringLiteral("CARIISLEM"), movementNo, stamp))
            return *changed;
        const auto movement = readPaymentMovement(work, movementNo);
        if (!movement)
            return Outcome::refused(confirmBox(kOdemeCariKaydiYok));
        if (!cashOrTransfer(*movement))
            return Outcome::refused(Check::error(kNakitHavaleDegil));
        if (movement->REFERANS2RECORDNO > 0) {
            const int record = paymentRecord(work, movement->REFERANS2RECORDNO, movement->BORCLUCARIRECORDNO,
                                             movement->RECORD_NO);
            if (record <= 0)
                return Outcome::refused(confirmBox(kOdemeCariKaydiYok));
            if (const auto refused = documents::deleteFirmaOdeme(work, record))
                return ledgerRefusal(*refused);
        }
        if (const auto refused = documents::deleteCariIslem(work, movement->RECORD_NO))
            return ledgerRefusal(*refused);
        return heldThen(work, movementCards(*movement, true), Outcome::writtenAs(movement->RECORD_NO));
    });
}

Outcome deletePaperPayment(platform::db::Connection& connection, int movementNo, const QDateTime& stamp)
{
    return inUnit(connection, [&](UnitOfWork& work) {
        if (auto changed = stale(work, QStringLiteral("CARIISLEM"), movementNo, stamp))
            return *changed;
        const auto movement = readPaymentMovement(work, movementNo);
        const auto paper = movement ? readGivenPaper(work, movement->REFERANS1RECORDNO) : std::nullopt;
        if (!movement || !paper)
            return Outcome::refused(Check::error(kOdemeyiSilemiyorum));
        if (!closingOf(*movement, *paper))
            return Outcome::refused(Check::error(kKapamaOdemesiDegil));
        if (data::checkRecordChanged(work.transaction(), QStringLiteral("VERILENCEKSENET"), paper->RECORD_NO,
                                      paper->RECORD_DATETIME) != 0)
            return Outcome::refused(Check::error(kOdemeyiSilemiyorum));
        // A payment above what the paper has paid (a cheque closed twice by
        // an older program) would leave it paid below nothing.
        if (toCents(movement->MEBLAG) > toCents(paper->ODENENMEBLAG))
            return Outcome::refused(Check::error(kOdemeyiSilemiyorum));
        const double odenen = double(toCents(paper->ODENENMEBLAG) - toCents(movement->MEBLAG)) / 100.0;
        updatePaper(work, paper->RECORD_NO, kOpen, odenen);
        if (const auto refused = documents::deleteCariIslem(work, movement->RECORD_NO))
            return ledgerRefusal(*refused);
        std::vector<documents::HeldCard> cards = paperCards(*paper);
        const auto accounts = movementCards(*movement, false);
        cards.insert(cards.end(), accounts.begin(), accounts.end());
        return heldThen(work, std::move(cards), Outcome::writtenAs(paper->RECORD_NO));
    });
}

}  // namespace purchases
