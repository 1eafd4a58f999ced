/*
 * Lists the goods sold to one account, colours each line by how far it is paid and due, and prints
 * the list in three layouts. One window serves all openings: the factory creates it once and Ac
 * switches it to another account, resets the filters and reloads it if it is already on screen. A
 * load fills the header, builds the statement from the filter controls and, once open, sets the
 * buttons that depend on the data. Printing goes through Yazdir, which stores the layout in
 * m_layout for printForm to read; the forms take their header, check boxes and totals from this
 * window.
 */
#include "lists/Unit_SatilanMallarListesi.h"
#include "data/SqlNames.h"
#include "data/TextLengths.h"
#include "data/Vocabularies.h"

#include "data/Unit_ZELPData.h"
#include "lists/frame/RowStatusBar.h"
#include "lists/engine/SaleLineBalance.h"
#include "lists/engine/SatilanMallarReads.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Money.h"
#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;
using platform::report::PaperSize;
using platform::ui::GridColumn;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

QPointer<TForm_SatilanMallarListesi> Form_SatilanMallarListesi;

namespace {

const QString kSatilanMoney = QStringLiteral(",0.00");
const QString kJobTitle = QStringLiteral("e-vorn  Satılan Mallar Listesi");

// Tells real due dates from null ones, so the row colours do not treat a line without a due date
// as overdue.
bool isDated(const QVariant& v) { return !isNullDate(v); }

void warn(const QString& text)
{
    platform::ui::messageDlg(text, MsgKind::Warning, unsigned(MsgButton::Ok));
}

}  // namespace

TForm_SatilanMallarListesi::TForm_SatilanMallarListesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_SatilanMallarListesi"), QStringLiteral("e-vorn  Satılan Mallar Listesi"),
                 Lifecycle::Startup, parent)
{
    // The order matters: connectCommands and setHelpContexts use the grid, the check boxes and the
    // buttons that the first three calls create.
    addHeaderBoxes();
    addFilters();
    addLinesGrid();
    connectCommands();
    setHelpContexts();
    resize(1000, 600);
}

void TForm_SatilanMallarListesi::addHeaderBoxes()
{
    Edit_MusteriNo = addHeaderBox(QStringLiteral("No"), 60);
    Edit_MusteriKodu = addHeaderBox(QStringLiteral("Kodu"), 80);
    Edit_MusteriAdi = addHeaderBox(QStringLiteral("Adı Soyadı"), 180);
    Edit_Ortak = addHeaderBox(QStringLiteral("Ortak"), 140);
    Edit_Telefon = addHeaderBox(QStringLiteral("Telefon"), 100);
    Edit_Cep = addHeaderBox(QStringLiteral("Cep"), 100);
    Edit_Komisyoncu = addHeaderBox(QStringLiteral("Komisyoncu"), 140);
    Edit_Danisman = addHeaderBox(QStringLiteral("Danışman"), 140);
    Edit_Barkod = addHeaderBox(QStringLiteral("Barkod"), 100);
}

