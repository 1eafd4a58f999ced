/*
 * Shows one stored sale slip in a window built wholly in code and hands the user's corrections and
 * deletions to the engine functions. The factory sets the record number, the first show event runs
 * ShowSlip, and ShowSlip fills m_slip, from which the labels, grid and totals are drawn. OpenLine
 * copies one line into m_line and shows Panel_Kalem; while that panel is open, the slip's own
 * save, print and delete do nothing. A successful line save or delete goes back through ShowSlip,
 * while a successful slip save or delete closes the window. The enabled state of the save and
 * delete buttons carries the rights and season decisions, and the commands test it again before
 * they write.
 */
#include "sales/Unit_SatisFisDetay.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"
#include "documents/ui/DetailWindow.h"
#include "lists/frame/ListWindow.h"
#include "sales/Unit_SatisBarkod.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace sales {

namespace {

using namespace documents::detailwindow;
using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

using data::dm;

using platform::text::money;

// Forwards to the shared message helper under a short name; the default kind suits refusals, and
// callers pass another kind for plain information.
void warn(const QString& text, MsgKind kind = MsgKind::Warning) { documents::detailwindow::tell(text, kind); }

}  // namespace

// buildWindow must run before buildEditor: the editor panel is added to layout(), which exists
// only once buildWindow has created the top layout.
TForm_SatisFisDetay::TForm_SatisFisDetay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // close() also disposes of the window, so the opener must not keep using its pointer after the
    // window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_SatisFis_Detay"));
    setWindowTitle(QStringLiteral("Satış Fişi Detayı"));
    buildWindow();
    buildEditor();
    resize(760, 600);
}

TForm_SatisFisDetay::~TForm_SatisFisDetay() = default;

void TForm_SatisFisDetay::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    buildPartyBoxes(top);
    buildSlipBox(top);
    // The headings stand in the order of the Col enum, because ShowSlip writes cells by those
    // constants. A new column needs its heading and its enumerator at the same position. The last
    // heading, for ColFatura, is left blank.
    Grid_Kalemler = lineGrid(this, {QStringLiteral("Mal No"), QStringLiteral("Mal Adı"), QStringLiteral("Adet"),
                                    QStringLiteral("Fiyat"), QStringLiteral("Vade Farkı"), QStringLiteral("Toplam"),
                                    QStringLiteral("Tahsilat"), QStringLiteral("Kalan"), QStringLiteral("Zaralı"),
                                    QString()});
    // Only the row matters, so a double click in any column opens the line. OpenLine itself checks
    // the right, the row range and whether an editor is already open.
    connect(Grid_Kalemler, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenLine(row); });
    // The stretch factor of 1 gives the grid the spare height when the window grows; the boxes and
    // bars around it have none.
    top->addWidget(Grid_Kalemler, 1);
    buildTotals(top);
    buildButtons(top);
}

// The customer's box and the branch, user and entry date beside it.
void TForm_SatisFisDetay::buildPartyBoxes(QVBoxLayout* top)
{
    auto label = [this] { return new QLabel(this); };
    auto* boxes = new QHBoxLayout;
    auto* customer = new QGroupBox(this);
    auto* c = new QGridLayout(customer);
    Label_MusteriNo = label();
    Label_MusteriKodu = label();
    Label_MusteriAdi = label();
    Label_Ortak = label();
    Label_Komisyoncu = label();
    Label_Danisman = label();
    Label_Barkodu = label();
    c->addWidget(Label_MusteriNo, 0, 0);
    c->addWidget(Label_MusteriKodu, 0, 1);
    c->addWidget(Label_Barkodu, 0, 2);
    // The titles are narrow literals with Turkish letters, so they are decoded with fromUtf8
    // below; a Latin-1 conversion would garble them.
    const std::pair<const char*, QLabel*> rows[] = {{"Adı Soyadı :", Label_MusteriAdi}, {"Ortağı :", Label_Ortak},
                                                    {"Komisyoncu :", Label_Komisyoncu}, {"Danışman :", Label_Danisman}};
    // Row 0 already holds the number, code and barcode labels, so the titled rows start at 1. Each
    // value spans columns 1 and 2 to fill the width those three labels take.
    int r = 1;
    for (const auto& [title, value] : rows) {
        c->addWidget(new QLabel(QString::fromUtf8(title), customer), r, 0);
        c->addWidget(value, r++, 1, 1, 2);
    }
    boxes->addWidget(customer, 1);

    auto* info = new QGroupBox(this);
    auto* i = new QVBoxLayout(info);
    Label_Sube = label();
    Label_User = label();
    Label_InsertDate = label();
    i->addWidget(Label_Sube);
    i->addWidget(Label_User);
    i->addWidget(Label_InsertDate);
    boxes->addWidget(info);
    top->addLayout(boxes);
}

