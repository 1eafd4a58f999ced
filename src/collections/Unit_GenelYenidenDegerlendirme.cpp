/*
 * Reprices many sales lines at once: the user narrows the lines by group, agent, firm, goods and
 * price level, sees the new total, the old total and the difference, and can list or save the
 * result. Compute reads the matching lines into m_lines, and the totals, the report and the write
 * all work from that one vector. Any change of a criterion blanks the totals and enables the
 * compute button, and that enabled state doubles as the mark that m_lines is out of date, so Save
 * recomputes first when it finds it. The choice boxes read their entries from the database each
 * time they are opened.
 */
#include "collections/Unit_GenelYenidenDegerlendirme.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "collections/Unit_YenidenDegerlendirme.h"
#include "collections/engine/RevaluationReads.h"
#include "documents/ui/EntryFrame.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// This entry stands at index 0 of every TValueCombo, and value() relies on that position.
const QString kHepsi = QStringLiteral("Hepsi");
// Stands in the three total labels while the criteria have changed and no new calculation has been
// made.
const QString kHesaplatiniz = QStringLiteral("Hesaplatınız");

using data::dm;
using data::reader;

// The calculation runs without returning to the event loop, so the notice has to be painted at
// once; a plain show() would wait until the read had ended. Does nothing when the notice window
// does not exist.
void showPleaseWait()
{
    if (shell::Form_Bekleyiniz)
        shell::Form_Bekleyiniz->showAndPaint();
}
void hidePleaseWait()
{
    if (shell::Form_Bekleyiniz)
        shell::Form_Bekleyiniz->hide();
}

// The names of a group table's live rows (the name is the value).
TValueCombo::Reader groupNames(GroupTable table)
{
    // Returns a function and not the names themselves, so the table is read at each refill. The
    // table is captured by value because the function outlives this call.
    return [table] { return readGroupChoices(reader(), table); };
}

// Rows shown by a text and valued by their RECORD_NO.
TValueCombo::Reader keyedRows(KeyedTable table)
{
    return [table] { return readKeyedChoices(reader(), table); };
}

}  // namespace

// --- the value lists --------------------------------------------------------------

TValueCombo::TValueCombo(Reader reader, QWidget* parent) : QComboBox(parent), m_reader(std::move(reader))
{
    // A new box holds only this entry; the database is not touched until the first refill.
    addItem(kHepsi);
}

// Reads the entries again and puts the earlier choice back by its value, since its position may
// have moved. If the read fails, the box stays exactly as it was.
void TValueCombo::refill()
{
    const QVariant chosen = value();
    ChoiceEntries entries;
    if (!documents::EntryFrame::guarded([&] { entries = m_reader(); }))
        return;
    // clear() and addItem() change the current index, which would otherwise run criteriaChanged
    // and blank the totals each time a list is merely opened.
    const QSignalBlocker block(this);
    clear();
    addItem(kHepsi);
    for (const auto& [text, data] : entries)
        addItem(text, data);
    // With 7 and 9 listed after the first entry and 9 chosen, findData gives 2. If 9 has since
    // disappeared it gives -1, and the box falls back to index 0.
    const int at = chosen.isValid() ? findData(chosen) : 0;
    setCurrentIndex(at < 0 ? 0 : at);
    if (at < 0)
        emit currentIndexChanged(0);
}

// An invalid QVariant means no restriction. It covers both the first entry and an empty selection,
// whose index is -1.
QVariant TValueCombo::value() const { return currentIndex() > 0 ? currentData() : QVariant(); }

void TValueCombo::showPopup()
{
    // Refilling here means the user picks from the rows as they are now, including those added
    // since the window was opened.
    refill();
    QComboBox::showPopup();
}

// --- the window -------------------------------------------------------------------

QWidget* makeGenelYenidenDegerlendirme(const QVariantList&) { return new TForm_GenelYenidenDegerlendirme; }

