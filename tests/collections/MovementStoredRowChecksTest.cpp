// The writes of the cash box, the bank, the free movements and the received
// papers judge what they change by the rows as they are stored, not by the
// caller's copy, and take only the accounts their windows offer: each bad
// input refused in Turkish with the books unchanged, a sound one written.
#include "PaperBooks.h"
#include "WriteRefusals.h"

#include "collections/engine/AccountMovements.h"
#include "collections/engine/BankMovements.h"
#include "collections/engine/PaperReads.h"
#include "collections/engine/PaperWrites.h"
#include "documents/engine/MovementRows.h"
#include "documents/engine/WriteChecks.h"

#include <functional>

namespace movement_stored_row_checks_test {

using namespace collections;
using data::Outcome;

class MovementStoredRowChecks : public PaperBooks {
protected:
    MovementContext movementContext() const { return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1}; }

    int stored(int code, int borclu, int alacakli, double meblag = 100, int devir = 0)
    {
        const QDate today = QDate::currentDate();
        return books::movement(db, {{"RECORD_CODE", code}, {"INSERTDATE", today}, {"SUBE", "M"}, {"USERADI", "T"},
                                    {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                                    {"ISLEMTARIHI", today}, {"MEBLAG", meblag}, {"DEVIRKODU", devir}});
    }
    AccountMovement read(int no, int code) { return *readAccountMovement(dm->ReadTransaction(), no, {code}); }

    Outcome cash(int no, double amount, double expense = 0, int account = 0)
    {
        return cashPaper(dm->IBDatabase_ZELP, {no, readPaper(no).RECORD_DATETIME, amount, expense, account},
                         context());
    }

    // What the write told, as the window shows it: the steps' boxes, then
    // the refusal.
    static QStringList texts(const Outcome& out)
    {
        QStringList t;
        for (const auto& m : out.told)
            t << m.text;
        if (out.check)
            t << out.check->text;
        return t;
    }

    struct Case {
        const char* name;
        std::function<Outcome()> write;
        QString text;
    };
    void expectRefused(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const books::BooksState before = books::booksState(db);
            const Outcome out = c.write();
            EXPECT_FALSE(out.written()) << "stored: " << c.name;
            EXPECT_TRUE(texts(out).contains(c.text)) << texts(out).join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(books::booksState(db), before) << "stored: " << c.name;
        }
    }

    int general2 = 0;
    void seed() override
    {
        PaperBooks::seed();
        general2 = account(data::CariKind::General, "SATIŞ MASRAFLARI", 0);
    }
};

// The cash box, bank and free movement writes: the cash side is the cash
// box, each account of the kind its window offers, and a change or delete
// reads the row's code, accounts and carry-over mark as stored.
TEST_F(MovementStoredRowChecks, AccountMovementWritesJudgeTheStoredRows)
{
    const auto insert = [this](AccountMovement m) {
        m.meblag = 100;
        m.islemTarihi = QDate::currentDate();
        return [this, m] { return insertAccountMovement(dm->IBDatabase_ZELP, m, movementContext()); };
    };
    const auto free = [](int borclu, int alacakli) {
        AccountMovement m;
        m.code = data::code(data::CariIslemKind::FreeEntry);
        m.borclu = borclu;
        m.alacakli = alacakli;
        return m;
    };
    const auto cashRow = [](int code, int borclu, int alacakli) {
        AccountMovement m;
        m.code = code;
        m.borclu = borclu;
        m.alacakli = alacakli;
        return m;
    };
    const auto change = [this](int no, int code, MovementEdit edit, std::function<void(AccountMovement&)> spoil) {
        return [=, this] {
            AccountMovement m = read(no, code);
            m.meblag = 150;
            spoil(m);
            return updateAccountMovement(dm->IBDatabase_ZELP, m, edit, movementContext());
        };
    };
    const auto remove = [this](int no, int code) {
        return [=, this] { return deleteAccountMovement(dm->IBDatabase_ZELP, read(no, code), kDevirCariIslemIptal,
                                                        movementContext()); };
    };
    const int bankCollected = stored(322, bankaCari, bankaCiroCari);
    const int receipt = stored(9, 1, masrafCari);
    const int freeRow = stored(513, masrafCari, general2);
    const int cashing = stored(33, 1, 0);
    const int opening = stored(60, firmaCari, 0);
    const QString kind = documents::kCariTuruUygunDegil;
    const std::vector<Case> cases = {
        {"a cash receipt not into the cash box", insert(cashRow(9, general2, masrafCari)), kKasaTahsilatBorclu},
        {"a cash payment not out of the cash box", insert(cashRow(17, masrafCari, general2)), kKasaTediyeAlacakli},
        {"a cash receipt from a supplier's account", insert(cashMovement(true, firmaCari, 1)), kind},
        {"a cash payment to a bank's account", insert(cashMovement(false, bankaCari, 1)), kind},
        {"a deposit into a general account as the bank", insert(bankMovement(true, masrafCari, 1)), kind},
        {"a deposit into a bank's endorsed-papers account", insert(bankMovement(true, bankaCiroCari, 1)), kind},
        {"a withdrawal to a supplier's account", insert(bankMovement(false, bankaCari, firmaCari)), kind},
        {"a free movement from a supplier's account", insert(free(firmaCari, masrafCari)), kind},
        {"a free movement to a bank's account", insert(free(masrafCari, bankaCari)), kind},
        {"a bank's paper collection changed as a free movement",
         change(bankCollected, 322, MovementEdit::Accounts, [](AccountMovement&) {}), kHareketBuradaDegismez},
        {"a cash receipt changed in the bank detail",
         change(receipt, 9, MovementEdit::EntryDateAndBranch, [](AccountMovement&) {}), kHareketBuradaDegismez},
        {"a cash receipt named a free movement to move its cash side",
         change(receipt, 9, MovementEdit::Accounts, [this](AccountMovement& m) { m.code = 513; m.borclu = general2; }),
         kKasaTahsilatBorclu},
        {"a free movement changed onto a supplier's account",
         change(freeRow, 513, MovementEdit::Accounts, [this](AccountMovement& m) { m.alacakli = firmaCari; }), kind},
        {"a paper cashing deleted as a cash movement", remove(cashing, 33), kHareketBuradaDegismez},
        {"a supplier opening deleted as a cash movement", remove(opening, 60), kHareketBuradaDegismez},
    };
    expectRefused(cases);

    // A carried-over receipt is taken out by its counter-entry, whatever the
    // caller's copy says of its mark or amount.
    const int carried = stored(9, 1, masrafCari, 250, 1);
    AccountMovement copy = read(carried, 9);
    copy.devirKodu = 0;
    copy.meblag = 1;
    ASSERT_TRUE(deleteAccountMovement(dm->IBDatabase_ZELP, copy, kDevirCariIslemIptal, movementContext()).written());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(carried)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514 AND REFERANS1RECORDNO = %1 "
                                   "AND BORCLUCARIRECORDNO = %2 AND ALACAKLICARIRECORDNO = 1 AND MEBLAG = 250")
                        .arg(carried)
                        .arg(masrafCari)),
              1);

    // What the windows offer still goes through: the cash box on either side
    // of a free movement, a supplier's account a change leaves as it was.
    EXPECT_TRUE(insert(free(1, general2))().written());
    EXPECT_TRUE(insert(bankMovement(false, bankaCari, 1))().written());
    const int supplierRow = stored(513, firmaCari, masrafCari);
    EXPECT_TRUE(change(supplierRow, 513, MovementEdit::Accounts, [](AccountMovement&) {})().written());
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_NO = %1").arg(supplierRow)), 150);
}

