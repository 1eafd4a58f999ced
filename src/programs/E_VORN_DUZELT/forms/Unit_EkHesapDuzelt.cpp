/*
 * Lets the user complete customers and their sub-accounts, saving as the user moves on instead of
 * through a save button. Choosing a customer row fills the three edit boxes and the sub-account
 * grid; leaving a row, entering the other grid or closing runs writeSubAccount and writeCustomer,
 * which compare the screen with the copies held in m_customer and m_subAccounts. Where a row
 * change or the closing is refused, the user is kept in place. m_currentSub names the sub-account
 * row that will be written, and m_moving silences the change handlers while the code itself moves
 * or refills a grid.
 */
#include "Unit_EkHesapDuzelt.h"

#include "Unit_EkHesapGrup.h"
#include "data/Vocabularies.h"
#include "service/repair/CustomerCorrection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishChoice.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace duzelt {

using platform::db::DbError;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace ekhesapduzelt {

// The order is that of the grid's header labels and of the texts in loadSubAccounts. Urun, Sezon
// and Mevki must stay adjacent and in this order, because column minus Urun picks the list of
// values: Mevki gives 3 - 1 = 2, the third list.
enum Column { Ortak, Urun, Sezon, Mevki, AraziDurum, Alan };

// The group columns offer the values in use and take new ones; the land
// state offers its fixed list.
class SubAccountDelegate : public QStyledItemDelegate {
public:
    SubAccountDelegate(std::array<std::vector<QString>, 3> values, QObject* parent)
        : QStyledItemDelegate(parent), m_values(std::move(values))
    {
    }
    void setValues(std::array<std::vector<QString>, 3> values) { m_values = std::move(values); }
    // Whether a group column's value is one the lists do not offer yet.
    bool isNew(int group, const QString& value) const
    {
        // The group counts from 0, so group 0 is tested against the values offered for grup1. An
        // empty value never counts as new.
        const auto& list = m_values[size_t(group)];
        return !value.isEmpty() && std::find(list.begin(), list.end(), value) == list.end();
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() >= Urun && index.column() <= Mevki) {
            auto* box = new QComboBox(parent);
            // The order matters: searchInTurkish adds its typing proposals only to a box that
            // already has a line edit, and it replaces the box's model, so entries added before it
            // would be lost.
            box->setEditable(true);
            platform::ui::searchInTurkish(box);
            for (const QString& v : m_values[size_t(index.column() - Urun)])
                box->addItem(v);
            box->lineEdit()->setMaxLength(24);
            return box;
        }
        // This box is not editable, so only a listed state can be chosen. Each entry carries its
        // code as item data, which setModelData later stores in the cell.
        if (index.column() == AraziDurum) {
            auto* box = new QComboBox(parent);
            for (const auto& c : data::kAcikAlanCaptions)
                box->addItem(c.text.toString(), data::code(c.value));
            return box;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // The land state is found by its code, not its caption. A cell without a code finds
            // nothing, and the index -1 leaves the box with no choice made.
            if (index.column() == AraziDurum)
                box->setCurrentIndex(box->findData(index.data(Qt::UserRole)));
            else
                box->setCurrentText(index.data().toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (index.column() == AraziDurum) {
                // Both roles are needed: subAccountAt reads the code from Qt::UserRole, while the
                // grid shows the text. Setting only one would let the shown state and the saved
                // state differ.
                model->setData(index, box->currentData(), Qt::UserRole);
                model->setData(index, box->currentText());
            } else {
                model->setData(index, box->currentText());
            }
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::array<std::vector<QString>, 3> m_values;
};

void warn(const QString& text)
{
    platform::ui::messageDlg(text, MsgKind::Warning, unsigned(MsgButton::Ok));
}

}  // namespace ekhesapduzelt

using namespace ekhesapduzelt;

// Builds both pages and connects the handlers, but reads no customers yet; showPage does that. The
// connection must be obtainable here, since IBD_ZELP is called outside a try for the customer
// model and its DbError would leave the constructor.
TForm_EkHesapDuzelt::TForm_EkHesapDuzelt(TDataModule2& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("Ek Hesap Düzelt"));
    PageControl = new QStackedWidget;
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(PageControl);

    auto* info = new QWidget;
    auto* infoBox = new QVBoxLayout(info);
    infoBox->addWidget(new QLabel(QStringLiteral("Ek Hesap ve Müşteri Mecburi Tanıtım İşlemleri")));
    auto* text = new QLabel(QStringLiteral(
        "İlçe tarım listesi için her müşterinin adı, soyadı ve adresi; her ek hesabın ürünü, sezon yılı, arazi "
        "durumu ve sıfırdan farklı arazi alanı bulunmalıdır.\nEk hesap grupları sabit anlamda kullanılır: Grup 1 "
        "ürün, Grup 2 sezon yılı, Grup 3 mevki."));
    text->setWordWrap(true);
    infoBox->addWidget(text);
    Bt_BilgiCikis = new QPushButton(QStringLiteral("Çıkış"));
    Bt_Tamam = new QPushButton(QStringLiteral("Tamam"));
    Bt_BilgiDikkat = new QPushButton(QStringLiteral("Eski e_vorn kullanıcılarının Dikkatine"));
    auto* infoButtons = new QHBoxLayout;
    for (QPushButton* b : {Bt_BilgiCikis, Bt_Tamam, Bt_BilgiDikkat})
        infoButtons->addWidget(b);
    infoBox->addLayout(infoButtons);
    // This page gets index 0 and the entry page, added later, index 1; showPage is called with
    // these numbers.
    PageControl->addWidget(info);

    auto* entry = new QWidget;
    auto* entryBox = new QVBoxLayout(entry);
    auto* listBox = new QGroupBox(QStringLiteral("Müşteri Listesi"));
    auto* listLayout = new QVBoxLayout(listBox);
    m_customers = new platform::ui::QueryModel(data.IBD_ZELP(), this);
    // The query has to deliver more than the grid shows: loadCustomer also reads RECORD_NO, ADRES
    // and RECORD_DATETIME from it by name.
    m_customers->setSql(repair::customerListSql());
    m_customers->setKeyField(QStringLiteral("RECORD_NO"));
    Grid_Musteri = new platform::ui::DataGrid;
    Grid_Musteri->setQueryModel(m_customers);
    Grid_Musteri->setColumns({{QStringLiteral("RECORD_ID"), QStringLiteral("No"), 50},
                              {QStringLiteral("ID"), QStringLiteral("Kodu"), 70},
                              {QStringLiteral("ADI"), QStringLiteral("Adı"), 110},
                              {QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 110},
                              {QStringLiteral("BABAADI"), QStringLiteral("BABAADI"), 90},
                              {QStringLiteral("TELEFON"), QStringLiteral("Telefon"), 90},
                              {QStringLiteral("CIFTCIBELGENO"), QStringLiteral("CIFTCIBELGENO"), 100}});
    Grid_Musteri->setSelectionBehavior(QAbstractItemView::SelectRows);
    listLayout->addWidget(Grid_Musteri);
    entryBox->addWidget(listBox);

    auto* required = new QGroupBox(QStringLiteral("Müşteri Zorunlu Bilgiler"));
    auto* form = new QFormLayout(required);
    Edit_Adi = new QLineEdit;
    Edit_Adi->setMaxLength(24);
    Edit_Soyadi = new QLineEdit;
    Edit_Soyadi->setMaxLength(24);
    Edit_Adres = new QLineEdit;
    Edit_Adres->setMaxLength(128);
    form->addRow(QStringLiteral("Adı :"), Edit_Adi);
    form->addRow(QStringLiteral("Soyadı :"), Edit_Soyadi);
    form->addRow(QStringLiteral("Adres :"), Edit_Adres);
    entryBox->addWidget(required);

    auto* subBox = new QGroupBox(QStringLiteral("Ek Hesapları"));
    auto* subLayout = new QVBoxLayout(subBox);
    Grid_EkHesap = new QTableWidget(0, 6);
    Grid_EkHesap->setHorizontalHeaderLabels({QStringLiteral("ORTAK"), QStringLiteral("Ürün"), QStringLiteral("Sezon Yılı"),
                                             QStringLiteral("Mevki"), QStringLiteral("Arazi Durum"), QStringLiteral("Alan")});
    // With every trigger on, a cell opens its editor as soon as it becomes the current one,
    // without a double click.
    Grid_EkHesap->setEditTriggers(QAbstractItemView::AllEditTriggers);
    subLayout->addWidget(Grid_EkHesap);
    entryBox->addWidget(subBox);

    Memo_Dikkat = new QPlainTextEdit(QStringLiteral(
        "Eski e_vorn kullanıcılarının dikkatine: ek hesap gruplarının başlıkları ile içerikleri uyuşmuyorsa önce "
        "\"EkHesap Grup Düzelt\" ile grupları yerlerine aktarınız."));
    Memo_Dikkat->setReadOnly(true);
    Memo_Dikkat->hide();
    entryBox->addWidget(Memo_Dikkat);

    auto* buttons = new QHBoxLayout;
    Bt_Cikis = new QPushButton(QStringLiteral("Çıkış"));
    Bt_Bilgi = new QPushButton(QStringLiteral("Bilgi"));
    Bt_Dikkat = new QPushButton(QStringLiteral("Eski e_vorn kullanıcılarının Dikkatine"));
    Bt_GruplariOlustur = new QPushButton(QStringLiteral("Tüm Grupları Yeniden Oluştur"));
    for (QPushButton* b : {Bt_Cikis, Bt_Bilgi, Bt_Dikkat, Bt_GruplariOlustur})
        buttons->addWidget(b);
    entryBox->addLayout(buttons);
    PageControl->addWidget(entry);
    resize(820, 640);

    // The delegate starts with empty lists, so a failed read below only costs the proposals: the
    // group columns still take typed values.
    auto* delegate = new SubAccountDelegate({}, this);
    Grid_EkHesap->setItemDelegate(delegate);
    try {
        Transaction reader(data.IBD_ZELP(), TransactionParams::reader());
        delegate->setValues(repair::subAccountGroupValues(reader));
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }

    connect(Bt_Tamam, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(Bt_Bilgi, &QPushButton::clicked, this, [this] { showPage(0); });
    // The buttons go through close(), so closeEvent gets the chance to write what is pending or to
    // keep the window open.
    for (QPushButton* b : {Bt_BilgiCikis, Bt_Cikis})
        connect(b, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton* b : {Bt_BilgiDikkat, Bt_Dikkat})
        connect(b, &QPushButton::clicked, this, [this] {
            showPage(1);
            Memo_Dikkat->show();
            // The memo hides itself when it loses the focus (see eventFilter), so it must be given
            // the focus here.
            Memo_Dikkat->setFocus();
        });
    connect(Bt_GruplariOlustur, &QPushButton::clicked, this, [this] {
        // What is still on the screen is written before the groups are rebuilt; if either write is
        // refused, the group window is not opened.
        if (!writeSubAccount() || !writeCustomer())
            return;
        auto* groups = new TForm_EkHesapGrup(m_data, this);
        groups->setAttribute(Qt::WA_DeleteOnClose);
        groups->show();
        groups->RebuildSubAccountGroups();
    });
    // setFocus has two forms in Qt; the empty qOverload picks the one without arguments.
    connect(Edit_Adi, &QLineEdit::returnPressed, Edit_Soyadi, qOverload<>(&QWidget::setFocus));
    // Entering the grid this way also raises its FocusIn event, on which eventFilter writes the
    // customer.
    connect(Edit_Adres, &QLineEdit::returnPressed, Grid_EkHesap, qOverload<>(&QWidget::setFocus));
    // Connected after the model was set, since a Qt view gets a new selection model with each
    // model. An invalid index has row -1, which customerChanged takes as no row.
    connect(Grid_Musteri->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) { customerChanged(now.row(), before.row()); });
    // The signal also comes when only the column changes; the two rows are then equal and
    // subAccountChanged writes nothing.
    connect(Grid_EkHesap, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) { subAccountChanged(row, previous); });
    Grid_Musteri->installEventFilter(this);
    Grid_EkHesap->installEventFilter(this);
    Memo_Dikkat->installEventFilter(this);
    // Buttons in a QDialog are auto-default, so Enter in an edit box would press one of them. Here
    // Enter is meant to move the focus on.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

void TForm_EkHesapDuzelt::showPage(int page)
{
    PageControl->setCurrentIndex(page);
    // The customer list is opened on the first visit to the entry page. After a failure it is
    // still closed, so the next visit tries again.
    if (page == 1 && !m_customers->isOpen()) {
        try {
            m_customers->open();
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
            return;
        }
        // Making the first row current runs customerChanged with no previous row, which loads that
        // customer without writing anything.
        if (m_customers->rowCount() > 0)
            Grid_Musteri->setCurrentIndex(m_customers->index(0, 0));
    }
}

// Runs after the grid has already moved, so a refused write has to move it back. The sub-account
// is written first, and the customer is tried only when that succeeded.
void TForm_EkHesapDuzelt::customerChanged(int row, int previous)
{
    if (m_moving)
        return;
    // The customer left must be complete, and so its sub-account.
    if (previous >= 0 && m_customer.recordNo != 0 && (!writeSubAccount() || !writeCustomer())) {
        // Going back fires this handler again; without the flag it would load the previous
        // customer afresh and overwrite the text the user still has to correct.
        m_moving = true;
        Grid_Musteri->setCurrentIndex(m_customers->index(previous, 0));
        m_moving = false;
        return;
    }
    loadCustomer(row);
}

void TForm_EkHesapDuzelt::loadCustomer(int row)
{
    // A record number of 0 stands for no customer, and writeCustomer then has nothing to write.
    m_customer = {};
    if (row < 0)
        return;
    // These values become the base that writeCustomer compares the edit boxes with.
    m_customer.recordNo = m_customers->value(row, QStringLiteral("RECORD_NO")).toInt();
    m_customer.adi = m_customers->value(row, QStringLiteral("ADI")).toString();
    m_customer.soyadi = m_customers->value(row, QStringLiteral("SOYADI")).toString();
    m_customer.adres = m_customers->value(row, QStringLiteral("ADRES")).toString();
    m_customer.stamp = m_customers->value(row, QStringLiteral("RECORD_DATETIME")).toDateTime();
    Edit_Adi->setText(m_customer.adi);
    Edit_Soyadi->setText(m_customer.soyadi);
    Edit_Adres->setText(m_customer.adres);
    loadSubAccounts();
}

void TForm_EkHesapDuzelt::loadSubAccounts()
{
    // Emptying and refilling the grid changes its current cell. The flag keeps subAccountChanged
    // from writing half-filled rows while that happens.
    m_moving = true;
    Grid_EkHesap->setRowCount(0);
    m_currentSub = -1;
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        m_subAccounts = repair::subAccountsOf(reader, m_customer.recordNo);
    } catch (const DbError& e) {
        // After a failed read the customer has no rows here, so the grid stays empty and
        // writeSubAccount finds nothing to write.
        m_subAccounts.clear();
        platform::ui::showDbError(e);
    }
    Grid_EkHesap->setRowCount(int(m_subAccounts.size()));
    for (int r = 0; r < int(m_subAccounts.size()); ++r) {
        const repair::SubAccountRow& s = m_subAccounts[size_t(r)];
        // One text per column, in the order of Column. The land state is left blank until its code
        // is known below, and an area of 0 is shown as a blank cell, which subAccountAt reads back
        // as 0.
        const QStringList texts{s.ortak, s.grup1, s.grup2, s.grup3, QString(), s.donum == 0 ? QString() : QString::number(s.donum)};
        for (int c = 0; c < texts.size(); ++c)
            Grid_EkHesap->setItem(r, c, new QTableWidgetItem(texts[c]));
        // A state that is null leaves the cell without text or code, so the user sees that it was
        // not given.
        if (!s.acikAlan.isNull()) {
            Grid_EkHesap->item(r, AraziDurum)->setText(data::caption(data::AcikAlan(s.acikAlan.toInt())));
            Grid_EkHesap->item(r, AraziDurum)->setData(Qt::UserRole, s.acikAlan);
        }
    }
    if (!m_subAccounts.empty()) {
        Grid_EkHesap->setCurrentCell(0, 0);
        // Set by hand, because subAccountChanged returned early under m_moving when the first cell
        // became current.
        m_currentSub = 0;
    }
    m_moving = false;
}

