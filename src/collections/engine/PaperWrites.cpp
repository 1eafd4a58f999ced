/*
 * Writes the life of a received paper to the database: cashing it, undoing a cashing, endorsing
 * it, cancelling that, and collecting it through the bank. Each action checks the paper's stamp or
 * locks its row, reads it again inside the unit, asks refuseMove, and then changes the paper
 * through movePaper and the account movements through insertMovement or undo. Holding the account
 * cards comes last, so a refusal there drops writes already made. cashPaper and endorsePapers
 * commit themselves; the other three run in documents::detail::inUnit and report success or
 * failure by their return value.
 */
#include "collections/engine/PaperWrites.h"

#include "data/RecordStamp.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/CarryOverReversal.h"
#include "documents/engine/MovementRows.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/text/Money.h"

namespace collections {

using data::CariIslemKind;
using data::Check;
using data::Outcome;
using platform::db::Query;
using platform::db::UnitOfWork;
using data::CheckKind;

namespace {

// One account movement; DEVIRKODU is left to the database's default.
struct NewMovement {
    // Callers fill this struct by position, so the order of the fields matters: borclu and
    // alacakli are both int, and swapping them would still compile but post to the wrong sides.
    CariIslemKind code;
    // The account debited; 0 on either side means that the movement names no account there.
    int borclu = 0;
    int alacakli = 0;
    // What the references hold depends on the code. A cashing puts the paper in ref2 and its
    // expense adds the cashing's key in ref1, while an endorsement or a bank payment puts the
    // paper in ref1.
    int ref1 = 0;
    int ref2 = 0;
    double meblag = 0;
    QString evrak;
    QString aciklama;
};

int insertMovement(UnitOfWork& work, const NewMovement& m, const PaperContext& context)
{
    documents::CariPosting p;
    p.code = m.code;
    p.borclu = m.borclu;
    p.alacakli = m.alacakli;
    p.ref1 = m.ref1;
    p.ref2 = m.ref2;
    p.meblag = m.meblag;
    p.islemTarihi = context.today;
    p.evrak = m.evrak;
    p.aciklama = m.aciklama;
    return documents::postCariIslem(work, p, {context.user, context.sube, context.today});
}

// The paper's state, cashed total and endorsement account, from the state
// and cashed total it was read with; a paper that another user moved
// meanwhile is not touched and the move is refused.
void movePaper(UnitOfWork& work, const Paper& from, PaperState durum, double odenen, int ref2)
{
    // The WHERE clause repeats the state and cashed total that were read, so the update matches no
    // row if either has changed since. Both totals go through KURUS, so they are not compared as
    // raw doubles. All three columns are written each time; a caller that wants to keep
    // REFERANS2RECORDNO has to pass the old value back.
    Query q(work, QStringLiteral(
        "UPDATE CEKSENET SET DURUMU = :D, ODENENMEBLAG = :O, REFERANS2RECORDNO = :R2 WHERE RECORD_NO = :R "
        "AND DURUMU = :WAS AND KURUS(ODENENMEBLAG) = KURUS(:WASO)"));
    q.bind(QStringLiteral("D"), data::code(durum))
        .bind(QStringLiteral("O"), odenen)
        .bind(QStringLiteral("R2"), ref2)
        .bind(QStringLiteral("R"), from.RECORD_NO)
        .bind(QStringLiteral("WAS"), from.DURUMU)
        .bind(QStringLiteral("WASO"), from.ODENENMEBLAG);
    // One row is the only good result. The throw leaves the caller's unit before its commit, so
    // movements already inserted there do not stand without the paper's move.
    if (q.execute() != 1)
        throw documents::PostingRefused(kPaperMovedMeanwhile);
}

// Locks the paper in the unit; false when it is gone.
bool lockPaper(UnitOfWork& work, int paper)
{
    // WITH LOCK holds the row until the transaction ends, so what is read after this call cannot
    // be changed by another user before the commit.
    Query q(work, QStringLiteral("SELECT RECORD_NO FROM CEKSENET WHERE RECORD_NO = :R WITH LOCK"));
    q.bind(QStringLiteral("R"), paper);
    q.exec();
    return !q.eof();
}

Check errorBox(const QString& text)
{
    return documents::detail::message(text, CheckKind::Error);
}

// One movement of the paper undone: deleted, or for a carried-over one
// taken out by its counter-entry; a carried-over one taken out before is
// refused.
bool undo(UnitOfWork& work, const documents::Movement& m, const QString& aciklama, const PaperContext& context,
          data::Outcome& out)
{
    const documents::Undone undone = documents::undoMovement(
        work, {m.RECORD_NO, m.BORCLUCARIRECORDNO, m.ALACAKLICARIRECORDNO, m.MEBLAG, m.DEVIRKODU}, aciklama,
        {context.user, context.sube, context.today});
    // A deleted row and a counter-entry both count as success. Only a movement reversed earlier
    // stops the caller, which must then return false.
    if (undone != documents::Undone::AlreadyReversed)
        return true;
    out.told.push_back(errorBox(documents::kDevirZatenIptal));
    return false;
}

}  // namespace

// --- cashing -----------------------------------------------------------------------------

data::Checks cashingChecks(double remaining, const CashingInput& input)
{
    using platform::text::toCents;
    // The tests form one else-if chain, so at most one check is returned and the amount is judged
    // before the expense. With 50.00 remaining, an amount of 60.00 and an expense of 70.00 report
    // only the amount.
    data::Checks checks;
    if (toCents(input.amount) > toCents(remaining))
        checks.push_back(Check::error(kMeblagGecemez, kInputPaperAmount));
    else if (toCents(input.amount) <= 0)
        checks.push_back(Check::error(kMeblagSifir, kInputPaperAmount));
    else if (toCents(input.expense) > toCents(input.amount))
        checks.push_back(Check::error(kMasrafBuyuk, kInputPaperExpense));
    else if (input.expenseAccount < 1 && toCents(input.expense) > 0) {
        // An account is asked for only when the expense comes to at least one cent.
        Check c = Check::error(kMasrafCarisi, kInputExpenseAccount);
        c.kind = data::CheckKind::Information;
        checks.push_back(c);
    }
    return checks;
}

Outcome cashPaper(platform::db::Connection& connection, const CashingInput& input, const PaperContext& context)
{
    try {
        UnitOfWork work(connection);
        // Compared with the stamp the window read, before anything else, so that a user who acted
        // on old figures is told so instead of getting a refusal about figures not yet seen.
        const quint8 stale = data::checkRecordChanged(work.transaction(), QStringLiteral("CEKSENET"), input.paper,
                                                      input.stamp);
        if (stale != 0)
            return data::changedOutcome(stale);
        const auto paper = readPaper(work, input.paper);
        if (!paper)
            return Outcome::failed();
        if (const auto refused = refuseMove(paper->DURUMU, PaperMove::Cash))
            return Outcome::refused(Check::error(*refused));
        // The cashing window's checks, against the paper as it is now.
        if (!documents::validAmount(input.amount) || !documents::validAmount(input.expense))
            return Outcome::refused(Check::error(documents::kMeblagGecersiz, kInputPaperAmount));
        // Subtracted in cents and only then turned back into a double: 1000.10 with 250.05 cashed
        // is 100010 - 25005 = 75005, that is 750.05.
        const double remaining =
            double(platform::text::toCents(paper->MEBLAG) - platform::text::toCents(paper->ODENENMEBLAG)) / 100.0;
        if (const auto refused = data::firstRefusal(cashingChecks(remaining, input)))
            return Outcome::refused(*refused);
        // A cheque is cashed for all that remains of it.
        if (isCheque(paper->RECORD_CODE)
            && platform::text::toCents(input.amount) != platform::text::toCents(remaining))
            return Outcome::refused(Check::error(kCekTamamiTahsil, kInputPaperAmount));
        // The day it is booked on, the cash box and the expense's account
        // as they are in this unit.
        std::optional<Check> refused = documents::refuseDocumentDate(context.today, {});
        // Each further check runs only while nothing has been refused, so the first reason found
        // is the one reported.
        if (!refused)
            refused = documents::refuseAccountKind(work, context.kasaCari, data::CariKind::General);
        if (!refused && platform::text::toCents(input.expense) > 0) {
            // The expense row debits this account and credits the cash box; with the same account
            // on both sides the expense would cancel itself out.
            if (input.expenseAccount == context.kasaCari)
                refused = Check::error(documents::kKasaKarsiHesapOlamaz, kInputExpenseAccount);
            else
                refused = documents::refuseAccountKind(work, input.expenseAccount, data::CariKind::General,
                                                       kInputExpenseAccount);
        }
        if (refused)
            return Outcome::refused(*refused);
        const Cashing cashing = applyCashing(paper->MEBLAG, paper->ODENENMEBLAG, input.amount);
        // Tested before odenen is used, since a refused result carries 0 and would wipe the cashed
        // total.
        if (cashing.refused)
            return Outcome::refused(Check::error(kMeblagGecemez, kInputPaperAmount));
        // A cashing does not touch the endorsement account, so the value just read is written
        // back. A part payment leaves the state in hand and raises only the cashed total.
        movePaper(work, *paper, stateAfter(PaperMove::Cash, cashing.paidInFull), cashing.odenen,
                  paper->REFERANS2RECORDNO);

        const bool cheque = isCheque(paper->RECORD_CODE);
        // The cash box is debited with the whole amount, and the expense is credited to it in a
        // row of its own: 1000.00 cashed with 15.00 expense leaves 985.00 in the box. The key is
        // kept because the expense row refers to it and the caller gets it back.
        const int collected = insertMovement(
            work,
            {CariIslemKind::PaperCollected, context.kasaCari, 0, paper->REFERANS1RECORDNO, paper->RECORD_NO,
             input.amount, paper->EVRAK,
             cheque ? QStringLiteral("Çek Tahsilat İşlemi ") : QStringLiteral("Senet Tahsilat İşlemi ")},
            context);
        if (platform::text::toCents(input.expense) > 0)
            insertMovement(work,
                           {CariIslemKind::PaperCollectionExpense, input.expenseAccount, context.kasaCari, collected,
                            paper->RECORD_NO, input.expense, paper->EVRAK,
                            cheque ? QStringLiteral("Çek Tahsilat Masrafı ") : QStringLiteral("Senet Tahsilat Masrafı ")},
                           context);
        // The accounts it books on, held to the commit: none deleted meanwhile.
        if (const auto refusedCard = documents::holdCards(
                work, {{documents::Named::Account, context.kasaCari},
                       {documents::Named::Account,
                        platform::text::toCents(input.expense) > 0 ? input.expenseAccount : 0}}))
            return Outcome::refused(*refusedCard);
        // The returns above all leave without this commit, including those after the paper and its
        // movements were written.
        work.commit();
        return Outcome::writtenAs(collected);
    } catch (const platform::db::DbError& e) {
        return Outcome::failed(e);
    }
}

// --- deletion of a cashing ------------------------------------------------------------

data::Outcome deletePaperCashing(platform::db::Connection& connection, const ShownCashing& shown,
                                 const PaperContext& context)
{
    const int paperNo = shown.paper.RECORD_NO;
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        // The stamp is that of the paper as shown; a cashing added or deleted in between also
        // updates the paper, so the check covers more than the row being deleted.
        if (!documents::detail::unchanged(work, QStringLiteral("CEKSENET"), paperNo, shown.paper.RECORD_DATETIME, out)) {
            out.told.push_back(errorBox(QStringLiteral(
                "Çek / Senet Kayıtı Bir Başka Kullanıcı Tarafından Değiştirilmiş. Silme İşlemi yapılamaz ")));
            return false;
        }
        const auto paper = readPaper(work, paperNo);
        if (!paper) {
            out.told.push_back(documents::detail::message(
                QStringLiteral("İlgili Çek / Senet Kayıtına ulaşılamıyor. Cek/Senet RRN:%1").arg(paperNo),
                CheckKind::Custom));
            return false;
        }
        // Only a cashing of this paper is undone here, as it is stored: its
        // code, its paper and its amount are the row's, not the caller's.
        const auto collection = documents::readMovement(work, shown.collection.RECORD_NO);
        // The paper is compared with the second reference, where cashPaper stores it. This keeps a
        // cashing of one paper from lowering the total of another.
        if (!collection || collection->RECORD_CODE != data::code(CariIslemKind::PaperCollected)
            || collection->REFERANS2RECORDNO != paperNo) {
            out.told.push_back(
                errorBox(QStringLiteral("Yalnız Çek / Senet Tahsilat İşlemi (Kasa Girişi) Silinebilir.")));
            return false;
        }
        if (const auto refused = refuseMove(paper->DURUMU, PaperMove::DeleteCashing)) {
            out.told.push_back(errorBox(*refused));
            return false;
        }
        // Takes off only this cashing, in cents: a paper of 1000.00 cashed as 400.00 and 600.00
        // goes back to 400.00 when the second is deleted, and is in hand again with 600.00
        // remaining.
        const double odenen =
            double(platform::text::toCents(paper->ODENENMEBLAG) - platform::text::toCents(collection->MEBLAG)) / 100.0;
        movePaper(work, *paper, stateAfter(PaperMove::DeleteCashing), odenen, paper->REFERANS2RECORDNO);

        // The paper has already been moved at this point, so the false returned from here on is
        // what keeps that update from standing alone.
        if (!documents::detail::unchanged(work, QStringLiteral("CARIISLEM"), collection->RECORD_NO,
                                          shown.collection.RECORD_DATETIME, out)) {
            out.told.push_back(errorBox(QStringLiteral(
                "Tahsilatla İlgili Kasa Hareketi Bir Başka Kullanıcı Tarafından Değiştirilmiş. Silme İşlemi yapılamaz ")));
            return false;
        }
        // The cashing's own expense goes with it, whatever the caller
        // showed; one shown that is not it stops the deletion.
        const auto expense = readExpenseOf(work, *collection);
        const QString expenseChanged = QStringLiteral(
            "Tahsilatla İlgili Masraf Kayıtı Bir Başka Kullanıcı Tarafından Değiştirilmiş. Silme İşlemi yapılamaz ");
        // An expense the caller did not show is no reason to stop, but one shown that is gone or
        // replaced is. The expense is looked up before the cashing is undone, because its first
        // reference is the cashing's key.
        if (shown.expense && (!expense || expense->RECORD_NO != shown.expense->RECORD_NO)) {
            out.told.push_back(errorBox(expenseChanged));
            return false;
        }
        if (!undo(work, *collection, QStringLiteral(" Devir Edilen Cek Senet Tahsilat İptal İşlemi..."), context, out))
            return false;

        if (expense) {
            // A stamp can be compared only if the caller showed the expense; otherwise the row
            // read in this unit is undone as it stands.
            if (shown.expense
                && !documents::detail::unchanged(work, QStringLiteral("CARIISLEM"), expense->RECORD_NO,
                                                 shown.expense->RECORD_DATETIME, out)) {
                out.told.push_back(errorBox(expenseChanged));
                return false;
            }
            if (!undo(work, *expense, QStringLiteral(" Devir Edilen Cek Senet Masraf Kayıtı Tahsilat İptal İşlemi..."),
                      context, out))
                return false;
        }
        // The accounts its counter-entries book on, held to the commit.
        if (const auto refused = documents::holdCards(
                work, {{documents::Named::Account, collection->BORCLUCARIRECORDNO},
                       {documents::Named::Account, expense ? expense->BORCLUCARIRECORDNO : 0},
                       {documents::Named::Account, expense ? expense->ALACAKLICARIRECORDNO : 0}})) {
            // Both movements are already undone here, and returning false gives that up as well.
            out.told.push_back(*refused);
            return false;
        }
        return true;
    });
}

