/*
 * Corrects the lines of sales or of purchases in one window, whose constructor argument decides
 * which widgets and queries exist. Bt_TamamClick opens the list, and from then on each row change
 * goes through lineChanged, which writes the line being left before showLine fills the boxes with
 * the next. m_shown keeps the values as they were shown; writeLine compares the boxes with it and
 * writes only a difference. Closing the window passes through the same write. The goods panel and
 * the pest list are saved by their own buttons and questions, apart from the line.
 */
#include "Unit_KalemDuzelt.h"

#include "documents/GoodsReads.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishChoice.h"
#include "service/repair/RegulatoryData.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace duzelt {

using platform::db::DbError;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace kalemduzelt {

bool askYes(const QString& text)
{
    return platform::ui::messageDlg(text, MsgKind::Warning, MsgButton::Yes | MsgButton::No) == MsgButton::Yes;
}

// Qt applies the maximum length to text set by the program as well, so the limit also holds for
// values loaded into the box.
QLineEdit* lineEdit(int length)
{
    auto* e = new QLineEdit;
    e->setMaxLength(length);
    return e;
}

}  // namespace kalemduzelt

using kalemduzelt::askYes;
using kalemduzelt::lineEdit;

// The pest box, the customer labels, the pest list and the two trade grids are created for sales
// only. Code shared by both tables has to test for that, as typed and showLine do; loadPests,
// pestTyped and deletePestClick are reached for sales only.
TForm_KalemDuzelt::TForm_KalemDuzelt(TDataModule2& data, repair::LineTable table, QWidget* parent)
    : QDialog(parent), m_data(data), m_table(table)
{
    const bool sale = table == repair::LineTable::Sale;
    PageControl = new QStackedWidget;
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(PageControl);

    auto* first = new QWidget;
    auto* firstBox = new QVBoxLayout(first);
    firstBox->addWidget(new QLabel(sale ? QStringLiteral("Satışların Düzeltme İşlemi") : QStringLiteral("Alışların Düzeltme İşlemi")));
    auto* text = new QLabel(sale ? QStringLiteral("01.01.2005 tarihinden önceki satışlar listelenmez. Satışlardan önce ek "
                                                  "hesapları ve malları düzeltiniz.")
                                 : QStringLiteral("01.01.2005 tarihinden sonraki alışların şarj numarası, imal ve son "
                                                  "kullanma tarihleri düzeltilir."));
    text->setWordWrap(true);
    firstBox->addWidget(text);
    Bt_Tamam = new QPushButton(QStringLiteral("Tamam"));
    Bt_DefaultCikis = new QPushButton(QStringLiteral("Çıkış"));
    auto* firstButtons = new QHBoxLayout;
    firstButtons->addWidget(Bt_Tamam);
    firstButtons->addWidget(Bt_DefaultCikis);
    firstBox->addLayout(firstButtons);
    PageControl->addWidget(first);

    auto* page = new QWidget;
    auto* pageBox = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    m_lines = new platform::ui::QueryModel(data.IBD_ZELP(), this);
    // Only the text and the parameter are set here. The query runs when Bt_TamamClick opens it, so
    // the first page appears without waiting for the list.
    m_lines->setSql(sale ? repair::saleLinesSql() : repair::purchaseLinesSql());
    m_lines->bind(QStringLiteral("AFTER"), repair::kLastUncorrectedDay);
    Grid_Kalem = new platform::ui::DataGrid;
    Grid_Kalem->setQueryModel(m_lines);
    const QString dateFormat = QStringLiteral("dd.MM.yy");
    // The expiry column is named SONKULLANIMTARIHI in sales and SONKULLANMATARIHI in purchases.
    // showLine makes the same distinction; the two places must be changed together.
    if (sale)
        Grid_Kalem->setColumns({{QStringLiteral("MAL_ADI"), QStringLiteral("İlaç Adı"), 130},
                                {QStringLiteral("ADET"), QStringLiteral("Adet"), 50, true, QString::fromLatin1(platform::text::kQuantityMask)},
                                {QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 70, true, dateFormat},
                                {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 70, true, QStringLiteral(",0.00")},
                                {QStringLiteral("ZARARLI"), QStringLiteral("Zararlı"), 100},
                                {QStringLiteral("SARZNUMARASI"), QStringLiteral("Sarj No"), 80},
                                {QStringLiteral("IMALTARIHI"), QStringLiteral("İmal Trh."), 70, true, dateFormat},
                                {QStringLiteral("SONKULLANIMTARIHI"), QStringLiteral("Son Kul. Trh"), 70, true, dateFormat}});
    else
        Grid_Kalem->setColumns({{QStringLiteral("FATURANO"), QStringLiteral("Fatura No"), 70},
                                {QStringLiteral("FATURATARIHI"), QStringLiteral("Tarih"), 70, true, dateFormat},
                                {QStringLiteral("MAL_ADI"), QStringLiteral("İlaç Adı"), 130},
                                {QStringLiteral("ADET"), QStringLiteral("Adet"), 50, true, QString::fromLatin1(platform::text::kQuantityMask)},
                                {QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 70, true, QStringLiteral(",0.00")},
                                {QStringLiteral("SARZNUMARASI"), QStringLiteral("Sarj No"), 80},
                                {QStringLiteral("IMALTARIHI"), QStringLiteral("İmal Trh."), 70, true, dateFormat},
                                {QStringLiteral("SONKULLANMATARIHI"), QStringLiteral("Son Kul. Trh"), 70, true, dateFormat}});
    Grid_Kalem->setSelectionBehavior(QAbstractItemView::SelectRows);
    left->addWidget(Grid_Kalem);
    auto* lineForm = new QFormLayout;
    if (sale) {
        ComboBox_Zararli = new QComboBox;
        ComboBox_Zararli->setEditable(true);
        platform::ui::searchInTurkish(ComboBox_Zararli);
        // Without NoInsert, Enter would add an unknown name to the list by itself, and pestTyped
        // would then find it there and never ask whether to register it.
        ComboBox_Zararli->setInsertPolicy(QComboBox::NoInsert);
        ComboBox_Zararli->lineEdit()->setMaxLength(50);
        lineForm->addRow(QStringLiteral("Zararlı"), ComboBox_Zararli);
    }
    Edit_Sarj = lineEdit(16);
    DateEdit_Imal = new platform::ui::DateEdit;
    DateEdit_SonKul = new platform::ui::DateEdit;
    lineForm->addRow(QStringLiteral("Sarj No"), Edit_Sarj);
    lineForm->addRow(QStringLiteral("İmal Trh."), DateEdit_Imal);
    lineForm->addRow(QStringLiteral("Son Kul. Trh"), DateEdit_SonKul);
    left->addLayout(lineForm);
    pageBox->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    // The goods panel is built once, further down, and added to "general". For purchases that is
    // the right side itself; for sales it is moved to the first tab page.
    QVBoxLayout* general = right;
    if (sale) {
        auto* tabs = new QTabWidget;
        auto* generalPage = new QWidget;
        general = new QVBoxLayout(generalPage);
        tabs->addTab(generalPage, QStringLiteral("Genel Bilgiler"));
        auto* who = new QGroupBox(QStringLiteral("Müşteri - Ek hesap Bilgileri"));
        auto* whoBox = new QVBoxLayout(who);
        Label_Musteri = new QLabel;
        Label_EkHesap = new QLabel;
        whoBox->addWidget(Label_Musteri);
        whoBox->addWidget(Label_EkHesap);
        general->addWidget(who);
        auto* pests = new QGroupBox(QStringLiteral("Zararlı Bilgileri"));
        auto* pestBox = new QVBoxLayout(pests);
        List_Zararli = new QListWidget;
        Bt_ZararliSil = new QPushButton(QStringLiteral("Sil"));
        pestBox->addWidget(List_Zararli);
        pestBox->addWidget(Bt_ZararliSil);
        general->addWidget(pests);

        auto* tradePage = new QWidget;
        auto* trade = new QVBoxLayout(tradePage);
        tabs->addTab(tradePage, QStringLiteral("Alış - Satış Bilgileri"));
        // This query and the slip query below stay closed until showLine has bound the values of a
        // line.
        m_purchases = new platform::ui::QueryModel(data.IBD_ZELP(), this);
        m_purchases->setSql(repair::goodsPurchasesSql());
        Grid_Alis = new platform::ui::DataGrid;
        Grid_Alis->setQueryModel(m_purchases);
        Grid_Alis->setColumns({{QStringLiteral("FATURATARIHI"), QStringLiteral("Tarih"), 70, true, dateFormat},
                               {QStringLiteral("ADET"), QStringLiteral("Adet"), 50, true, QString::fromLatin1(platform::text::kQuantityMask)},
                               {QStringLiteral("SARZNUMARASI"), QStringLiteral("Şarj No"), 80},
                               {QStringLiteral("IMALTARIHI"), QStringLiteral("İmal Tarih"), 70, true, dateFormat},
                               {QStringLiteral("SONKULLANMATARIHI"), QStringLiteral("Son. Kul. Trh."), 70, true, dateFormat}});
        trade->addWidget(new QLabel(QStringLiteral("Alış Fatura Bilgileri")));
        trade->addWidget(Grid_Alis);
        m_slip = new platform::ui::QueryModel(data.IBD_ZELP(), this);
        m_slip->setSql(repair::slipLinesSql());
        Grid_Fis = new platform::ui::DataGrid;
        Grid_Fis->setQueryModel(m_slip);
        Grid_Fis->setColumns({{QStringLiteral("MAL_ADI"), QStringLiteral("İlaç Adı"), 130},
                              {QStringLiteral("ADET"), QStringLiteral("Adet"), 50, true, QString::fromLatin1(platform::text::kQuantityMask)},
                              {QStringLiteral("ZARARLI"), QStringLiteral("Zararlı"), 100},
                              {QStringLiteral("SARZNUMARASI"), QStringLiteral("Sarj No"), 80}});
        trade->addWidget(Grid_Fis);
        right->addWidget(tabs);
    }
    auto* goods = new QGroupBox(QStringLiteral("İlaç Bilgileri"));
    auto* goodsForm = new QFormLayout(goods);
    Edit_IlacAdi = lineEdit(24);
    Edit_Barkod = lineEdit(24);
    Edit_Ambalaj = lineEdit(24);
    Edit_Formulasyon = lineEdit(24);
    Edit_EtkiliMadde = lineEdit(150);
    Edit_UreticiFirma = lineEdit(48);
    DateEdit_Ruhsat = new platform::ui::DateEdit;
    Edit_RuhsatNo = lineEdit(30);
    goodsForm->addRow(QStringLiteral("Adı :"), Edit_IlacAdi);
    goodsForm->addRow(QStringLiteral("Barkod"), Edit_Barkod);
    goodsForm->addRow(QStringLiteral("Ambalaj"), Edit_Ambalaj);
    goodsForm->addRow(QStringLiteral("Formilasyon "), Edit_Formulasyon);
    goodsForm->addRow(QStringLiteral("Etkili Madde"), Edit_EtkiliMadde);
    goodsForm->addRow(QStringLiteral("Üretici Firma"), Edit_UreticiFirma);
    goodsForm->addRow(QStringLiteral("Ruhat Tarihi "), DateEdit_Ruhsat);
    goodsForm->addRow(QStringLiteral("Ruhsat No"), Edit_RuhsatNo);
    Bt_Kayit = new QPushButton(QStringLiteral("Kayıt"));
    goodsForm->addRow(Bt_Kayit);
    general->addWidget(goods);
    pageBox->addLayout(right, 2);
    PageControl->addWidget(page);
    resize(980, 620);

    connect(Bt_Tamam, &QPushButton::clicked, this, &TForm_KalemDuzelt::Bt_TamamClick);
    connect(Bt_DefaultCikis, &QPushButton::clicked, this, &QDialog::close);
    connect(Bt_Kayit, &QPushButton::clicked, this, &TForm_KalemDuzelt::Bt_KayitClick);
    // Qt gives a view a new selection model when its model is set, so this connection must come
    // after setQueryModel. An invalid index has row -1, which the methods below take as "no line".
    connect(Grid_Kalem->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) { lineChanged(now.row(), before.row()); });
    if (sale) {
        // editingFinished comes on Enter and when the focus leaves, so a new pest name is asked
        // about once typing is over and not at each letter.
        connect(ComboBox_Zararli->lineEdit(), &QLineEdit::editingFinished, this, [this] { pestTyped(); });
        connect(Bt_ZararliSil, &QPushButton::clicked, this, [this] { deletePestClick(); });
    }
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// The page changes before the query is opened, so after an error the user is on the second page
// with the message shown.
void TForm_KalemDuzelt::Bt_TamamClick()
{
    PageControl->setCurrentIndex(1);
    try {
        m_lines->open();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    // Selecting the first row fires currentRowChanged, and that is what fills the boxes. No row
    // was current before it, so nothing is written.
    if (m_lines->rowCount() > 0)
        Grid_Kalem->setCurrentIndex(m_lines->index(0, 0));
}

// For purchases the pest stays empty. showLine leaves m_shown.pest empty there too, so the
// comparison in writeLine is not disturbed by it.
repair::LineData TForm_KalemDuzelt::typed() const
{
    repair::LineData d;
    if (ComboBox_Zararli)
        d.pest = ComboBox_Zararli->currentText();
    d.batch = Edit_Sarj->text();
    d.made = DateEdit_Imal->value();
    d.expires = DateEdit_SonKul->value();
    return d;
}

// True means the line may be left: it was written, it had no change, or no line is shown. False
// means the write did not succeed.
bool TForm_KalemDuzelt::writeLine()
{
    if (m_row < 0)
        return true;
    // Compares with the shown values, not with a "touched" mark: a batch changed from A12 to A13
    // is written, but one changed to A13 and back to A12 is not.
    const repair::LineData now = typed();
    if (now.pest == m_shown.pest && now.batch == m_shown.batch && now.made == m_shown.made && now.expires == m_shown.expires)
        return true;
    // The record is found through m_row, not through the grid's current row. When lineChanged
    // calls this, the grid already stands on the next row while the boxes still hold the old one.
    const int line = m_lines->value(m_row, QStringLiteral("RECORD_NO")).toInt();
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return repair::saveLineData(c, m_table, line, m_stamp, now); }))
        return false;
    // The written values become the new basis, so a second call without further typing, for
    // example on closing, writes nothing.
    m_shown = now;
    return true;
}