repair::SubAccountRow TForm_EkHesapDuzelt::subAccountAt(int row) const
{
    // Starts from the loaded row, so that fields without a column in the grid keep their values.
    // The row must be a valid index into m_subAccounts, and each of its cells must have an item,
    // as loadSubAccounts provides.
    repair::SubAccountRow s = m_subAccounts[size_t(row)];
    s.ortak = Grid_EkHesap->item(row, Ortak)->text();
    s.grup1 = Grid_EkHesap->item(row, Urun)->text();
    s.grup2 = Grid_EkHesap->item(row, Sezon)->text();
    s.grup3 = Grid_EkHesap->item(row, Mevki)->text();
    s.acikAlan = Grid_EkHesap->item(row, AraziDurum)->data(Qt::UserRole);
    s.donum = Grid_EkHesap->item(row, Alan)->text().replace(u',', u'.').toDouble();
    return s;
}

void TForm_EkHesapDuzelt::subAccountChanged(int row, int previous)
{
    if (m_moving)
        return;
    // Only a change of row writes: moving from column to column within a row lets the user finish
    // it first.
    if (previous >= 0 && previous != row) {
        m_currentSub = previous;
        if (!writeSubAccount()) {
            m_moving = true;
            // The user is put back in the refused row, in the column the grid stands in now;
            // m_currentSub still names that row.
            Grid_EkHesap->setCurrentCell(previous, Grid_EkHesap->currentColumn());
            m_moving = false;
            return;
        }
    }
    m_currentSub = row;
}

