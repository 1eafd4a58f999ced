/*
 * Shows the movements of one account with a running balance and opens the entry window that owns a
 * movement. fillHeader loads the account's header, and afterOpen reads the optional carry-over and
 * the lines, accumulates the balance and fills grid and boxes. The lines stay in m_lines, where
 * openMovement finds the clicked one by row number; statementDrill then maps its kind to an
 * opener. The print form reuses the header and the box texts, so it needs both steps done before.
 */
#include "lists/Unit_Cari_Islem_Dokumu.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace lists {

using data::CariIslemKind;
using platform::report::Align;
using platform::report::ListReport;
using platform::text::FormatDateTime;
using platform::text::money;
using shell::OpenerId;

// Points to the window the factory made last, without owning it; null again once that window is
// destroyed.
QPointer<TForm_Cari_Islem_Dokumu> Form_Cari_Islem_Dokumu;

namespace caridokumu {

// A whole lira always shows, also a zero one (",50" would read as fifty).
const QString kTutar = QStringLiteral(",0.00");
// Same order as the cells pushed in afterOpen. BAKIYE holds finished text, and REC_COD is in the
// model without a grid column.
const QStringList kFields = {"FIS_NO", "TARIH", "EVRAK_NO", "CARI_ADI", "ACIKLAMA",
                             "BORC",   "ALACAK", "BAKIYE",  "REC_COD"};

}  // namespace caridokumu

// Decides only where to go and opens nothing itself, so the mapping does not depend on the window.
// The key differs by kind: some entries are found by the slip's FIS_NO, others by the line's
// referans, and the supplier opening by the owner's number.
StatementDrill statementDrill(const StatementLine& line, int ownerRecordNo)
{
    // REC_COD is cast unchecked; a code with no case below ends in the default branch.
    const auto kind = static_cast<CariIslemKind>(line.REC_COD);
    auto to = [](OpenerId id, QVariantList args, bool recompute) {
        return StatementDrill{true, id, std::move(args), recompute};
    };
    switch (kind) {
    case CariIslemKind::CashIn:
    case CariIslemKind::CashOut:
    case CariIslemKind::FreeEntry:
        // The one target that does not ask for the statement to be computed again.
        return to(OpenerId::ShowCariIslem, {line.FIS_NO}, false);
    case CariIslemKind::SupplierOpening:
        // The opening entry is looked up by supplier, not by slip, hence the account's owner
        // number instead of a value from the line.
        return to(OpenerId::ShowFirmaDevirIslemi, {ownerRecordNo}, true);
    case CariIslemKind::InvoicedPurchase:
        return to(OpenerId::ShowAlisFaturasiDetay, {line.referans}, true);
    case CariIslemKind::OrderPurchase:
        return to(OpenerId::ShowAlisGFaturasiDetay, {line.referans}, true);
    case CariIslemKind::OrderReturn:
        return to(OpenerId::ShowAlisIadeDetay, {line.referans}, true);
    case CariIslemKind::GivenCheque:
    case CariIslemKind::GivenNote:
        // Three kinds of target share this opener, and the second argument tells them apart: 1 for
        // cheque or note, 2 for cash, 3 for transfer. Only the first takes referans as its key;
        // the other two take FIS_NO.
        return to(OpenerId::ShowVerilenOdemeyiKapatma, {line.referans, 1}, true);
    case CariIslemKind::SupplierCash:
        return to(OpenerId::ShowVerilenOdemeyiKapatma, {line.FIS_NO, 2}, true);
    case CariIslemKind::SupplierTransfer:
        return to(OpenerId::ShowVerilenOdemeyiKapatma, {line.FIS_NO, 3}, true);
    case CariIslemKind::BankDeposit:
    case CariIslemKind::BankWithdrawal:
        return to(OpenerId::ShowBankaIslemDetay, {line.FIS_NO}, true);
    default:
        // An empty result has opens false, which makes openMovement show its message.
        return {};
    }
}

void paintBalanceBox(QLineEdit* box, bool credit)
{
    // palette() gives a copy, so the change takes effect only through setPalette. Only the text
    // colour is touched.
    QPalette p = box->palette();
    p.setColor(QPalette::Text, credit ? QColor(Qt::red) : QColor(Qt::darkGreen));
    box->setPalette(p);
}

