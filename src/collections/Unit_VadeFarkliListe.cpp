/*
 * Shows the sale lines of one sub-account with the interest worked out for a base date, and on
 * request has that interest written back. The constructor lays out the header boxes, rate
 * controls, grid and total boxes, and copyOptions sets the rate controls from the options dialog
 * of the run. afterOpen then reads the lines, computes m_list from those controls and m_options,
 * and fills the grid and totals from it. The slip detail, "Uygula" and the printout work from that
 * same m_list and compute nothing anew. EkHesapRecordNo must be set before the first load, as the
 * header and the lines are read by it.
 */
#include "collections/Unit_VadeFarkliListe.h"

#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "collections/engine/SubAccountHeader.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "shell/Openers.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace collections {

using platform::report::Align;
using platform::report::ListReport;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Points to the window made last by the factory; an older one still open is no longer reached
// through it. As a QPointer it turns null by itself when its window is deleted.
QPointer<TForm_VadeFarkliListe> Form_VadeFarkliListe;

const QString kUygulaSorusu =
    QStringLiteral("Hesaplanan Vade Farkları Satış Kalemlerine Uygulanacak.\r\nDevam Etmek İstiyor musunuz?");
const QString kUygulaHakYok = QStringLiteral("Vade Farkı Uygulama Hakkınız Verilmemiştir.");

namespace vadefarkli {

const QString kMoney = QStringLiteral(",0.00");

// The names stand in the order in which afterOpen pushes the values of a row, so a change here
// needs the same change there: the ninth value, VadeFarki, lands under VADEFARKI. VADE, RECNO and
// ODENEN_REC travel with the row without a grid column of their own.
const QStringList kFields = {"FISNO", "TARIH", "VADE", "VADETARIHI", "MALADI", "ADET", "FIYAT", "TUTAR",
                             "VADEFARKI", "ODENEN", "KALAN", "RECNO", "ODENEN_REC"};

// Asks the settings at each call. The titles made in the constructor therefore keep the wording of
// that moment, while printForm takes the current one.
QString word()
{
    return data::dm().AppSettings.VadeFarki;
}

}  // namespace vadefarkli

