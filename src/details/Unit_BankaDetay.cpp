/*
 * Shows one bank's card data above a small table of counts and sums, and sends a double click on a
 * figure to the list behind it. The constructor makes the boxes under fixed names, by which the
 * click handlers and computeFigures find them again. computeFigures takes a whole BankaFigures
 * from the reader and then fills the boxes. It also stores the account number that the deposit box
 * needs later, when it is double-clicked.
 */
#include "details/Unit_BankaDetay.h"

#include "details/CreditBalanceBox.h"
#include "details/engine/AccountFigures.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace details {

namespace {

using platform::text::money;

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
    // Each entry holds the row's caption, the name of its count box and the name of its sum box. A
    // renamed box has to be renamed in the onClicks calls and in computeFigures too, since the
    // name is the only link.
    const char* const rows[][3] = {{"Mevduat", "ST_MevduatAdet", "ST_Mevduat"},
                                   {"Verilen Çekler", "ST_VerAd", "ST_Vercek"},
                                   {"Cirolu Çekler", "ST_CiroAd", "ST_CiroCek"},
                                   {"POST ", "ST_PSADET", "ST_PSTOP"}};
    for (int r = 0; r < 4; ++r) {
        // Grid row 0 holds the headings, so entry r goes to row r + 1.
        grid->addWidget(caption(QString::fromUtf8(rows[r][0])), r + 1, 0, Qt::AlignRight);
        QLabel* count = makeBox(rows[r][1]);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(count, r + 1, 1);
        QLabel* sum = makeBox(rows[r][2]);
        sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(sum, r + 1, 2);
    }

    // Every figure opens its list, whatever its count.
    const auto bank = [this](shell::OpenerId id) {
        // RecordNo is read through this at the double click, not copied now: makeDetailWindow sets
        // it only after the constructor has returned, so a copy taken here would be 0.
        return [this, id] { shell::open(id, {RecordNo}); };
    };
    using shell::OpenerId;
    // The deposit statement belongs to a ledger account, so it is opened with m_mevduat and not
    // with the bank's RecordNo.
    onClicks(box("ST_Mevduat"), {}, [this] { shell::open(OpenerId::ShowCariIslemDokumu, {m_mevduat}); });
    for (const char* name : {"ST_VerAd", "ST_Vercek"})
        onClicks(box(name), {}, bank(OpenerId::ShowBankaCekListesi));
    for (const char* name : {"ST_CiroAd", "ST_CiroCek"})
        onClicks(box(name), {}, bank(OpenerId::ShowBankaCiroluCekListesi));
    for (const char* name : {"ST_PSADET", "ST_PSTOP"})
        onClicks(box(name), {}, bank(OpenerId::ShowBankaPostDurum));

    // This window sets no drill-down table, so the button has nothing to offer. It is hidden
    // rather than removed because it belongs to the base class's button row.
    BitBtn_Listeler->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(state);
    layout->addLayout(buttonRow());
    resize(296, 222);
}

void TForm_BankaDetay::computeFigures(platform::db::ReadHandle reader)
{
    const BankaFigures f = readBankaFigures(reader, RecordNo);
    setText("ST_No", QString::number(RecordNo));
    setText("ST_Kodu", f.id);
    setText("ST_Adi", f.adi);
    // Set only after the read has succeeded, so the double click keeps leading to the account
    // whose balance the box shows.
    m_mevduat = f.mevduat;
    showCreditBalance(box("ST_Mevduat"), f.balance.bakiye, f.balance.credit);
    setCount("ST_VerAd", f.verilenSayisi);
    setText("ST_Vercek", money(f.verilenTutar));
    setCount("ST_CiroAd", f.ciroSayisi);
    setText("ST_CiroCek", money(f.ciroTutar));
    setCount("ST_PSADET", f.posSayisi);
    setText("ST_PSTOP", money(f.posTutar));
}

QWidget* makeBankaDetay(const QVariantList& args) { return makeDetailWindow<TForm_BankaDetay>(args); }

}  // namespace details
