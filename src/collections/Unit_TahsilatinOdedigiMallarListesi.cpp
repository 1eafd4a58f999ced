/*
 * Shows one saved collection with the goods lines it paid, and lets the user correct,
 * redistribute, delete or print it. The factory stores the record number after construction, so
 * reading waits for the first showEvent, which runs load() to fill m_c and m_shares and then the
 * header, the grid and the enabled states. The button handlers work from those two members, which
 * hold the data as last read, and edited() compares the input boxes with m_c. Saving, deleting and
 * a missing record set m_done before closing, which keeps closeEvent from asking about unsaved
 * changes.
 */
#include "collections/Unit_TahsilatinOdedigiMallarListesi.h"

#include "collections/CollectionViews.h"
#include "data/Vocabularies.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/TahsilatFisiPrinter.h"
#include "platform/text/Format.h"
#include "platform/text/TurkishText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace collections {

namespace paidgoods {

using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Shows what a write came to; true when it was written.
bool tell(const data::Outcome& o, QWidget* parent)
{
    if (o.written())
        return true;
    // A check that has text goes before a database error, so at most one box appears. An outcome
    // with neither shows nothing and still returns false.
    if (o.check && !o.check->text.isEmpty())
        platform::ui::showMessage(data::messageOf(*o.check), parent);
    else if (o.error)
        platform::ui::showDbError(*o.error);
    return false;
}

// The sort key of a grid column.
QVariant key(const RedistributionRow& r, int column)
{
    // The case numbers are the grid's logical columns, so a change to the column order has to be
    // followed here and in sortBy's upper limit of 9. Column 9 is served by the default branch.
    switch (column) {
    case 0: return r.Odenen;
    case 1: return r.SatisFisRECORDNO;
    case 2: return r.IslemTarihi;
    case 3: return r.VadeTarihi;
    case 4: return r.MalAdi;
    case 5: return r.Adet;
    case 6: return r.Fiyat;
    case 7: return r.Toplam;
    case 8: return r.VadeFarkiToplami;
    default: return r.TahsilatToplami;
    }
}

}  // namespace paidgoods

