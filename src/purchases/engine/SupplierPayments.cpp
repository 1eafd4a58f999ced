#include "purchases/engine/SupplierPayments.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Money.h"
#include "purchases/engine/PurchaseSave.h"

namespace purchases {

const QString kKimeYok = QStringLiteral("Ödemenin Kime Yapıldığını Girmeniz Gerekmektedir ...");
const QString kFirmaYok = QStringLiteral("Firmayı Belirlemeniz Gerekmektedir ...");
const QString kIslemTarihiIleri = QStringLiteral("İşlem Tarihini bu günden büyük giremezsiniz ....");
const QString kIslemTarihiBos = QStringLiteral("İşlem Tarihini Boş Geçemezsiniz ");
const QString kIslemTarihiGeri = QStringLiteral("İşlem Tarihini bu günden KÜÇÜK  girdiniz. Doğru mu ? ");
const QString kMeblagYok = QStringLiteral("Ödemenin Miktarını Girmemişsiniz ...");
const QString kMeblagEksi = QStringLiteral("Ödemenin Miktarı Eksi Olamaz ...");
const QString kCekVadeBos = QStringLiteral("Çek Vadesini Boş Geçemezsiniz ");
const QString kCekVadeGeri = QStringLiteral("Çek Vadesini Bu günden veya İşlem Tarihinden KÜÇÜK Giremezsiniz ... ");
const QString kSenetVadeBos = QStringLiteral("Senet Vadesini Boş Geçemezsiniz ");
const QString kSenetVadeGeri =
    QStringLiteral("Senet Vadesini Bu günden veya İşlem Tarihinden KÜÇÜK Giremezsiniz ... ");
const QString kBinGun = QStringLiteral("İşlem Tarihi ile Vade tarihi arası 1000 günden fazla olamaz.!");
const QString kCekBankaYok = QStringLiteral("Çekin Ait Olduğu Bankayı Girmelisiniz ...!");
const QString kCekSeriYok = QStringLiteral("Çekin Seri Numarasını Yazmalısınız ...!");
const QString kHesapYok = QStringLiteral(" Ödemenin Yapıldığı Cari Adını Belirlemelisiniz  ... ");
const QString kCekNoVerilmis = QStringLiteral("%1 Numaralı Çek Bu Bankadan Daha Önce Verilmiş ...!");
const QString kBankaCekHesabiYok = QStringLiteral("Bankanın Verilen Çekler Hesabı Bulunamadı ...!");
const QString kOdemeKaydedildi = QStringLiteral("Kayıt İşlemi Tamamlandı....");
const QString kMuhtelifNakitYok = QStringLiteral("Muhtelif Firmaya Nakit Ödeme Yapılamaz ...!");

using data::Check;
using data::CheckKind;
using data::Checks;
using data::Outcome;
using platform::db::Query;
using platform::db::UnitOfWork;

Check informationCheck(const QString& text, const QString& input)
{
    Check c = Check::error(text, input);
    c.kind = CheckKind::Information;
    return c;
}

namespace supplierpay {

bool emptyDate(const QDate& d)
{
    return !d.isValid() || d == platform::db::kZeroDate;
}

Check told(const QString& text, const QString& input)
{
    return informationCheck(text, input);
}

// The due date of a paper: set, not before today or the transaction date,
// and at most 1000 days ahead with both days counted.
std::optional<Check> dueCheck(const SupplierPayment& p, const QDate& today)
{
    const bool cheque = p.kind == PaymentKind::Cheque;
    if (emptyDate(p.vade))
        return told(cheque ? kCekVadeBos : kSenetVadeBos, kInputPayDue);
    if (p.vade < p.islemTarihi || p.vade < today)
        return told(cheque ? kCekVadeGeri : kSenetVadeGeri, kInputPayDue);
    if (p.islemTarihi.daysTo(p.vade) + 1 > 1000)
        return Check::error(kBinGun, kInputPayDue);
    return std::nullopt;
}

// The paper number: digits only, as a whole number; empty is 0.
std::optional<qint64> paperNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}


// What the payment names, as the books hold it in the unit: the supplier
// with the account it owns (none when it has none), the bank of a cheque,
// the account paid from.
std::optional<Check> refusedReference(UnitOfWork& work, const SupplierPayment& p, const PaymentContext& context)
{
    using documents::Named;
    if (!p.freePayee) {
        if (auto refused = documents::missing(work, Named::Supplier, p.firma, kInputPayFirma))
            return refused;
        if (p.firmaCari != documents::ownedAccount(work, p.firma, data::CariKind::Supplier))
            return Check::error(documents::kFirmaCariYok, kInputPayFirma);
    }
    switch (p.kind) {
    case PaymentKind::Cheque: return documents::missing(work, Named::Bank, p.banka, kInputPayBank);
    case PaymentKind::Note: return std::nullopt;
    case PaymentKind::Cash: {
        const int cash = p.hesap > 0 ? p.hesap : context.kasaCari;
        if (auto refused = documents::missing(work, Named::Account, cash, kInputPayAccount))
            return refused;
        // Cash leaves the cash account or a general account, as the picker lists them.
        if (!paymentPlace(work, cash, context.kasaCari))
            return told(kHesapYok, kInputPayAccount);
        return std::nullopt;
    }
    case PaymentKind::Transfer:
        if (auto refused = documents::missing(work, Named::Account, p.hesap, kInputPayAccount))
            return refused;
        if (!bankCurrentAccount(work, p.hesap))
            return told(kHesapYok, kInputPayAccount);
        return std::nullopt;
    }
    return std::nullopt;
}

int insertReturning(Query& q)
{
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

}  // namespace supplierpay

Checks paymentChecks(const SupplierPayment& p, const QDate& today)
{
    using namespace supplierpay;
    Checks out;
    if (p.freePayee ? p.payee.trimmed().isEmpty() : p.firma <= 0)
        return {p.freePayee ? told(kKimeYok, kInputPayee) : told(kFirmaYok, kInputPayFirma)};
    // A free payee has no account to debit: cheque, note or transfer only.
    if (p.freePayee && p.kind == PaymentKind::Cash)
        return {told(kMuhtelifNakitYok, kInputPayee)};
    if (!emptyDate(p.islemTarihi) && p.islemTarihi > today)
        return {told(kIslemTarihiIleri, kInputPayDate)};
    if (emptyDate(p.islemTarihi))
        return {told(kIslemTarihiBos, kInputPayDate)};
    if (!documents::documentDate(p.islemTarihi))
        return {told(documents::kTarihAraligi, kInputPayDate)};
    if (p.islemTarihi < today) {
        Check ask = Check::ask(kIslemTarihiGeri, CheckKind::Confirmation);
        ask.input = kInputPayDate;
        out.push_back(ask);
    }
    // A negative amount would book the payment backwards.
    if (const qint64 cents = platform::text::toCents(p.meblag); cents <= 0) {
        out.push_back(told(cents == 0 ? kMeblagYok : kMeblagEksi, kInputPayAmount));
        return out;
    }
    const auto number = paperNumber(p.evrakNo);
    switch (p.kind) {
    case PaymentKind::Cheque:
        if (const auto due = dueCheck(p, today)) {
            out.push_back(*due);
            return out;
        }
        if (p.banka <= 0) {
            out.push_back(Check::error(kCekBankaYok, kInputPayBank));
            return out;
        }
        if (p.evrakNo.trimmed().isEmpty()) {
            out.push_back(Check::error(kCekSeriYok, kInputPayEvrak));
            return out;
        }
        break;
    case PaymentKind::Note:
        if (const auto due = dueCheck(p, today)) {
            out.push_back(*due);
            return out;
        }
        break;
    case PaymentKind::Transfer:
        // No account chosen is refused, not sent to the first of the list.
        if (p.hesap <= 0) {
            out.push_back(told(kHesapYok, kInputPayAccount));
            return out;
        }
        break;
    case PaymentKind::Cash:
        break;
    }
    if ((p.kind == PaymentKind::Cheque || p.kind == PaymentKind::Note) && !number)
        out.push_back(Check::error(platform::text::notAWholeNumberText(p.evrakNo),
                                   kInputPayEvrak));
    return out;
}

Outcome writePayment(platform::db::Connection& connection, const SupplierPayment& p, const PaymentContext& context)
{
    using namespace supplierpay;
    const bool paper = p.kind == PaymentKind::Cheque || p.kind == PaymentKind::Note;
    const bool cheque = p.kind == PaymentKind::Cheque;
    const int firma = p.freePayee ? 0 : p.firma;
    const int firmaCari = p.freePayee ? 0 : p.firmaCari;
    const QString evrak = paper && p.evrakNo.trimmed().isEmpty() ? QStringLiteral("0") : p.evrakNo.trimmed();
    // A typed payee is stored as typed (one too long for its column is
    // refused); the supplier's name is its first 16 characters.
    const QString payee = p.freePayee ? p.payee.trimmed() : p.firmaAdi.left(16);
    // The payment window's checks, whoever calls: a question is the window's
    // to ask, a refusal stops the write here too.
    if (const auto refused = data::firstRefusal(
            paymentChecks(p, context.today.isValid() ? context.today : QDate::currentDate())))
        return Outcome::refused(*refused);
    if (!documents::validAmount(p.meblag))
        return Outcome::refused(Check::error(documents::kMeblagGecersiz, kInputPayAmount));
    try {
        UnitOfWork work(connection);
        if (const auto refused = supplierpay::refusedReference(work, p, context))
            return Outcome::refused(*refused);
        int paperNo = 0;
        int credited = 0;
        data::CariIslemKind code = data::CariIslemKind::SupplierCash;
        switch (p.kind) {
        case PaymentKind::Cheque:
            code = data::CariIslemKind::GivenCheque;
            credited = readBankGivenPapersAccount(work, p.banka);
            if (credited <= 0)
                return Outcome::refused(Check::error(kBankaCekHesabiYok, kInputPayBank));
            // One number is given once from one bank: the bank is held while
            // its cheques are looked at, so that two clerks never both write it.
            if (chequeNumberGiven(work, p.banka, evrak.toInt()))
                return Outcome::refused(Check::error(kCekNoVerilmis.arg(evrak), kInputPayEvrak));
            break;
        case PaymentKind::Note: code = data::CariIslemKind::GivenNote; break;
        case PaymentKind::Cash: credited = p.hesap > 0 ? p.hesap : context.kasaCari; break;
        case PaymentKind::Transfer:
            code = data::CariIslemKind::SupplierTransfer;
            credited = p.hesap;
            break;
        }
        if (paper) {
            Query q(work, QStringLiteral(
                "INSERT INTO VERILENCEKSENET (RECORD_CODE, USERADI, ISLEMTARIHI, FIRMARECORDNO, DURUMU, VERILENYER, "
                "EVRAKNO, BANKARECORDNO, VADETARIHI, MEBLAG, ODENENMEBLAG) VALUES (:K, :U, :D, :F, %1, :Y, :E, :B, "
                ":V, :M, 0) RETURNING RECORD_NO")
                .arg(data::sql::code(data::VerilenCekSenetDurum::Open)));
            q.bind(QStringLiteral("K"), data::code(cheque ? data::VerilenCekSenetKind::Cheque
                                                           : data::VerilenCekSenetKind::Note))
                .bind(QStringLiteral("U"), context.user)
                .bind(QStringLiteral("D"), p.islemTarihi)
                .bind(QStringLiteral("F"), firma)
                .bind(QStringLiteral("Y"), payee.isEmpty() ? QVariant() : QVariant(payee))
                .bind(QStringLiteral("E"), evrak.toInt())
                .bind(QStringLiteral("B"), cheque ? p.banka : 0)
                .bind(QStringLiteral("V"), p.vade)
                .bind(QStringLiteral("M"), p.meblag);
            paperNo = insertReturning(q);
        }
        documents::CariPosting m;
        m.code = code;
        m.borclu = firmaCari;
        m.alacakli = credited;
        m.ref1 = paperNo;
        m.ref2 = firma;
        m.islemTarihi = p.islemTarihi;
        m.meblag = p.meblag;
        m.evrak = evrak.isEmpty() ? QVariant() : QVariant(evrak);
        m.aciklama = p.aciklama.isEmpty() ? QVariant() : QVariant(p.aciklama.left(36));
        const int movement = documents::postCariIslem(work, m, {context.user, context.sube, context.today});
        if (firma > 0) {
            data::FirmaOdemeKind kind = data::FirmaOdemeKind::Cash;
            if (paper)
                kind = data::FirmaOdemeKind::ChequeOrNote;
            else if (p.kind == PaymentKind::Transfer)
                kind = data::FirmaOdemeKind::Transfer;
            QString bankName;
            if (cheque) {
                Query b(work, QStringLiteral("SELECT ADI FROM BANKA WHERE RECORD_NO = :B"));
                b.bind(QStringLiteral("B"), p.banka);
                b.exec();
                bankName = b.eof() ? QString() : b.asString(QStringLiteral("ADI"));
            }
            documents::FirmaPosting f;
            f.code = kind;
            f.islemTarihi = p.islemTarihi;
            f.firma = firma;
            f.firmaCari = firmaCari;
            f.cariIslem = movement;
            f.ref = paper ? paperNo : movement;
            f.evrakNo = evrak.isEmpty() ? QVariant() : QVariant(evrak);
            f.vade = paper ? p.vade : platform::db::kZeroDate;
            f.bankAdi = bankName.isEmpty() ? QVariant() : QVariant(bankName);
            f.meblag = p.meblag;
            documents::postFirmaOdeme(work, f, context.user);
        }
        // The cards it books on, held to the commit: none deleted meanwhile.
        if (const auto refused = documents::holdCards(work, {{documents::Named::Supplier, firma},
                                                             {documents::Named::Bank, cheque ? p.banka : 0},
                                                             {documents::Named::Account, credited}}))
            return Outcome::refused(*refused);
        work.commit();
        return Outcome::writtenAs(movement);
    } catch (const platform::db::DbError& e) {
        return Outcome::failed(e);
    }
}

// --- reads -------------------------------------------------------------------

std::vector<PaymentSupplier> readPaymentSuppliers(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, RECORD_CODE, ADI FROM FIRMA WHERE RECORD_CODE > 0 ORDER BY ")
                        + data::sql::turkishOrder(QStringLiteral("ADI")) + QStringLiteral(", RECORD_NO"));
    std::vector<PaymentSupplier> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("RECORD_CODE"))),
                       q.asString(QStringLiteral("ADI"))});
    return out;
}