void TForm_SatisFisDetay::buildSlipBox(QVBoxLayout* top)
{
    auto label = [this] { return new QLabel(this); };
    auto* slipBox = new QGroupBox(this);
    auto* s = new QGridLayout(slipBox);
    Label_FisNo = label();
    // The shared helper creates these inputs, and the named members below are second pointers to
    // the same widgets. Filling and reading back go through m_header, so replacing a widget in one
    // place only would split the two.
    m_header = makeSlipHeaderInputs(this);
    DateEdit_FisTarihi = m_header.fisTarihi;
    // The due date is not taken from m_header but made here, which is why ShowSlip sets it and
    // editedHeader reads it in separate steps.
    DateEdit_Vade = dateEdit(this);
    DBEdit_Aciklama = m_header.aciklama;
    DBComboBox_TarlaTur = m_header.tarlaTur;
    DBComboBox_Urun = m_header.urun;
    DBEdit_Alan = m_header.alan;
    DateEdit_ReceteTarih = m_header.receteTarih;
    DBEdit_ReceteNo = m_header.receteNo;
    DBEdit_ReceteMuhendis = m_header.receteMuhendis;
    // Puts a title in the given column and its input in the next one, so callers pass the even
    // columns 0, 2 and 4 to keep pairs from overlapping.
    auto put = [&](const QString& title, QWidget* w, int row, int col) {
        s->addWidget(new QLabel(title, slipBox), row, col);
        s->addWidget(w, row, col + 1);
    };
    put(QStringLiteral("Satış Fiş No :"), Label_FisNo, 0, 0);
    put(QStringLiteral("Fiş Tarihi :"), DateEdit_FisTarihi, 0, 2);
    put(QStringLiteral("Vade :"), DateEdit_Vade, 0, 4);
    put(QStringLiteral("Açıklama :"), DBEdit_Aciklama, 1, 0);
    put(QStringLiteral("Tarla :"), DBComboBox_TarlaTur, 1, 2);
    put(QStringLiteral("Ürün :"), DBComboBox_Urun, 1, 4);
    put(QStringLiteral("Alan :"), DBEdit_Alan, 2, 0);
    // The prescription box starts at column 2 and spans four columns, filling the rest of the row
    // beside the area input in columns 0 and 1.
    s->addWidget(m_header.recete, 2, 2, 1, 4);
    top->addWidget(slipBox);
}

void TForm_SatisFisDetay::buildTotals(QVBoxLayout* top)
{
    auto label = [this] { return new QLabel(this); };
    auto* totals = new QHBoxLayout;
    Label_FisToplam = label();
    Label_Tahsilat = label();
    Label_Kalan = label();
    Label_KalemSayisi = label();
    Label_Odeme = label();
    Label_Gecikme = label();
    // A label does not paint its own background by default; without this the red or white that
    // showTotals puts in the palette would not show.
    Label_Gecikme->setAutoFillBackground(true);
    totals->addWidget(new QLabel(QStringLiteral("Fiş Toplamları :"), this));
    totals->addWidget(Label_FisToplam);
    totals->addWidget(Label_Tahsilat);
    totals->addWidget(Label_Kalan);
    totals->addWidget(new QLabel(QStringLiteral("Kalem Sayısı :"), this));
    totals->addWidget(Label_KalemSayisi);
    totals->addWidget(new QLabel(QStringLiteral("% Ödemesi :"), this));
    totals->addWidget(Label_Odeme);
    totals->addWidget(new QLabel(QStringLiteral("Gecikme Süresi :"), this));
    totals->addWidget(Label_Gecikme);
    top->addLayout(totals);
}

