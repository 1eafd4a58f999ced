/*
 * Builds the customer window and fills it. The constructor makes named boxes and ties them to the
 * lists behind them; computeFigures reads one MusteriFigures record for RecordNo and writes it
 * into the boxes by those same names, so a name must match in both places. The counts it reads
 * also decide what can be opened: cursors, actions and SezonSonuHesapSayisi follow them, and the
 * guarded click handlers test RecordNo or SezonSonuHesapSayisi at the moment of the click.
 */
#include "details/Unit_Musteri_Detay.h"

#include "details/engine/MusteriFigures.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/FormKeys.h"
#include "shell/Openers.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace details {

namespace {

// Zero and negative sums both come out as a plain "0": a total of -25 is shown as "0", not as a
// negative amount.
QString invoiceAmount(double value) { return value > 0 ? amountText(value) : QStringLiteral("0"); }

// The hand only hints that a box has a list behind it. It does not switch the click on or off, so
// the handlers need their own tests.
void handCursor(QWidget* w, bool hand) { w->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor); }

}  // namespace

// The order matters near the end: the boxes and commands come first, then the drill-down table
// that refers to them by name, then the lookup of an entry of that table.
TForm_Musteri_Detay::TForm_Musteri_Detay(QWidget* parent)
    : DetailWindow("Form_Musteri_Detay", QStringLiteral("Müşteri Detay"), parent)
{
    const QColor red(255, 0, 0), white(255, 255, 255), teal(0, 128, 128);
    auto* header = new QGridLayout;
    header->addWidget(caption(QStringLiteral("Müşteri No :")), 0, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText1", red, white), 0, 1);
    header->addWidget(caption(QStringLiteral("Kodu :")), 0, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText3"), 0, 3);
    header->addWidget(caption(QStringLiteral("Adı Soyadı :")), 1, 0, Qt::AlignRight);
    header->addWidget(makeTextBox("StaticText4"), 1, 1, 1, 3);
    header->addWidget(caption(QStringLiteral("Unvanı :")), 2, 0, Qt::AlignRight);
    header->addWidget(makeTextBox("StaticText16"), 2, 1, 1, 3);
    header->addWidget(caption(QStringLiteral("Telefon :")), 3, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText15"), 3, 1);
    header->addWidget(caption(QStringLiteral("Cep :")), 3, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText14"), 3, 3);
    header->addWidget(caption(QStringLiteral("Aktif Hesap :")), 4, 0, Qt::AlignRight);
    header->addWidget(makeBox("StaticText17"), 4, 1);
    header->addWidget(caption(QStringLiteral("Pasif Hesap :")), 4, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText18"), 4, 3);

    auto* invoiceBox = new QGroupBox(QStringLiteral("Fatura Toplamları "), this);
    auto* invoices = new QGridLayout(invoiceBox);
    // Names and heads are paired by index in the loop below, so both arrays must keep the same
    // order and length.
    const char* invoiceNames[] = {"ST_FADET", "ST_FMATRAH", "ST_FKDV", "ST_FTOPLAM"};
    const QString invoiceHeads[] = {QStringLiteral("ADET"), QStringLiteral("MATRAH"), QStringLiteral("KDV"),
                                    QStringLiteral("TOPLAM")};
    for (int i = 0; i < 4; ++i) {
        invoices->addWidget(caption(invoiceHeads[i]), 0, i, Qt::AlignCenter);
        invoices->addWidget(makeBox(invoiceNames[i]), 1, i);
    }

    GroupBox_EkHesap = new QGroupBox(QStringLiteral("Ek Hesap Toplam ve Yüzdeleri "), this);
    GroupBox_EkHesap->setObjectName(QStringLiteral("GroupBox_EkHesap"));
    auto* figures = new QGridLayout(GroupBox_EkHesap);
    const QString pct = QStringLiteral("%");
    // Each row pairs an amount box with a share box. The box numbers do not follow the rows
    // (Bakiye is StaticText32 with StaticText7), and computeFigures knows only the names, so two
    // exchanged names would put a figure beside the wrong label without any error.
    addFigureRow(figures, 0, QStringLiteral("Satış :"), makeBox("StaticText29", QColor(255, 255, 0)), pct,
                 makeBox("StaticText2"));
    addFigureRow(figures, 1, QStringLiteral("Geciken :"), makeBox("StaticText33", red), pct, makeBox("StaticText6"));
    addFigureRow(figures, 2, QStringLiteral("Bakiye :"), makeBox("StaticText32", QColor(0, 0, 255)), pct,
                 makeBox("StaticText7"));
    addFigureRow(figures, 3, QStringLiteral("Vade Farki :"), makeBox("StaticText20"), pct, makeBox("StaticText21"));
    addFigureRow(figures, 4, QStringLiteral("Fiyat Artışı :"), makeBox("StaticText22"), pct,
                 makeBox("StaticText23"));
    addFigureRow(figures, 5, QStringLiteral("Müşteri Tahsilat :"), makeBox("StaticText31", teal), pct,
                 makeBox("StaticText10"));
    addFigureRow(figures, 6, QStringLiteral("Komisyoncu Tahsilat :"), makeBox("StaticText30", teal), pct,
                 makeBox("StaticText9"));
    addFigureRow(figures, 7, QStringLiteral("Toplam İskonto :"), makeBox("StaticText25"), pct,
                 makeBox("StaticText24"));
    addFigureRow(figures, 8, QStringLiteral("Toplam Tahsilat :"), makeBox("StaticText34", QColor(0, 255, 0)), pct,
                 makeBox("StaticText8"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(invoiceBox);
    // The stretch of 1 gives this group the extra height when the window grows; the other parts
    // have none.
    layout->addWidget(GroupBox_EkHesap, 1);
    layout->addLayout(buttonRow());

    // The object names given to the two commands are the ones the drill-down entries below use.
    Action_EkHesap = platform::ui::addCommand(this, "Action_EkHesap", QStringLiteral("EkHesap Listesi"),
                                              QKeySequence(Qt::CTRL | Qt::Key_L));
    Action_EkHesap->setToolTip(QStringLiteral("EkHesap Listesi (Ctrl+L)"));
    Action_SSHesaplar = platform::ui::addCommand(this, "Action_SSHesaplar", QStringLiteral("Sezon Sonu Hesaplar"));
    Action_SSHesaplar->setToolTip(QStringLiteral("Sezon Sonu Ek Hesaplar"));

    using shell::OpenerId;
    const auto subAccounts = opens(OpenerId::ShowMusteriEkHesaplarListesi);
    // The opener is made once and kept in the lambda, while RecordNo is read through this at each
    // click. Without a positive record number the click does nothing.
    const auto invoiceList = [this, list = opens(OpenerId::ShowMusteriFaturaListesi)] {
        if (RecordNo > 0)
            list();
    };
    // The count starts at 0 and is set by computeFigures, so this list stays shut until the
    // figures are read, and afterwards for a customer without season-closed sub-accounts.
    const auto seasonEnd = [this, list = opens(OpenerId::ShowSezonSonuEkHesap)] {
        if (SezonSonuHesapSayisi > 0)
            list();
    };
    // An entry joins a title, the boxes that lead to the list, the handler and, for the first and
    // the last, the name of a command made above in place of a title.
    setDrillDowns(
        {
            {{}, {"StaticText29", "StaticText33", "StaticText32", "StaticText31", "StaticText30", "StaticText34",
                  "StaticText17"},
             subAccounts, "Action_EkHesap"},
            {QStringLiteral("Fatura Listesi"), {"ST_FADET", "ST_FMATRAH", "ST_FKDV", "ST_FTOPLAM"}, invoiceList},
            {QStringLiteral("Müşteri Tüm Hareketleri"), {}, opensStatement(0)},
            {},
            {{}, {"StaticText18"}, seasonEnd, "Action_SSHesaplar"},
        },
        QStringLiteral("Listeler  "));
    onClicks(GroupBox_EkHesap, {}, subAccounts);
    // Kept so that computeFigures can disable the entry for a customer without invoices. It is
    // looked up by title, so the text must equal the one in the table above.
    FaturaListesi = drillAction(QStringLiteral("Fatura Listesi"));
    resize(513, 291);
}

void TForm_Musteri_Detay::computeFigures(platform::db::ReadHandle reader)
{
    // The only use of the reader here: everything below is arithmetic and display on this one
    // record.
    const MusteriFigures f = readMusteriFigures(reader, RecordNo);
    // Invoices.
    const qint64 count = f.faturaSayisi;
    for (const char* name : {"ST_FADET", "ST_FMATRAH", "ST_FKDV", "ST_FTOPLAM"})
        handCursor(box(name), count != 0);
    FaturaListesi->setEnabled(count != 0);
    setText("ST_FADET", count < 1 ? QStringLiteral("0") : QString::number(count));
    setText("ST_FMATRAH", invoiceAmount(f.faturaMatrah));
    setText("ST_FKDV", invoiceAmount(f.faturaKdv));
    setText("ST_FTOPLAM", invoiceAmount(f.faturaToplam));
    // Header: a customer that is not found empties the boxes.
    setText("StaticText1", QString::number(f.recordId));
    // Pointers to the fields spare a copy of each string; they stay valid because f lives until
    // the end of the method. The list needs one common pair type, so a field of another type
    // cannot simply be added.
    for (const auto& [name, text] : {std::pair{"StaticText3", &f.id}, std::pair{"StaticText4", &f.adiSoyadi},
                                     std::pair{"StaticText16", &f.unvan}, std::pair{"StaticText15", &f.telefon},
                                     std::pair{"StaticText14", &f.cepTlfn}})
        setText(name, *text);
    // Sub-accounts.
    setCount("StaticText17", f.aktifEkHesap);
    handCursor(box("StaticText17"), f.aktifEkHesap >= 1);
    Action_EkHesap->setEnabled(f.aktifEkHesap >= 1);
    // Stored in the member and not just shown, because the season-end handler tests it later.
    SezonSonuHesapSayisi = int(f.sezonSonuEkHesap);
    setCount("StaticText18", SezonSonuHesapSayisi);
    handCursor(box("StaticText18"), SezonSonuHesapSayisi >= 1);
    Action_SSHesaplar->setEnabled(SezonSonuHesapSayisi >= 1);
    // The current season's sale lines and the collections.
    const double s = f.lines.sales, c = f.tahsilat, a = f.komisyoncuTahsilat;
    setAmount("StaticText29", s);
    setText("StaticText2", s > 0 ? QStringLiteral("100") : QStringLiteral("0"));
    setAmount("StaticText31", c);
    setAmount("StaticText30", a);
    const double d = f.iskontoTahsilat + f.iskontoKomisyoncu;
    setFigure("StaticText25", "StaticText24", d, s);
    // Discounts count as collected. With sales of 1000, 300 from the desk, 200 from agents and
    // discounts of 50 + 50, d is 100 and t is 600: 60% of the sales, with 400 left as balance. The
    // desk's share is then taken from t, not from the sales: 300 of 600, or 50%.
    const double t = d + c + a;
    setText("StaticText34", platform::text::Format(QStringLiteral("%0.0n"), {t}));
    setPercent("StaticText8", t, s);
    // The shares of the total collections; a total of 0 shows "0".
    setText("StaticText10", c + a + f.iskontoTahsilat > 0 ? percentText(c, t) : QStringLiteral("0"));
    // Discounts alone do not pass this test: with c and a at 0 and a discount of 40, t is 40 but
    // the agents' share is simply "0".
    setText("StaticText9", c + a > 0 ? percentText(a, t) : QStringLiteral("0"));
    // The balance is what neither payments nor discounts cover, so it goes below zero when t
    // exceeds the sales: 500 - 600 gives -100.
    setFigure("StaticText32", "StaticText7", s - t, s);
    setFigure("StaticText33", "StaticText6", f.lines.overdue, s);
    setFigure("StaticText20", "StaticText21", f.lines.interest, s);
    setFigure("StaticText22", "StaticText23", f.lines.priceIncrease(), s);
}

QWidget* makeMusteriDetay(const QVariantList& args) { return makeDetailWindow<TForm_Musteri_Detay>(args); }

}  // namespace details