void TForm_SatilanMallarListesi::addFilters()
{
    RG_Tur = addRadioGroup(QStringLiteral("Listeleme Türü"),
                           {QStringLiteral("Tüm Satışlar"), QStringLiteral("Vadesi Geçen Satışlar"),
                            QStringLiteral("Vadeli Satışlar"), QStringLiteral("Vadesiz Satışlar")},
                           0, true);
    RG_Detay = addRadioGroup(QStringLiteral("Listeleme Detayı"),
                             {QStringLiteral("Tüm Satışlar"), QStringLiteral("Ödenmemiş Satışlar"),
                              QStringLiteral("Ödenmiş Satışlar"), QStringLiteral("Vade Farklı Satışlar")},
                             0, true);
    // The box around the group is kept because buildStatements enables and disables it as a whole;
    // a button group is no widget and cannot be disabled itself.
    GB_Detay = qobject_cast<QWidget*>(RG_Detay->parent());
    Tarih = addDateRange(true);
    CB_Fiyat = addOption(QStringLiteral("Fiyatlari Göster"), true, false);
    // The word for interest comes from the settings. resetFilters writes it again here and in the
    // grid's column title, so a changed setting shows at the next opening.
    CB_VadeFarki = addOption(data::ZELPData->AppSettings.VadeFarki + QStringLiteral(" Göster"), true, false);
    CB_Odeme = addOption(QStringLiteral("Ödemeleri Göster"), true, false);
    CB_EKRAN = addOption(QString(), false, false);
    CB_EKRAN->setObjectName(QStringLiteral("CB_EKRAN"));
    // showColumns works on the grid, which addLinesGrid adds only later, so none of these boxes
    // may be toggled before the constructor has got that far.
    for (QCheckBox* b : {CB_Fiyat, CB_VadeFarki, CB_Odeme})
        connect(b, &QCheckBox::toggled, this, &TForm_SatilanMallarListesi::showColumns);
    Btn_TSil = new QPushButton(QStringLiteral("T.Sil"), this);
    Btn_Iadeler = new QPushButton(QStringLiteral("İadeler"), this);
    PopupMenu_Yazici = new QMenu(this);
    Yazdir1 = PopupMenu_Yazici->addAction(QStringLiteral("Yazdır"));
    AciklamaliListe1 = PopupMenu_Yazici->addAction(QStringLiteral("Açıklamalı Liste"));
    SatislarRecete1 = PopupMenu_Yazici->addAction(QStringLiteral("Satışlar - Reçete"));
    Btn_YaziciMenu = new QToolButton(this);
    Btn_YaziciMenu->setArrowType(Qt::DownArrow);
    // A click opens the menu at once; the button has no action of its own.
    Btn_YaziciMenu->setPopupMode(QToolButton::InstantPopup);
    Btn_YaziciMenu->setMenu(PopupMenu_Yazici);
    for (QWidget* b : {static_cast<QWidget*>(Btn_TSil), static_cast<QWidget*>(Btn_Iadeler),
                       static_cast<QWidget*>(Btn_YaziciMenu)})
        filterPanel()->addWidget(b);
    Btn_Yazdir->setText(QStringLiteral("Yazici"));
    Btn_Cikis->setText(QStringLiteral("Çık"));
}