void TForm_SatisFisDetay::buildButtons(QVBoxLayout* top)
{
    auto* buttons = new QHBoxLayout;
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Yazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BitBtn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Sil = new QPushButton(QStringLiteral("Sil"), this);
    for (auto* b : {BitBtn_Kaydet, BitBtn_Yazdir, BitBtn_Yardim, BitBtn_Cik, BitBtn_Sil})
        buttons->addWidget(b);
    top->addLayout(buttons);
    connect(BitBtn_Kaydet, &QPushButton::clicked, this, &TForm_SatisFisDetay::Kaydet);
    connect(BitBtn_Yazdir, &QPushButton::clicked, this, &TForm_SatisFisDetay::Yazdir);
    connect(BitBtn_Sil, &QPushButton::clicked, this, &TForm_SatisFisDetay::Sil);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [this] { platform::ui::requestHelp(platform::ui::helpContextOf(this)); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // While the line editor is open, Escape does nothing here, so one key press cannot close the
    // whole window over a half-typed line.
    connect(esc, &QShortcut::activated, this, [this] {
        if (!editorOpen())
            close();
    });
}

// Builds the line editor as a panel inside this window, not as a dialog. It is created once, stays
// hidden, and OpenLine refills it for each line.
void TForm_SatisFisDetay::buildEditor()
{
    Panel_Kalem = new QGroupBox(QStringLiteral(" Satis Kalem Düzeltme İşlemi"), this);
    auto* g = new QGridLayout(Panel_Kalem);
    Label_KMalNo = new QLabel(Panel_Kalem);
    Label_KMalAdi = new QLabel(Panel_Kalem);
    CheckBox_Faturalama = new QCheckBox(QStringLiteral("Faturalama"), Panel_Kalem);
    CheckBox_Faturalama->setToolTip(QStringLiteral("Seçilen kalemin Faturalanmasını engeller"));
    Edit_Adet = new platform::ui::CurrencyEdit(QString::fromLatin1(platform::text::kQuantityMask), 3, Panel_Kalem);
    Edit_Fiyat = new platform::ui::CurrencyEdit(QStringLiteral(",0.######"), 6, Panel_Kalem);
    Label_KVadeFarki = new QLabel(Panel_Kalem);
    Label_KToplam = new QLabel(Panel_Kalem);
    Label_KOdenen = new QLabel(Panel_Kalem);
    Edit_Zararli = new QLineEdit(Panel_Kalem);
    Edit_Zararli->setMaxLength(50);
    Edit_SarjNo = new QLineEdit(Panel_Kalem);
    Edit_SarjNo->setMaxLength(16);
    DateEdit_Imal = dateEdit(Panel_Kalem);
    DateEdit_Son = dateEdit(Panel_Kalem);
    BitBtn_KKaydet = new QPushButton(QStringLiteral("Kaydet"), Panel_Kalem);
    BitBtn_KSil = new QPushButton(QStringLiteral("Sil"), Panel_Kalem);
    BitBtn_KCik = new QPushButton(QStringLiteral("Çık"), Panel_Kalem);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Mal No :", Label_KMalNo}, {"Mal Adı :", Label_KMalAdi}, {"Adet", Edit_Adet},
        {"Fiyat", Edit_Fiyat}, {"Vade Farkı", Label_KVadeFarki}, {"Toplam", Label_KToplam},
        {"Ödenen ", Label_KOdenen}, {"Zararlı", Edit_Zararli}, {"Şarj No", Edit_SarjNo},
        {"İmal Tarihi", DateEdit_Imal}, {"Son Kullanım Trh", DateEdit_Son}};
    // Lays the pairs out two to a grid row: r / 2 is the row and (r % 2) * 2 the title's column.
    // Entry 5, "Toplam", lands in row 2 with its title in column 2 and value in column 3. The
    // eleven entries fill rows 0 to 5, so the check box and buttons below start at row 6; more
    // than twelve entries would run into them.
    int r = 0;
    for (const auto& [title, w] : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(title), Panel_Kalem), r / 2, (r % 2) * 2);
        g->addWidget(w, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    g->addWidget(CheckBox_Faturalama, 6, 2, 1, 2);
    auto* b = new QHBoxLayout;
    b->addWidget(BitBtn_KKaydet);
    b->addWidget(BitBtn_KSil);
    b->addWidget(BitBtn_KCik);
    g->addLayout(b, 7, 0, 1, 4);
    // Appended last to the top layout, so the panel appears under the window's buttons when it is
    // shown.
    layout()->addWidget(Panel_Kalem);
    Panel_Kalem->hide();

    connect(BitBtn_KKaydet, &QPushButton::clicked, this, &TForm_SatisFisDetay::LineKaydet);
    connect(BitBtn_KSil, &QPushButton::clicked, this, &TForm_SatisFisDetay::LineSil);
    connect(BitBtn_KCik, &QPushButton::clicked, this, &TForm_SatisFisDetay::LineCik);

    // Only the quantity and price are painted while they have the focus.
    m_keys = new platform::ui::FormKeys(this);
    // Lists the inputs in the order Enter steps through them, ending on the line's save button.
    m_keys->setEnterOrder({Edit_Adet, Edit_Fiyat, Edit_Zararli, Edit_SarjNo, DateEdit_Imal, DateEdit_Son,
                           BitBtn_KKaydet});
    for (QWidget* w : std::initializer_list<QWidget*>{Edit_Zararli, Edit_SarjNo, DateEdit_Imal, DateEdit_Son})
        m_keys->watch(w, false);
    m_keys->setFocusColor(Qt::yellow);
    // The total depends only on quantity and price, so leaving one of the other inputs does not
    // recompute it.
    connect(m_keys, &platform::ui::FormKeys::inputLeft, this, [this](QWidget* input) {
        if (input == Edit_Adet || input == Edit_Fiyat)
            lineTotalLeft();
    });
}

