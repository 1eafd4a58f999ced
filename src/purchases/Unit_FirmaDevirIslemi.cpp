/*
 * Enters the opening debit and credit of one supplier, or the opening quantity and unit cost of
 * one article. Both dialogs follow the same path: the constructor lays out the inputs and puts the
 * record key into m_read, the first showEvent reads the stored values into m_read and the inputs,
 * and each edit refreshes a derived figure. Kaydet() then passes m_read together with the typed
 * values to the save function, has tellOutcome() report the result and closes. GoodsOpeningEntry
 * serves both stock tracks, chosen by its Track argument. The helpers in deviringiris are shared
 * by the two dialogs.
 */
#include "purchases/Unit_FirmaDevirIslemi.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/DetailWindow.h"
#include "documents/ui/LineEntry.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "documents/ui/EntryFrame.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace purchases {

// Starts with a space because Kaydet() appends it to the input's caption, as in "Devir Borç eksi
// olamaz. Kayıt yapılmadı."
const QString kDevirEksi = QStringLiteral(" eksi olamaz. Kayıt yapılmadı.");

namespace deviringiris {

QLabel* box(QWidget* parent, const char* name)
{
    return documents::makeFigureLabel(parent, name, 120, false);
}

// The callers keep mask and decimals in step: ",0.00" goes with 2 for money, ",0.00###" with 5 for
// a unit cost.
platform::ui::CurrencyEdit* amount(QWidget* parent, const char* name, const QString& mask, int decimals)
{
    auto* e = new platform::ui::CurrencyEdit(mask, decimals, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Save buttons and Esc; the rows of the inputs.
QHBoxLayout* buttons(QDialog* window, QPushButton*& kaydet, QPushButton*& cik)
{
    // The two references are the caller's own button members, filled in here. "Çık" is connected
    // below because it closes either window; the caller connects "Kaydet", since each window saves
    // in its own way.
    auto* bar = new QHBoxLayout;
    kaydet = new QPushButton(QStringLiteral("Kaydet"), window);
    kaydet->setObjectName(QStringLiteral("BitBtn_Kaydet"));
    cik = new QPushButton(QStringLiteral("Çık"), window);
    cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    // Without this a QDialog could click a button on Enter in an input, which would cut across the
    // Enter order the windows set up.
    for (QPushButton* b : {kaydet, cik}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    QObject::connect(cik, &QPushButton::clicked, window, &QWidget::close);
    return bar;
}

// A written outcome is silent. Otherwise the checks in told are shown one by one; only when there
// are none do the single check and the database error get their turn, in that order.
void tellOutcome(const data::Outcome& out, QWidget* parent)
{
    if (out.written())
        return;
    for (const data::Check& c : out.told)
        platform::ui::showMessage(data::messageOf(c), parent);
    // A value refused before it was written is told by its check alone.
    if (out.told.empty() && out.check)
        platform::ui::showMessage(data::messageOf(*out.check), parent);
    // An error that comes with told checks is not shown, since those messages already speak for
    // the failure.
    if (out.error && out.told.empty())
        platform::ui::showDbError(*out.error);
}

}  // namespace deviringiris

// Only builds the window; the amounts arrive in showEvent().
TForm_FirmaDevirIslemi::TForm_FirmaDevirIslemi(int firma, QWidget* parent) : QDialog(parent)
{
    using namespace deviringiris;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_FirmaDevirIslemi"));
    setWindowTitle(QStringLiteral("Firma Cari Devir İşlemi"));
    // The key waits in m_read until showEvent() reads the supplier with it.
    m_read.firma = firma;
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ST_FirmaNo = box(this, "ST_FirmaNo");
    ST_FirmaKodu = box(this, "ST_FirmaKodu");
    ST_FirmaAdi = box(this, "ST_FirmaAdi");
    // The name lies on further lines rather than widen the window.
    ST_FirmaAdi->setWordWrap(true);
    DE_Tarih = documents::entryDateEdit(this, true);
    DE_Tarih->setObjectName(QStringLiteral("DE_Tarih"));
    CE_Borc = amount(this, "CE_Borc", QStringLiteral(",0.00"), 2);
    CE_Alacak = amount(this, "CE_Alacak", QStringLiteral(",0.00"), 2);
    Edit_Aciklama = new QLineEdit(this);
    Edit_Aciklama->setObjectName(QStringLiteral("Edit_Aciklama"));
    Edit_Aciklama->setMaxLength(120);
    ST_Bakiye = box(this, "ST_Bakiye");
    // showBalance() colours this label through its palette, and a plain label paints its Window
    // colour only with autoFillBackground on.
    ST_Bakiye->setAutoFillBackground(true);
    ST_Bakiye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Caption and input in display order. The captions hold Turkish letters as plain char strings,
    // hence fromUtf8 in the loop.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Firma No :", ST_FirmaNo}, {"Firma Kodu :", ST_FirmaKodu}, {"Adı :", ST_FirmaAdi},
        {"Tarih :", DE_Tarih},      {"Devir Borç", CE_Borc},         {"Devir Alacak", CE_Alacak},
        {"Açıklama :", Edit_Aciklama}, {"Devir Bakiye :", ST_Bakiye}};
    int r = 0;
    for (const auto& [caption, w] : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        // r goes up only in this second call, so a caption and its input land in the same grid
        // row.
        g->addWidget(w, r++, 1);
    }
    top->addLayout(g);
    top->addLayout(buttons(this, BitBtn_Kaydet, BitBtn_Cik));
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({DE_Tarih, CE_Borc, CE_Alacak, Edit_Aciklama, BitBtn_Kaydet});
    connect(CE_Borc, &platform::ui::CurrencyEdit::valueEdited, this, &TForm_FirmaDevirIslemi::showBalance);
    connect(CE_Alacak, &platform::ui::CurrencyEdit::valueEdited, this, &TForm_FirmaDevirIslemi::showBalance);
    connect(BitBtn_Kaydet, &QPushButton::clicked, this, &TForm_FirmaDevirIslemi::Kaydet);
    resize(420, 320);
}

void TForm_FirmaDevirIslemi::showEvent(QShowEvent* event)
{
    // The values are loaded on the first show only; a later show event would otherwise overwrite
    // what the user has typed.
    QDialog::showEvent(event);
    if (m_started)
        return;
    // Set before the read, so a failed read is reported once and not tried again by the next show
    // event. After such a failure m_read still holds what the constructor left in it, because the
    // assignment did not take place.
    m_started = true;
    try {
        m_read = readSupplierOpening(data::dm().ReadTransaction(), m_read.firma);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    ST_FirmaNo->setText(m_read.firmaNo.toString());
    ST_FirmaKodu->setText(m_read.kodu);
    ST_FirmaAdi->setText(m_read.adi);
    // Today stands as the default when neither a debit nor a credit row exists; the loop below
    // replaces it with a stored date. RECORD_NO 0 marks a row that does not exist.
    DE_Tarih->setDate(QDate::currentDate());
    // The date and note of the row read last: the credit row when both exist.
    for (const OpeningRow* row : {&m_read.borc, &m_read.alacak}) {
        if (row->RECORD_NO == 0)
            continue;
        DE_Tarih->setDate(row->ISLEMTARIHI);
        Edit_Aciklama->setText(row->ACIKLAMA);
    }
    CE_Borc->setValue(m_read.borc.MEBLAG);
    CE_Alacak->setValue(m_read.alacak.MEBLAG);
    showBalance();
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    DE_Tarih->setFocus();
}

// Recomputes the balance from the two inputs, not from m_read, so it follows the typing. A credit
// balance is shown white on red.
void TForm_FirmaDevirIslemi::showBalance()
{
    const double borc = CE_Borc->value();
    const double alacak = CE_Alacak->value();
    const bool credit = openingIsCredit(borc, alacak);
    ST_Bakiye->setText(openingBalanceText(borc, alacak));
    QPalette p = ST_Bakiye->palette();
    // The normal background comes from the dialog's palette, not the label's own: after a credit
    // balance the label's palette holds red, and the colour would stay.
    p.setColor(QPalette::Window, credit ? QColor(Qt::red) : palette().color(QPalette::Window));
    p.setColor(QPalette::WindowText, credit ? QColor(Qt::white) : QColor(Qt::black));
    ST_Bakiye->setPalette(p);
}

void TForm_FirmaDevirIslemi::Kaydet()
{
    // A negative amount is written on no side: said, and the entry stays
    // for the amount to be mended.
    for (const auto& [input, caption] : {std::pair{CE_Borc, "Devir Borç"}, std::pair{CE_Alacak, "Devir Alacak"}}) {
        // Debit is tested before credit and the first negative amount ends the save. With -5 in
        // both inputs, just "Devir Borç" is reported and gets the focus. Zero passes.
        if (platform::text::toCents(input->value()) < 0) {
            input->setFocus();
            platform::ui::messageDlg(QString::fromUtf8(caption) + kDevirEksi, platform::ui::MsgKind::Warning,
                                     unsigned(platform::ui::MsgButton::Ok));
            return;
        }
    }
    // The typed values travel in edit while m_read keeps the state that was read; the save
    // function receives both.
    OpeningEdit edit;
    edit.borc = CE_Borc->value();
    edit.alacak = CE_Alacak->value();
    edit.tarih = documents::detailwindow::valueOf(DE_Tarih);
    // An invalid QDate is not passed on; kZeroDate takes its place.
    if (!edit.tarih.isValid())
        edit.tarih = platform::db::kZeroDate;
    edit.aciklama = Edit_Aciklama->text();
    const auto& settings = data::dm().AppSettings;
    // The outcome is told while this window is still there to be the parent of the messages;
    // close() comes after, and WA_DeleteOnClose then frees the window.
    deviringiris::tellOutcome(
        saveSupplierOpening(data::dm().IBDatabase_ZELP, m_read, edit, data::CurrentUser, settings.Sube), this);
    close();
}

// One class for two windows: the track sets the object name and title here, and showEvent() passes
// it on to choose what is read.
GoodsOpeningEntry::GoodsOpeningEntry(Track track, int mal, QWidget* parent) : QDialog(parent), m_track(track)
{
    using namespace deviringiris;
    setAttribute(Qt::WA_DeleteOnClose);
    const bool inv = track == Track::Invoiced;
    setObjectName(inv ? QStringLiteral("Form_MalDevirIslemi") : QStringLiteral("Form_MalSDevirIslemi"));
    setWindowTitle(inv ? QStringLiteral("Mal Devir İşlemi") : QStringLiteral("Mal Sipariş Devir "));
    // Key and track are put into m_read at once, as showEvent() takes the article's key from
    // there.
    m_read.mal = mal;
    m_read.track = track;
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    ST_MalNo = box(this, "ST_MalNo");
    ST_MalKodu = box(this, "ST_MalKodu");
    ST_MalAdi = box(this, "ST_MalAdi");
    // Quantity and unit cost both take up to five decimals, unlike the supplier's amounts with
    // two.
    CE_Devir = amount(this, "CE_Devir", QStringLiteral(".00###"), 5);
    CE_Maliyet = amount(this, "CE_Maliyet", QStringLiteral(",0.00###"), 5);
    ST_Toplam = box(this, "ST_Toplam");
    ST_Toplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Mal No :", ST_MalNo},          {"Mal Kodu :", ST_MalKodu},           {"Adı :", ST_MalAdi},
        {"Devir Miktarı :", CE_Devir},   {"Birim Maliyeti :", CE_Maliyet},     {"Toplam Maliyeti :", ST_Toplam}};
    int r = 0;
    for (const auto& [caption, w] : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        g->addWidget(w, r++, 1);
    }
    top->addLayout(g);
    top->addLayout(buttons(this, BitBtn_Kaydet, BitBtn_Cik));
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({CE_Devir, CE_Maliyet, BitBtn_Kaydet});
    connect(CE_Devir, &platform::ui::CurrencyEdit::valueEdited, this, &GoodsOpeningEntry::showTotal);
    connect(CE_Maliyet, &platform::ui::CurrencyEdit::valueEdited, this, &GoodsOpeningEntry::showTotal);
    connect(BitBtn_Kaydet, &QPushButton::clicked, this, &GoodsOpeningEntry::Kaydet);
    resize(400, 260);
}

// Works like the supplier's showEvent(): one read on the first show, with m_started set beforehand
// so that neither a repeated show nor a failed read starts another.
void GoodsOpeningEntry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    try {
        m_read = readGoodsOpening(data::dm().ReadTransaction(), m_track, m_read.mal);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    ST_MalNo->setText(m_read.malNo.toString());
    ST_MalKodu->setText(m_read.kodu);
    ST_MalAdi->setText(m_read.adi);
    CE_Devir->setValue(m_read.miktar);
    CE_Maliyet->setValue(m_read.maliyet);
    // Fills the total for the loaded values; afterwards valueEdited keeps it current.
    showTotal();
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    CE_Devir->setFocus();
}

// Quantity times unit cost, for example 12.5 x 3.2 = 40. The total is for display: Kaydet() passes
// the two factors to the save, not this product.
void GoodsOpeningEntry::showTotal()
{
    ST_Toplam->setText(platform::text::money(CE_Devir->value() * CE_Maliyet->value()));
}

void GoodsOpeningEntry::Kaydet()
{
    // Without a found article there is no record to save to, so the window just closes. No range
    // check is made here; a refusal by the save comes back in its Outcome and is told from there.
    // The depot comes from the settings and the date is today's, as this window has no input for
    // either.
    if (m_read.found)
        deviringiris::tellOutcome(saveGoodsOpening(data::dm().IBDatabase_ZELP, m_read, CE_Devir->value(),
                                                   CE_Maliyet->value(), data::dm().AppSettings.DepoRECORDNO,
                                                   QDate::currentDate()),
                                  this);
    close();
}

// The first argument of each factory is the record key; an empty list gives key 0. The windows get
// no parent and free themselves on close.
QWidget* makeFirmaDevirIslemi(const QVariantList& args) { return new TForm_FirmaDevirIslemi(args.value(0).toInt()); }
QWidget* makeMalDevirIslemi(const QVariantList& args) { return new TForm_MalDevirIslemi(args.value(0).toInt()); }
QWidget* makeMalSDevirIslemi(const QVariantList& args) { return new TForm_MalSDevirIslemi(args.value(0).toInt()); }

}  // namespace purchases