namespace supplierpay {

std::vector<AccountChoice> accounts(Query& q)
{
    std::vector<AccountChoice> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

}  // namespace supplierpay

int supplierAccountNo(platform::db::ReadHandle reader, int firma)
{
    if (firma <= 0)
        return 0;
    const auto account = readSupplierAccount(reader, firma);
    return account ? account->cari : 0;
}

std::vector<PaymentBank> readPaymentBanks(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM BANKA WHERE RECORD_CODE > 0 ORDER BY ")
                        + data::sql::turkishOrder(QStringLiteral("ADI")) + QStringLiteral(", RECORD_NO"));
    std::vector<PaymentBank> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

int readBankGivenPapersAccount(platform::db::ReadHandle reader, int bank)
{
    return bank > 0 ? documents::ownedAccount(reader, bank, data::CariKind::BankGivenPapers) : 0;
}

std::vector<AccountChoice> readGeneralAccounts(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM CARI WHERE RECORD_CODE = %1 ORDER BY RECORD_CODE, RECORD_NO")
                        .arg(data::sql::code(data::CariKind::General)));
    return supplierpay::accounts(q);
}

std::vector<AccountChoice> readBankCurrentAccounts(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT C.RECORD_NO, C.ADI FROM CARI C JOIN BANKA B ON B.RECORD_NO = C.REFERANSRECORDNO "
                                   "WHERE C.RECORD_CODE = %1 AND B.RECORD_CODE = %2 ORDER BY C.RECORD_CODE, C.RECORD_NO")
                        .arg(data::sql::code(data::CariKind::BankAccount))
                        .arg(data::kPlainRecordCode));
    return supplierpay::accounts(q);
}

