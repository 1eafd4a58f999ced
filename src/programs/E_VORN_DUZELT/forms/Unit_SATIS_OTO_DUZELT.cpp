/*
 * Fills pest, batch and dates into many sale lines of one goods item at once. The user picks the
 * item and optionally a crop and a date range, "Listele" reads the matching lines into m_lines and
 * the grid, and "Aktar" hands exactly those lines with the typed values to the transfer, then
 * lists again. Choosing another item or crop drops the list through closeList(), so values cannot
 * go to lines of the previous choice. updateAktar() decides when "Aktar" may be pressed.
 */
#include "Unit_SATIS_OTO_DUZELT.h"

#include "documents/GoodsReads.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishChoice.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace duzelt {

using platform::db::DbError;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace satisotoduzelt {

// Names the columns of the rows built in Bt_ListeleClick() by position, so both orders must change
// together: the sixth name, SARZNUMARASI, belongs to l.batch, the sixth value. The grid columns
// refer to the same names.
const QStringList kFields = {QStringLiteral("MUS_ADI"),      QStringLiteral("GRUP1"),
                             QStringLiteral("ISLEMTARIHI"),  QStringLiteral("ADET"),
                             QStringLiteral("ZARARLI"),      QStringLiteral("SARZNUMARASI"),
                             QStringLiteral("IMALTARIHI"),   QStringLiteral("SONKULLANIMTARIHI")};

}  // namespace satisotoduzelt

TFRM_SATIS_OTO_DUZELT::TFRM_SATIS_OTO_DUZELT(TDataModule2& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("Satis Kalem Otomatik Düzelt"));
    ComboBox_Ilac = new QComboBox;
    ComboBox_Urun = new QComboBox;
    Edit_Sarj = new QLineEdit;
    Edit_Sarj->setMaxLength(16);
    ComboBox_Zararli = new QComboBox;
    // Must come before lineEdit() is used in the connections below, since a combo box that is not
    // editable has no line edit.
    ComboBox_Zararli->setEditable(true);
    platform::ui::searchInTurkish(ComboBox_Zararli);
    // Typed text does not enter the list on Enter; a new pest gets there only after pestTyped()
    // has stored it and the list is read again.
    ComboBox_Zararli->setInsertPolicy(QComboBox::NoInsert);
    // Pests belong to a goods item, so the box stays closed until goodsChosen() sees one.
    ComboBox_Zararli->setEnabled(false);
    DateEdit_Imal = new platform::ui::DateEdit;
    DateEdit_SonKul = new platform::ui::DateEdit;
    DateEdit_Ilk = new platform::ui::DateEdit;
    DateEdit_Son = new platform::ui::DateEdit;
    DateEdit_Ilk->setValue(QDate(2005, 1, 1));
    DateEdit_Son->setValue(QDate::currentDate());
    Bt_Listele = new QPushButton(QStringLiteral("Listele"));
    Bt_Aktar = new QPushButton(QStringLiteral("Aktar"));
    Bt_Aktar->setEnabled(false);
    Bt_Cikis = new QPushButton(QStringLiteral("Çıkış"));

    m_model = new platform::ui::QueryModel(data.IBD_ZELP(), this);
    Grid_Satis = new platform::ui::DataGrid;
    Grid_Satis->setQueryModel(m_model);
    Grid_Satis->setColumns({{QStringLiteral("MUS_ADI"), QStringLiteral("Müşteri Adı"), 160},
                            {QStringLiteral("GRUP1"), QStringLiteral("Ürün"), 90},
                            {QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 70, true, QStringLiteral("dd.MM.yy")},
                            {QStringLiteral("ADET"), QStringLiteral("Adet"), 50, true, QString::fromLatin1(platform::text::kQuantityMask)},
                            {QStringLiteral("ZARARLI"), QStringLiteral("Zararlı"), 100},
                            {QStringLiteral("SARZNUMARASI"), QStringLiteral("Şarj No"), 80},
                            {QStringLiteral("IMALTARIHI"), QStringLiteral("İmal"), 70, true, QStringLiteral("dd.MM.yy")},
                            {QStringLiteral("SONKULLANIMTARIHI"), QStringLiteral("Son Kullanım"), 70, true,
                             QStringLiteral("dd.MM.yy")}});

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("İlaç Adı"), ComboBox_Ilac);
    form->addRow(QStringLiteral("Ürün Adı"), ComboBox_Urun);
    form->addRow(QStringLiteral("Şarj Numarsı"), Edit_Sarj);
    form->addRow(QStringLiteral("Zararlı"), ComboBox_Zararli);
    form->addRow(QStringLiteral("İmal Tarihi"), DateEdit_Imal);
    form->addRow(QStringLiteral("Son Kullanma Tarihi"), DateEdit_SonKul);
    form->addRow(QStringLiteral("Satış İlk Tarih "), DateEdit_Ilk);
    form->addRow(QStringLiteral("Satış Son Tarih"), DateEdit_Son);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bt_Listele);
    buttons->addWidget(Bt_Aktar);
    buttons->addWidget(Bt_Cikis);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttons);
    box->addWidget(Grid_Satis);
    resize(760, 560);

    try {
        Transaction reader(data.IBD_ZELP(), TransactionParams::reader());
        // The blank first entry carries 0, which goods() returns as "nothing chosen"; the checks
        // for goods() <= 0 rest on it.
        ComboBox_Ilac->addItem(QString(), 0);
        for (const repair::NamedRow& g : repair::listedGoods(reader))
            ComboBox_Ilac->addItem(g.name, g.recordNo);
        ComboBox_Urun->addItem(QString());
        for (const QString& crop : repair::cropNames(reader))
            if (!crop.isEmpty())
                ComboBox_Urun->addItem(crop);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }

    // activated comes only from a choice by the user, so resetting the crop box in goodsChosen()
    // does not run cropChosen() as well.
    connect(ComboBox_Ilac, &QComboBox::activated, this, [this] { goodsChosen(); });
    connect(ComboBox_Urun, &QComboBox::activated, this, [this] { cropChosen(); });
    connect(ComboBox_Zararli, &QComboBox::currentTextChanged, this, [this] { updateAktar(); });
    connect(ComboBox_Zararli->lineEdit(), &QLineEdit::editingFinished, this, [this] { pestTyped(); });
    connect(Edit_Sarj, &QLineEdit::textChanged, this, [this] { updateAktar(); });
    connect(DateEdit_Imal, &QDateEdit::dateChanged, this, [this] { updateAktar(); });
    connect(Bt_Listele, &QPushButton::clicked, this, &TFRM_SATIS_OTO_DUZELT::Bt_ListeleClick);
    connect(Bt_Aktar, &QPushButton::clicked, this, &TFRM_SATIS_OTO_DUZELT::Bt_AktarClick);
    connect(Bt_Cikis, &QPushButton::clicked, this, &QDialog::close);
    DateEdit_Ilk->installEventFilter(this);
    // Enter in an input never presses a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// An empty list or no selection gives an invalid QVariant, which toInt() turns into 0, the same as