// An empty argument list gives an invalid QVariant and so record number 0. The number must be set
// before the window is shown, since the first show event reads the slip with it.
QWidget* makeSatisFisDetay(const QVariantList& args)
{
    auto* w = new TForm_SatisFisDetay;
    w->SatisFisRecordNo = args.value(0).toInt();
    return w;
}

void TForm_SatisFisDetay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, for example after being hidden. Only the first show
    // loads; a reload on later ones would overwrite what the user has typed.
    if (m_started)
        return;
    m_started = true;
    // The crops are read before ShowSlip, which fills the header inputs from the slip.
    m_header.readCrops();
    ShowSlip();
}

// Asks whether the panel itself was hidden, not whether it is on screen. isVisible() would also be
// false while the window around it is not shown.
bool TForm_SatisFisDetay::editorOpen() const { return !Panel_Kalem->isHidden(); }

// Rebuilds the whole view from a fresh read and always closes the editor first. A read error and a
// slip not found take the same path: the grid is emptied, save and delete are disabled, and the
// labels below the slip number are not filled.
void TForm_SatisFisDetay::ShowSlip()
{
    Panel_Kalem->hide();
    try {
        m_slip = readSavedSlip(dm().ReadTransaction(), SatisFisRecordNo);
    } catch (const DbError& e) {
        // When the read throws, the assignment never happens, so on a reload m_slip would still
        // hold the earlier slip. Clearing it makes the commands that test m_slip stop.
        m_slip.reset();
        platform::ui::showDbError(e);
    }
    // Emptied before the early return below, so a failed reload leaves no rows of the previous
    // read to click on.
    Grid_Kalemler->setRowCount(0);
    const bool found = m_slip.has_value();
    const bool open = found && !m_slip->seasonClosed();
    // Needs a slip that was found, an open season and the user's right together. Sil tests this
    // button's state again, so the decision made here also binds a direct call.
    BitBtn_Sil->setEnabled(open && dm().Options.flag(QStringLiteral("SATIS_SIL")));
    BitBtn_Kaydet->setEnabled(open && dm().Options.flag(QStringLiteral("SATIS_DUZLET")));
    // What cannot be saved is not typed into: no right, or a closed season.
    const bool duzelt = dm().Options.flag(QStringLiteral("SATIS_DUZLET"));
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit_FisTarihi, DateEdit_Vade, DBEdit_Aciklama})
        w->setEnabled(duzelt && open);
    Label_FisNo->setText(QString::number(SatisFisRecordNo));
    if (!found)
        return;
    const SavedSlip& s = *m_slip;
    Label_MusteriNo->setText(QString::number(s.musteriId));
    Label_MusteriKodu->setText(s.musteriKodu);
    Label_MusteriAdi->setText(s.musteriAdi);
    Label_Ortak->setText(s.ortak);
    Label_Komisyoncu->setText(s.komisyoncu);
    Label_Danisman->setText(s.danisman);
    Label_Barkodu->setText(s.barkodu);
    m_header.fill(s.header);
    setValue(DateEdit_Vade, s.header.FISVADESI);
    // The branch is taken from the first line, and a slip without lines shows it blank.
    Label_Sube->setText(s.lines.empty() ? QString() : s.lines.front().SUBE);
    Label_User->setText(s.USERADI);
    // The Turkish locale is named outright so that month and day names do not follow the
    // computer's own language setting.
    Label_InsertDate->setText(QLocale(QLocale::Turkish).toString(s.INSERTDATE, QStringLiteral("dd-MMMM-yyyy (ddd)")));

    auto cell = [this](int row, int col, const QString& text, bool right = true) {
        setCell(Grid_Kalemler, row, col, text, right);
    };
    auto fmt = [](const char* mask, double v) { return platform::text::formatFloat(QLatin1String(mask), v); };
    Grid_Kalemler->setRowCount(int(s.lines.size()));
    for (int row = 0; row < int(s.lines.size()); ++row) {
        const SavedSlipLine& l = s.lines[size_t(row)];
        cell(row, ColMalNo, QString::number(l.malRecordId));
        // The grid cuts the name to 24 characters; the line editor shows it in full.
        cell(row, ColMalAdi, l.malAdi.left(24), false);
        cell(row, ColAdet, platform::text::quantity(l.ADET));
        cell(row, ColFiyat, fmt(",.######", l.FIYAT));
        cell(row, ColVadeFarki, fmt(",.##", l.VADEFARKITOPLAMI));
        cell(row, ColToplam, fmt(",.##", l.TOPLAM));
        cell(row, ColTahsilat, fmt(",.##", l.TAHSILATTOPLAMI));
        cell(row, ColKalan, fmt(",.##", l.kalan()));
        cell(row, ColZararli, l.ZARARLI, false);
        // A null value leaves the cell blank; other values appear as stored, so a line marked with
        // -3 shows "-3".
        cell(row, ColFatura, l.FATURA_KALEM_RECORD_NO.isNull() ? QString() : l.FATURA_KALEM_RECORD_NO.toString());
        // The line's RECORD_NO travels with the row, hidden in the first column. OpenLine finds
        // the line by this number and not by its position in the grid.
        Grid_Kalemler->item(row, ColMalNo)->setData(Qt::UserRole, l.RECORD_NO);
    }
    showTotals();
}