TForm_GenelYenidenDegerlendirme::TForm_GenelYenidenDegerlendirme(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_GenelYenidenDegerlendirme"));
    setWindowTitle(QStringLiteral("e-vorn   Genel Yeniden Değerlendirme"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_frame = new documents::EntryFrame(this);
    // The order matters: buildWindow lays out the boxes made by buildCriteria, and buildCommands
    // connects the buttons made by buildWindow. No data is read until the first show.
    buildCriteria();
    buildWindow();
    buildCommands();
    resize(720, 520);
}

TForm_GenelYenidenDegerlendirme::~TForm_GenelYenidenDegerlendirme() = default;

void TForm_GenelYenidenDegerlendirme::buildCriteria()
{
    const auto combo = [this](TValueCombo::Reader r) { return new TValueCombo(std::move(r), this); };
    // The group boxes pass on names as their value, while agent, firm and goods below pass on
    // record numbers; criteria() reads the two kinds differently.
    ComboBox_MusteriGrup1 = combo(groupNames(GroupTable::MstrGrup1));
    ComboBox_MusteriGrup2 = combo(groupNames(GroupTable::MstrGrup2));
    ComboBox_MusteriGrup3 = combo(groupNames(GroupTable::MstrGrup3));
    ComboBox_EkHesapGrup1 = combo(groupNames(GroupTable::EkHesapGrup1));
    ComboBox_EkHesapGrup2 = combo(groupNames(GroupTable::EkHesapGrup2));
    ComboBox_EkHesapGrup3 = combo(groupNames(GroupTable::EkHesapGrup3));
    ComboBox_MalGrup1 = combo(groupNames(GroupTable::MalGrup1));
    ComboBox_MalGrup2 = combo(groupNames(GroupTable::MalGrup2));
    ComboBox_Komisyoncu = combo(keyedRows(KeyedTable::Komisyoncu));
    ComboBox_Firma = combo(keyedRows(KeyedTable::Firma));
    ComboBox_Mal = combo(keyedRows(KeyedTable::Mal));
    ComboBox_Komisyoncu->setObjectName(QStringLiteral("ComboBox_Komisyoncu"));
    // A plain combo box without an "all" entry, because exactly one price level has to be
    // assigned. resetCriteria has to reset it separately, since its loop covers only TValueCombo.
    ComboBox_FiyatSeviyesi = new QComboBox(this);
    ComboBox_FiyatSeviyesi->addItems({QStringLiteral("1. Fiyat"), QStringLiteral("2. Fiyat"),
                                      QStringLiteral("3. Fiyat"), QStringLiteral("4. Fiyat")});
    CB_KomisyonculuMuaf = new QCheckBox(QStringLiteral(": Komisyonculu hesapları muaf tut"), this);
    CB_VadeliHaric = new QCheckBox(QStringLiteral(": Vadeli satışları yeniden değerlendirmeye alma"), this);
}

void TForm_GenelYenidenDegerlendirme::buildWindow()
{
    // The label is taken by reference to the pointer so that the helper can fill the member
    // itself. It stays without text until showEvent sets the group titles.
    const auto labelled = [this](QGridLayout* g, int row, QLabel*& label, QWidget* box) {
        label = new QLabel(this);
        g->addWidget(label, row, 0);
        g->addWidget(box, row, 1);
    };
    auto* musteri = new QGroupBox(QStringLiteral("Müşteri Grupları"), this);
    auto* mg = new QGridLayout(musteri);
    labelled(mg, 0, Label_MusteriGrup1, ComboBox_MusteriGrup1);
    labelled(mg, 1, Label_MusteriGrup2, ComboBox_MusteriGrup2);
    labelled(mg, 2, Label_MusteriGrup3, ComboBox_MusteriGrup3);
    auto* ekHesap = new QGroupBox(QStringLiteral("Ek Hesap Grupları"), this);
    auto* eg = new QGridLayout(ekHesap);
    labelled(eg, 0, Label_EkHesapGrup1, ComboBox_EkHesapGrup1);
    labelled(eg, 1, Label_EkHesapGrup2, ComboBox_EkHesapGrup2);
    labelled(eg, 2, Label_EkHesapGrup3, ComboBox_EkHesapGrup3);
    auto* mal = new QGroupBox(QStringLiteral("Mal Grupları"), this);
    auto* ag = new QGridLayout(mal);
    labelled(ag, 0, Label_MalGrup1, ComboBox_MalGrup1);
    labelled(ag, 1, Label_MalGrup2, ComboBox_MalGrup2);

    auto* groups = new QHBoxLayout;
    groups->addWidget(musteri);
    groups->addWidget(ekHesap);
    groups->addWidget(mal);

    auto* others = new QGridLayout;
    others->addWidget(CB_KomisyonculuMuaf, 0, 0, 1, 2);
    others->addWidget(new QLabel(QStringLiteral("Komisyoncu : "), this), 1, 0);
    others->addWidget(ComboBox_Komisyoncu, 1, 1);
    others->addWidget(new QLabel(QStringLiteral("Firma : "), this), 2, 0);
    others->addWidget(ComboBox_Firma, 2, 1);
    others->addWidget(new QLabel(QStringLiteral("Mal : "), this), 3, 0);
    others->addWidget(ComboBox_Mal, 3, 1);
    others->addWidget(CB_VadeliHaric, 4, 0, 1, 2);
    others->addWidget(new QLabel(QStringLiteral("Atanacak Fiyat Seviyesi"), this), 5, 0);
    others->addWidget(ComboBox_FiyatSeviyesi, 5, 1);

    Label_YeniToplam = new QLabel(this);
    Label_EskiToplam = new QLabel(this);
    Label_Fark = new QLabel(this);
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Yeni Toplam : "), this), 0, 0);
    totals->addWidget(Label_YeniToplam, 0, 1);
    totals->addWidget(new QLabel(QStringLiteral("Eski Toplam : "), this), 1, 0);
    totals->addWidget(Label_EskiToplam, 1, 1);
    totals->addWidget(new QLabel(QStringLiteral("Fark : "), this), 2, 0);
    totals->addWidget(Label_Fark, 2, 1);

    BitBtn_Hesapla = new QPushButton(QStringLiteral("Hesapla"), this);
    BitBtn_Listele = new QPushButton(QStringLiteral("Listele"), this);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BitBtn_Hesapla, BitBtn_Listele, BitBtn_Kaydet, BitBtn_Cik})
        buttons->addWidget(b);

    StatusBar = new QStatusBar(this);
    auto* top = new QVBoxLayout(this);
    top->addLayout(groups);
    top->addLayout(others);
    top->addLayout(totals);
    top->addLayout(buttons);
    top->addWidget(StatusBar);
}

