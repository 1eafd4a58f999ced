/*
 * Looks up a customer by partner name and hands the choice back to the search window that opened
 * the dialog. Each change of the text runs the partner query again and refills the grid. A
 * double-click writes the row's customer number into that window's number input, stores the
 * sub-account's RECORD_NO there and accepts. The dialog opens no entry window itself; the caller
 * acts on the accepted result and the two values left behind.
 */
#include "records/Unit_OrtakAra.h"

#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"

#include "data/Unit_ZELPData.h"
#include "records/Unit_MusteriEkHesapAraBul.h"
#include "records/engine/RecordReads.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace records {

QPointer<TForm_OrtakAra> Form_OrtakAra;

namespace {

// The partner column's width.
constexpr int kOrtakChars = 48;

}  // namespace

TForm_OrtakAra::TForm_OrtakAra(TForm_MusteriEkHesapAraBul* searchWindow) : QDialog(nullptr), m_search(searchWindow)
{
    // The dialog has no parent to delete it, so closing it, by accept or reject too, is what frees
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_OrtakAra"));
    setWindowTitle(QStringLiteral("Oratak Ara"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* label = new QLabel(QStringLiteral("Ortak Adı :"), this);
    label->setBuddy(Edit1);

    RxDBGrid1 = new platform::ui::DataGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    // RECORD_NO has no column here, yet RxDBGrid1DblClick reads it from the query, so the
    // statement must keep returning it.
    RxDBGrid1->setColumns({
        {.field = "RECORD_ID", .title = "Müşteri No"},
        {.field = "F_1", .title = "Müşteri Adı", .width = 160},
        {.field = "ORTAK", .title = "EkHesap - Ortak ", .width = 160},
        {.field = "GRUP1", .title = "GRUP1", .width = 90},
        {.field = "GRUP2", .title = "GRUP2", .width = 90},
        {.field = "GRUP3", .title = "GRUP3", .width = 90},
        {.field = "DONUM", .title = "DONUM"},
    });
    IBQuery_OrtakAraBul = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    IBQuery_OrtakAraBul->setObjectName(QStringLiteral("IBQuery_OrtakAraBul"));
    RxDBGrid1->setQueryModel(IBQuery_OrtakAraBul);

    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    // Otherwise Enter in Edit1 could press this button, which empties the customer number and
    // rejects.
    BitBtn_Cik->setAutoDefault(false);

    // Only text the database can hold is typed.
    (new platform::ui::FormKeys(this))->watch(Edit1, false);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm_OrtakAra::Edit1Change);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, &TForm_OrtakAra::RxDBGrid1DblClick);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &TForm_OrtakAra::BitBtn_CikClick);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(Edit1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn_Cik);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(RxDBGrid1, 1);
    layout->addLayout(bottom);
    resize(700, 400);
}

TForm_OrtakAra::~TForm_OrtakAra()
{
    // The comparison keeps a dialog that is destroyed late from clearing the pointer to a newer
    // one.
    if (Form_OrtakAra == this)
        Form_OrtakAra = nullptr;
}

void TForm_OrtakAra::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Edit1->setFocus();
}

void TForm_OrtakAra::Edit1Change()
{
    const QString text = Edit1->text();
    try {
        // A text longer than the partner column is in no partner's name.
        if (text.size() > kOrtakChars) {
            // 48 characters still run the query; 49 close the list without one.
            IBQuery_OrtakAraBul->close();
            return;
        }
        data::applyStatement(*IBQuery_OrtakAraBul, partnerSearch(text));
        IBQuery_OrtakAraBul->open();
    } catch (const platform::db::DbError& e) {
        // Closed before the message appears, so rows of an earlier text are not left under the new
        // one.
        IBQuery_OrtakAraBul->close();
        platform::ui::showDbError(e);
    }
}

void TForm_OrtakAra::RxDBGrid1DblClick()
{
    const int row = RxDBGrid1->currentRow();
    const int musteriNo = IBQuery_OrtakAraBul->value(row, QStringLiteral("RECORD_ID")).toInt();
    // toInt gives 0 for a null or non-numeric value, so 0 counts as no customer and the search
    // window stays unchanged.
    if (musteriNo == 0 || !m_search) {
        reject();
        return;
    }
    m_search->Musteri->setInputText(m_search->Edit_MusteriNO, QString::number(musteriNo));
    m_search->OrtakEkHesapRecordNo = IBQuery_OrtakAraBul->value(row, QStringLiteral("RECORD_NO")).toInt();
    // Accepting comes last, so both values are in place when the caller sees the result.
    accept();
}

void TForm_OrtakAra::BitBtn_CikClick()
{
    IBQuery_OrtakAraBul->close();
    // Unlike the reject in RxDBGrid1DblClick, leaving by this button also empties the customer
    // number.
    if (m_search)
        m_search->Musteri->setInputText(m_search->Edit_MusteriNO, QString());
    reject();
}

}  // namespace records