// Reads no lines: the sub-account number is not known until the factory sets it after
// construction.
TForm_VadeFarkliListe::TForm_VadeFarkliListe()
    : ListWindow(QStringLiteral("TForm_VadeFarkliListe"), QStringLiteral("Ek Hesap ") + vadefarkli::word()
                                                                + QStringLiteral(" Listesi"),
                 Lifecycle::OnDemand)
{
    using namespace vadefarkli;
    setObjectName(QStringLiteral("Form_VadeFarkliListe"));
    setHelpContext(175);
    Edit_MusteriNo = addHeaderBox(QStringLiteral("Müşteri  No :"), 60);
    Edit_Kodu = addHeaderBox(QStringLiteral("Kodu :"), 80);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Ortak = addHeaderBox(QStringLiteral("Orağı :"), 140);
    Edit_Telefon = addHeaderBox(QStringLiteral("Telefonu :"), 100);
    Edit_Komisyoncu = addHeaderBox(QStringLiteral("Komisyoncu :"), 140);

    auto* bazLabel = new QLabel(QStringLiteral("Baz Tarihi :"), this);
    DateEdit_BazTarihi = new platform::ui::DateEdit(this, false);
    DateEdit_BazTarihi->setObjectName(QStringLiteral("DateEdit_BazTarihi"));
    DateEdit_BazTarihi->setDate(QDate::currentDate());
    RadioButton_Mal = new QRadioButton(QStringLiteral("Mallarda Belirlenen Oranda"), this);
    RadioButton_Mal->setObjectName(QStringLiteral("RadioButton_Mal"));
    RadioButton_Sabit = new QRadioButton(QStringLiteral("Sabit Oranda"), this);
    RadioButton_Sabit->setObjectName(QStringLiteral("RadioButton_Sabit"));
    RxSpinEdit_Oran = new platform::ui::DecimalSpinBox(this);
    RxSpinEdit_Oran->setObjectName(QStringLiteral("RxSpinEdit_Oran"));
    RxSpinEdit_Oran->setDecimals(2);
    RxSpinEdit_Oran->setRange(0, 100);
    // This value remains when copyOptions finds no dialog or an option for the goods' rates. The
    // range set above bounds it, so 120 would become 100.
    RxSpinEdit_Oran->setValue(data::dm().ProgramOptions.VADEFARKIORANI);
    RadioButton_Mal->setChecked(true);
    RxSpinEdit_Oran->setEnabled(false);
    Btn_Secenekler = new QPushButton(word() + QStringLiteral(" Seçenekleri"), this);
    Btn_Uygula = new QPushButton(QStringLiteral("Uygula"), this);
    Btn_Uygula->setObjectName(QStringLiteral("Btn_Uygula"));
    platform::ui::setHelpContext(Btn_Secenekler, 1308);
    for (QWidget* w : std::initializer_list<QWidget*>{bazLabel, DateEdit_BazTarihi, RadioButton_Mal, RadioButton_Sabit,
                                                      RxSpinEdit_Oran, Btn_Secenekler, Btn_Uygula})
        filterPanel()->addWidget(w);

    lists::ListGrid& g = addGrid({{.field = "FISNO", .title = "NO", .width = 50},
                           {.field = "TARIH", .title = "Tarih", .width = 70},
                           {.field = "VADETARIHI", .title = "Vadesi", .width = 76},
                           {.field = "MALADI", .title = "Mal Adı", .width = 160},
                           {.field = "ADET", .title = "Adet", .width = 50, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = kMoney, .tag = 2},
                           {.field = "TUTAR", .title = "Tutar", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "VADEFARKI", .title = word(), .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "ODENEN", .title = "Ödenen", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "KALAN", .title = "Kalan", .width = 90, .displayFormat = kMoney, .tag = 1}});
    // The rows are handed over by afterOpen; buildStatements is empty for this window.
    g.inMemory = true;
    g.recordField = QStringLiteral("ODENEN_REC");
    g.drillDown = [](int line) {
        shell::open(shell::OpenerId::ShowSatilanMalOdemelerListesi, {line});
        return 0;
    };
    // afterOpen and FisDetay1Click reach the grid through this pointer, so it has to be set before
    // the first load.
    m_grid = &g;
    platform::ui::setHelpContext(g.grid, 175);
    Edit_Mallar = addTotalBox(g, QStringLiteral("Aldığı Mallar :"));
    Edit_Onceki = addTotalBox(g, QStringLiteral("Önceki ") + word() + QStringLiteral(" :"));
    Edit_Hesaplanan = addTotalBox(g, QStringLiteral("Hesaplanan ") + word() + QStringLiteral(" :"));
    Edit_VadeFarki = addTotalBox(g, word() + QStringLiteral(" :"));
    Edit_GenelToplam = addTotalBox(g, QStringLiteral("Genel Toplam :"));
    Edit_Tahsilat = addTotalBox(g, QStringLiteral("Tahsilat :"));
    Edit_Kalan = addTotalBox(g, QStringLiteral("Kalan :"));
    Edit_GecenGun = addTotalBox(g, QStringLiteral("Geçen Gün Sayısı :"));

    FisDetay1 = PopupMenu->addAction(QStringLiteral("Fiş Detay"));
    FisDetay1->setObjectName(QStringLiteral("FisDetay1"));
    connect(FisDetay1, &QAction::triggered, this, &TForm_VadeFarkliListe::FisDetay1Click);
    connect(Btn_Uygula, &QPushButton::clicked, this, &TForm_VadeFarkliListe::Btn_UygulaClick);
    connect(Btn_Secenekler, &QPushButton::clicked, this, &TForm_VadeFarkliListe::Btn_SeceneklerClick);
    reloadOnChange(DateEdit_BazTarihi);
    // Listens to clicked, not toggled: a setChecked from code emits no clicked, so only the user's
    // own choice reloads the list here.
    connect(RadioButton_Mal, &QRadioButton::clicked, this, [this] {
        RxSpinEdit_Oran->setEnabled(false);
        FormShow();
    });
    connect(RadioButton_Sabit, &QRadioButton::clicked, this, [this] {
        RxSpinEdit_Oran->setEnabled(true);
        FormShow();
    });
    // A new rate matters only under the fixed rate; under the goods' rates the box may change
    // without any effect on the list.
    connect(RxSpinEdit_Oran, &QDoubleSpinBox::valueChanged, this, [this] {
        if (RadioButton_Sabit->isChecked())
            inputChanged(RxSpinEdit_Oran);
    });
    // Comes last because it sets the radio buttons and the rate box, which must exist by then.
    copyOptions();
    resize(1000, 520);
}