TForm_Cari_Islem_Dokumu::TForm_Cari_Islem_Dokumu()
    : ListWindow(QStringLiteral("TForm_Cari_Islem_Dokumu"), QStringLiteral("Cari İşlemler Dökümü"),
                 Lifecycle::OnDemand)
{
    // The labels of number and code are kept because fillHeader hides them together with their
    // boxes.
    Edit_CariNo = addHeaderBox(QStringLiteral("Cari No :"), 80, &Label_CariNo);
    Edit_CariKodu = addHeaderBox(QStringLiteral("Cari Kodu :"), 100, &Label_CariKodu);
    Edit_CariAdi = addHeaderBox(QStringLiteral("Cari Adı :"), 260);
    Tarihler = addDateRange(true);
    Label_Devir = new QLabel(QStringLiteral("Devir :"), this);
    filterPanel()->addWidget(Label_Devir);
    // The loop runs over the addresses of the members, so that each new box is stored in its own
    // field.
    for (QLineEdit** box : {&Edit_DevirBorc, &Edit_DevirAlacak, &Edit_DevirBakiye}) {
        *box = new QLineEdit(this);
        (*box)->setReadOnly(true);
        (*box)->setFocusPolicy(Qt::NoFocus);
        (*box)->setAlignment(Qt::AlignRight);
        (*box)->setFixedWidth(110);
        filterPanel()->addWidget(*box);
    }

    ListGrid& g = addGrid({{.field = "FIS_NO", .title = "Fiş No", .width = 60},
                           {.field = "TARIH", .title = "Tarih", .width = 75},
                           {.field = "EVRAK_NO", .title = "Evrak No", .width = 90},
                           {.field = "CARI_ADI", .title = "Cari Adı", .width = 180},
                           {.field = "ACIKLAMA", .title = "Açıklama", .width = 220},
                           {.field = "BORC", .title = "BORC", .width = 100, .displayFormat = caridokumu::kTutar,
                            .tag = 1},
                           {.field = "ALACAK", .title = "ALACAK", .width = 100, .displayFormat = caridokumu::kTutar,
                            .tag = 1},
                           {.field = "BAKIYE", .title = "BAKIYE", .width = 110, .alignment = Qt::AlignRight}});
    g.inMemory = true;
    // The grid's row number is used as an index into m_lines, so the grid must keep the rows in
    // the order afterOpen gave them.
    g.rowDrillDown = [this](int row) { openMovement(row); };
    Edit_BorcToplam = addTotalBox(g, QStringLiteral("Borç :"));
    Edit_AlacakToplam = addTotalBox(g, QStringLiteral("Alacak :"));
    Edit_Bakiye = addTotalBox(g, QStringLiteral("Bakiye :"));
    Btn_Cikis->setText(QStringLiteral("Cık"));
    Btn_Yazdir->setText(QStringLiteral("Yazıcı"));
    resize(1000, 520);
}

bool TForm_Cari_Islem_Dokumu::aralikli() const { return Tarihler.check->isChecked(); }

void TForm_Cari_Islem_Dokumu::fillHeader()
{
    m_header = readAccountHeader(data::reader(), CariRecordNo);
    // An account numbered below 1 shows its name only. The header is still kept whole, as
    // openMovement needs its REFERANSRECORDNO.
    const bool numbered = m_header.RECORD_ID > 0;
    Edit_CariNo->setText(QString::number(m_header.RECORD_ID));
    Edit_CariKodu->setText(m_header.ID);
    Edit_CariAdi->setText(m_header.ADI);
    for (QWidget* w : std::initializer_list<QWidget*>{Label_CariNo, Edit_CariNo, Label_CariKodu, Edit_CariKodu})
        w->setVisible(numbered);
}

// Can run again for the same window, since openMovement calls FormShow after some entries;
// everything shown is therefore set anew, including boxes that must become empty or hidden.
void TForm_Cari_Islem_Dokumu::afterOpen()
{
    const bool ranged = aralikli();
    Carryover devir;
    if (ranged) {
        devir = readCarryover(data::reader(), CariRecordNo, Tarihler.firstDate());
        Edit_DevirBorc->setText(money(devir.borc));
        Edit_DevirAlacak->setText(money(devir.alacak));
        // The sides are compared in cents, because sums of doubles can differ by a tiny residue:
        // 0.1 + 0.2 is not exactly 0.3, and a plain comparison could then colour a zero balance as
        // credit.
        const bool credit = platform::text::compareCents(devir.borc, devir.alacak) < 0;
        Edit_DevirBakiye->setText(credit ? statementBalanceText(devir.balance()) : money(devir.balance()));
        paintBalanceBox(Edit_DevirBakiye, credit);
        m_lines = readStatementLines(data::reader(), CariRecordNo, Tarihler.firstDate(), Tarihler.lastDate(), true);
    } else {
        // Clears the figures of an earlier run with a range; the boxes are also hidden below.
        for (QLineEdit* box : {Edit_DevirBorc, Edit_DevirAlacak, Edit_DevirBakiye})
            box->clear();
        m_lines = readStatementLines(data::reader(), CariRecordNo, {}, {}, true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Devir, Edit_DevirBorc, Edit_DevirAlacak, Edit_DevirBakiye})
        w->setVisible(ranged);

    // The sums start from the carry-over, so the first balance continues from it and the totals
    // contain it. Carry-over 100 debit and 40 credit, then a debit of 50: 150 - 40 gives 110. A
    // credit of 200 next: 150 - 240 gives -90, and the total boxes show 150 and 240, with the
    // balance in red.
    double borc = devir.borc, alacak = devir.alacak;
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(m_lines.size());
    for (const StatementLine& l : m_lines) {
        borc += l.BORC;
        alacak += l.ALACAK;
        // The FIS_NO cell shows slipNo, while drilling down uses the FIS_NO of the line in
        // m_lines; the two fields are not interchangeable.
        rows.push_back({l.slipNo, l.TARIH, l.EVRAK_NO, l.CARI_ADI, l.ACIKLAMA, l.BORC, l.ALACAK,
                        statementBalanceText(borc - alacak), l.REC_COD});
    }
    grid().model->setRows(caridokumu::kFields, std::move(rows));
    Edit_BorcToplam->setText(money(borc));
    Edit_AlacakToplam->setText(money(alacak));
    const bool credit = platform::text::compareCents(borc, alacak) < 0;
    Edit_Bakiye->setText(statementBalanceText(borc - alacak));
    paintBalanceBox(Edit_Bakiye, credit);
}