// Writes the current sub-account if it was edited. True means the user may go on: there was no
// row, nothing had changed, or the row was saved. False means a message was shown and the edits
// are still in the grid.
bool TForm_EkHesapDuzelt::writeSubAccount()
{
    if (m_currentSub < 0 || m_currentSub >= int(m_subAccounts.size()))
        return true;
    repair::SubAccountRow row = subAccountAt(m_currentSub);
    const repair::SubAccountRow& was = m_subAccounts[size_t(m_currentSub)];
    // The comparison comes before the check, so a row nobody edited is neither checked nor
    // written. writeCustomer does it the other way round.
    if (row.ortak == was.ortak && row.grup1 == was.grup1 && row.grup2 == was.grup2 && row.grup3 == was.grup3
        && row.acikAlan == was.acikAlan && row.donum == was.donum)
        return true;
    if (const auto refusal = repair::checkSubAccount(row)) {
        warn(*refusal);
        Grid_EkHesap->setFocus();
        return false;
    }
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return repair::saveSubAccount(c, row); }, repair::kSubAccountWriteFailed))
        return false;
    // The saved row becomes the new base for the comparison; otherwise the next move would write
    // it again.
    m_subAccounts[size_t(m_currentSub)] = row;
    // A group value typed anew joins the lists.
    auto* delegate = static_cast<SubAccountDelegate*>(Grid_EkHesap->itemDelegate());
    // The lists are read again only when a saved value is missing from them. A failure to read
    // them is shown but does not change the result, since the row itself is already written.
    if (delegate->isNew(0, row.grup1) || delegate->isNew(1, row.grup2) || delegate->isNew(2, row.grup3)) {
        try {
            Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
            delegate->setValues(repair::subAccountGroupValues(reader));
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
        }
    }
    return true;
}