// --- endorsement ---------------------------------------------------------------------

Outcome endorsePapers(platform::db::Connection& connection, const std::vector<EndorsedPaper>& papers,
                      const EndorsementTarget& target, const PaperContext& context)
{
    // Both tests need no database and come before the unit is opened. A bank target passes without
    // a firma, as only a supplier's endorsement writes a payment row.
    if (papers.empty())
        return Outcome::refused(Check::error(kCiroYok));
    if (target.cari < 1 || (!target.bank && target.firma < 1))
        return Outcome::refused(Check::error(kCiroHesabiYok));
    try {
        UnitOfWork work(connection);
        // The day it is booked on, and the account as it is in this unit: a
        // supplier's own account (never the cash box), a bank's account of
        // endorsed papers.
        std::optional<Check> refused = documents::refuseDocumentDate(context.today, {});
        if (!refused && !target.bank && target.cari == context.kasaCari)
            refused = Check::error(documents::kKasaKarsiHesapOlamaz);
        if (!refused && !target.bank)
            refused = documents::refuseSupplierAccount(work, target.firma, target.cari);
        // A bank's account is tested by its kind alone, whereas a supplier's account is checked
        // together with its firma.
        if (!refused && target.bank && !documents::accountIs(work, target.cari, data::CariKind::BankEndorsed))
            refused = Check::error(kCiroHesabiYok);
        if (refused)
            return Outcome::refused(*refused);
        // All papers share the one unit, so a refusal at the last paper undoes those before it. A
        // paper listed twice refuses the run too: the second pass reads it as endorsed already.
        for (const EndorsedPaper& marked : papers) {
            // Locked before it is read, since no stamp comes with the marked papers: the state and
            // amounts checked below are then the ones that movePaper finds.
            if (!lockPaper(work, marked.paper))
                return Outcome::refused(Check::error(kCiroKaydinaUlasilamiyor));
            const auto paper = readPaper(work, marked.paper);
            if (!paper)
                return Outcome::refused(Check::error(kCiroKaydinaUlasilamiyor));
            if (const auto refused = refuseMove(paper->DURUMU, PaperMove::Endorse))
                return Outcome::refused(Check::error(*refused));
            // refuseMove lets a part-cashed paper through because its state is still in hand. It
            // has to be stopped here, as the move below overwrites the cashed total with the full
            // amount and a later cancel sets it to 0, which would lose the part.
            if (platform::text::toCents(paper->ODENENMEBLAG) != 0)
                return Outcome::refused(Check::error(
                    QStringLiteral("Bu Çek / Senetin bir kısmı tahsil edilmiş. Ciro edilemez.")));
            // Endorsing settles the paper in full: one of 500.00 gets a cashed total of 500.00,
            // and target.cari is kept in REFERANS2RECORDNO, where payBankEndorsement takes the
            // account to credit from.
            movePaper(work, *paper, stateAfter(PaperMove::Endorse), paper->MEBLAG, target.cari);
            // The paper goes into the first reference here, not the second as in a cashing. The
            // key is needed only for a supplier, whose payment row names this movement.
            const int movement = insertMovement(
                work,
                {target.bank ? CariIslemKind::EndorsedToBank : CariIslemKind::EndorsedToSupplier, target.cari, 0,
                 paper->RECORD_NO, 0, paper->MEBLAG, marked.evrak,
                 endorsementDescription(paper->VADESI, isCheque(paper->RECORD_CODE))},
                context);
            // A bank endorsement consists of the movement alone; what follows is the supplier's
            // payment.
            if (target.bank)
                continue;
            documents::FirmaPosting pay;
            pay.code = data::FirmaOdemeKind::EndorsedPaper;
            pay.firma = target.firma;
            pay.firmaCari = target.cari;
            pay.cariIslem = movement;
            pay.ref = paper->RECORD_NO;
            pay.meblag = paper->MEBLAG;
            pay.islemTarihi = context.today;
            pay.vade = paper->VADESI;
            // The payment row takes the document number stored on the paper, while the movement
            // above takes the one from the caller's list.
            pay.evrakNo = paper->EVRAK;
            pay.bankAdi = paper->BANKA;
            pay.gercekBorclu = marked.cekSahibi;
            documents::postFirmaOdeme(work, pay, context.user);
        }
        // The cards it books on (the bank's or the supplier's account, the
        // supplier), held to the commit: none deleted meanwhile.
        if (const auto refusedCard = documents::holdCards(
                work, {{documents::Named::Account, target.cari},
                       {documents::Named::Supplier, target.bank ? 0 : target.firma}}))
            return Outcome::refused(*refusedCard);
        work.commit();
        // The value returned is how many papers were endorsed, not a row key as in cashPaper.
        return Outcome::writtenAs(int(papers.size()));
    } catch (const platform::db::DbError& e) {
        return Outcome::failed(e);
    }
}