// Needs m_slip to be set; ShowSlip calls it only after its return for a slip that was not found.
void TForm_SatisFisDetay::showTotals()
{
    const SavedSlip& s = *m_slip;
    const double total = s.total();
    const double collected = s.collected();
    Label_FisToplam->setText(money(total));
    Label_Tahsilat->setText(money(collected));
    Label_Kalan->setText(money(total - collected));
    Label_KalemSayisi->setText(QString::number(s.lines.size()));
    // Collected 250 of a total of 1000 gives 250 * 100 / 1000 = 25. A total of zero or less shows
    // "0", which also avoids dividing by zero.
    Label_Odeme->setText(total > 0 ? money(collected * 100 / total) : QStringLiteral("0"));

    // Days past due: due today is 1 (red); a slip not yet due, or without
    // a due date, is no days late: 0 (white).
    QPalette p = Label_Gecikme->palette();
    // The colours are put back to black on white on every call, because the palette is read from
    // the label and would otherwise keep the red of an earlier slip state.
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    const int d = s.header.FISVADESI.isValid() ? lists::dayCount(s.header.FISVADESI, QDate::currentDate()) : 0;
    Label_Gecikme->setText(QString::number(d));
    if (d > 0) {
        p.setColor(QPalette::Window, Qt::red);
        p.setColor(QPalette::WindowText, Qt::white);
    }
    Label_Gecikme->setPalette(p);
}