using data::dm;
using data::reader;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Builds widgets and connections only. TahsilatRecordNo is still 0 at this point, so nothing that
// depends on the record may be read here.
TForm_TahsilatinOdedigiMallarListesi::TForm_TahsilatinOdedigiMallarListesi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_TahsilatinOdedigiMallarListesi"));
    setWindowTitle(QStringLiteral("e-vorn   Tahsilatın Ödediği Mallar Listesi (Düzeltme - Silme İşlemleri)"));
    // The window frees itself once closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::ui::setHelpContext(this, 256);
    auto* box = new QVBoxLayout(this);
    auto value = [this] { return new QLabel(this); };

    buildCollectionHeader(this, box,
                          {.musteriNo = QStringLiteral("Müşteri No :"),
                           .kodu = QStringLiteral("Kodu :"),
                           .adi = QStringLiteral("Adı :"),
                           .ortak = QStringLiteral("Ortak :"),
                           .telefon = QStringLiteral("Telefon :"),
                           .cep = QStringLiteral("Cep :"),
                           .komisyoncu = QStringLiteral("Komisyoncu :"),
                           .danisman = QStringLiteral("Danışman :"),
                           .barkod = QStringLiteral("Barkod :")},
                          {QStringLiteral("Tarih:"), QStringLiteral("Vade:"), QStringLiteral("Evrak:"),
                           QStringLiteral("Banka:"), QStringLiteral("Borçlu:"), QStringLiteral("Açıklama:")});
    // A card terminal's bank in yellow by the bank box.
    Label_PosBanka = value();
    Label_PosBanka->setStyleSheet(QStringLiteral("background: yellow"));
    // Counted from the end: with the six rows named above, 6 - 2 = 4 puts the label after "Banka:"
    // (row 3) and before "Borçlu:".
    m_slipForm->insertRow(m_slipForm->rowCount() - 2, QString(), Label_PosBanka);

    auto* infoForm = new QFormLayout(m_slipInfo);
    infoForm->addRow(QStringLiteral("Şube :"), Label_Sube = value());
    infoForm->addRow(QStringLiteral("Kullanıcı :"), Label_Kullanici = value());
    infoForm->addRow(QStringLiteral("Tarih :"), Label_Tarih = value());
    Label_TahsilOlundu = new QLabel(QStringLiteral("TAHSIL OLUNDU"), this);
    Label_TahsilOlundu->setStyleSheet(QStringLiteral("background: red; color: white"));
    Label_TahsilOlundu->hide();
    infoForm->addRow(Label_TahsilOlundu);

    m_model = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    RxDBGrid1 = makePaidRowsGrid(this, "RxDBGrid1", m_model, QStringLiteral("Tarih"));
    platform::ui::bindLayoutFile(RxDBGrid1, this, QStringLiteral("ZELP.P17"));
    box->addWidget(RxDBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Sil = new QPushButton(QStringLiteral("Sil"), this);
    BitBtn_MalDagitim = new QPushButton(QStringLiteral("Mal Dağıtım Düzelt"), this);
    BitBtn_Yazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    BitBtn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    platform::ui::setHelpContext(BitBtn_Yazdir, 1308);
    buttons->addStretch(1);
    for (QPushButton* b : {BitBtn_Kaydet, BitBtn_Sil, BitBtn_MalDagitim, BitBtn_Yazdir, BitBtn_Yardim, BitBtn_Cik})
        buttons->addWidget(b);
    box->addLayout(buttons);

    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    Action_Cik->setShortcutContext(Qt::WindowShortcut);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn_Kaydet, &QPushButton::clicked, this, &TForm_TahsilatinOdedigiMallarListesi::BitBtn_KaydetClick);
    connect(BitBtn_Sil, &QPushButton::clicked, this, &TForm_TahsilatinOdedigiMallarListesi::BitBtn_SilClick);
    connect(BitBtn_MalDagitim, &QPushButton::clicked, this,
            &TForm_TahsilatinOdedigiMallarListesi::BitBtn_MalDagitimClick);
    connect(BitBtn_Yazdir, &QPushButton::clicked, this, &TForm_TahsilatinOdedigiMallarListesi::BitBtn_YazdirClick);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(256); });
    // sectionClicked reports the logical index, which stays the same when the user drags a column
    // elsewhere, so the numbers in paidgoods::key still fit.
    connect(RxDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { sortBy(logical); });
}

QWidget* makeTahsilatinOdedigiMallarListesi(const QVariantList& args)
{
    // An empty list yields an invalid QVariant, whose toInt() is 0, so a missing or non-numeric
    // argument ends here as well.
    if (args.value(0).toInt() == 0)
        return nullptr;
    auto* w = new TForm_TahsilatinOdedigiMallarListesi;
    w->TahsilatRecordNo = args.value(0).toInt();
    return w;
}

void TForm_TahsilatinOdedigiMallarListesi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can receive several show events, for example after being hidden. Without the flag a
    // later one would load again and overwrite corrections already typed.
    if (m_started)
        return;
    m_started = true;
    try {
        // Options come before load(), because enableByRights takes the user's rights from them.
        dm().LoadOptions();
        load();
    } catch (const platform::db::DbError& e) {
        // Exceptions must not travel through Qt's event loop, so this one ends here. m_started is
        // already true, so a failed read is not tried again on the next show.
        platform::ui::showDbError(e);
    }
}