// Called after the grid has moved. The line being left is written first, because showLine
// overwrites the boxes.
void TForm_KalemDuzelt::lineChanged(int row, int previous)
{
    if (m_moving)
        return;
    if (previous >= 0 && !writeLine()) {
        // The line stays current until it can be written.
        m_moving = true;
        Grid_Kalem->setCurrentIndex(m_lines->index(previous, 0));
        m_moving = false;
        return;
    }
    showLine(row);
}

// Fills the basis for the comparison, the panels and then the boxes. With row -1 only m_row
// changes: the boxes keep their content, but writeLine no longer writes it.
void TForm_KalemDuzelt::showLine(int row)
{
    m_row = row;
    if (row < 0)
        return;
    const bool sale = m_table == repair::LineTable::Sale;
    auto value = [&](const char* field) { return m_lines->value(row, QLatin1String(field)); };
    // The time stamp belongs to the moment the line was read and goes to saveLineData with the
    // changes.
    m_stamp = value("RECORD_DATETIME").toDateTime();
    const int goods = value("MALRECORDNO").toInt();
    // m_shown is filled before any box is set, since both loadPests and the lines at the end copy
    // from it.
    m_shown.pest = sale ? value("ZARARLI").toString() : QString();
    m_shown.batch = value("SARZNUMARASI").toString();
    m_shown.made = value("IMALTARIHI").toDate();
    m_shown.expires = value(sale ? "SONKULLANIMTARIHI" : "SONKULLANMATARIHI").toDate();
    // The null date of the purchase lines shows as empty.
    for (QDate* d : {&m_shown.made, &m_shown.expires})
        if (d->isValid() && *d <= platform::ui::DateEdit::zeroDate())
            *d = QDate();
    // The line's own values are already taken from the list at this point, so a failed read here
    // is shown and the line's boxes are still filled below.
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        if (sale) {
            const repair::SaleLineContext c = repair::readSaleLineContext(reader, value("EKHESAPRECORDNO").toInt());
            Label_Musteri->setText(QStringLiteral("Adı : ") + c.customer);
            Label_EkHesap->setText(QStringLiteral("Ürün : %1\nSezon : %2\nMevki : %3\nOrtak : %4\nAlan Miktarı : %5")
                                       .arg(c.grup1, c.grup2, c.grup3, c.ortak)
                                       .arg(c.donum));
            // The slip follows the sale the line belongs to, while the purchases follow its goods.
            // Each parameter is bound before its query is opened.
            m_slip->bind(QStringLiteral("S"), value("SATISFISRECORDNO"));
            m_slip->open();
            m_purchases->bind(QStringLiteral("G"), goods);
            m_purchases->open();
        }
        // The goods panel drops what was typed and is read again.
        m_panel = repair::readGoodsPanel(reader, goods);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    // The pests belong to the goods, so the list is read again only when the goods change; moving
    // between two lines of the same goods keeps it. m_goods has to be set first because loadPests
    // reads by it.
    if (sale && goods != m_goods) {
        m_goods = goods;
        loadPests();
    }
    m_goods = goods;
    // Needed even though loadPests sets the same text: that call is skipped when the goods stay
    // the same, and the box would keep the pest of the previous line.
    if (ComboBox_Zararli)
        ComboBox_Zararli->setEditText(m_shown.pest);
    Edit_Sarj->setText(m_shown.batch);
    DateEdit_Imal->setValue(m_shown.made);
    DateEdit_SonKul->setValue(m_shown.expires);
    Edit_IlacAdi->setText(m_panel.adi);
    Edit_Barkod->setText(m_panel.barkod);
    Edit_Ambalaj->setText(m_panel.ambalaj);
    Edit_Formulasyon->setText(m_panel.formulasyon);
    Edit_EtkiliMadde->setText(m_panel.etkiliMadde);
    Edit_UreticiFirma->setText(m_panel.ruhsatFirmasi);
    DateEdit_Ruhsat->setValue(m_panel.ruhsatTarihi);
    Edit_RuhsatNo->setText(m_panel.ruhsatNumarasi);
}