// Writes the customer's three boxes if they were edited, with the same meaning of true and false
// as writeSubAccount.
bool TForm_EkHesapDuzelt::writeCustomer()
{
    if (m_customer.recordNo == 0)
        return true;
    repair::CustomerRow row = m_customer;
    row.adi = Edit_Adi->text();
    row.soyadi = Edit_Soyadi->text();
    row.adres = Edit_Adres->text();
    // Checked before looking for changes, so a customer that fails the check holds the user back
    // even when nothing was edited. The focus goes to the box the refusal names.
    if (const auto refusal = repair::checkCustomer(row)) {
        warn(refusal->message);
        QLineEdit* box = refusal->box == repair::CustomerBox::Adi      ? Edit_Adi
                         : refusal->box == repair::CustomerBox::Soyadi ? Edit_Soyadi
                                                                       : Edit_Adres;
        box->setFocus();
        return false;
    }
    if (row.adi == m_customer.adi && row.soyadi == m_customer.soyadi && row.adres == m_customer.adres)
        return true;
    if (!writtenShown(m_data, [&](platform::db::Connection& c) { return repair::saveCustomer(c, row); }, repair::kCustomerWriteFailed))
        return false;
    // Later comparisons start from what was just saved, so calling this again without further
    // edits writes nothing.
    m_customer = row;
    return true;
}

