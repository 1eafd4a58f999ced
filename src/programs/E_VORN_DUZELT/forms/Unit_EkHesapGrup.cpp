/*
 * Moves the group texts of the sub-accounts to their new places, then rebuilds the three group
 * tables from the values in use. The first page only explains the job; the second holds both
 * steps. Button4Click collects the choices, reads the rows to change, writes them one by one,
 * writes the group titles and goes straight into RebuildSubAccountGroups. Bt_BaslaClick starts
 * that rebuild alone, after a question. The order matters: the rebuild takes what the sub-accounts
 * hold at that moment, so a remap has to be finished first.
 */
#include "Unit_EkHesapGrup.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "service/repair/SubAccountGroups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace duzelt {

using platform::db::DbError;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Builds both pages and makes the connections. The layouts and pages take over the widgets, so the
// public pointers are for access only and nothing here deletes them.
TForm_EkHesapGrup::TForm_EkHesapGrup(TDataModule2& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("Ek Hesap Grup Düzelt"));
    Notebook = new QStackedWidget;
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Notebook);

    auto* first = new QWidget;
    auto* firstBox = new QVBoxLayout(first);
    firstBox->addWidget(new QLabel(QStringLiteral("Ek Hesap Grup Düzeltme İşlemleri")));
    auto* text = new QLabel(QStringLiteral(
        "Ek hesapların grupları bundan sonra sabit anlamda kullanılır: Grup 1 ürün, Grup 2 sezon yılı, Grup 3 mevki.\n"
        "Eski kayıtlarda grupların yerleri farklıysa, her grup için kaynağını seçin ya da \"Default\" ile tüm ek "
        "hesaplara verilecek değeri yazın.\nAktarmadan sonra grup tabloları kullanılan değerlerden yeniden "
        "oluşturulur."));
    text->setWordWrap(true);
    firstBox->addWidget(text);
    Bt_Tamam = new QPushButton(QStringLiteral("Tamam"));
    Bt_DefaultCikis = new QPushButton(QStringLiteral("Çıkış"));
    auto* firstButtons = new QHBoxLayout;
    firstButtons->addWidget(Bt_Tamam);
    firstButtons->addWidget(Bt_DefaultCikis);
    firstBox->addLayout(firstButtons);
    Notebook->addWidget(first);

    auto* page = new QWidget;
    auto* pageBox = new QHBoxLayout(page);
    auto* left = new QGroupBox(QStringLiteral("Grupları Değiştirme İşlemleri."));
    auto* leftGrid = new QGridLayout(left);
    std::array<QString, 3> sources;
    // A failed read is shown and the form still opens: the names stay empty, so the lists then
    // offer only the numbers, such as "1 - ". The choice still works, because Button4Click uses
    // the number and not the name.
    try {
        Transaction reader(data.IBD_ZELP(), TransactionParams::reader());
        sources = repair::groupSourceNames(reader);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
    const std::array<QString, 3> rows = {QStringLiteral("Ürün"), QStringLiteral("Sezon Yılı"), QStringLiteral("Mevki ")};
    for (size_t n = 0; n < 3; ++n) {
        ComboBox_Kaynak[n] = new QComboBox;
        // The item data is the source number 1..3, not the index. An empty selection has no data,
        // which toInt() turns into 0, so 0 is free to mean "nothing chosen" in Button4Click.
        for (size_t s = 0; s < 3; ++s)
            ComboBox_Kaynak[n]->addItem(QStringLiteral("%1 - %2").arg(s + 1).arg(sources[s]), int(s + 1));
        // Qt selects the first item added to an empty combo box. Without this reset group 1 would
        // look chosen for each target and the check in Button4Click could not catch a forgotten
        // one.
        ComboBox_Kaynak[n]->setCurrentIndex(-1);
        CheckBox_Default[n] = new QCheckBox(QStringLiteral("Default"));
        Edit_Default[n] = new QLineEdit;
        Edit_Default[n]->setMaxLength(24);
        Edit_Default[n]->setEnabled(false);
        leftGrid->addWidget(new QLabel(rows[n]), int(n), 0);
        leftGrid->addWidget(ComboBox_Kaynak[n], int(n), 1);
        leftGrid->addWidget(CheckBox_Default[n], int(n), 2);
        leftGrid->addWidget(Edit_Default[n], int(n), 3);
        // Source list and typed text exclude each other, so one of the two is enabled at a time.
        // The lambda takes n by value because it runs long after the loop has ended.
        connect(CheckBox_Default[n], &QCheckBox::toggled, this, [this, n](bool on) {
            Edit_Default[n]->setEnabled(on);
            ComboBox_Kaynak[n]->setEnabled(!on);
        });
    }
    Label_Durum = new QLabel(QStringLiteral("Aktarma İşlemi "));
    ProgressBar1 = new QProgressBar;
    Button4 = new QPushButton(QStringLiteral("Başla"));
    leftGrid->addWidget(Label_Durum, 3, 0, 1, 4);
    leftGrid->addWidget(ProgressBar1, 4, 0, 1, 4);
    leftGrid->addWidget(Button4, 5, 0, 1, 4);
    pageBox->addWidget(left);

    auto* right = new QGroupBox(QStringLiteral("Grupları Yeniden Oluşturma İşlemleri"));
    auto* rightGrid = new QGridLayout(right);
    const std::array<QString, 3> made = {QStringLiteral("Ürün "), QStringLiteral("Sezon Yıl"), QStringLiteral("Mevki ")};
    for (size_t n = 0; n < 3; ++n) {
        Label_Son[n] = new QLabel;
        rightGrid->addWidget(new QLabel(made[n]), int(n), 0);
        rightGrid->addWidget(Label_Son[n], int(n), 1);
    }
    Memo_Log = new QPlainTextEdit;
    Memo_Log->setReadOnly(true);
    rightGrid->addWidget(Memo_Log, 3, 0, 1, 2);
    Bt_Basla = new QPushButton(QStringLiteral("Başla"));
    Bt_Cikis = new QPushButton(QStringLiteral("Çıkış"));
    Bt_Islemler = new QPushButton(QStringLiteral("İşlemler"));
    Bt_Islemler->setFlat(true);
    rightGrid->addWidget(Bt_Basla, 4, 0);
    rightGrid->addWidget(Bt_Cikis, 4, 1);
    rightGrid->addWidget(Bt_Islemler, 5, 0, 1, 2);
    pageBox->addWidget(right);
    Notebook->addWidget(page);

    connect(Bt_Tamam, &QPushButton::clicked, this, [this] { Notebook->setCurrentIndex(1); });
    // "İşlemler" closes the window just as the two exit buttons do.
    for (QPushButton* b : {Bt_DefaultCikis, Bt_Cikis, Bt_Islemler})
        connect(b, &QPushButton::clicked, this, &QDialog::close);
    connect(Button4, &QPushButton::clicked, this, &TForm_EkHesapGrup::Button4Click);
    connect(Bt_Basla, &QPushButton::clicked, this, &TForm_EkHesapGrup::Bt_BaslaClick);
    // Enter in an input never presses a button of the window.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// The error flag only chooses the kind of message. Any result other than Yes counts as a stop.
bool TForm_EkHesapGrup::askGoOn(const QString& text, bool error)
{
    return platform::ui::messageDlg(text, error ? MsgKind::Error : MsgKind::Warning, MsgButton::Yes | MsgButton::No)
           == MsgButton::Yes;
}

// Checks the three choices, reads the rows, then writes. Nothing in this method takes back rows
// already written, so a stop halfway leaves the work where it was.
void TForm_EkHesapGrup::Button4Click()
{
    Bt_Basla->setEnabled(false);
    std::array<repair::GroupTarget, 3> targets;
    for (size_t n = 0; n < 3; ++n) {
        targets[n].useDefault = CheckBox_Default[n]->isChecked();
        targets[n].text = Edit_Default[n]->text();
        // The source is filled in even when "Default" is ticked; useDefault tells which of the two
        // counts. Choosing "2 - ..." in the first row gives targets[0].source = 2, that is, target
        // group 1 is taken from group 2.
        targets[n].source = ComboBox_Kaynak[n]->currentData().toInt();
        if (!targets[n].useDefault && targets[n].source == 0) {
            platform::ui::messageDlg(QStringLiteral("Grup%1 için seçim yapmamışsınız.").arg(n + 1), MsgKind::Warning,
                                     unsigned(MsgButton::Ok));
            ComboBox_Kaynak[n]->setFocus();
            return;
        }
    }
    // The rows are read completely and the read transaction ends with the try block, so the first
    // write starts only after the old values are in memory.
    std::vector<repair::RemapRow> rows;
    try {
        Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
        rows = repair::readGroupRemap(reader, targets);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    ProgressBar1->setRange(0, int(rows.size()));
    ProgressBar1->setValue(int(rows.size()));
    Label_Durum->setText(QStringLiteral("Okuma İşlemi Yapılıyor."));
    Label_Durum->setText(QStringLiteral("Yazma İşlemi Yapılıyor."));
    // The bar starts full and counts down the rows left: with 3 rows it shows 2, 1, 0.
    int left = int(rows.size());
    for (const repair::RemapRow& row : rows) {
        ProgressBar1->setValue(--left);
        // A row that fails is skipped when the user goes on; the titles and the rebuild still
        // follow for the rest.
        try {
            repair::writeGroupRemap(m_data.IBD_ZELP(), row);
        } catch (const DbError&) {
            if (!askGoOn(QStringLiteral("Grup aktarma işleminde hata oldu.\r\nİşleme Devam etmek istermisiniz."), true))
                return;
        }
    }
    // Titles come after the rows. If they cannot be written, the method ends here and the rebuild
    // is not started.
    try {
        repair::writeGroupTitles(m_data.IBD_ZELP());
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    Label_Durum->setText(QStringLiteral("Tüm işlemler Yapıldı."));
    ProgressBar1->setValue(ProgressBar1->maximum());
    // The remap must not run twice on the same data. With groups 1 and 2 exchanged, a second run
    // would exchange them back. This counts when the rebuild below is stopped and the window stays
    // open.
    Button4->setEnabled(false);
    platform::ui::messageDlg(QStringLiteral(" Grup düzenleme işlemleri başarı ile tamamlandı.\r\n                      "
                                            "Bu mesajdan sonra \r\nGupların yeniden oluşturulması işlemine geçilecek"),
                             MsgKind::Warning, unsigned(MsgButton::Ok));
    // The result is not needed: the rebuild shows its own messages and closes the window when it
    // gets through.
    RebuildSubAccountGroups();
}

// Rebuilds without a remap, for data whose groups are already in their places.
void TForm_EkHesapGrup::Bt_BaslaClick()
{
    if (platform::ui::messageDlg(QStringLiteral("Bu işlem ile Gruplar yeniden olusturulacaktır.\r\nOnaylıyormusunuz"),
                                 MsgKind::Warning, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    RebuildSubAccountGroups();
}

// Empties the three tables first and refills them afterwards, in two separate loops. A false
// return leaves the tables as far as they got and the window open; true comes only after the
// window was closed.
bool TForm_EkHesapGrup::RebuildSubAccountGroups()
{
    // The log and the labels are on the second page, so it is brought forward even when the caller
    // started from the first.
    Notebook->setCurrentIndex(1);
    for (int n = 1; n <= 3; ++n) {
        try {
            repair::clearGroupTable(m_data.IBD_ZELP(), n);
        } catch (const DbError&) {
            if (!askGoOn(QStringLiteral("Gryp %1 silmede problem oluştu....\r\nDevam edilsin mi?").arg(n), false))
                return false;
        }
        Memo_Log->appendPlainText(QStringLiteral("Ek Hesap Grup %1 Silindi.").arg(n));
    }
    for (int n = 1; n <= 3; ++n) {
        // The values are read in a transaction of their own, which ends before the first row of
        // this group is added.
        std::vector<QString> values;
        try {
            Transaction reader(m_data.IBD_ZELP(), TransactionParams::reader());
            values = repair::groupValuesInUse(reader, n);
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
            return false;
        }
        // The number given to a row is its place in the list, counted from 1, and a skipped empty
        // value still uses up its place: for "", "A", "B" the rows get 2 and 3.
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i].isEmpty())
                continue;
            // Label_Son changes only after a successful write, so it shows the last text really
            // added, not one that was refused.
            if (repair::addGroupRow(m_data.IBD_ZELP(), n, values[i], int(i + 1)).written()) {
                Label_Son[size_t(n - 1)]->setText(values[i]);
            } else if (!askGoOn(QStringLiteral("Grup %1 oluşturmada problem oluştu....\r\nDevam edilsin mi?").arg(n), false)) {
                return false;
            }
        }
        Memo_Log->appendPlainText(QStringLiteral("Ek Hesap Grup %1 Oluşturuldu.").arg(n));
    }
    platform::ui::messageDlg(QStringLiteral("İŞLEM BAŞARI İLE TAMAMLANDI"), MsgKind::Warning, unsigned(MsgButton::Ok));
    close();
    return true;
}

}  // namespace duzelt