QString TForm_Cari_Islem_Dokumu::buildTitle()
{
    if (!aralikli())
        return QStringLiteral("Cari Hareketleri Listesi");
    return FormatDateTime(QStringLiteral("dd-mm-yyyy"), Tarihler.firstDate()) + QStringLiteral(" / ") +
           FormatDateTime(QStringLiteral("dd-mm-yyyy"), Tarihler.lastDate()) +
           QStringLiteral(" Arası Cari Hareketleri Listesi");
}

void TForm_Cari_Islem_Dokumu::openMovement(int row)
{
    // A line with FIS_NO 0 has no slip to open and is passed over silently, without the message
    // given for kinds that cannot be opened.
    if (row < 0 || row >= int(m_lines.size()) || m_lines[size_t(row)].FIS_NO == 0)
        return;
    const StatementDrill drill = statementDrill(m_lines[size_t(row)], m_header.REFERANSRECORDNO);
    if (!drill.opens) {
        platform::ui::showInfo(
            QStringLiteral("Sadece Kasa Tahsilat, Tediyat, Cari İşlemleri Düzeltebilirsiniz.\n\rBunların dışındaki "
                           "işlemler Sadece İlgili Kısımlarından düzenlenebilir."));
        return;
    }
    // drill holds its own copies of the arguments, so it stays valid even when FormShow below
    // refills m_lines.
    shell::open(drill.opener, drill.args);
    // Evaluated after the open call returns; a window no longer visible by then is not computed
    // again.
    if (drill.recompute && isVisible())
        FormShow();
}

std::optional<ListReport> TForm_Cari_Islem_Dokumu::printForm() { return TForm_CariDokumuQR(*this); }

ListReport TForm_CariDokumuQR(const TForm_Cari_Islem_Dokumu& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    // An account without a number of its own (a bank's, numbered below 1)
    // is named alone, as the window shows it.
    r.headerLines = {list.header().RECORD_ID > 0 ? QStringLiteral("Cari No : ") + QString::number(list.header().RECORD_ID) +
                                                       QStringLiteral("  ") + list.header().ADI
                                                 : list.header().ADI};
    // The carry-over line is printed only with a range, since without one its boxes are empty.
    if (list.aralikli())
        r.headerLines << QStringLiteral("Devir Toplam  ") + list.Edit_DevirBorc->text() + QStringLiteral("  ") +
                             list.Edit_DevirAlacak->text() + QStringLiteral("  ") + list.Edit_DevirBakiye->text();
    r.columns = {{"Fiş  No", "FIS_NO", 12, Align::Right},
                 {"Fiş  Tarih", "TARIH", 18},
                 {.title = "Evrak No", .field = "EVRAK_NO", .width = 18, .codeLength = data::kEvrakNoLength},
                 {.title = "Cari Adi", .field = "CARI_ADI", .width = 28, .wordLength = data::kNameWordLength},
                 {"Açıklama", "ACIKLAMA", 28},
                 {"BORÇ", "BORC", 20, Align::Right, caridokumu::kTutar},
                 {"ALACAK", "ALACAK", 20, Align::Right, caridokumu::kTutar},
                 {"BAKİYE", "BAKIYE", 22, Align::Right}};
    r.font.pointSize = 7;
    r.summaryLabel = QStringLiteral("Toplam :");
    // These totals include the carry-over, just as the boxes do.
    r.totals = {{"BORC", list.Edit_BorcToplam->text()},
                {"ALACAK", list.Edit_AlacakToplam->text()},
                {"BAKIYE", list.Edit_Bakiye->text()}};
    return r;
}

QWidget* makeCariIslemDokumu(const QVariantList& args)
{
    auto* w = new TForm_Cari_Islem_Dokumu;
    // Set after construction, so it has to be in place before fillHeader and afterOpen read it. A
    // missing argument gives 0.
    w->CariRecordNo = args.value(0).toInt();
    Form_Cari_Islem_Dokumu = w;
    return w;
}

}  // namespace lists
