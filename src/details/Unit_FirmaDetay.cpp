#include "details/Unit_FirmaDetay.h"

#include "details/CreditBalanceBox.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace details {

namespace {

using platform::db::Query;

// The firm with its ledger account (kind 17), if it has one.
const QString kFirmaSql = QStringLiteral(
    "SELECT F.ID, F.ADI, F.ADRES, F.TELEFON, F.ILCE, F.SEHIR,"
    " (SELECT FIRST 1 C.RECORD_NO FROM CARI C WHERE C.REFERANSRECORDNO = F.RECORD_NO AND C.RECORD_CODE = 17)"
    " AS CARI_NO FROM FIRMA F WHERE F.RECORD_NO = :n");
// The four document tables in one statement, one aggregate each, each
// through the index of its firm column.
const QString kTotalsSql = QStringLiteral(
    "SELECT A.*, S.*, I.*, RI.* FROM"
    " (SELECT COUNT(*) AS A_N, COALESCE(SUM(KDV), 0) AS A_KDV, COALESCE(SUM(TOPLAM), 0) AS A_TOPLAM,"
    "  COALESCE(SUM(MASRAF1MEBLAG), 0) AS A_M1, COALESCE(SUM(MASRAF2MEBLAG), 0) AS A_M2,"
    "  COALESCE(SUM(ISKONTO), 0) AS A_ISKONTO, COALESCE(SUM(GENELTOPLAM), 0) AS A_GENEL"
    "  FROM ALISFATURA WHERE FIRMARECORDNO = :n) A"
    " CROSS JOIN (SELECT COUNT(*) AS S_N, COALESCE(SUM(TOPLAM), 0) AS S_TOPLAM,"
    "  COALESCE(SUM(MASRAF1MEBLAG), 0) AS S_M1, COALESCE(SUM(MASRAF2MEBLAG), 0) AS S_M2,"
    "  COALESCE(SUM(GENELTOPLAM), 0) AS S_GENEL FROM ALISGFATURA WHERE FIRMARECORDNO = :n) S"
    " CROSS JOIN (SELECT COUNT(*) AS I_N, COALESCE(SUM(TOPLAM), 0) AS I_TOPLAM"
    "  FROM ALISIADE WHERE FIRMARECORDNO = :n) I"
    " CROSS JOIN (SELECT COUNT(*) AS RI_N, COALESCE(SUM(TOPLAM), 0) AS RI_TOPLAM,"
    "  COALESCE(SUM(TOPLAMKDV), 0) AS RI_KDV FROM SATISFATURA WHERE MUSTERIRECORDNO = :n AND RECORD_CODE = 5) RI");

// The table's columns (heading box, heading) and rows (heading, the cell
// of each column; nullptr: a grey box that stays empty).
const char* const kColumnHeads[][2] = {{"H_Alislar", "ALIŞLAR"},     {"H_Siparisler", "SİPARİŞLER"},
                                       {"H_RIadeler", "R. İADELER"}, {"H_SIadeler", "S. İADELER"},
                                       {"H_Toplam", "TOPLAM"}};
struct TableRow {
    const char* heading;
    const char* cells[5];
};
const TableRow kRows[] = {
    {"Adet", {"A_Adet", "S_Adet", "RI_Adet", "I_adet", "T_Adet"}},
    {"Masraflar", {"A_Masraf", "S_Masraf", nullptr, nullptr, "T_Masraf"}},
    {"Mal Toplam", {"A_Mal", "S_Mal", "RI_Mal", "I_Mal", "T_Mal"}},
    {"İskonto", {"A_Iskonto", nullptr, nullptr, nullptr, "T_Iskonto"}},
    {"K.D.V.", {"A_KDV", nullptr, "RI_KDV", "I_KDV", "T_Kdv"}},
    {"Toplam", {"A_Toplam", "S_Toplam", "RI_Toplam", "I_Toplam", "T_Toplam"}},
};

QString amount(double value) { return platform::text::Format(QStringLiteral("%0.2n"), {value}); }

// The cells of one column of the table.
QStringList columnCells(int column)
{
    QStringList cells;
    for (const TableRow& row : kRows)
        if (row.cells[column])
            cells << QString::fromLatin1(row.cells[column]);
    return cells;
}

}  // namespace