// --- cancel and bank payment ------------------------------------------------------------

QString cancelRight(const Endorsement& endorsement)
{
    // Whether it went to a bank is read from the endorsement itself, since the paper's state is
    // the same for both kinds.
    return endorsement.toBank() ? QStringLiteral("ODEME_CIRO_BN_IP") : QStringLiteral("ODEME_CIRO_FR_IP");
}

namespace {

// The paper read again in the unit with its endorsement, for a move that
// leaves the endorsed state.
std::optional<std::pair<Paper, Endorsement>> endorsedPaper(UnitOfWork& work, int paperNo, const QDateTime& stamp,
                                                           PaperMove move, data::Outcome& out)
{
    // An empty result means the move must stop, with the reason left to out; callers just return
    // false. The order matters: the stamp, then the row, then the state, and only then the
    // endorsement, which is looked for from the paper read here.
    if (!documents::detail::unchanged(work, QStringLiteral("CEKSENET"), paperNo, stamp, out))
        return std::nullopt;
    const auto paper = readPaper(work, paperNo);
    if (!paper) {
        out.told.push_back(documents::detail::message(QStringLiteral("İlgili Ciroya ait Cek / Senete Ulaşılamıyor ..."),
                                               CheckKind::Custom));
        return std::nullopt;
    }
    if (const auto refused = refuseMove(paper->DURUMU, move)) {
        out.told.push_back(errorBox(*refused));
        return std::nullopt;
    }
    // Lets the two failures be told apart: the supplier's payment row not found, or the account
    // movement itself.
    bool missingPayment = false;
    const auto endorsement = readEndorsement(work, *paper, &missingPayment);
    if (!endorsement) {
        out.told.push_back(documents::detail::message(missingPayment ? kCiroFirmaOdemeYok : kCiroCariKaydiYok,
                                               CheckKind::Custom));
        return std::nullopt;
    }
    // The pair holds its own copies, so callers keep the values as read even after they change or
    // delete the rows.
    return std::make_pair(*paper, *endorsement);
}

}  // namespace