void TForm_SatilanMallarListesi::addLinesGrid()
{
    const QString word = data::ZELPData->AppSettings.VadeFarki;
    ListGrid& g = addGrid({{.field = "SATISFISRECORDNO", .title = "NO", .width = 50},
                           {.field = "ISLEMTARIHI", .title = "Tarih", .width = 70},
                           {.field = "VADETARIHI", .title = "Vadesi", .width = 70},
                           {.field = "ADI", .title = "Mal Adı", .width = 180},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask, .tag = 2},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = ",0.######", .tag = 3},
                           {.field = "TOPLAM", .title = "Tutar", .width = 90, .displayFormat = kSatilanMoney, .tag = 1},
                           {.field = "VADEFARKITOPLAMI", .title = word, .width = 80, .displayFormat = kSatilanMoney, .tag = 1},
                           {.field = "TAHSILATTOPLAMI", .title = "Ödenen", .width = 90, .displayFormat = kSatilanMoney, .tag = 1},
                           {.field = "F_1", .title = "Kalan", .width = 90, .displayFormat = kSatilanMoney, .tag = 1},
                           {.field = "ZARARLI", .title = "Zararlı", .width = 100},
                           {.field = "FATURA_KALEM_RECORD_NO", .title = "Fatura No", .width = 60},
                           {.field = "ACIKLAMA", .title = "Açıklama", .width = 150},
                           {.field = "RECETE_NO", .title = "Reçete No", .width = 80},
                           {.field = "RECETE_TARIH", .title = "Reçete Tarih", .width = 80},
                           {.field = "RECETE_MUHENDIS", .title = "Danışman - Mühendis", .width = 140}});
    // Columns of the line sort as SK.x, the goods name as M.ADI, the slip's
    // as SF.x, texts in Turkish order; the slip number by slip and line as
    // loaded; "Kalan" by its value.
    using data::sql::turkishOrder;
    g.sortable = {{"SATISFISRECORDNO", {"SK.SATISFISRECORDNO", "SK.RECORD_NO"}},
                  {"ADI", {turkishOrder(QStringLiteral("M.ADI"))}},
                  {"F_1", {"F_1"}},
                  {"ZARARLI", {turkishOrder(QStringLiteral("SK.ZARARLI"))}},
                  {"RECETE_TARIH", {"SF.RECETE_TARIH"}}};
    // The fields keep their names in the SK table, so the sort name is just the prefix and the
    // field: ADET sorts as SK.ADET. A field that is named differently there needs its own entry
    // above.
    for (const char* f : {"ISLEMTARIHI", "VADETARIHI", "ADET", "FIYAT", "TOPLAM", "VADEFARKITOPLAMI",
                          "TAHSILATTOPLAMI", "FATURA_KALEM_RECORD_NO"})
        g.sortable[QString::fromLatin1(f)] = {QStringLiteral("SK.") + QString::fromLatin1(f)};
    for (const char* f : {"ACIKLAMA", "RECETE_NO", "RECETE_MUHENDIS"})
        g.sortable[QString::fromLatin1(f)] = {turkishOrder(QStringLiteral("SF.") + QString::fromLatin1(f))};
    // Despite its name, ODEME_NO supplies the number of the sale line here: its value reaches
    // drillDown as satisKalemRecordNo and opens the payments of that line. It is not among the
    // grid's columns, so the statement has to deliver it.
    g.recordField = QStringLiteral("ODEME_NO");
    g.drillDown = [](int satisKalemRecordNo) {
        return shell::open(shell::OpenerId::ShowSatilanMalOdemelerListesi, {satisKalemRecordNo});
    };
    g.enterOpens = true;
    // A null date shows the kVadesiz text in these columns, the prescription date included.
    for (const char* f : {"ISLEMTARIHI", "VADETARIHI", "RECETE_TARIH"})
        g.model->setNullDateText(QString::fromLatin1(f), kVadesiz);
    // Overdue open lines red; open lines with interest yellow; other open
    // lines with a due date fuchsia; paid lines blue-green.
    g.model->setRowStyle([](const platform::ui::QueryModel& m, int row) {
        platform::ui::QueryModel::RowStyle s;
        const QVariant vade = m.value(row, QStringLiteral("VADETARIHI"));
        // Compared in cents, so rounding noise in the doubles does not keep a paid line open. Any
        // difference counts as open, whether too little or too much was collected.
        const bool open = platform::text::compareCents(m.value(row, QStringLiteral("TAHSILATTOPLAMI")).toDouble(),
                                                       m.value(row, QStringLiteral("TOPLAM")).toDouble())
                          != 0;
        // The first match wins, so the order sets the priority. A line of 100 with 100 collected
        // is blue-green even if it was due yesterday. With 40 collected and interest of 5 it is
        // red if due yesterday and yellow if due tomorrow; without the interest, tomorrow's is
        // fuchsia. A line due today is not yet overdue, and an open line with neither date nor
        // interest keeps the normal background.
        if (!open)
            s.background = QColor(0x4B, 0x96, 0x94);
        else if (isDated(vade) && vade.toDate() < QDate::currentDate())
            s.background = QColor(Qt::red);
        else if (m.value(row, QStringLiteral("VADEFARKITOPLAMI")).toDouble() > 0)
            s.background = QColor(Qt::yellow);
        else if (isDated(vade))
            s.background = QColor(Qt::magenta);
        return s;
    });
    // The texts of these four boxes are also what the print forms use as totals, so the paper
    // shows the same figures as the screen.
    Edit_Tutarlar = addTotal(g, QStringLiteral("Tutarlar :"), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    Edit_VadeFarklari = addTotal(g, QStringLiteral("Vade Farkları : "), QStringLiteral("VADEFARKITOPLAMI"),
                                 TotalFormat::Amount);
    Edit_Odenenler = addTotal(g, QStringLiteral("Ödenenler:"), QStringLiteral("TAHSILATTOPLAMI"), TotalFormat::Amount);
    Edit_Kalanlar = addTotal(g, QStringLiteral("Kalanlar :"), QStringLiteral("F_1"), TotalFormat::Amount);
    useLayoutFile(g, 13);
    StatusBar = new RowStatusBar(this, g.grid);
}