void TForm_EkHesapDuzelt::locateTyped(const QString& text)
{
    // The first customer whose name starts with the character: one step
    // down the name index, then the grid reads on to it.
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        const std::optional<int> customer = repair::customerStartingWith(reader, text);
        if (!customer)
            return;
        // The search gives a record number, not a grid row, so the model has to find the row; a
        // negative result leaves the grid where it is.
        const int row = m_customers->locate(QStringLiteral("RECORD_NO"), *customer);
        // This goes through customerChanged like a click would: the customer being left is written
        // first, and a refusal brings the grid back. The column stays the same.
        if (row >= 0)
            Grid_Musteri->setCurrentIndex(m_customers->index(row, Grid_Musteri->currentIndex().column()));
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

bool TForm_EkHesapDuzelt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid_Musteri && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the grid, which would otherwise handle it too.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Edit_Adi->setFocus();
            return true;
        }
        // Only a printable character pressed without a modifier starts the search; other keys,
        // such as the arrows or Ctrl combinations, go on to the grid.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && key->modifiers() == Qt::NoModifier) {
            locateTyped(key->text());
            return true;
        }
    }
    // Entering one grid writes what the other side holds.
    if (event->type() == QEvent::FocusIn && !m_moving) {
        // The results are not needed here: a refused write shows its own message and sets the
        // focus back to the box or grid to be corrected.
        if (watched == Grid_EkHesap)
            writeCustomer();
        else if (watched == Grid_Musteri)
            writeSubAccount();
    }
    if (watched == Memo_Dikkat && event->type() == QEvent::FocusOut)
        Memo_Dikkat->hide();
    return QDialog::eventFilter(watched, event);
}

void TForm_EkHesapDuzelt::closeEvent(QCloseEvent* event)
{
    // When no customer was ever loaded, neither write has anything to do. After a refusal the
    // ignored event keeps the window open with the edits in it.
    if (!writeSubAccount() || !writeCustomer()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace duzelt
