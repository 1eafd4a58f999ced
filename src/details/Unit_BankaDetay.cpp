#include "details/Unit_BankaDetay.h"

#include "details/CreditBalanceBox.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace details {

namespace {

using platform::db::Query;

// The bank with its deposit (33) and endorsement (129) accounts.
const QString kBankaSql = QStringLiteral(
    "SELECT B.ID, B.ADI,"
    " (SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = B.RECORD_NO AND C.RECORD_CODE = 33)"
    " AS MEVDUAT,"
    " (SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = B.RECORD_NO AND C.RECORD_CODE = 129)"
    " AS CIRO FROM BANKA B WHERE B.RECORD_NO = :n");
// The three paper figures in one statement.  A bank without an endorsement
// account has no endorsed papers: a NULL account finds none.
const QString kPapersSql = QStringLiteral(
    "SELECT V.*, C.*, P.* FROM"
    " (SELECT COUNT(*) AS V_N, COALESCE(SUM(MEBLAG), 0) AS V_T FROM VERILENCEKSENET"
    "  WHERE BANKARECORDNO = :n AND DURUMU = 1) V"
    " CROSS JOIN (SELECT COUNT(*) AS C_N, COALESCE(SUM(MEBLAG), 0) AS C_T FROM CEKSENET"
    "  WHERE REFERANS2RECORDNO = :ciro AND DURUMU = 3) C"
    " CROSS JOIN (SELECT COUNT(POST_TAHSILAT_ID) AS P_N, COALESCE(SUM(MEBLAG), 0) AS P_T FROM POST_TAHSILAT"
    "  WHERE BANKA_ID = :n AND RECORD_CODE = 1) P");

QString amount(double value) { return platform::text::Format(QStringLiteral("%0.2n"), {value}); }

}  // namespace

TForm_BankaDetay::TForm_BankaDetay(QWidget* parent)
    : DetailWindow("Form_BankaDetay", QStringLiteral("Banka Detay"), parent)
{
    auto* info = new QGroupBox(QStringLiteral(" Banka Bilgileri "), this);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(caption(QStringLiteral("Banka No :")), 0, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_No", QColor(255, 0, 0)), 0, 1);
    infoGrid->addWidget(caption(QStringLiteral("Kodu :")), 0, 2, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Kodu", QColor(0, 255, 255)), 0, 3);
    infoGrid->addWidget(caption(QStringLiteral("Adı :")), 1, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Adi"), 1, 1, 1, 3);

    auto* state = new QGroupBox(QStringLiteral(" Durum "), this);
    auto* grid = new QGridLayout(state);
    grid->addWidget(caption(QStringLiteral("Adet")), 0, 1, Qt::AlignCenter);
    grid->addWidget(caption(QStringLiteral("ALIŞLAR")), 0, 2, Qt::AlignCenter);
    const char* const rows[][3] = {{"Mevduat", "ST_MevduatAdet", "ST_Mevduat"},
                                   {"Verilen Çekler", "ST_VerAd", "ST_Vercek"},
                                   {"Cirolu Çekler", "ST_CiroAd", "ST_CiroCek"},
                                   {"POST ", "ST_PSADET", "ST_PSTOP"}};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(caption(QString::fromUtf8(rows[r][0])), r + 1, 0, Qt::AlignRight);
        QLabel* count = makeBox(rows[r][1]);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(count, r + 1, 1);
        QLabel* sum = makeBox(rows[r][2]);
        sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(sum, r + 1, 2);
    }

    // Every figure opens its list, whatever its count.
    const auto bank = [this](void (shell::TMainForm::*show)(int), shell::OpenerId id) {
        return [this, show, id] {
            if (shell::TMainForm* main = mainForm(id, {RecordNo}))
                (main->*show)(RecordNo);
        };
    };
    using shell::OpenerId;
    using shell::TMainForm;
    onClicks(box("ST_Mevduat"), {}, [this] {
        if (shell::TMainForm* main = mainForm(OpenerId::ShowCariIslemDokumu, {m_mevduat}))
            main->ShowCariIslemDokumu(m_mevduat);
    });
    for (const char* name : {"ST_VerAd", "ST_Vercek"})
        onClicks(box(name), {}, bank(&TMainForm::ShowBankaCekListesi, OpenerId::ShowBankaCekListesi));
    for (const char* name : {"ST_CiroAd", "ST_CiroCek"})
        onClicks(box(name), {}, bank(&TMainForm::ShowBankaCiroluCekListesi, OpenerId::ShowBankaCiroluCekListesi));
    for (const char* name : {"ST_PSADET", "ST_PSTOP"})
        onClicks(box(name), {}, bank(&TMainForm::ShowBankaPostDurum, OpenerId::ShowBankaPostDurum));

    BitBtn_Listeler->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(state);
    layout->addLayout(buttonRow());
    resize(296, 222);
}

void TForm_BankaDetay::computeFigures(platform::db::ReadHandle reader)
{
    QVariant ciro;
    {
        Query q(reader, kBankaSql);
        q.bind(QStringLiteral("n"), RecordNo);
        q.exec();
        const bool found = !q.eof();
        setText("ST_No", QString::number(RecordNo));
        setText("ST_Kodu", found ? q.asString("ID") : QString());
        setText("ST_Adi", found ? q.asString("ADI") : QString());
        m_mevduat = found ? int(q.asInt("MEVDUAT")) : 0;
        if (found && !q.isNull("CIRO"))
            ciro = q.value("CIRO");
    }

    const AccountBalance balance = readAccountBalance(reader, m_mevduat);
    showCreditBalance(box("ST_Mevduat"), balance.bakiye, balance.credit);

    Query q(reader, kPapersSql);
    q.bind(QStringLiteral("n"), RecordNo);
    q.bind(QStringLiteral("ciro"), ciro);
    q.exec();
    setCount("ST_VerAd", q.asInt("V_N"));
    setText("ST_Vercek", amount(q.asDouble("V_T")));
    setCount("ST_CiroAd", q.asInt("C_N"));
    setText("ST_CiroCek", amount(q.asDouble("C_T")));
    setCount("ST_PSADET", q.asInt("P_N"));
    setText("ST_PSTOP", amount(q.asDouble("P_T")));
}

QWidget* makeBankaDetay(const QVariantList& args) { return makeDetailWindow<TForm_BankaDetay>(args); }

}  // namespace details