// Reads the pests of m_goods into the combo box and the list. Both are emptied first, so after a
// failed read they hold no entries of the previous goods.
void TForm_KalemDuzelt::loadPests()
{
    ComboBox_Zararli->blockSignals(true);
    ComboBox_Zararli->clear();
    List_Zararli->clear();
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        for (const repair::NamedRow& p : repair::pestsOf(reader, m_goods)) {
            ComboBox_Zararli->addItem(p.name, p.recordNo);
            // Giving the list as parent adds the item and hands it over, so clear() deletes it.
            // The record number is kept in UserRole, where deletePestClick looks for it.
            auto* item = new QListWidgetItem(p.name, List_Zararli);
            item->setData(Qt::UserRole, p.recordNo);
        }
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    // Clearing the combo box also drops its text. The stored pest is put back, which means text
    // typed but not yet written is lost here; pestTyped sets it again for that reason.
    ComboBox_Zararli->setEditText(m_shown.pest);
    ComboBox_Zararli->blockSignals(false);
}

// Offers to register a pest name the goods do not have yet. Only the goods' list is written here;
// the line gets the name later, through writeLine.
void TForm_KalemDuzelt::pestTyped()
{
    const QString text = ComboBox_Zararli->currentText();
    // An exact match distinguishes upper and lower case, so "Afid" beside a listed "afid" counts
    // as new. The line's stored text is accepted even when it is not in the list, and this also
    // lets a line without a pest stay empty.
    if (m_row < 0 || ComboBox_Zararli->findText(text, Qt::MatchExactly) >= 0 || text == m_shown.pest)
        return;
    // Reached only when the line was shown with some other text, so blanking an existing pest is
    // refused and the old name comes back.
    if (text.trimmed().isEmpty()) {
        platform::ui::messageDlg(documents::kZararliAdiBos, MsgKind::Warning, unsigned(MsgButton::Ok));
        ComboBox_Zararli->setEditText(m_shown.pest);
        return;
    }
    if (!askYes(QStringLiteral("'") + text + QStringLiteral("' Zararlısını Tanıtmak istiyormusunuz?"))) {
        ComboBox_Zararli->setEditText(m_shown.pest);
        return;
    }
    // When the pest cannot be added, the typed text is left in the box and the list is not read
    // again.
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return documents::addPest(c, m_goods, text); }))
        return;
    // The order matters: loadPests puts the stored pest back into the box, so the new name has to
    // be set after it to count as a change of the line.
    loadPests();
    ComboBox_Zararli->setEditText(text);
}