// Takes the options as the dialog's controls hold them now, which includes choices made there and
// left without "Tamam". It does not load the list; a caller whose list is already showing calls
// FormShow afterwards.
void TForm_VadeFarkliListe::copyOptions()
{
    if (!Form_VadeFarkiSecenekleri)
        return;
    m_options = Form_VadeFarkiSecenekleri->options();
    // Without the blockers, setting the rate box under the fixed rate would report an input change
    // for a value the user did not type. They hold until the method ends.
    const QSignalBlocker a(RadioButton_Mal), b(RadioButton_Sabit), c(RxSpinEdit_Oran);
    // Anything other than 0 means the fixed rate: 1 with a rate of 3.5 checks "Sabit Oranda" and
    // puts 3.5 in the box. With 0 the box is disabled and keeps its old number.
    if (m_options.oranBelirleme == 0) {
        RadioButton_Mal->setChecked(true);
        RxSpinEdit_Oran->setEnabled(false);
    } else {
        RadioButton_Sabit->setChecked(true);
        RxSpinEdit_Oran->setEnabled(true);
        RxSpinEdit_Oran->setValue(Form_VadeFarkiSecenekleri->oran());
    }
}

void TForm_VadeFarkliListe::fillHeader()
{
    const SubAccountHeader h = readSubAccountHeader(data::ZELPData->ReadTransaction(), EkHesapRecordNo);
    // An unknown sub-account leaves the number blank, where a 0 could be taken for a customer
    // number.
    Edit_MusteriNo->setText(h.found ? QString::number(h.MusteriNo) : QString());
    Edit_Kodu->setText(h.Kodu);
    Edit_Adi->setText(h.Adi);
    Edit_Ortak->setText(h.Ortak);
    Edit_Telefon->setText(h.Telefon);
    Edit_Komisyoncu->setText(h.Komisyoncu);
}

// Recomputes the whole list from the database and the controls, then replaces rows and totals
// together, so that the grid, the boxes and m_list describe the same computation.
void TForm_VadeFarkliListe::afterOpen()
{
    const platform::db::ReadHandle r = data::ZELPData->ReadTransaction();
    DueDateListChoice choice;
    choice.base = DateEdit_BazTarihi->date();
    // Rate kind and rate come from the window's own controls, since the user may have switched
    // them after copyOptions; m_options brings the rest of the choices.
    choice.fixedRate = RadioButton_Sabit->isChecked();
    choice.rate = RxSpinEdit_Oran->value();
    choice.options = m_options;
    m_list = computeDueDateList(readDueDateListLines(r, EkHesapRecordNo), readCollectedSum(r, EkHesapRecordNo), choice);

    std::vector<std::vector<QVariant>> rows;
    rows.reserve(m_list.rows.size());
    // The rows keep the order of m_list.rows, on which FisDetay1Click relies. A line without a
    // valid Vade gets an empty value in place of an invalid date.
    for (const DueDateListRow& x : m_list.rows)
        rows.push_back({x.Fisno, x.Tarih, x.Vade.isValid() ? QVariant(x.Vade) : QVariant(), x.VadeTarihi, x.MalAdi,
                        x.Adet, x.Fiyat, x.Tutar, x.VadeFarki, x.Odenen, x.Kalan, x.RecNo,
                        x.Odenen > 0 ? x.RecNo : -1});
    m_grid->model->setRows(vadefarkli::kFields, std::move(rows));

    auto amount = [](double v) { return lists::formatTotal(lists::TotalFormat::Amount, v); };
    Edit_Mallar->setText(amount(m_list.goods));
    Edit_Onceki->setText(amount(m_list.previous));
    Edit_Hesaplanan->setText(amount(m_list.computed));
    Edit_VadeFarki->setText(amount(m_list.interest()));
    Edit_GenelToplam->setText(amount(m_list.grandTotal()));
    Edit_Tahsilat->setText(amount(m_list.collections));
    Edit_Kalan->setText(amount(m_list.kalan()));
    // An average of 0 days is written out as "0" here and does not go through the count format.
    Edit_GecenGun->setText(m_list.averageDays() != 0 ? lists::formatTotal(lists::TotalFormat::Count, m_list.averageDays())
                                                     : QStringLiteral("0"));
}

// The dialog is shared by the whole run. Closing it without OK leaves this list and its m_options
// alone, although the dialog keeps the changed choices for the next time they are read.
void TForm_VadeFarkliListe::Btn_SeceneklerClick()
{
    TForm_VadeFarkiSecenekleri* dialog = Form_VadeFarkiSecenekleri;
    if (!dialog)
        return;
    // Brings a minimised or maximised dialog back to its normal size before it is shown.
    dialog->setWindowState(Qt::WindowNoState);
    if (dialog->exec() != QDialog::Accepted)
        return;
    copyOptions();
    FormShow();
}