void TForm_GenelYenidenDegerlendirme::buildCommands()
{
    new platform::ui::FormKeys(this);
    Action_Kaydet = platform::ui::addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    connect(Action_Kaydet, &QAction::triggered, this, &TForm_GenelYenidenDegerlendirme::Save);
    // The button triggers the action, so a click and F2 take the same path into Save.
    connect(BitBtn_Kaydet, &QPushButton::clicked, Action_Kaydet, &QAction::trigger);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn_Hesapla, &QPushButton::clicked, this, &TForm_GenelYenidenDegerlendirme::Compute);
    connect(BitBtn_Listele, &QPushButton::clicked, this, &TForm_GenelYenidenDegerlendirme::List);

    // Finds the TValueCombo boxes and the price level box alike, as both are QComboBox objects. A
    // box created after this line would not be connected and could change without marking the
    // totals as stale.
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, &TForm_GenelYenidenDegerlendirme::criteriaChanged);
    // Exempting accounts with an agent makes the choice of an agent pointless, so the box is
    // disabled and greyed. Its selection is not cleared, and criteria() passes on the flag and the
    // agent together.
    connect(CB_KomisyonculuMuaf, &QCheckBox::toggled, this, [this](bool on) {
        ComboBox_Komisyoncu->setEnabled(!on);
        QPalette p = ComboBox_Komisyoncu->palette();
        p.setColor(QPalette::Base, on ? Qt::lightGray : Qt::white);
        ComboBox_Komisyoncu->setPalette(p);
        criteriaChanged();
    });
    connect(CB_VadeliHaric, &QCheckBox::toggled, this, &TForm_GenelYenidenDegerlendirme::criteriaChanged);
}