// Runs at the first show and again after a redistribution, replacing both m_c and m_shares. The
// three steps at the end take their facts from these members, so they must follow the reads.
void TForm_TahsilatinOdedigiMallarListesi::load()
{
    m_c = readShownCollection(reader(), TahsilatRecordNo);
    if (!m_c.found) {
        const auto m = data::recordChangedMessage(255);
        platform::ui::messageDlg(m->text, MsgKind::Error, MsgButton::Ok | MsgButton::Help, m->helpContext);
        m_done = true;
        // The close is queued, not called directly, because load() may be running inside
        // showEvent; it takes place once control is back in the event loop.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_shares = readPaidRows(reader(), m_c.RECORD_NO);
    fillHeader();
    fillGrid();
    enableByRights();
}

void TForm_TahsilatinOdedigiMallarListesi::fillHeader()
{
    showCollectionHeader(m_c, QStringLiteral(" TL"));
    Label_Cep->setText(m_c.Cep);
    Label_Danisman->setText(m_c.Danisman);
    Label_Barkod->setText(m_c.Barkod);
    Label_Sube->setText(m_c.SUBE);
    Label_Kullanici->setText(m_c.USERADI);
    Label_Tarih->setText(platform::text::FormatDateTime(QStringLiteral("dd-mmmm-yyyy(ddd)"), m_c.INSERTDATE));
    const bool pos = m_c.TAHSILATTURU == data::code(data::TahsilatTuru::Pos);
    Label_PosBanka->setText(m_c.posBankName);
    // The label's text is set for any kind of collection, and visibility alone decides whether it
    // is seen, so a reload can switch it either way.
    Label_PosBanka->setVisible(pos);
    Label_TahsilOlundu->setVisible(m_c.receivableCollected());
}

void TForm_TahsilatinOdedigiMallarListesi::fillGrid()
{
    // Sorts m_shares itself, not a copy, so shares() and the later writes see the rows in the
    // displayed order. The stable sort keeps rows with equal keys in their previous order, so
    // sorting by name and then by date leaves names ordered within each date.
    std::stable_sort(m_shares.begin(), m_shares.end(), [this](const RedistributionRow& a, const RedistributionRow& b) {
        // The goods' names in Turkish order.
        const int c = platform::text::compareValues(paidgoods::key(a, m_sortColumn), paidgoods::key(b, m_sortColumn));
        // Descending tests c > 0 instead of negating the ascending result: equal rows must compare
        // false both ways, or the sort's ordering rule is broken.
        return m_sortDescending ? c > 0 : c < 0;
    });
    fillPaidRows(m_model, m_shares);
}

void TForm_TahsilatinOdedigiMallarListesi::sortBy(int column)
{
    if (m_shares.empty() || column < 0 || column > 9)
        return;
    // The window opens on column 2 ascending. A click on 2 therefore turns it descending, a click
    // on 7 then sorts 7 ascending, and another click on 7 makes it descending.
    m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
    m_sortColumn = column;
    fillGrid();
}

// Three conditions combine: the user's right, the state of the record (season not closed, not
// through an agent) and, for the input boxes, what the kind of collection permits. Deleting also
// requires that the receivable has not been collected. Printing needs no right and stays possible
// for a closed season. The click handlers for saving, deleting and redistributing test these
// enabled states again, so the rules are kept in this one place.
void TForm_TahsilatinOdedigiMallarListesi::enableByRights()
{
    const bool duzelt = dm().Options.flag(QStringLiteral("TAHSILAT_DUZLET"));
    const bool sil = dm().Options.flag(QStringLiteral("TAHSILAT_SIL"));
    const bool open = !m_c.seasonClosed() && !m_c.throughAgent();
    const EditableFields f = editableFields(m_c.TAHSILATTURU);
    DBEdit_FisTarihi->setEnabled(duzelt && open && f.tarih);
    DBEdit_FisVadesi->setEnabled(duzelt && open && f.vade);
    DBEdit_Evrak->setEnabled(duzelt && open && f.evrak);
    DBEdit_Banka->setEnabled(duzelt && open && f.banka);
    DBEdit_Borclu->setEnabled(duzelt && open && f.borclu);
    DBEdit_Aciklama->setEnabled(duzelt && open && f.aciklama);
    BitBtn_Kaydet->setEnabled(duzelt && open);
    BitBtn_MalDagitim->setEnabled(duzelt && open);
    BitBtn_Sil->setEnabled(sil && open && !m_c.receivableCollected());
    BitBtn_Yazdir->setEnabled(!m_c.throughAgent());
}

CollectionCorrection TForm_TahsilatinOdedigiMallarListesi::typed() const
{
    CollectionCorrection t;
    t.FISTARIHI = DBEdit_FisTarihi->date();
    t.FISVADESI = static_cast<const platform::ui::DateEdit*>(DBEdit_FisVadesi)->value();
    t.EVRAK = DBEdit_Evrak->text();
    t.BANKA = DBEdit_Banka->text();
    t.BORCLU = DBEdit_Borclu->text();
    t.ACIKLAMA = DBEdit_Aciklama->text();
    return t;
}

bool TForm_TahsilatinOdedigiMallarListesi::edited() const
{
    // Until a record has been found there is nothing to compare with, so an empty window counts as
    // unedited and closes without a question.
    return m_c.found && correctionChanges(m_c, typed());
}

void TForm_TahsilatinOdedigiMallarListesi::BitBtn_KaydetClick()
{
    // The handlers are public and can be called without a click, so the button's state is checked
    // here too.
    if (!BitBtn_Kaydet->isEnabled())
        return;
    const data::Outcome r = saveCollectionCorrection(dm().IBDatabase_ZELP, m_c, m_shares, typed());
    // Nothing was changed, so there is nothing to report and the window stays open.
    if (r.status == data::Outcome::Status::Unchanged)
        return;
    // These messages are shown whether or not the write succeeded, and before its result is dealt
    // with.
    for (const data::Check& told : r.told)
        platform::ui::showMessage(data::messageOf(told));
    if (r.written()) {
        // The boxes still differ from m_c, which is not read again after the write. Without the
        // flag closeEvent would ask about changes that have just been saved.
        m_done = true;
        close();
        return;
    }
    // A failed write leaves the window open with the typed values, so the user can correct them
    // and save again.
    if (r.check && !r.check->text.isEmpty())
        platform::ui::showMessage(data::messageOf(*r.check), this);
    else if (r.error)
        platform::ui::showDbError(*r.error);
}

void TForm_TahsilatinOdedigiMallarListesi::BitBtn_SilClick()
{
    if (!BitBtn_Sil->isEnabled())
        return;
    // Pending corrections would be lost with the record, so the question is a different one when
    // there are any.
    const QString question = edited() ? kTahsilatSilDegisiklikSorusu : kTahsilatSilSorusu;
    if (platform::ui::messageDlg(question, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != MsgButton::Yes) {
        m_done = true;
        close();
        return;
    }
    // A collection that paid no goods lines needs a second confirmation. As with the first
    // question, any answer but Yes closes the window and drops typed changes without asking.
    if (m_shares.empty()
        && platform::ui::messageDlg(kTahsilatKalemYokSilSorusu, MsgKind::Confirmation,
                                    MsgButton::Yes | MsgButton::No | MsgButton::Help, 1147) != MsgButton::Yes) {
        m_done = true;
        close();
        return;
    }
    paidgoods::tell(deleteCollection(dm().IBDatabase_ZELP, m_c, m_shares, data::CurrentUser, dm().AppSettings.Sube),
                    this);
    // The window closes whatever the deletion came to; tell() has already shown a failure by then.
    m_done = true;
    close();
}

void TForm_TahsilatinOdedigiMallarListesi::BitBtn_MalDagitimClick()
{
    if (!BitBtn_MalDagitim->isEnabled())
        return;
    shell::open(shell::OpenerId::ShowFazlaTahsilatKapatma, {m_c.RECORD_NO, 2});
    try {
        // The distribution may have changed, so the record and its shares are read afresh.
        // Otherwise a later save or deletion would work from the old shares.
        load();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_TahsilatinOdedigiMallarListesi::BitBtn_YazdirClick()
{
    const int k = m_c.TAHSILATTURU;
    // Only kinds 1 to 3 have a slip to print. A window without a loaded record must not count on
    // this test alone, since it looks at nothing but the kind.
    if (k < 1 || k > 3)
        return;
    // The printer is a replaceable function that may be unset, in which case the click does
    // nothing. It receives only the record number, so typed but unsaved corrections are not passed
    // on.
    if (const auto& print = documents::tahsilatFisiPrinter())
        print(m_c.RECORD_NO);
}

void TForm_TahsilatinOdedigiMallarListesi::closeEvent(QCloseEvent* event)
{
    // m_done is tested first, so a finished window closes without comparing fields or asking.
    // Ignoring the event keeps the window open with its edits.
    if (!m_done && edited()
        && !platform::ui::confirmDiscard(kTahsilatCikisSorusu)) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace collections
