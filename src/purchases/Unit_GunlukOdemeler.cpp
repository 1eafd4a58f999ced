/*
 * Lists the cheques and notes falling due between two dates, the given ones in the upper grid and
 * the received ones in the lower, with the difference between the two sides. The constructor
 * settles the dates and builds the grids in the order afterOpen relies on. Each fill reads both
 * lists and the totals up to the last date, then writes rows, sums and differences. The received
 * papers are kept in m_received, because a row of the lower grid leads back to its paper by
 * position. Sums are added in whole cents and turned back into amounts only for display.
 */
#include "purchases/Unit_GunlukOdemeler.h"

#include "platform/ui/FlowLayout.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "shell/Openers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace purchases {

namespace gunluk {

const QString kMoney = QStringLiteral(",0.00");
// Used for what is left on a paper: the column shows no decimals, while the totals below are still
// added from cents.
const QString kWhole = QStringLiteral(",0");
// Must keep the order in which the rows lambda in afterOpen pushes its values. NO has no column;
// it is the recordField that drillDown receives.
const QStringList kFields = {"NO", "VADE", "TUR", "EVRAK", "BANKA", "ADI", "MEBLAG", "KALAN"};

QString amount(double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); }

// Both grids share these columns; only the title over ADI differs. It is decoded as UTF-8 because
// the titles hold Turkish letters.
std::vector<platform::ui::GridColumn> columns(const char* name)
{
    return {{.field = "VADE", .title = "Vade Tarihi", .width = 80},
            {.field = "TUR", .title = "Tür", .width = 50},
            {.field = "EVRAK", .title = "Evrak", .width = 70},
            {.field = "BANKA", .title = "Banka Adı", .width = 110},
            {.field = "ADI", .title = QString::fromUtf8(name), .width = 160},
            {.field = "MEBLAG", .title = "Meblağ", .width = 90, .displayFormat = kMoney},
            {.field = "KALAN", .title = "Kalan", .width = 80, .displayFormat = kWhole}};
}

// A difference on light green with black letters, on red with white ones
// below 0.
void showDifference(QLineEdit* box, double value)
{
    box->setText(amount(value));
    QPalette p = box->palette();
    // The sign is judged in cents, so a remainder such as -0.004 counts as 0 and stays green,
    // while -0.01 turns the box red.
    const bool negative = platform::text::toCents(value) < 0;
    p.setColor(QPalette::Base, negative ? QColor(Qt::red) : QColor(0xC0, 0xFF, 0xC0));
    // Both colours are set on either branch, because the same box is used at every fill and may
    // still be red from the one before.
    p.setColor(QPalette::Text, negative ? QColor(Qt::white) : QColor(Qt::black));
    box->setPalette(p);
}

// Adds a caption and its box to the group and returns the box, which the caller keeps to fill
// later.
QLineEdit* figure(QWidget* parent, QLayout* layout, const QString& caption)
{
    QLineEdit* e = lists::figureBox(parent);
    layout->addWidget(new QLabel(caption, parent));
    layout->addWidget(e);
    return e;
}

}  // namespace gunluk