// Does nothing without a selected pest; the question is asked only when there is one.
void TForm_KalemDuzelt::deletePestClick()
{
    QListWidgetItem* item = List_Zararli->currentItem();
    if (!item || !askYes(QStringLiteral("Bu zaralı kayıdını silmek istediğinizden emin misiniz?")))
        return;
    try {
        repair::deletePest(m_data.IBD_ZELP(), item->data(Qt::UserRole).toInt());
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    // Reached only after a successful delete. Besides the two lists this also returns the pest box
    // to the line's stored text.
    loadPests();
}

// Saves the goods panel, separately from the line. A goods number of 0 in m_panel means no goods
// are loaded, and then not even the question appears.
void TForm_KalemDuzelt::Bt_KayitClick()
{
    if (m_panel.goods == 0 || !askYes(QStringLiteral("İlaçda Değişiklikleri kayıt etmek istiyormusunuz?")))
        return;
    // Starts from a copy of what was read, so members without a box, such as the goods number,
    // keep their values.
    repair::GoodsPanel p = m_panel;
    p.adi = Edit_IlacAdi->text();
    p.barkod = Edit_Barkod->text();
    p.ambalaj = Edit_Ambalaj->text();
    p.formulasyon = Edit_Formulasyon->text();
    p.etkiliMadde = Edit_EtkiliMadde->text();
    p.ruhsatFirmasi = Edit_UreticiFirma->text();
    p.ruhsatTarihi = DateEdit_Ruhsat->value();
    p.ruhsatNumarasi = Edit_RuhsatNo->text();
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return repair::saveGoodsPanel(c, p); }))
        return;
    // Taken over only after the write succeeded; after a failure m_panel still holds the former
    // values while the boxes keep what was typed.
    m_panel = p;
}

// The last line edited has no row change after it, so closing has to write it. If the write fails
// the window stays open and the typed values are not lost.
void TForm_KalemDuzelt::closeEvent(QCloseEvent* event)
{
    if (!writeLine()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// This constructor and the next only choose the table and the title; the differences in layout,
// queries and saving follow from the table in the base class.
TForm_SatisDuzelt::TForm_SatisDuzelt(TDataModule2& data, QWidget* parent)
    : TForm_KalemDuzelt(data, repair::LineTable::Sale, parent)
{
    setWindowTitle(QStringLiteral("Satış Düzelt"));
}

TForm_AlisDuzelt::TForm_AlisDuzelt(TDataModule2& data, QWidget* parent)
    : TForm_KalemDuzelt(data, repair::LineTable::Purchase, parent)
{
    setWindowTitle(QStringLiteral("Alış Fatura Düzelt"));
}

}  // namespace duzelt