std::optional<qint64> readNextChequeNo(platform::db::ReadHandle reader, int bank)
{
    // IX_VERILENCEKSENET_BANKA
    Query q(reader, QStringLiteral("SELECT FIRST 1 EVRAKNO FROM VERILENCEKSENET WHERE BANKARECORDNO = :B "
                                   "ORDER BY RECORD_NO DESC"));
    q.bind(QStringLiteral("B"), bank);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return q.asInt(QStringLiteral("EVRAKNO")) + 1;
}

double readDueOn(platform::db::ReadHandle reader, const QDate& day)
{
    // IX_VERILENCEKSENET_DURUM_VADE
    Query q(reader, QStringLiteral("SELECT COALESCE(SUM(MEBLAG), 0) - COALESCE(SUM(ODENENMEBLAG), 0) AS KALAN "
                                   "FROM VERILENCEKSENET WHERE DURUMU = %1 AND VADETARIHI = :V")
                        .arg(data::sql::code(data::VerilenCekSenetDurum::Open)));
    q.bind(QStringLiteral("V"), day);
    q.exec();
    return q.asDouble(QStringLiteral("KALAN"));
}

bool paymentPlace(platform::db::ReadHandle reader, int cari, int kasaCari)
{
    return cari > 0 && (cari == kasaCari || documents::accountIs(reader, cari, data::CariKind::General));
}