// The pop-up's slip detail, the returns, "T.Sil" and the print commands.
void TForm_SatilanMallarListesi::connectCommands()
{
    FisDetay1 = PopupMenu->addAction(QStringLiteral("Fiş Detay"));
    connect(FisDetay1, &QAction::triggered, this, [this] {
        // Without a current row the value is null and nothing happens. Slip and customer are both
        // read from the row before the window closes.
        const QVariant fis = lines().grid->currentValue(QStringLiteral("SATISFISRECORDNO"));
        if (fis.isNull())
            return;
        openSlipDetail(fis.toInt(), lines().grid->currentValue(QStringLiteral("MUSTERIRECORDNO")).toInt());
        close();
    });
    connect(Btn_Iadeler, &QPushButton::clicked, this, [this] {
        // Reads the account number at the moment of the click, so the button follows the account
        // that Ac set last.
        shell::open(shell::OpenerId::ShowEkHesapIadeler, {EkHesapRECORDNO});
    });
    connect(Btn_TSil, &QPushButton::clicked, this, &TForm_SatilanMallarListesi::TSilClick);

    // Printing: F2 and the left button print layout 1 (or preview it with
    // CB_EKRAN), the right button previews it, Shift+F2 asks the dialog.
    disconnect(Action_Yazdir, &QAction::triggered, this, nullptr);
    disconnect(Action_Yazdir2, &QAction::triggered, this, nullptr);
    disconnect(Btn_Yazdir, &PrintButton::releasedWith, this, nullptr);
    // Kind 2 is the preview and kind 1 the print. The box is read when the command runs, so
    // ticking it takes effect at once.
    auto asF2 = [this](int layout) { Yazdir(layout, CB_EKRAN->isChecked() ? 2 : 1); };
    connect(Action_Yazdir, &QAction::triggered, this, [asF2] { asF2(1); });
    connect(Yazdir1, &QAction::triggered, this, [asF2] { asF2(1); });
    connect(AciklamaliListe1, &QAction::triggered, this, [asF2] { asF2(2); });
    connect(SatislarRecete1, &QAction::triggered, this, [asF2] { asF2(3); });
    connect(Action_Yazdir2, &QAction::triggered, this, [this] {
        // printForm goes by m_layout, which an earlier print from the menu may have left at 2 or
        // 3, so it is put back to 1 before the dialog.
        m_layout = 1;
        Action_Yazdir2Execute();
    });
    connect(Btn_Yazdir, &PrintButton::releasedWith, this, [this, asF2](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            asF2(1);
        else if (button == Qt::RightButton)
            Yazdir(1, 2);
    });
}

void TForm_SatilanMallarListesi::setHelpContexts()
{
    setHelpContext(175);
    platform::ui::setHelpContext(lines().grid, 175);
    // The number is set on the box around the radio buttons, which is the group's parent, because
    // a button group is no widget.
    platform::ui::setHelpContext(qobject_cast<QWidget*>(RG_Tur->parent()), 176);
    platform::ui::setHelpContext(Tarih.check, 177);
    platform::ui::setHelpContext(Tarih.first, 177);
    platform::ui::setHelpContext(Tarih.last, 177);
    for (QCheckBox* b : {CB_Fiyat, CB_VadeFarki, CB_Odeme})
        platform::ui::setHelpContext(b, 178);
    platform::ui::setHelpContext(GB_Detay, 244);
}