void TForm_GenelYenidenDegerlendirme::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show sets up the window; later ones keep the criteria and the calculated
    // lines.
    if (m_started)
        return;
    m_started = true;
    // Must come before the titles are read. If loading fails, the window still opens with whatever
    // titles the options hold.
    documents::EntryFrame::guarded([] { dm().LoadOptions(); });
    const auto& o = dm().ProgramOptions;
    const QString colon = QStringLiteral(" : ");
    Label_MusteriGrup1->setText(o.MUSTERIGRUP1TITLE + colon);
    Label_MusteriGrup2->setText(o.MUSTERIGRUP2TITLE + colon);
    Label_MusteriGrup3->setText(o.MUSTERIGRUP3TITLE + colon);
    Label_EkHesapGrup1->setText(o.EKHESAPGRUP1TITLE + colon);
    Label_EkHesapGrup2->setText(o.EKHESAPGRUP2TITLE + colon);
    Label_EkHesapGrup3->setText(o.EKHESAPGRUP3TITLE + colon);
    Label_MalGrup1->setText(o.MALGRUP1TITLE + colon);
    Label_MalGrup2->setText(o.MALGRUP2TITLE + colon);
    resetCriteria();
    // Called directly, so the window opens with figures for the unrestricted criteria and with the
    // compute button disabled.
    Compute();
}

void TForm_GenelYenidenDegerlendirme::resetCriteria()
{
    for (TValueCombo* c : findChildren<TValueCombo*>()) {
        c->refill();
        // refill() keeps the earlier choice where it can, so going back to the first entry needs a
        // step of its own.
        c->setCurrentIndex(0);
    }
    CB_KomisyonculuMuaf->setChecked(false);
    CB_VadeliHaric->setChecked(false);
    ComboBox_FiyatSeviyesi->setCurrentIndex(0);
}

// Marks the current result as stale. m_lines itself is left alone until the next Compute; only the
// labels and the button change.
void TForm_GenelYenidenDegerlendirme::criteriaChanged()
{
    BitBtn_Hesapla->setEnabled(true);
    for (QLabel* l : {Label_YeniToplam, Label_EskiToplam, Label_Fark})
        l->setText(kHesaplatiniz);
}

BulkRevaluationCriteria TForm_GenelYenidenDegerlendirme::criteria() const
{
    BulkRevaluationCriteria c;
    // With no restriction the invalid QVariant turns into a null string.
    const auto text = [](const TValueCombo* box) { return box->value().toString(); };
    // Keeps "no restriction" apart from a record number: toInt() alone would turn an invalid value
    // into 0, which reads like a key.
    const auto key = [](const TValueCombo* box) -> std::optional<int> {
        const QVariant v = box->value();
        return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    };
    c.musteriGrup1 = text(ComboBox_MusteriGrup1);
    c.musteriGrup2 = text(ComboBox_MusteriGrup2);
    c.musteriGrup3 = text(ComboBox_MusteriGrup3);
    c.ekHesapGrup1 = text(ComboBox_EkHesapGrup1);
    c.ekHesapGrup2 = text(ComboBox_EkHesapGrup2);
    c.ekHesapGrup3 = text(ComboBox_EkHesapGrup3);
    c.malGrup1 = text(ComboBox_MalGrup1);
    c.malGrup2 = text(ComboBox_MalGrup2);
    c.komisyonculuMuaf = CB_KomisyonculuMuaf->isChecked();
    c.komisyoncu = key(ComboBox_Komisyoncu);
    c.firma = key(ComboBox_Firma);
    c.mal = key(ComboBox_Mal);
    c.vadeliHaric = CB_VadeliHaric->isChecked();
    // The index counts from 0 and the price level from 1, so "3. Fiyat" at index 2 becomes level
    // 3.
    c.level = ComboBox_FiyatSeviyesi->currentIndex() + 1;
    // Branch and date are not offered in the window; they come from the settings and from the
    // clock at the time of the call.
    c.sube = dm().AppSettings.Sube;
    c.today = QDate::currentDate();
    return c;
}

// Replaces m_lines with the lines that match the criteria now, and redraws the count and the
// totals from them.
void TForm_GenelYenidenDegerlendirme::Compute()
{
    showPleaseWait();
    // A disabled button tells Save that the lines belong to the criteria on screen.
    BitBtn_Hesapla->setEnabled(false);
    try {
        m_lines = readBulkRevaluation(reader(), criteria());
    } catch (const platform::db::DbError& e) {
        // Drops the lines of the earlier criteria so that they cannot be listed or saved under the
        // new ones. The code after the handler still runs and shows the totals of an empty list.
        m_lines.clear();
        // Hidden before the error is shown, so that the notice does not stay up beside it; the
        // call at the end then finds it hidden already.
        hidePleaseWait();
        platform::ui::showDbError(e);
    }
    const BulkRevaluationTotals t = bulkRevaluationTotals(m_lines);
    // The status bar carries only the number of lines.
    StatusBar->showMessage(QString::number(t.count));
    Label_YeniToplam->setText(revaluationMoney(t.newTotal));
    Label_EskiToplam->setText(revaluationMoney(t.oldTotal));
    Label_Fark->setText(revaluationMoney(t.fark()));
    hidePleaseWait();
}