bool bankCurrentAccount(platform::db::ReadHandle reader, int cari)
{
    // PK_CARI, PK_BANKA
    Query q(reader, QStringLiteral("SELECT COUNT(*) FROM CARI C JOIN BANKA B ON B.RECORD_NO = C.REFERANSRECORDNO "
                                   "WHERE C.RECORD_NO = :C AND C.RECORD_CODE = %1 AND B.RECORD_CODE = %2")
                        .arg(data::sql::code(data::CariKind::BankAccount))
                        .arg(data::kPlainRecordCode));
    q.bind(QStringLiteral("C"), cari);
    return q.scalar().toInt() > 0;
}

bool chequeNumberGiven(platform::db::Transaction& work, int bank, qint64 number, int exceptPaper)
{
    Query lock(work, QStringLiteral("SELECT RECORD_NO FROM BANKA WHERE RECORD_NO = :B WITH LOCK"));
    lock.bind(QStringLiteral("B"), bank);
    lock.exec();
    lock.close();
    // IX_VERILENCEKSENET_BANKA
    Query q(work, QStringLiteral("SELECT COUNT(*) FROM VERILENCEKSENET WHERE BANKARECORDNO = :B AND EVRAKNO = :E "
                                 "AND RECORD_CODE = %1 AND RECORD_NO <> :X")
                      .arg(data::sql::code(data::VerilenCekSenetKind::Cheque)));
    q.bind(QStringLiteral("B"), bank).bind(QStringLiteral("E"), number).bind(QStringLiteral("X"), exceptPaper);
    return q.scalar().toInt() > 0;
}

}  // namespace purchases