void TForm_SatilanMallarListesi::Ac(int ekHesapRecordNo)
{
    // Set before the filters are reset, because unticking the date range can start a load at once
    // and that load must already read the new account.
    EkHesapRECORDNO = ekHesapRecordNo;
    // Unticking the date range loads by itself when the window is shown.
    const bool loadsItself = isVisible() && Tarih.check->isChecked();
    resetFilters();
    if (isVisible() && !loadsItself)
        FormShow();
}

void TForm_SatilanMallarListesi::resetFilters()
{
    // Loaded before the word is read, so the title and the check box carry the current setting.
    data::ZELPData->LoadOptions();
    const QString word = data::ZELPData->AppSettings.VadeFarki;
    lines().grid->setColumnTitle(QStringLiteral("VADEFARKITOPLAMI"), word);
    CB_VadeFarki->setText(word + QStringLiteral(" Göster"));
    RG_Tur->button(0)->setChecked(true);
    RG_Detay->button(0)->setChecked(true);
    // Comes after the two radio groups, because this change can start the load and buildStatements
    // reads both groups for it.
    Tarih.check->setChecked(false);
    for (QCheckBox* b : {CB_Fiyat, CB_VadeFarki, CB_Odeme})
        b->setChecked(true);
    // setChecked on a box that is already ticked emits no signal, so the columns are set
    // explicitly.
    showColumns();
}

void TForm_SatilanMallarListesi::showColumns()
{
    platform::ui::DataGrid* g = lines().grid;
    // The price box governs two columns, unit price and amount, and the payments box also governs
    // two, collected and remainder.
    g->setColumnVisible(QStringLiteral("FIYAT"), CB_Fiyat->isChecked());
    g->setColumnVisible(QStringLiteral("TOPLAM"), CB_Fiyat->isChecked());
    g->setColumnVisible(QStringLiteral("VADEFARKITOPLAMI"), CB_VadeFarki->isChecked());
    g->setColumnVisible(QStringLiteral("TAHSILATTOPLAMI"), CB_Odeme->isChecked());
    g->setColumnVisible(QStringLiteral("F_1"), CB_Odeme->isChecked());
}

void TForm_SatilanMallarListesi::fillHeader()
{
    // Kept in a member because printHeader builds the page header from it; the print therefore
    // names the same customer as the screen without another read.
    m_header = lists::readSoldGoodsHeader(data::ZELPData->ReadTransaction(), EkHesapRECORDNO);
    // All values go into a single arg call, which fills the places in one pass, so a percent sign
    // with a digit inside a name is not taken for another place.
    setWindowTitle(QStringLiteral("e-vorn   Satılan Mallar Listesi ; (%1, %2 %3)")
                       .arg(m_header.musteriNo, m_header.adi, m_header.soyadi));
    Edit_MusteriNo->setText(m_header.musteriNo);
    Edit_MusteriKodu->setText(m_header.musteriKodu);
    Edit_MusteriAdi->setText(m_header.adi + u' ' + m_header.soyadi);
    Edit_Ortak->setText(m_header.ortak);
    Edit_Telefon->setText(m_header.telefon);
    Edit_Cep->setText(m_header.cep);
    Edit_Komisyoncu->setText(m_header.komisyoncu);
    Edit_Danisman->setText(m_header.danisman);
    Edit_Barkod->setText(m_header.barkod);
}

void TForm_SatilanMallarListesi::buildStatements()
{
    // The two dates stay unset unless the range applies; dated tells soldGoodsStatement whether to
    // look at them.
    SoldGoodsFilter filter{RG_Tur->checkedId(), RG_Detay->checkedId(), Tarih.applies(), {}, {}};
    if (filter.dated) {
        filter.first = Tarih.firstDate();
        filter.last = Tarih.lastDate();
    }
    lines().statement = soldGoodsStatement(EkHesapRECORDNO, filter);
    // The detail choice is switched off while overdue sales are listed. Only the box is disabled;
    // the filter still carries its checked number.
    GB_Detay->setEnabled(RG_Tur->checkedId() != VadesiGecen);
}