TForm_FirmaDetay::TForm_FirmaDetay(QWidget* parent)
    : DetailWindow("Form_FirmaDetay", QStringLiteral("Firma Detay"), parent)
{
    auto* info = new QGroupBox(QStringLiteral(" Firma Bilgileri "), this);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(caption(QStringLiteral("Firma No :")), 0, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_No", QColor(255, 0, 0)), 0, 1);
    infoGrid->addWidget(caption(QStringLiteral("Kodu :")), 0, 2, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Kodu", QColor(0, 255, 255)), 0, 3);
    infoGrid->addWidget(caption(QStringLiteral("Adı :")), 1, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Adi"), 1, 1, 1, 3);
    infoGrid->addWidget(caption(QStringLiteral("Adres :")), 2, 0, Qt::AlignRight | Qt::AlignTop);
    QLabel* adres = makeBox("ST_Adres");
    adres->setWordWrap(true);
    adres->setMinimumHeight(2 * adres->fontMetrics().height() + 4);
    adres->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    infoGrid->addWidget(adres, 2, 1, 1, 3);
    infoGrid->addWidget(caption(QStringLiteral("Telefon :")), 3, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Tel"), 3, 1, 1, 3);
    infoGrid->addWidget(caption(QStringLiteral("Şehir :")), 4, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Ilce"), 4, 1);
    infoGrid->addWidget(makeBox("ST_Sehir"), 4, 2, 1, 2);

    auto* table = new QGroupBox(QStringLiteral(" Fatura Toplamaları "), this);
    auto* tableGrid = new QGridLayout(table);
    for (int c = 0; c < 5; ++c) {
        QLabel* head = makeBox(kColumnHeads[c][0]);
        head->setText(QString::fromUtf8(kColumnHeads[c][1]));
        head->setAlignment(Qt::AlignCenter);
        tableGrid->addWidget(head, 0, c + 1);
    }
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        tableGrid->addWidget(caption(QString::fromUtf8(kRows[r].heading)), r + 1, 0, Qt::AlignRight);
        for (int c = 0; c < 5; ++c) {
            QLabel* cell = kRows[r].cells[c] ? makeBox(kRows[r].cells[c]) : new QLabel(this);
            if (!kRows[r].cells[c]) {
                cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                cell->setAutoFillBackground(true);
                QPalette p = cell->palette();
                p.setColor(QPalette::Window, QColor(192, 192, 192));
                cell->setPalette(p);
            }
            cell->setAlignment(right);
            tableGrid->addWidget(cell, r + 1, c + 1);
        }
    }

    auto* totals = new QGroupBox(QStringLiteral("Cari Toplamları"), this);
    auto* totalsGrid = new QGridLayout(totals);
    const std::pair<const char*, const char*> heads[] = {
        {"Borç Toplamı", "ST_Borc"}, {"Alacak Toplamı", "ST_Alacak"}, {"Toplam Bakiye", "ST_Bakiye"}};
    for (int i = 0; i < 3; ++i) {
        totalsGrid->addWidget(caption(QString::fromUtf8(heads[i].first)), 0, i, Qt::AlignCenter);
        QLabel* b = makeBox(heads[i].second);
        b->setAlignment(right);
        totalsGrid->addWidget(b, 1, i);
    }

    // The drill-downs, each under its condition.
    const auto when = [this](std::function<bool()> test, void (shell::TMainForm::*show)(int),
                             shell::OpenerId id, bool ledger = false) {
        return [this, test = std::move(test), show, id, ledger] {
            if (!test())
                return;
            const int n = ledger ? m_cari : RecordNo;
            if (shell::TMainForm* main = mainForm(id, {n}))
                (main->*show)(n);
        };
    };
    using shell::OpenerId;
    using shell::TMainForm;
    setDrillDowns({
        {QStringLiteral("Alis Faturlar Listesi"), QStringList{"H_Alislar"} + columnCells(0),
         when([this] { return m_alis > 0; }, &TMainForm::ShowFirmaAlisFaturalari, OpenerId::ShowFirmaAlisFaturalari)},
        {QStringLiteral("Sipariş Faturalar Listesi"), QStringList{"H_Siparisler"} + columnCells(1),
         when([this] { return m_siparis > 0; }, &TMainForm::ShowFirmaAlisGFaturalari,
              OpenerId::ShowFirmaAlisGFaturalari)},
        {QStringLiteral("İade Faturalar Listesi"), {}, [] {}},
        {QStringLiteral("İade Siparişler Listesi"), QStringList{"H_SIadeler", "H_RIadeler"} + columnCells(3),
         when([this] { return m_iade > 0; }, &TMainForm::ShowFirmaAlisIadeler, OpenerId::ShowFirmaAlisIadeler)},
        {},
        {QStringLiteral("Firma Mutabakat Listesi"),
         QStringList{"ST_Borc", "ST_Alacak", "ST_Bakiye", "H_Toplam"} + columnCells(4),
         when([this] { return m_borc != 0 || m_alacak != 0; }, &TMainForm::ShowFirmaMutabakat,
              OpenerId::ShowFirmaMutabakat, true)},
    });

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(SpeedButton1, &QToolButton::clicked, Action_Cik, &QAction::trigger);
    BitBtn_Yardim->hide();
    buttonRow()->insertWidget(1, SpeedButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(table);
    layout->addWidget(totals);
    layout->addLayout(buttonRow());
    resize(566, 320);
}

void TForm_FirmaDetay::computeFigures(platform::db::ReadHandle reader)
{
    {
        Query q(reader, kFirmaSql);
        q.bind(QStringLiteral("n"), RecordNo);
        q.exec();
        const bool found = !q.eof();
        setText("ST_No", QString::number(RecordNo));
        setText("ST_Kodu", found ? q.asString("ID") : QString());
        setText("ST_Adi", found ? q.asString("ADI") : QString());
        setText("ST_Adres", found ? q.asString("ADRES") : QString());
        setText("ST_Tel", found ? q.asString("TELEFON") : QString());
        setText("ST_Ilce", found ? q.asString("ILCE") : QString());
        setText("ST_Sehir", found ? q.asString("SEHIR") : QString());
        m_cari = found ? int(q.asInt("CARI_NO")) : 0;
    }

    const AccountBalance balance = readAccountBalance(reader, m_cari);
    m_borc = balance.borc;
    m_alacak = balance.alacak;
    setText("ST_Borc", amount(balance.borc));
    setText("ST_Alacak", amount(balance.alacak));
    showCreditBalance(box("ST_Bakiye"), balance.bakiye, balance.credit);

    Query q(reader, kTotalsSql);
    q.bind(QStringLiteral("n"), RecordNo);
    q.exec();
    m_alis = q.asInt("A_N");
    m_siparis = q.asInt("S_N");
    m_iade = q.asInt("I_N");
    const qint64 iadeFatura = q.asInt("RI_N");
    const double aMasraf = q.asDouble("A_M1") + q.asDouble("A_M2");
    const double sMasraf = q.asDouble("S_M1") + q.asDouble("S_M2");
    const double aMal = q.asDouble("A_TOPLAM"), sMal = q.asDouble("S_TOPLAM");
    const double iMal = q.asDouble("I_TOPLAM"), riMal = q.asDouble("RI_TOPLAM"), riKdv = q.asDouble("RI_KDV");
    const double aKdv = q.asDouble("A_KDV"), aIskonto = q.asDouble("A_ISKONTO");
    const double aGenel = q.asDouble("A_GENEL"), sGenel = q.asDouble("S_GENEL");

    setCount("A_Adet", m_alis);
    setText("A_Masraf", amount(aMasraf));
    setText("A_Mal", amount(aMal));
    setText("A_Iskonto", amount(aIskonto));
    setText("A_KDV", amount(aKdv));
    setText("A_Toplam", amount(aGenel));

    setCount("S_Adet", m_siparis);
    setText("S_Masraf", amount(sMasraf));
    setText("S_Mal", amount(sMal));
    setText("S_Toplam", amount(sGenel));

    setCount("I_adet", m_iade);
    setText("I_Mal", amount(iMal));
    setText("I_KDV", QStringLiteral("0"));
    setText("I_Toplam", amount(iMal));

    setCount("RI_Adet", iadeFatura);
    setText("RI_Mal", amount(riMal));
    setText("RI_KDV", amount(riKdv));
    setText("RI_Toplam", amount(riMal + riKdv));

    setCount("T_Adet", m_alis + m_siparis);
    setText("T_Masraf", amount(aMasraf + sMasraf));
    setText("T_Mal", amount((aMal + sMal) - (iMal + riMal)));
    setText("T_Iskonto", amount(aIskonto));
    setText("T_Kdv", amount(aKdv - riKdv));
    setText("T_Toplam", amount((aGenel + sGenel) - (iMal + riMal + riKdv)));
}

QWidget* makeFirmaDetay(const QVariantList& args) { return makeDetailWindow<TForm_FirmaDetay>(args); }

}  // namespace details