data::Outcome cancelEndorsement(platform::db::Connection& connection, int paperNo, const QDateTime& stamp,
                                const PaperContext& context)
{
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        const auto found = endorsedPaper(work, paperNo, stamp, PaperMove::CancelEndorsement, out);
        if (!found)
            return false;
        const auto& [paper, endorsement] = *found;
        const documents::Movement& m = endorsement.movement;
        // Only a supplier's endorsement has a payment row. It names the movement undone below, so
        // it is removed first, and a refusal to delete it ends the cancel before the movement is
        // touched.
        if (endorsement.firmaOdeme > 0) {
            if (const auto refused = documents::deleteFirmaOdeme(work, endorsement.firmaOdeme)) {
                out.told.push_back(errorBox(*refused));
                return false;
            }
        }
        // Decided by the endorsement movement's own mark: the paper may have
        // been carried over and endorsed in this period.
        if (!undo(work, m, QStringLiteral(" Ciro Edilmiş Cek Senet İptal İşleminden Dolayı ..."), context, out))
            return false;
        // Setting the cashed total to 0 loses nothing, because endorsePapers takes only papers
        // with nothing cashed. A paper of 500.00 goes from 500.00 cashed back to 0 and can be
        // cashed or endorsed again.
        movePaper(work, paper, stateAfter(PaperMove::CancelEndorsement), 0, 0);
        // The account a counter-entry books on, held to the commit.
        if (const auto refused = documents::holdCards(work, {{documents::Named::Account, m.BORCLUCARIRECORDNO}})) {
            out.told.push_back(*refused);
            return false;
        }
        return true;
    });
}