// An invalid first date becomes today, and an invalid last date becomes the first, so no dates at
// all means today alone. Since m_last may be taken from m_first, m_first has to be declared before
// it: members are initialised in order of declaration.
TForm_GunlukOdemeler::TForm_GunlukOdemeler(const QDate& first, const QDate& last)
    : ListWindow(QStringLiteral("TForm_GunlukOdemeler"), QStringLiteral("Günlük Ödeme Dökümü"), Lifecycle::OnDemand),
      m_first(first.isValid() ? first : QDate::currentDate()),
      m_last(last.isValid() ? last : m_first)
{
    lists::ListGrid& upper = addGrid(gunluk::columns("Verildiği Yer"));
    upper.inMemory = true;
    upper.recordField = QStringLiteral("NO");
    upper.reloadAfterDrillDown = true;
    // In the upper grid NO is the record number of the paper itself, so it can go straight to the
    // opener.
    upper.drillDown = [](int paper) {
        shell::open(shell::OpenerId::ShowVerilenOdemeyiKapatma, {paper, 1});
        return 0;
    };
    Edit_VCek = addTotalBox(upper, QStringLiteral("Çek Toplam :"));
    Edit_VSenet = addTotalBox(upper, QStringLiteral("Senet Toplam :"));
    Edit_VToplam = addTotalBox(upper, QStringLiteral("Genel Toplam :"));
    Edit_VAdet = addTotalBox(upper, QStringLiteral("Adet :"));
    upper.totalsPanel->insertWidget(0, new QLabel(QStringLiteral("Verilen Çek veya Senetler "), this));

    lists::ListGrid& lower = addGrid(gunluk::columns("Adı Soyadı"));
    lower.inMemory = true;
    lower.recordField = QStringLiteral("NO");
    lower.reloadAfterDrillDown = true;
    // In the lower grid NO is the position in m_received, not a record number, because the choice
    // of window needs the whole paper: fromCustomer picks the window and tahsilat is what it is
    // opened with.
    lower.drillDown = [this](int row) {
        // A position outside the present list opens nothing.
        if (row < 0 || row >= int(m_received.size()))
            return 0;
        const DuePaper& p = m_received[size_t(row)];
        if (p.fromCustomer)
            shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {p.tahsilat});
        else
            shell::open(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, {p.tahsilat});
        return 0;
    };
    Edit_ACek = addTotalBox(lower, QStringLiteral("Çek Toplam :"));
    Edit_ASenet = addTotalBox(lower, QStringLiteral("Senet Toplam :"));
    Edit_AToplam = addTotalBox(lower, QStringLiteral("Genel Toplam :"));
    Edit_AAdet = addTotalBox(lower, QStringLiteral("Adet :"));
    lower.totalsPanel->insertWidget(0, new QLabel(QStringLiteral("Elimizdeki Çek Senetler"), this));

    // The two groups side by side where the window is wide enough for both,
    // else one under the other: every figure whole.
    auto* boxes = new QWidget(this);
    auto* row = new platform::ui::FlowLayout(boxes);
    // A single day and a longer span differ only in this caption; the figures are worked out the
    // same way.
    GroupBox_Fark = new QGroupBox(m_first == m_last ? QStringLiteral(" Günlük Fark ") : QStringLiteral("Aysonu Farkı "),
                                  boxes);
    auto* fark = new QHBoxLayout(GroupBox_Fark);
    Edit_Alinan = gunluk::figure(GroupBox_Fark, fark, QStringLiteral("Alınan Toplamı :"));
    Edit_Verilen = gunluk::figure(GroupBox_Fark, fark, QStringLiteral("Verilen Toplamı :"));
    Edit_Fark = gunluk::figure(GroupBox_Fark, fark, QStringLiteral("Fark :"));
    // This group has no first date: it takes everything readDueUpTo gives up to m_last, whereas
    // the group beside it covers only the listed papers.
    GroupBox_Toplamlar = new QGroupBox(QStringLiteral(" ") +
                                           platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), m_last) +
                                           QStringLiteral(" İtibari İle Toplamlar "),
                                       boxes);
    auto* toplam = new QHBoxLayout(GroupBox_Toplamlar);
    Edit_AlinanToplam = gunluk::figure(GroupBox_Toplamlar, toplam, QStringLiteral("Alınan Toplam Çek / Senet :"));
    Edit_VerilenToplam = gunluk::figure(GroupBox_Toplamlar, toplam, QStringLiteral("Verilen Toplam Çek / Senet :"));
    Edit_ToplamFark = gunluk::figure(GroupBox_Toplamlar, toplam, QStringLiteral("Fark :"));
    row->addWidget(GroupBox_Fark);
    row->addWidget(GroupBox_Toplamlar);
    mainLayout()->addWidget(boxes);
    // There is no print form for the day list.
    Btn_Yazdir->setEnabled(false);
    setWindowTitle(dayListTitle(m_first, m_last));
    resize(900, 640);
}