// the blank entry.
int TFRM_SATIS_OTO_DUZELT::goods() const
{
    return ComboBox_Ilac->currentData().toInt();
}

// Leaving the first date with a value in it sets the last date to today, also over a last date
// typed before. To end the range earlier, the last date is entered after the first. An empty first
// date leaves the last one alone.
bool TFRM_SATIS_OTO_DUZELT::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DateEdit_Ilk && event->type() == QEvent::FocusOut) {
        const bool result = QDialog::eventFilter(watched, event);
        if (!DateEdit_Ilk->value().isNull())
            DateEdit_Son->setValue(QDate::currentDate());
        return result;
    }
    return QDialog::eventFilter(watched, event);
}

void TFRM_SATIS_OTO_DUZELT::loadPests()
{
    // Clearing and refilling would otherwise fire currentTextChanged, and so updateAktar(), for
    // passing states. No signal follows afterwards either, so callers bring "Aktar" up to date
    // themselves.
    ComboBox_Zararli->blockSignals(true);
    ComboBox_Zararli->clear();
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        for (const repair::NamedRow& p : repair::pestsOf(reader, goods()))
            ComboBox_Zararli->addItem(p.name, p.recordNo);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    // The first item added to an empty combo box becomes current by itself; without this reset the
    // first pest would look chosen and could be transferred.
    ComboBox_Zararli->setCurrentIndex(-1);
    ComboBox_Zararli->setEditText(QString());
    ComboBox_Zararli->blockSignals(false);
}

// Empties m_lines together with the grid, so that nothing is left to transfer once the rows have
// gone from view.
void TFRM_SATIS_OTO_DUZELT::closeList()
{
    m_lines.clear();
    m_model->close();
    m_listOpen = false;
    Bt_Aktar->setEnabled(false);
}

// Starts the selection over for the new item: its own pests, no crop, no dates. Batch and the two
// product dates keep what was typed.
void TFRM_SATIS_OTO_DUZELT::goodsChosen()
{
    loadPests();
    ComboBox_Urun->setCurrentIndex(0);
    DateEdit_Ilk->setValue(QDate());
    DateEdit_Son->setValue(QDate());
    closeList();
    ComboBox_Zararli->setEnabled(goods() > 0);
}