void TForm_GenelYenidenDegerlendirme::List()
{
    // The report lives on the stack and is modal, so m_lines cannot change through this window
    // while it is open. It lists the lines of the last calculation and does not recompute.
    TForm_YenidenDegerlendirmeRaporu report(m_lines, this);
    report.exec();
}

void TForm_GenelYenidenDegerlendirme::Save()
{
    // Whatever the write came to, the window closes after telling it.
    const auto told = [this](const data::Outcome& outcome) {
        showRevaluationResult(outcome, this);
        m_frame->closeWithoutAsking();
    };
    // The frame runs the save; this call only supplies its steps. The hooks read m_lines when they
    // are called, not when they are set up.
    m_frame->save({
        .ready =
            [this] {
                BitBtn_Kaydet->setFocus();
                // An enabled button means a criterion changed after the last calculation.
                // Recomputing here keeps the written lines in step with the boxes, even if the
                // user never pressed compute.
                if (BitBtn_Hesapla->isEnabled())
                    Compute();
                return true;
            },
        .checks = [this] { return bulkRevaluationChecks(bulkRevaluationTotals(m_lines)); },
        .write =
            [this] {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // Writes the lines held in memory and does not read them again, so the prices
                // saved are those that were calculated.
                const data::Outcome w = writeBulkRevaluation(dm().IBDatabase_ZELP, m_lines);
                QApplication::restoreOverrideCursor();
                return w;
            },
        .written = told,
        .notWritten = told,
    });
}

// --- the report -------------------------------------------------------------------

TForm_YenidenDegerlendirmeRaporu::TForm_YenidenDegerlendirmeRaporu(const std::vector<BulkRevaluationLine>& lines,
                                                                   QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_YenidenDegerlendirmeRaporu"));
    setWindowTitle(QStringLiteral("Yeniden Değerlendirme Raporu"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    DBGrid_Rapor = new platform::ui::DataGrid(this);
    DBGrid_Rapor->setObjectName(QStringLiteral("DBGrid_Rapor"));
    // The model is given its rows by setRows below, and no query is set on it here.
    m_model = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    // Columns find their values by field name, so each .field must also appear in the name list
    // passed to setRows.
    DBGrid_Rapor->setColumns({
        {.field = "SATISFISRECORDNO", .title = "Fiş No", .width = 60},
        {.field = "ISLEMTARIHI", .title = "Tarihi", .width = 70, .displayFormat = "dd.MM.yy"},
        {.field = "F_1", .title = "Müşteri Adı", .width = 150},
        {.field = "ORTAK", .title = "Ortak", .width = 100},
        {.field = "ADI", .title = "Mal Adı", .width = 150},
        {.field = "ADET", .title = "Adet", .width = 50, .displayFormat = platform::text::kQuantityMask},
        {.field = "FIYAT", .title = "Fiyat", .width = 90, .displayFormat = ",.## YTL"},
        {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = ",0.00"},
    });
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(lines.size());
    // Values go in by position and must follow the order of the names below; MalAdi, for instance,
    // is fifth and is shown under ADI. They are copied here, so the dialog keeps no reference to
    // the caller's vector.
    for (const BulkRevaluationLine& l : lines)
        rows.push_back({l.SATISFISRECORDNO, l.ISLEMTARIHI, l.F_1, l.ORTAK, l.MalAdi, l.ADET, l.FIYAT, l.TOPLAM});
    m_model->setRows({QStringLiteral("SATISFISRECORDNO"), QStringLiteral("ISLEMTARIHI"), QStringLiteral("F_1"),
                      QStringLiteral("ORTAK"), QStringLiteral("ADI"), QStringLiteral("ADET"),
                      QStringLiteral("FIYAT"), QStringLiteral("TOPLAM")},
                     std::move(rows));
    DBGrid_Rapor->setQueryModel(m_model);

    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Yardim);
    buttons->addWidget(BitBtn_Cik);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid_Rapor, 1);
    layout->addLayout(buttons);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, &QDialog::accept);
    resize(800, 480);
}

}  // namespace collections