// Starts from the stored header, lets m_header apply its inputs, then adds the due date. It
// dereferences m_slip, so callers must have checked it first, as Kaydet does.
documents::SavedSlipHeader TForm_SatisFisDetay::editedHeader() const
{
    documents::SavedSlipHeader h = m_header.edited(m_slip->header);
    h.FISVADESI = valueOf(DateEdit_Vade);
    return h;
}

// --- the window's commands ------------------------------------------------------

void TForm_SatisFisDetay::Kaydet()
{
    // Returns silently when a line is being edited, no slip is loaded or ShowSlip left the button
    // disabled.
    if (editorOpen() || !m_slip || !BitBtn_Kaydet->isEnabled())
        return;
    if (!yes(QStringLiteral("KAYIT YAPMAK İstediğinizden Emin misiniz?"), MsgKind::Confirmation))
        return;
    // The slip as it was read goes along with the edited header. The window closes only on
    // success; otherwise it stays open with the typed values.
    if (documents::detailwindow::showOutcome(sales::saveSlipHeader(dm().IBDatabase_ZELP, *m_slip, editedHeader()), this))
        close();
}

void TForm_SatisFisDetay::Yazdir()
{
    if (editorOpen() || !m_slip)
        return;
    // Printing is done by whatever printer is registered, and without one the command does
    // nothing. Only the record number is passed, so values typed but not saved are not part of the
    // call.
    if (const SatisFisiPrinter& print = satisFisiPrinter())
        print(SatisFisRecordNo);
}

void TForm_SatisFisDetay::Sil()
{
    // The right is tested ahead of the silent checks, so that a user without it gets this message
    // and not just no reaction.
    if (!granted("SATIS_SIL", QStringLiteral("Satiş Silme Hakkınız Verilmemiştir.")))
        return;
    if (editorOpen() || !m_slip || !BitBtn_Sil->isEnabled())
        return;
    if (!yes(QStringLiteral("BU SATIŞ FİŞİNİ SİLMEK İstediğinizden Emin misiniz?"), MsgKind::Confirmation))
        return;
    // Returns, collections and an invoice keep the slip, as stored now.
    if (const auto refusal = slipDeleteRefusal(dm().ReadTransaction(), m_slip->RECORD_NO)) {
        // Slips with returns or collections get the Confirmation kind of message; other refusals,
        // such as an invoice, get a Warning.
        const bool paidOrReturned = *refusal == kFisIadeVar || *refusal == kFisTahsilatVar;
        warn(*refusal, paidOrReturned ? MsgKind::Confirmation : MsgKind::Warning);
        // The button stays disabled until ShowSlip runs again and decides anew.
        BitBtn_Sil->setEnabled(false);
        return;
    }
    if (documents::detailwindow::showOutcome(sales::deleteSavedSlip(dm().IBDatabase_ZELP, *m_slip), this)) {
        warn(QStringLiteral("Silme İşlemi Başarı İle Tamamlandı ..... Bilginize"), MsgKind::Information);
        close();
    } else {
        // After a failed delete the window still shows the slip from its earlier read, so another
        // attempt needs a new ShowSlip or a reopened window.
        BitBtn_Sil->setEnabled(false);
    }
}