void TForm_GunlukOdemeler::afterOpen()
{
    const auto reader = data::reader();
    const std::vector<DuePaper> given = readGivenDue(reader, m_first, m_last);
    // Replaced at each fill together with the rows of the lower grid. The two must stay in the
    // same order, or a row would open another paper's window.
    m_received = readReceivedDue(reader, m_first, m_last);
    const DueUpTo upTo = readDueUpTo(reader, m_last);
    // Turns papers into rows for either grid; byIndex decides whether NO carries the position or
    // the record number.
    const auto rows = [](const std::vector<DuePaper>& papers, bool byIndex) {
        std::vector<std::vector<QVariant>> out;
        for (std::size_t i = 0; i < papers.size(); ++i) {
            const DuePaper& p = papers[i];
            out.push_back({byIndex ? int(i) : p.recordNo, p.vade, p.cheque ? QStringLiteral("ÇEK") : QStringLiteral("SENET"),
                           p.evrak, p.banka, p.adi, p.meblag, p.kalan});
        }
        return out;
    };
    grid(0).model->setRows(gunluk::kFields, rows(given, false));
    grid(1).model->setRows(gunluk::kFields, rows(m_received, true));
    // The given cheques count with their gunluk::amount, the notes with what is left.
    qint64 vCek = 0, vSenet = 0, aCek = 0, aSenet = 0;
    // A given cheque of 1000 with 400 left adds 1000 to vCek, while a note with the same figures
    // adds 400 to vSenet. The conditional on the left picks the sum to add to.
    for (const DuePaper& p : given)
        (p.cheque ? vCek : vSenet) += platform::text::toCents(p.cheque ? p.meblag : p.kalan);
    // Received papers count with what is left, cheques and notes alike.
    for (const DuePaper& p : m_received)
        (p.cheque ? aCek : aSenet) += platform::text::toCents(p.kalan);
    const auto money = [](qint64 c) { return double(c) / 100.0; };
    Edit_VCek->setText(gunluk::amount(money(vCek)));
    Edit_VSenet->setText(gunluk::amount(money(vSenet)));
    Edit_VToplam->setText(gunluk::amount(money(vCek + vSenet)));
    Edit_VAdet->setText(QString::number(given.size()));
    Edit_ACek->setText(gunluk::amount(money(aCek)));
    Edit_ASenet->setText(gunluk::amount(money(aSenet)));
    Edit_AToplam->setText(gunluk::amount(money(aCek + aSenet)));
    Edit_AAdet->setText(QString::number(m_received.size()));
    Edit_Alinan->setText(gunluk::amount(money(aCek + aSenet)));
    Edit_Verilen->setText(gunluk::amount(money(vCek + vSenet)));
    // Received less given: 900.00 against 1400.00 gives 90000 - 140000 = -50000 cents, shown as
    // -500.00 on red.
    gunluk::showDifference(Edit_Fark, money(aCek + aSenet - vCek - vSenet));
    Edit_AlinanToplam->setText(gunluk::amount(upTo.alinan));
    Edit_VerilenToplam->setText(gunluk::amount(upTo.verilen));
    // Both totals become cents before the subtraction, so no binary remainder enters the
    // difference: 300.30 less 100.10 is 30030 - 10010 = 20020, that is 200.20.
    gunluk::showDifference(Edit_ToplamFark, money(platform::text::toCents(upTo.alinan) - platform::text::toCents(upTo.verilen)));
}

QWidget* makeGunlukOdemeler(const QVariantList& args)
{
    // value() gives an empty QVariant for a missing argument and toDate() then an invalid date,
    // which the constructor replaces; the window can thus be opened without arguments.
    return new TForm_GunlukOdemeler(args.value(0).toDate(), args.value(1).toDate());
}

}  // namespace purchases