void TForm_SatilanMallarListesi::afterOpen()
{
    ListGrid& g = lines();
    // Reads the list to its end before the row count is used below.
    g.model->fetchAll();
    Action_Yazdir->setEnabled(g.model->rowCount() > 0);
    // The returns button is available only if the account has a returned quantity, which is read
    // separately and does not depend on the filters.
    Btn_Iadeler->setEnabled(lists::returnedQuantity(data::ZELPData->ReadTransaction(), EkHesapRECORDNO) > 0);
    StatusBar->showRow();
}

void TForm_SatilanMallarListesi::Yazdir(int layout, int kind)
{
    ListGrid& g = lines();
    // The menu and the print button stay usable on an empty list, so the check is needed here as
    // well as on the F2 action.
    if (g.model->rowCount() == 0) {
        QApplication::beep();
        return;
    }
    // Has to be set before Yazici, since printForm picks the form by it.
    m_layout = layout;
    const int row = g.grid->currentRow();
    Yazici(kind);
    // Puts the highlight back on the row the user was on, in case printing has moved it.
    g.grid->setCurrentRow(row);
}

void TForm_SatilanMallarListesi::TSilClick()
{
    // The permission is tested before the question, so a user without it is never asked to
    // confirm.
    if (!data::ZELPData->Options.flag(QStringLiteral("TAHSILAT_DUZLET"))) {
        shell::announceRefusal(QStringLiteral("Tahsilat Düzeltme Hakkınız Verilmemiştir."));
        return;
    }
    // Only Yes goes on; closing the dialog in any other way leaves the data as it is.
    if (platform::ui::messageDlg(QStringLiteral("Satis Kalemlere ait Tüm Tahsilat Değerlerini Silmek İstiyor musunuz."),
                                 MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    try {
        // Works on the whole account, not on the highlighted line or on the rows the filters let
        // through.
        const data::Outcome out = resetCollectionDistribution(data::ZELPData->IBDatabase_ZELP, EkHesapRECORDNO);
        // Nothing was written: a failed check brings its own message, and without one the command
        // ends quietly. In both cases the list is not reloaded.
        if (!out.written()) {
            if (out.check)
                platform::ui::showMessage(data::messageOf(*out.check));
            return;
        }
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    // Reloaded before the notice appears, so the collected and remaining amounts and the row
    // colours behind it already show the new state.
    FormShow();
    warn(QStringLiteral("Tahsilatların Satis Kalemlere işlenmiş kısımları silinmiştir. \n\r Lütfen Tahsilat "
                        "Dağılımlarını yeinden yapınız."));
}

QStringList TForm_SatilanMallarListesi::printHeader(int layout) const
{
    // Uses the data of the last fillHeader, so the window must have been loaded before printing.
    const lists::SoldGoodsHeader& h = m_header;
    QStringList lines{QStringLiteral("Müşteri: %1  %2 %3   Tel: %4   Cep: %5")
                          .arg(h.musteriNo, h.adi, h.soyadi, h.telefon, h.cep),
                      QStringLiteral("Ek Hesap: %1   Barkod: %2").arg(h.ortak, h.barkod),
                      QStringLiteral("Danışman: %1").arg(h.danisman)};
    if (layout == 3)
        lines[1] += QStringLiteral("   Grup: %1").arg(h.grup1);
    return lines;
}

std::optional<ListReport> TForm_SatilanMallarListesi::printForm()
{
    switch (m_layout) {
    case 2:
        return TForm_SMLPrint2QR(*this);
    case 3:
        return TForm_SMLPrint3QR(*this);
    // Layout 1 and any other number use the standard form, so a form is returned in every case.
    default:
        return TForm_SMLPrintQR(*this);
    }
}

namespace {

// The frame common to the three layouts; a cell left blank by a show check
// box prints from no field.
ListReport smlForm(const TForm_SatilanMallarListesi& list, int layout, const QString& jobTitle)
{
    ListReport r;
    r.heading = QStringLiteral("EK HESABA SATILAN MALLAR LİSTESİ");
    r.jobTitle = jobTitle;
    r.paper = PaperSize::A4;
    r.orientation = QPageLayout::Portrait;
    r.font.pointSize = 8;
    r.headerLines = list.printHeader(layout);
    r.summaryLabel = QStringLiteral("Toplam : ");
    r.pageLabel = QStringLiteral("Sayfa:");
    // In this mask mm is the month and nn the minutes; writing mm after the hours would print the
    // month there.
    r.timeFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    return r;
}

// An empty field name blanks the cells but leaves the column and its width in place, so the other
// columns do not move when a check box is off.
QString when(bool shown, const QString& field) { return shown ? field : QString(); }

}  // namespace

ListReport TForm_SMLPrintQR(const TForm_SatilanMallarListesi& list)
{
    ListReport r = smlForm(list, 1, kJobTitle);
    const bool fiyat = list.CB_Fiyat->isChecked(), vf = list.CB_VadeFarki->isChecked(), odeme = list.CB_Odeme->isChecked();
    const QString word = data::ZELPData->AppSettings.VadeFarki;
    // In this layout a hidden column loses its caption along with its cells. The widths add up to
    // 180 in all three layouts, so widening one column means narrowing another to keep that sum.
    // F_VADE has no date mask, unlike ISLEMTARIHI, and is printed as it comes.
    r.columns = {{" Fiş No", "SATISFISRECORDNO", 12, Align::Right},
                 {" Tarihi  ", "ISLEMTARIHI", 15, Align::Left, "dd-mm-yy"},
                 {"   Vade  ", "F_VADE", 15},
                 {.title = "Mal Adı", .field = "ADI", .width = 40, .wordLength = data::kNameWordLength},
                 {" Adet  ", "ADET", 12, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {fiyat ? QStringLiteral("     Fiyat      ") : QString(), when(fiyat, "FIYAT"), 16, Align::Right,
                  ",0.00"},
                 {vf ? word : QString(), when(vf, "VADEFARKITOPLAMI"), 16, Align::Right, kSatilanMoney},
                 {fiyat ? QStringLiteral("     Toplam     ") : QString(), when(fiyat, "TOPLAM"), 18, Align::Right, kSatilanMoney},
                 {odeme ? QStringLiteral("     Tahsilat     ") : QString(), when(odeme, "TAHSILATTOPLAMI"), 18,
                  Align::Right, kSatilanMoney},
                 {odeme ? QStringLiteral("     Kalan      ") : QString(), when(odeme, "F_1"), 18, Align::Right, kSatilanMoney}};
    // The total boxes under their columns; a hidden column's total stays empty.
    r.totals = {{"TOPLAM", list.Edit_Tutarlar->text()}};
    if (vf)
        r.totals["VADEFARKITOPLAMI"] = list.Edit_VadeFarklari->text();
    if (odeme) {
        r.totals["TAHSILATTOPLAMI"] = list.Edit_Odenenler->text();
        r.totals["F_1"] = list.Edit_Kalanlar->text();
    }
    return r;
}

ListReport TForm_SMLPrint2QR(const TForm_SatilanMallarListesi& list)
{
    ListReport r = smlForm(list, 2, kJobTitle);
    const bool fiyat = list.CB_Fiyat->isChecked(), vf = list.CB_VadeFarki->isChecked(), odeme = list.CB_Odeme->isChecked();
    // The captions are fixed here and stay on the page even when a check box blanks the cells
    // under them. The description column takes the place of the payment columns and follows the
    // payments box.
    r.columns = {{"Fiş No", "SATISFISRECORDNO", 12, Align::Right},
                 {"  Tarihi  ", "ISLEMTARIHI", 15, Align::Left, "dd-mm-yy"},
                 {"  Vade   ", "F_VADE", 15},
                 {.title = "Mal Adı", .field = "ADI", .width = 40, .wordLength = data::kNameWordLength},
                 {" Adet ", "ADET", 12, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Fiyat", when(fiyat, "FIYAT"), 15, Align::Right, ",0.00"},
                 {"  Vade  Farkı  ", when(vf, "VADEFARKITOPLAMI"), 17, Align::Right, kSatilanMoney},
                 {"Toplam ", when(fiyat, "TOPLAM"), 18, Align::Right, kSatilanMoney},
                 {"Açıklama", when(odeme, "ACIKLAMA"), 36}};
    if (fiyat)
        r.totals["VADEFARKITOPLAMI"] = list.Edit_VadeFarklari->text();
    if (vf)
        r.totals["TOPLAM"] = list.Edit_Tutarlar->text();
    return r;
}

ListReport TForm_SMLPrint3QR(const TForm_SatilanMallarListesi& list)
{
    ListReport r = smlForm(list, 3, QStringLiteral("e-vorn  Satılan Mallar Reçeteli Liste"));
    const bool fiyat = list.CB_Fiyat->isChecked(), vf = list.CB_VadeFarki->isChecked(), odeme = list.CB_Odeme->isChecked();
    r.font.pointSize = 7;
    // None of the price or payment columns appear here, so the three check boxes govern others:
    // the price box pest and production date, the payments box the expiry date, and the interest
    // box the batch number and the prescription fields. Where the interest box is off, the word
    // and code lengths of its columns are set to 0 as well.
    r.columns = {{"Fiş No", "SATISFISRECORDNO", 10, Align::Right},
                 {"  Tarihi  ", "ISLEMTARIHI", 14, Align::Left, "dd-mm-yy"},
                 {.title = "Mal Adı", .field = "ADI", .width = 26, .wordLength = data::kNameWordLength},
                 {" Adet ", "ADET", 10, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Zararlı", when(fiyat, "ZARARLI"), 18},
                 {.title = "Şarj No", .field = when(vf, "SARZNUMARASI"), .width = 14, .codeLength = vf ? data::kSarzNoLength : 0},
                 {"İmal Tarih", when(fiyat, "IMALTARIHI"), 16, Align::Left, "dd-mm-yy"},
                 {"son kul. Tarihj", when(odeme, "SONKULLANIMTARIHI"), 22, Align::Left, "dd-mm-yy"},
                 {.title = "Reçete no", .field = when(vf, "RECETE_NO"), .width = 16, .codeLength = vf ? data::kReceteNoLength : 0},
                 {"Tarih", when(vf, "RECETE_TARIH"), 14, Align::Left, "dd-mm-yy"},
                 {.title = "Danışman - Mühendis",
                  .field = when(vf, "RECETE_MUHENDIS"),
                  .width = 20,
                  .wordLength = vf ? data::kNameWordLength : 0}};
    // No amount column: the totals follow the caption.
    r.summaryLabel += (vf ? list.Edit_VadeFarklari->text() + QStringLiteral("   ") : QString())
                      + list.Edit_Tutarlar->text();
    return r;
}

QWidget* makeSatilanMallarListesi(const QVariantList& args)
{
    // Only the first call builds the window; later calls find the pointer set and reuse it.
    if (!Form_SatilanMallarListesi) {
        auto* w = new TForm_SatilanMallarListesi;
        Form_SatilanMallarListesi = w;
        // Kept until the program ends; going then writes its grid layout.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete Form_SatilanMallarListesi.data(); });
    }
    // Runs for new and reused windows alike. A new window is not visible yet, so Ac only stores
    // the account and resets the filters; a missing argument gives account 0.
    Form_SatilanMallarListesi->Ac(args.value(0).toInt());
    return Form_SatilanMallarListesi;
}

}  // namespace lists