void TFRM_SATIS_OTO_DUZELT::cropChosen()
{
    DateEdit_Ilk->setValue(QDate());
    DateEdit_Son->setValue(QDate());
    closeList();
}

void TFRM_SATIS_OTO_DUZELT::updateAktar()
{
    // One of pest, batch or production date is enough; an expiry date alone does not open the
    // button. A batch typed before listing leaves it closed, and it opens once "Listele" finds at
    // least one line.
    const bool value = !ComboBox_Zararli->currentText().isEmpty() || !Edit_Sarj->text().isEmpty()
                       || !DateEdit_Imal->value().isNull();
    Bt_Aktar->setEnabled(value && m_listOpen && !m_lines.empty());
}

void TFRM_SATIS_OTO_DUZELT::pestTyped()
{
    const QString text = ComboBox_Zararli->currentText();
    // Only a name missing from the item's list goes on to the question. The comparison is exact,
    // so a different letter case counts as a new pest.
    if (text.isEmpty() || goods() <= 0 || ComboBox_Zararli->findText(text, Qt::MatchExactly) >= 0)
        return;
    if (platform::ui::messageDlg(QStringLiteral("(") + text
                                     + QStringLiteral(") Bu Zararlıyı Tanımlamak İstediğinizden Eminmisiniz."),
                                 MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes) {
        ComboBox_Zararli->setEditText(QString());
        return;
    }
    bool added = false;
    try {
        added = documents::addPest(m_data.IBD_ZELP(), goods(), text).written();
    } catch (const DbError&) {
        // A database error and a refused write end in the same message below, so the error's own
        // text is not shown.
        added = false;
    }
    if (!added) {
        platform::ui::messageDlg(QStringLiteral("Zararlının Tanıtımında hata oluştu tekrar deneyiniz. "),
                                 MsgKind::Warning, unsigned(MsgButton::Ok));
        close();
        return;
    }
    // Reading the list again gives the new pest its record number. loadPests() also clears the
    // typed text, hence the selection by name and the explicit updateAktar() after it.
    loadPests();
    ComboBox_Zararli->setCurrentIndex(ComboBox_Zararli->findText(text, Qt::MatchExactly));
    updateAktar();
}

void TFRM_SATIS_OTO_DUZELT::Bt_ListeleClick()
{
    if (goods() <= 0) {
        platform::ui::messageDlg(QStringLiteral("İlaç Adı seçilmedi."), MsgKind::Warning, unsigned(MsgButton::Ok));
        return;
    }
    // The filter takes the boxes as they stand; an empty crop and null dates, as goodsChosen()
    // leaves them, are passed on unchanged.
    repair::BulkFillFilter filter;
    filter.goods = goods();
    filter.from = DateEdit_Ilk->value();
    filter.to = DateEdit_Son->value();
    filter.crop = ComboBox_Urun->currentText();
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        // Assigned only when the read succeeds. After an error the previous lines, the grid and
        // the button state stay as they were and still match each other.
        m_lines = repair::listBulkFill(reader, filter);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(m_lines.size());
    for (const repair::BulkFillLine& l : m_lines)
        rows.push_back({l.customer, l.crop, l.date, l.quantity, l.pest, l.batch, l.made, l.expires});
    m_model->setRows(satisotoduzelt::kFields, std::move(rows));
    // An empty result also counts as an open list; updateAktar() checks m_lines separately and
    // keeps "Aktar" closed for it.
    m_listOpen = true;
    updateAktar();
}

void TFRM_SATIS_OTO_DUZELT::Bt_AktarClick()
{
    if (platform::ui::messageDlg(QStringLiteral("Aktarma işlemini onaylıyor musunuz "), MsgKind::Information,
                                 MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    repair::BulkFillValues values;
    values.pest = ComboBox_Zararli->currentText();
    values.batch = Edit_Sarj->text();
    values.made = DateEdit_Imal->value();
    values.expires = DateEdit_SonKul->value();
    try {
        // Works on m_lines as last listed, not on the filter boxes: dates changed since then do
        // not alter which lines are handed over.
        const data::Outcome outcome = repair::transferBulkFill(m_data.IBD_ZELP(), m_lines, values);
        if (outcome.check)
            platform::ui::messageDlg(outcome.check->text, MsgKind::Warning, unsigned(MsgButton::Ok),
                                     outcome.check->helpContext);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    // Runs after a refusal or an error too, so the grid shows what the database now holds. The
    // filter boxes are read afresh, so the new list can differ in extent from the one transferred.
    Bt_ListeleClick();
}

}  // namespace duzelt