// --- the line editor -------------------------------------------------------------

void TForm_SatisFisDetay::OpenLine(int row)
{
    if (!granted("SATIS_DUZLET", QStringLiteral("Satiş Kalem Düzeltme Hakkınız Verilmemiştir.")))
        return;
    // An open editor must be left first, because opening a second line would overwrite m_line and
    // the values typed for the first. The row check covers calls that do not come from a click.
    if (editorOpen() || !m_slip || row < 0 || row >= Grid_Kalemler->rowCount())
        return;
    // The pointer leads into m_slip and is valid only until ShowSlip replaces the slip; it is null
    // when the slip has no line with that number.
    const SavedSlipLine* l = m_slip->line(Grid_Kalemler->item(row, ColMalNo)->data(Qt::UserRole).toInt());
    if (!l) {
        platform::ui::messageDlg(QStringLiteral("SatisKalem Kayıtına Ulaşılamıyor."), MsgKind::Error,
                                 unsigned(MsgButton::Ok));
        return;
    }
    // A copy, not the pointer, is kept while the editor is open. It holds the line as it was read:
    // lineTotalLeft takes the collected amount from it, LineCik compares the inputs with it, and
    // the save and delete pass it on.
    m_line = *l;
    Label_KMalNo->setText(QString::number(l->malRecordId));
    Label_KMalAdi->setText(l->malAdi);
    Edit_Adet->setValue(l->ADET);
    Edit_Fiyat->setValue(l->FIYAT);
    Edit_Zararli->setText(l->ZARARLI);
    Edit_SarjNo->setText(l->SARZNUMARASI);
    setValue(DateEdit_Imal, l->IMALTARIHI);
    setValue(DateEdit_Son, l->SONKULLANIMTARIHI);
    // Worked out by the same function lineTotalLeft uses, so the total shown at opening and the
    // one after an edit follow one calculation.
    Label_KToplam->setText(money(correctedLineTotal(*l, l->ADET, l->FIYAT)));
    Label_KOdenen->setText(money(l->TAHSILATTOPLAMI));
    Label_KVadeFarki->setText(money(l->VADEFARKITOPLAMI));
    const bool markEditable = l->invoiceMarkEditable();
    // The box is ticked only for a stored -3 on a line whose mark may be changed. With any other
    // value, or a mark that is not editable, it stays clear.
    CheckBox_Faturalama->setChecked(markEditable && l->FATURA_KALEM_RECORD_NO.toInt() == -3);
    // A season-closed slip is shown, never changed: its inputs are read only.
    const bool open = !m_slip->seasonClosed();
    BitBtn_KKaydet->setEnabled(open);
    BitBtn_KSil->setEnabled(open);
    // Text inputs are made read only instead of disabled, so their content can still be selected
    // and copied; the date inputs below are disabled.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{Edit_Adet, Edit_Fiyat, Edit_Zararli, Edit_SarjNo})
        e->setReadOnly(!open);
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit_Imal, DateEdit_Son})
        w->setEnabled(open);
    CheckBox_Faturalama->setEnabled(open && markEditable);
    // From here editorOpen() is true, which is what holds back the slip's commands and a second
    // OpenLine.
    Panel_Kalem->show();
    Edit_Adet->setFocus();
}