void TForm_VadeFarkliListe::FisDetay1Click()
{
    // The grid row serves directly as index into m_list.rows, so the grid must keep the order in
    // which afterOpen laid the rows. Without a current cell currentRow is -1 and nothing opens.
    const int row = m_grid->grid->currentRow();
    if (row < 0 || row >= int(m_list.rows.size()))
        return;
    const int fis = m_list.rows[size_t(row)].Fisno;
    shell::open(shell::OpenerId::ShowSatisFisDetay, {fis});
    // Loads again, as the slip may have been changed in its own window.
    FormShow();
}

// Checks the right first, so a user without it is not asked the question at all. Any answer but
// Yes leaves the lines untouched.
void TForm_VadeFarkliListe::Btn_UygulaClick()
{
    if (!data::dm().Options.flag(QStringLiteral("YENIDEN_DEG"))) {
        platform::ui::messageDlg(kUygulaHakYok, MsgKind::Error, unsigned(MsgButton::Ok));
        return;
    }
    if (platform::ui::messageDlg(kUygulaSorusu, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    // Writes the list of the last load as it stands in m_list; nothing is computed again between
    // the question and the write.
    const data::Outcome o = applyDueDateList(data::dm().IBDatabase_ZELP, m_list, DateEdit_BazTarihi->date());
    // A check with a text goes before a database error, so at most one message appears. An outcome
    // with neither reloads without a word.
    if (!o.written()) {
        if (o.check && !o.check->text.isEmpty())
            platform::ui::showMessage(data::messageOf(*o.check), this);
        else if (o.error)
            platform::ui::showDbError(*o.error);
        FormShow();   // the lines as they are now
        return;
    }
    platform::ui::showInfo(QStringLiteral("İşlem Tamamlandı..."));
    close();
}

std::optional<ListReport> TForm_VadeFarkliListe::printForm()
{
    // Without lines there is no report to print.
    if (m_list.rows.empty())
        return std::nullopt;
    const QString w = vadefarkli::word();
    ListReport r;
    r.heading = QStringLiteral("Ek Hesap ") + w + QStringLiteral(" Listesi");
    r.jobTitle = windowTitle();
    r.paper = platform::report::PaperSize::A4;
    r.pageLabel = QStringLiteral("Sayfa:");
    r.timeFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    r.font.pointSize = 7;
    r.headerLines = {QStringLiteral("Müşteri: ") + Edit_MusteriNo->text() + QLatin1Char(' ') + Edit_Adi->text(),
                     QStringLiteral("Ortak: ") + Edit_Ortak->text()};
    // The fields are those of kFields, but some headings differ from the grid's: TUTAR is "Toplam"
    // here and "Tutar" there, ODENEN is "Tahsilat" here and "Ödenen" there.
    r.columns = {{"Fiş No", "FISNO", 12, Align::Right},
                 {" Tarihi ", "TARIH", 14},
                 {"  Vade  ", "VADETARIHI", 16},
                 {.title = "        Mal Adı         ", .field = "MALADI", .width = 34, .wordLength = data::kNameWordLength},
                 {" Adet ", "ADET", 10, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"     Fiyat      ", "FIYAT", 18, Align::Right, vadefarkli::kMoney},
                 {w, "VADEFARKI", 18, Align::Right, vadefarkli::kMoney},
                 {"     Toplam     ", "TUTAR", 18, Align::Right, vadefarkli::kMoney},
                 {"     Tahsilat     ", "ODENEN", 18, Align::Right, vadefarkli::kMoney},
                 {"     Kalan      ", "KALAN", 18, Align::Right, vadefarkli::kMoney}};
    r.summaryLabel = QStringLiteral("Toplam : ");
    // The totals are copied as text from the boxes afterOpen filled, so paper and screen agree;
    // nothing is summed here. FIYAT has none, a sum of unit prices having no meaning.
    r.totals = {{"VADEFARKI", Edit_VadeFarki->text()},
                {"TUTAR", Edit_Mallar->text()},
                {"ODENEN", Edit_Tahsilat->text()},
                {"KALAN", Edit_Kalan->text()}};
    return r;
}

QWidget* makeVadeFarkliListe(const QVariantList& args)
{
    // A missing argument or one that is no number also counts as 0: value(0) then gives an empty
    // variant, whose toInt is 0.
    if (args.value(0).toInt() == 0)
        return nullptr;
    auto* w = new TForm_VadeFarkliListe;
    w->EkHesapRecordNo = args.value(0).toInt();
    Form_VadeFarkliListe = w;
    return w;
}

}  // namespace collections