// The paper writes: a cheque is cashed whole, an expense is paid to a
// general account, and a cashing's deletion undoes the cashing and the
// expense as stored.
TEST_F(MovementStoredRowChecks, PaperWritesJudgeTheStoredRows)
{
    const int cek = paper(2, 500);
    const int senet = paper(3, 1000);
    const int other = paper(3, 800);
    const int cashing = cash(senet, 400, 5, masrafCari).key;
    const int otherCashing = cash(other, 300).key;
    const int unrelated = stored(513, masrafCari, general2);
    const QString onlyCashing = QStringLiteral("Yalnız Çek / Senet Tahsilat İşlemi (Kasa Girişi) Silinebilir.");
    const auto deletion = [this](int collection, std::function<void(ShownCashing&)> spoil) {
        return [=, this] {
            ShownCashing s = shown(collection);
            spoil(s);
            return deletePaperCashing(dm->IBDatabase_ZELP, s, context());
        };
    };
    const std::vector<Case> cases = {
        {"a cheque cashed in part", [&] { return cash(cek, 200); }, kCekTamamiTahsil},
        {"an expense paid to a supplier's account", [&] { return cash(senet, 100, 10, firmaCari); },
         documents::kCariTuruUygunDegil},
        {"an expense paid to a bank's account", [&] { return cash(senet, 100, 10, bankaCari); },
         documents::kCariTuruUygunDegil},
        {"a cash box setting naming a supplier's account",
         [&] {
             PaperContext ctx = context();
             ctx.kasaCari = firmaCari;
             return cashPaper(dm->IBDatabase_ZELP, {senet, readPaper(senet).RECORD_DATETIME, 100, 0, 0}, ctx);
         },
         documents::kCariTuruUygunDegil},
        {"the expense shown as a cashing without expense",
         deletion(cashing, [](ShownCashing& s) {
             s.collection = *s.expense;
             s.collection.RECORD_CODE = 33;
             s.expense.reset();
         }),
         onlyCashing},
        {"another paper's cashing shown as this paper's",
         deletion(cashing, [&](ShownCashing& s) {
             s.collection = *documents::readMovement(dm->ReadTransaction(), otherCashing);
             s.collection.REFERANS2RECORDNO = senet;
         }),
         onlyCashing},
        {"a movement shown as the cashing's expense",
         deletion(cashing, [&](ShownCashing& s) { s.expense = *documents::readMovement(dm->ReadTransaction(), unrelated); }),
         QStringLiteral("Tahsilatla İlgili Masraf Kayıtı Bir Başka Kullanıcı Tarafından Değiştirilmiş. Silme İşlemi "
                        "yapılamaz ")},
    };
    expectRefused(cases);

    // The cashing shown without its expense and with another amount: the
    // stored cashing is undone by its own amount and its expense goes too.
    ShownCashing s = shown(cashing);
    s.expense.reset();
    s.collection.MEBLAG = 1;
    ASSERT_TRUE(deletePaperCashing(dm->IBDatabase_ZELP, s, context()).written());
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE REFERANS2RECORDNO = %1").arg(senet)), 0);

    // A cheque cashed whole is written.
    EXPECT_TRUE(cash(cek, 500).written());
    EXPECT_EQ(readPaper(cek).DURUMU, 2);
}

}  // namespace movement_stored_row_checks_test