void TForm_SatisFisDetay::lineTotalLeft()
{
    // Once the panel is hidden there is no line being edited, so an input that loses focus as the
    // editor closes brings up no message.
    if (!editorOpen())
        return;
    const double total = correctedLineTotal(m_line, Edit_Adet->value(), Edit_Fiyat->value());
    // The new total may equal the collected amount but not fall below it. With 100.00 collected, a
    // total of 100.00 is shown, while 90.00 brings the warning and the label keeps its previous
    // total. The typed values stay in the inputs.
    if (!platform::text::centsGreater(m_line.TAHSILATTOPLAMI, total))
        Label_KToplam->setText(money(total));
    else
        warn(QStringLiteral("Verilen Fiyat ve Adetle Oluşan Toplam \n\r Ödenen Kısımdan Daha Az olmaz\n\r "
                            "Bu Şekilde Kayıt Yapamazsınız.\n\r Tahsilatını düzeltmelisiniz.  "));
}

void TForm_SatisFisDetay::LineKaydet()
{
    if (!editorOpen() || !BitBtn_KKaydet->isEnabled())
        return;
    if (!yes(QStringLiteral("Değişiklikleri Kaydetmek İsteğiginizden Emin misiniz?"), MsgKind::Information))
        return;
    LineCorrection c;
    c.ADET = Edit_Adet->value();
    c.FIYAT = Edit_Fiyat->value();
    c.ZARARLI = Edit_Zararli->text();
    c.SARZNUMARASI = Edit_SarjNo->text();
    c.IMALTARIHI = valueOf(DateEdit_Imal);
    c.SONKULLANIMTARIHI = valueOf(DateEdit_Son);
    // A disabled box says nothing about the user's wish, so the field then keeps LineCorrection's
    // default and the unticked state is not sent as a choice.
    if (CheckBox_Faturalama->isEnabled())
        c.keepOutOfInvoicing = CheckBox_Faturalama->isChecked();
    // On success ShowSlip reads the slip again, which closes the editor and refreshes lines,
    // totals and m_slip together. On failure the editor stays open with the typed values.
    if (documents::detailwindow::showOutcome(sales::saveSlipLine(dm().IBDatabase_ZELP, m_line, c), this))
        ShowSlip();
}

void TForm_SatisFisDetay::LineSil()
{
    if (!granted("SATIS_SIL", QStringLiteral("Satis Kalem Silme Hakkınız Verilmemiştir.")))
        return;
    if (!editorOpen() || !BitBtn_KSil->isEnabled())
        return;
    // Collections, returns, an invoice or a slip's only line keep it.
    if (const auto refusal = lineDeleteRefusal(dm().ReadTransaction(), m_line.RECORD_NO)) {
        // Unlike Sil, the refusal is looked up before the question, so the user is not asked to
        // confirm a delete that cannot happen. The editor stays open.
        warn(*refusal);
        return;
    }
    if (!yes(QStringLiteral("Bu Kayıtı Silmek istediğinizden Emin misiniz?"), MsgKind::Information))
        return;
    // The reload closes the editor, so m_line, which now describes a deleted row, is no longer
    // used.
    if (documents::detailwindow::showOutcome(sales::deleteSlipLine(dm().IBDatabase_ZELP, m_line), this))
        ShowSlip();
}

void TForm_SatisFisDetay::LineCik()
{
    if (!editorOpen())
        return;
    // Nothing to lose where nothing could be saved.
    const bool changed = BitBtn_KKaydet->isEnabled() &&
                         (Edit_Adet->value() != m_line.ADET || Edit_Fiyat->value() != m_line.FIYAT ||
                          Edit_Zararli->text() != m_line.ZARARLI);
    // Answering no keeps the editor open with its values; when nothing counts as changed, the
    // panel closes without a question.
    if (changed && !yes(QStringLiteral("Değişiklikleri Kaybedeceksiniz.\n\rÇıkmak İstediğinizden Emin misiniz ?"),
                        MsgKind::Information))
        return;
    // Hiding the panel is all that closing takes. m_line keeps its old content, but the line
    // commands test editorOpen() before using it, and the next OpenLine overwrites it.
    Panel_Kalem->hide();
}

}  // namespace sales