data::Outcome payBankEndorsement(platform::db::Connection& connection, int paperNo, const QDateTime& stamp,
                                 const PaperContext& context)
{
    return documents::detail::inUnit(connection, [&](UnitOfWork& work, data::Outcome& out) {
        const auto found = endorsedPaper(work, paperNo, stamp, PaperMove::BankPayment, out);
        if (!found)
            return false;
        const auto& [paper, endorsement] = *found;
        // refuseMove has accepted any endorsed paper, whether it went to a supplier or a bank, so
        // the two are separated here.
        if (!endorsement.toBank()) {
            out.told.push_back(errorBox(
                QStringLiteral("Firmaya ciro edilmiş Çek / Senet bankadan tahsil edilemez.")));
            return false;
        }
        // Without a current account the movement below would have no account to debit.
        if (endorsement.bankCurrent <= 0) {
            out.told.push_back(errorBox(QStringLiteral("Bankanın cari hesabına ulaşılamıyor.")));
            return false;
        }
        // Moves the amount between two accounts of the bank: the current account is debited, and
        // the endorsed-papers account that endorsePapers stored in REFERANS2RECORDNO is credited.
        // For 500.00 this balances the debit made there when the paper was endorsed.
        insertMovement(work,
                       {CariIslemKind::BankEndorsementCollected, endorsement.bankCurrent, paper.REFERANS2RECORDNO,
                        paper.RECORD_NO, 0, paper.MEBLAG, QString(),
                        isCheque(paper.RECORD_CODE) ? QStringLiteral("Banka Cirolu Çek Tahsili")
                                                    : QStringLiteral("Banka Cirolu Senet Tahsili")},
                       context);
        // Only the state really changes. The cashed total has been the full amount since the
        // endorsement, and the account is passed back so that the paper still names where it was
        // endorsed.
        movePaper(work, paper, stateAfter(PaperMove::BankPayment), paper.MEBLAG, paper.REFERANS2RECORDNO);
        // The bank's two accounts it books on, held to the commit.
        if (const auto refused = documents::holdCards(work, {{documents::Named::Account, endorsement.bankCurrent},
                                                             {documents::Named::Account, paper.REFERANS2RECORDNO}})) {
            out.told.push_back(*refused);
            return false;
        }
        return true;
    });
}

}  // namespace collections
