/*
 * Lists sales slips with their prescription data, shows the lines of the current slip and lets the
 * prescription be edited in a panel. Stack holds both pages: the lists at index 0 and PNL_RECETE.
 * Act_LISTExecute runs one filter through two statements, Model for the slips and FlatModel for
 * all their lines, while showLines follows the current row of Grid. A double click loads m_slip
 * and opens the panel; saving or closing it leads back to the lists. exportTable builds its output
 * from the two grids that Act_LISTExecute filled.
 */
#include "companions/Unit_ReceteListe.h"

#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <map>

namespace companions {

namespace recete_liste {

// Mask for the display formatter, in which the lower-case mm is the month. QDate::toString reads
// mm as minutes, so this constant cannot be passed to it.
const QString kDate = QStringLiteral("dd.mm.yyyy");

// Columns of a slip's lines for both grids that show them. The fields and widths are the same;
// panel only picks the wording of the two date titles, such as "Son  Kullanım" in the panel and
// "Son Tarih" under the slips.
std::vector<platform::ui::GridColumn> lineColumns(bool panel)
{
    return {
        {.field = QStringLiteral("ADI"), .title = QStringLiteral("Adı"), .width = 150},
        {.field = QStringLiteral("ADET"), .title = QStringLiteral("Adet"), .width = 60, .displayFormat = QString::fromLatin1(platform::text::kQuantityMask)},
        {.field = QStringLiteral("ETKILIMADDE"), .title = QStringLiteral("Etken"), .width = 180},
        {.field = QStringLiteral("ZARARLI"), .title = QStringLiteral("Zararlı"), .width = 120},
        {.field = QStringLiteral("SARZNUMARASI"), .title = QStringLiteral("Şarj No"), .width = 80},
        {.field = QStringLiteral("IMALTARIHI"), .title = panel ? QStringLiteral("İmal Tarih") : QStringLiteral("İmal Tarihi"),
         .width = 80, .displayFormat = kDate},
        {.field = QStringLiteral("SONKULLANIMTARIHI"),
         .title = panel ? QStringLiteral("Son  Kullanım") : QStringLiteral("Son Tarih"), .width = 80, .displayFormat = kDate},
    };
}

QLineEdit* readOnly(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// Null stands for the blank entry. It suits the adviser and the crop, which are filtered by their
// text; the producer is filtered by the value stored with the item instead.
QVariant chosenText(const QComboBox* combo)
{
    return combo->currentText().isEmpty() ? QVariant() : QVariant(combo->currentText());
}

}  // namespace recete_liste

// Builds the filter inputs, the list page and the edit panel, and connects them. FormCreate has to
// come last, because it opens the models, fills the combos and writes to the date edits created
// here.
TForm_ReceteListe::TForm_ReceteListe(platform::db::Connection& database, StatusLabels status, QWidget* parent)
    : CompanionListWindow(QStringLiteral("Reçete Liste"), database, std::move(status), parent)
{
    m_spreadsheetStatus = QStringLiteral("Excel dosyası oluşturuluyor.. (BEKLEYİNİZ)");
    CB_Danisman = new QComboBox(this);
    CB_Uretici = new QComboBox(this);
    CB_Urun = new QComboBox(this);
    addSelection(QStringLiteral(" Danışman "), CB_Danisman);
    addSelection(QStringLiteral(" Üretici "), CB_Uretici);
    addSelection(QStringLiteral(" Ürün "), CB_Urun);

    auto* kontrol = new QWidget(this);
    auto* k = new QVBoxLayout(kontrol);
    k->setContentsMargins(0, 0, 0, 0);
    RB_FisTarihi = new QRadioButton(QStringLiteral("Satış Fiş Tarihinden liste"), kontrol);
    RB_ReceteTarihi = new QRadioButton(QStringLiteral("Reçete Tarihinden Liste"), kontrol);
    RB_FisTarihi->setChecked(true);
    k->addWidget(RB_FisTarihi);
    k->addWidget(RB_ReceteTarihi);
    addSelection(QStringLiteral(" Tarih Kontrol Yeri "), kontrol);

    auto* aralik = new QWidget(this);
    auto* a = new QVBoxLayout(aralik);
    a->setContentsMargins(0, 0, 0, 0);
    RG_Aralik = new QButtonGroup(aralik);
    const QStringList choices{QStringLiteral("Bu gün"), QStringLiteral("Son 7 Gün"), QStringLiteral("Bu Ay"),
                              QStringLiteral("Tamamı"), QStringLiteral("Tarih Aralığı")};
    // The button id is the position in choices, from 0 for "Bu gün" to 4 for "Tarih Aralığı".
    // rangeChosen passes it to receteAraligi and compares it with lists::TarihAraligi, so the
    // order of the texts has to match those constants.
    for (int i = 0; i < choices.size(); ++i) {
        auto* rb = new QRadioButton(choices[i], aralik);
        RG_Aralik->addButton(rb, i);
        a->addWidget(rb);
    }
    // Checking a button from code does not emit idClicked, so this sets no dates; FormCreate calls
    // rangeChosen itself for the same choice.
    RG_Aralik->button(lists::BuGun)->setChecked(true);
    DE_Ilk = new platform::ui::DateEdit(aralik, false);
    DE_Son = new platform::ui::DateEdit(aralik, false);
    a->addWidget(new QLabel(QStringLiteral("İlk"), aralik));
    a->addWidget(DE_Ilk);
    a->addWidget(new QLabel(QStringLiteral("Son"), aralik));
    a->addWidget(DE_Son);
    addSelection(QStringLiteral(" Tarih Aralığı "), aralik);
    connect(RG_Aralik, &QButtonGroup::idClicked, this, [this](int id) { rangeChosen(id); });

    // The slips with the lines of the current one, or the edit panel.
    Stack = new QStackedWidget(this);
    auto* lists = new QWidget(Stack);
    auto* l = new QVBoxLayout(lists);
    Model = new platform::ui::QueryModel(m_db, this);
    // RECORD_NO identifies a slip throughout: it loads the lines and the panel, and it joins slips
    // and lines in exportTable.
    Model->setKeyField(QStringLiteral("RECORD_NO"));
    Grid = new platform::ui::DataGrid(lists);
    Grid->setQueryModel(Model);
    Grid->setColumns({
        {.field = QStringLiteral("RECORD_NO"), .title = QStringLiteral("Fiş No"), .width = 60},
        {.field = QStringLiteral("FISTARIHI"), .title = QStringLiteral("Fiş Tarih"), .width = 80,
         .displayFormat = recete_liste::kDate},
        {.field = QStringLiteral("ADSOY"), .title = QStringLiteral("Üretici "), .width = 200},
        {.field = QStringLiteral("URUN"), .title = QStringLiteral("Tarla Ürün"), .width = 120},
        {.field = QStringLiteral("RECETE_NO"), .title = QStringLiteral("Reçete no"), .width = 100},
        {.field = QStringLiteral("RECETE_TARIH"), .title = QStringLiteral("Reçete Tarih"), .width = 80,
         .displayFormat = recete_liste::kDate},
        {.field = QStringLiteral("RECETE_MUHENDIS"), .title = QStringLiteral("Reçete Mühendis"), .width = 160},
        {.field = QStringLiteral("MUSTERI_REC"), .title = QStringLiteral("MUSTERI_REC"), .visible = false},
    });
    // The stretch factors 2 here and 1 for GridLines divide the height, about two thirds for the
    // slips and one third for their lines.
    l->addWidget(Grid, 2);
    LinesModel = new platform::ui::QueryModel(m_db, this);
    GridLines = new platform::ui::DataGrid(lists);
    GridLines->setQueryModel(LinesModel);
    GridLines->setColumns(recete_liste::lineColumns(false));
    l->addWidget(GridLines, 1);
    // One row for each line, with the slip's data repeated in it. This grid is in no layout and
    // stays hidden; it holds the columns and titles that exportTable uses for the text and
    // spreadsheet files.
    FlatModel = new platform::ui::QueryModel(m_db, this);
    GridFlat = new platform::ui::DataGrid(lists);
    GridFlat->setQueryModel(FlatModel);
    GridFlat->setColumns({
        {.field = QStringLiteral("RECORD_NO"), .title = QStringLiteral("Fiş No")},
        {.field = QStringLiteral("FISTARIHI"), .title = QStringLiteral("Satış Tarihi"), .displayFormat = recete_liste::kDate},
        {.field = QStringLiteral("ADSOY"), .title = QStringLiteral("Üretici")},
        {.field = QStringLiteral("URUN"), .title = QStringLiteral("Ürün")},
        {.field = QStringLiteral("RECETE_NO"), .title = QStringLiteral("Reçete No")},
        {.field = QStringLiteral("RECETE_TARIH"), .title = QStringLiteral("Reçete Tarih"), .displayFormat = recete_liste::kDate},
        {.field = QStringLiteral("RECETE_MUHENDIS"), .title = QStringLiteral("Mühendis")},
        {.field = QStringLiteral("ILAC_ADI"), .title = QStringLiteral("İlaç Adı")},
        {.field = QStringLiteral("BARKOD"), .title = QStringLiteral("Barkod")},
        {.field = QStringLiteral("ETKEN"), .title = QStringLiteral("Etken Madde")},
        {.field = QStringLiteral("ADET"), .title = QStringLiteral("Adet"), .displayFormat = QString::fromLatin1(platform::text::kQuantityMask)},
        {.field = QStringLiteral("ZARARLI"), .title = QStringLiteral("Zararlı")},
        {.field = QStringLiteral("SARJNO"), .title = QStringLiteral("Şarj no")},
        {.field = QStringLiteral("IMAL_TAR"), .title = QStringLiteral("İmal Tarihi"), .displayFormat = recete_liste::kDate},
        {.field = QStringLiteral("SON_TAR"), .title = QStringLiteral("son kullanma"), .displayFormat = recete_liste::kDate},
    });
    // Without this the grid would appear on top of the page, as a child widget that no layout
    // places.
    GridFlat->hide();
    Stack->addWidget(lists);
    // Moving through the slips reloads the lines below, so each change of row runs a query.
    connect(Grid, &platform::ui::DataGrid::currentRowChanged, this, [this] { showLines(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { cxGrid1DBTableView2DblClick(); });

    // PNL_RECETE.
    PNL_RECETE = new QWidget(Stack);
    auto* p = new QVBoxLayout(PNL_RECETE);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Müşteri Bilgileri"), PNL_RECETE);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    BT_X = new QPushButton(QStringLiteral("X"), PNL_RECETE);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(BT_X);
    p->addLayout(titleRow);
    auto* musteri = new QFormLayout;
    // Pairs the address of each member with its label, so one loop creates the edits and assigns
    // them. The labels are narrow literals with Turkish letters, hence fromUtf8 below.
    for (auto [edit, label] : {std::pair{&ED_MusteriAdi, "Müşteri Adı :"}, {&ED_Adres, "Adresi :"}, {&ED_Il, "İl :"},
                               {&ED_Ilce, "İlçe :"}, {&ED_VergiDairesi, "Vergi Dairesi :"},
                               {&ED_VergiNo, "Vergi No :"}, {&ED_Telefon, "Telefon :"}}) {
        *edit = recete_liste::readOnly(PNL_RECETE);
        musteri->addRow(QString::fromUtf8(label), *edit);
    }
    p->addLayout(musteri);
    auto* receteBox = new QGroupBox(QStringLiteral("Reçete Bilgileri"), PNL_RECETE);
    auto* r = new QFormLayout(receteBox);
    ED_Urun = recete_liste::readOnly(receteBox);
    ED_ReceteNo = new QLineEdit(receteBox);
    ED_ReceteNo->setMaxLength(15);
    ED_ReceteTarih = new platform::ui::DateEdit(receteBox, true);
    ED_Muhendis = new QLineEdit(receteBox);
    ED_Muhendis->setMaxLength(40);
    ED_FisNo = recete_liste::readOnly(receteBox);
    ED_FisTarih = recete_liste::readOnly(receteBox);
    r->addRow(QStringLiteral("Ürün Adı :"), ED_Urun);
    r->addRow(QStringLiteral("Reçete No :"), ED_ReceteNo);
    r->addRow(QStringLiteral("Reçete Tarih :"), ED_ReceteTarih);
    r->addRow(QStringLiteral("Mühendis :"), ED_Muhendis);
    r->addRow(QStringLiteral("Fiş No :"), ED_FisNo);
    r->addRow(QStringLiteral("Tarih :"), ED_FisTarih);
    BT_KAYIT = new QPushButton(QStringLiteral("KAYIT"), receteBox);
    // Stays disabled until setDirty(true), so there is nothing to save in a freshly opened panel.
    BT_KAYIT->setEnabled(false);
    r->addRow(QString(), BT_KAYIT);
    p->addWidget(receteBox);
    auto* detay = new QGroupBox(QStringLiteral("Reçete Detay Bilgileri"), PNL_RECETE);
    auto* d = new QVBoxLayout(detay);
    PanelLinesModel = new platform::ui::QueryModel(m_db, this);
    GridPanelLines = new platform::ui::DataGrid(detay);
    GridPanelLines->setQueryModel(PanelLinesModel);
    GridPanelLines->setColumns(recete_liste::lineColumns(true));
    d->addWidget(GridPanelLines);
    p->addWidget(detay, 1);
    BT_Kapat = new QPushButton(QStringLiteral("Kapat"), PNL_RECETE);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(BT_Kapat);
    p->addLayout(closeRow);
    Stack->addWidget(PNL_RECETE);
    body()->addWidget(Stack);

    // textEdited is emitted for typing only, not for setText, so loading a slip into the panel
    // does not count as a change.
    connect(ED_ReceteNo, &QLineEdit::textEdited, this, [this] { setDirty(true); });
    connect(ED_Muhendis, &QLineEdit::textEdited, this, [this] { setDirty(true); });
    // dateChanged is also emitted when code sets the date. The focus test keeps such changes from
    // marking the panel as edited.
    connect(ED_ReceteTarih, &QDateEdit::dateChanged, this, [this] {
        if (ED_ReceteTarih->hasFocus())
            setDirty(true);
    });
    connect(BT_KAYIT, &QPushButton::clicked, this, [this] { BT_KAYITClick(); });
    connect(BT_Kapat, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(BT_X, &QPushButton::clicked, this, [this] { closePanel(); });
    FormCreate();
}

// Checks that the list procedures work by running both statements once, and installs them if that
// fails. It then fills the combos, sets the default range and shows the list page, also when the
// installation failed.
void TForm_ReceteListe::FormCreate()
{
    setStatus(QStringLiteral(" Reçete Liste kotrol ediliyor."));
    lists::ReceteFilter probe;
    // A single day far in the future: the statements are really executed, but hardly a slip can
    // fall into the range, so the probe stays cheap.
    probe.ilk = probe.son = QDate(2150, 1, 1);
    try {
        lists::receteSlipsStatement(probe).applyTo(*Model);
        Model->open();
        receteLinesFlatStatement(probe).applyTo(*FlatModel);
        FlatModel->open();
    } catch (const platform::db::DbError&) {
        // A database made before the procedures shipped: install them.
        setStatus(QStringLiteral(" Reçete Liste update ediliyor."));
        // Either statement may have failed, so both names are tried. Only the status Failed stops
        // the loop, after its message; any other outcome goes on to the next name.
        for (const QString& name : {QStringLiteral("RECETE_FIS_LISTE"), QStringLiteral("RECETE_FIS_LISTE_DETAY")})
            if (const data::Outcome installed = installMissingProcedure(m_db, name);
                installed.status == data::Outcome::Status::Failed) {
                showCheck(*installed.check, platform::ui::MsgKind::Error);
                break;
            }
    }
    // Drops the probe's result sets, so the window starts with no list open until the user asks
    // for one.
    Model->close();
    FlatModel->close();
    fillLookups();
    // Sets m_ilk and m_son as well as the edits; without it the first listing would run with no
    // range computed.
    rangeChosen(lists::BuGun);
    setStatus(QString());
    Stack->setCurrentIndex(0);
}

// Reads the three lookups in one transaction. An error leaves the combos not yet reached as they
// were; one without items has an empty text, which the filter takes as no choice.
void TForm_ReceteListe::fillLookups()
{
    try {
        platform::db::Transaction reader(m_db, platform::db::TransactionParams::reader());
        // Clears first so that a second call adds no duplicates, then puts the blank entry for no
        // choice on top. The value goes into the item data, from which Act_LISTExecute takes the
        // producer.
        auto fill = [](QComboBox* combo, const std::vector<lists::Choice>& choices) {
            combo->clear();
            combo->addItem(QString());
            for (const lists::Choice& c : choices)
                combo->addItem(c.text, c.value);
        };
        fill(CB_Danisman, lists::readReceteAdvisers(reader));
        fill(CB_Uretici, lists::readReceteProducers(reader));
        fill(CB_Urun, lists::readReceteCrops(reader));
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
}

// Turns a choice into the stored range and shows it in the edits. They can be changed only for
// "Tarih Aralığı"; for the other choices they just display the computed dates.
void TForm_ReceteListe::rangeChosen(int choice)
{
    std::tie(m_ilk, m_son) = lists::receteAraligi(choice, QDate::currentDate());
    DE_Ilk->setEnabled(choice == lists::TarihAraligi);
    DE_Son->setEnabled(choice == lists::TarihAraligi);
    DE_Ilk->setValue(m_ilk);
    DE_Son->setValue(m_son);
}

// Runs the list for the current inputs. It returns to the list page, closes the old results, fixes
// the range, builds the filter and opens the slips and then the flat lines.
void TForm_ReceteListe::Act_LISTExecute()
{
    Stack->setCurrentIndex(0);
    // Closed before the new query, so that a failing statement does not leave the previous rows
    // standing beside the new filter.
    Model->close();
    FlatModel->close();
    LinesModel->close();
    // Only the free range is read from the edits; other choices keep what rangeChosen stored. The
    // two dates may be entered in either order: first the 20th and last the 5th of a month gives
    // the 5th to the 20th.
    if (RG_Aralik->checkedId() == lists::TarihAraligi) {
        m_ilk = std::min(DE_Ilk->date(), DE_Son->date());
        m_son = std::max(DE_Ilk->date(), DE_Son->date());
    }
    lists::ReceteFilter f;
    f.ilk = m_ilk;
    f.son = m_son;
    f.danisman = recete_liste::chosenText(CB_Danisman);
    // Uses the stored value, not the text, so two producers with the same displayed name remain
    // distinct if their values differ.
    f.uretici = CB_Uretici->currentText().isEmpty() ? QVariant() : CB_Uretici->currentData();
    f.urun = recete_liste::chosenText(CB_Urun);
    f.receteTarihi = RB_ReceteTarihi->isChecked();
    try {
        lists::receteSlipsStatement(f).applyTo(*Model);
        Model->open();
        // Has to use the same filter as the slips, since exportTable matches both results by
        // RECORD_NO.
        receteLinesFlatStatement(f).applyTo(*FlatModel);
        FlatModel->open();
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
    // Called directly, because the current row number may be the same as before and the change
    // signal is then no reliable trigger.
    showLines();
}

// Loads the lines of the current slip. Without a current row or an open slip list it closes
// LinesModel, so the lower grid shows no lines of an earlier slip.
void TForm_ReceteListe::showLines()
{
    const int row = Grid->currentRow();
    if (row < 0 || !Model->isOpen()) {
        LinesModel->close();
        return;
    }
    try {
        lists::receteSlipLinesStatement(Model->value(row, QStringLiteral("RECORD_NO"))).applyTo(*LinesModel);
        LinesModel->open();
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
}

// Opens the edit panel for the current slip. The slip, its customer and its lines are read in the
// try block; after a DbError, or when the slip is no longer found, the method returns and the list
// stays in front.
void TForm_ReceteListe::cxGrid1DBTableView2DblClick()
{
    const int row = Grid->currentRow();
    if (row < 0)
        return;
    const int fis = Model->value(row, QStringLiteral("RECORD_NO")).toInt();
    try {
        platform::db::Transaction reader(m_db, platform::db::TransactionParams::reader());
        m_slip = readReceteSlip(reader, fis);
        if (!m_slip)
            return;
        // A positive ekHesap is the key of the customer's account; 0 or less means the slip has
        // none.
        if (m_slip->ekHesap > 0) {
            if (auto c = readReceteCustomer(reader, m_slip->ekHesap)) {
                ED_MusteriAdi->setText(c->adSoy);
                ED_Adres->setText(c->adres);
                ED_Il->setText(c->sehir);
                ED_Ilce->setText(c->ilce);
                ED_VergiDairesi->setText(c->vergiDairesi);
                ED_VergiNo->setText(c->vergiNo);
                ED_Telefon->setText(c->cepTlfn);
            }
        } else {
            // A cash sale: the buyer's name as the list shows it.
            for (QLineEdit* e : {ED_Adres, ED_Il, ED_Ilce, ED_VergiDairesi, ED_VergiNo, ED_Telefon})
                e->clear();
            ED_MusteriAdi->setText(Model->value(row, QStringLiteral("ADSOY")).toString());
        }
        // The panel has its own model for the same statement, so its lines do not change with
        // LinesModel.
        lists::receteSlipLinesStatement(fis).applyTo(*PanelLinesModel);
        PanelLinesModel->open();
    } catch (const platform::db::DbError& e) {
        showError(e);
        return;
    }
    ED_Urun->setText(m_slip->urun);
    ED_ReceteNo->setText(m_slip->receteNo);
    ED_ReceteTarih->setValue(m_slip->receteTarih);
    ED_Muhendis->setText(m_slip->muhendis);
    ED_FisNo->setText(QString::number(m_slip->recordNo));
    // Qt's own format, where MM is the month; compare kDate.
    ED_FisTarih->setText(m_slip->fisTarihi.toString(QStringLiteral("dd.MM.yyyy")));
    // Comes after all fields are filled, so whatever the filling triggered is cleared and the save
    // button starts disabled.
    setDirty(false);
    Stack->setCurrentWidget(PNL_RECETE);
}

// The one place that changes m_dirty, which keeps the flag and the save button in step.
void TForm_ReceteListe::setDirty(bool dirty)
{
    m_dirty = dirty;
    BT_KAYIT->setEnabled(dirty);
}

bool TForm_ReceteListe::panelShown() const
{
    return Stack->currentWidget() == PNL_RECETE;
}

// Saves the edited prescription and returns to the list. A refused save or a DbError leaves the
// panel open with the input and still marked as changed, so the user can correct it and try again.
void TForm_ReceteListe::BT_KAYITClick()
{
    // m_slip is dereferenced below, so a panel without a loaded slip must stop here.
    if (!m_slip || !m_dirty)
        return;
    const int row = Grid->currentRow();
    try {
        const data::Outcome saved = saveRecete(m_db, *m_slip, ED_ReceteNo->text().trimmed(), ED_ReceteTarih->value(),
                                               ED_Muhendis->text().trimmed());
        if (!saved.written()) {
            showCheck(*saved.check, platform::ui::MsgKind::Warning);
            return;
        }
    } catch (const platform::db::DbError& e) {
        // The panel stays in front with the changes.
        showError(e);
        return;
    }
    // Follows the save at once, before the refresh: if the refresh fails, the stored changes are
    // not reported as unsaved by closePanel.
    setDirty(false);
    try {
        // refresh returns the row where the slip is now, or a negative number. A slip saved from
        // row 4 that comes back as 2 gets row 2 selected; with -1 the selection is left alone.
        const int again = Model->refresh(row);
        if (again >= 0)
            Grid->setCurrentRow(again);
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
    Stack->setCurrentIndex(0);
}

// Leaves the panel and returns true, or returns false if the user wants to stay. The question
// appears only with unsaved changes, and any answer but Yes, also a dismissed dialog, keeps the
// panel and its input.
bool TForm_ReceteListe::closePanel()
{
    if (m_dirty &&
        platform::ui::messageDlg(QStringLiteral("Değişiklikleri kayıp edeceksiniz. \n\rÇıkmak istediğinizinden emin misiniz?"),
                                 platform::ui::MsgKind::Information,
                                 platform::ui::MsgButton::Yes | platform::ui::MsgButton::No) != platform::ui::MsgButton::Yes)
        return false;
    setDirty(false);
    Stack->setCurrentIndex(0);
    return true;
}

// Gives text and spreadsheet files the flat table with one row per line. Other kinds get one row
// per slip, with its lines as a nested table in details.
ExportTable TForm_ReceteListe::exportTable(ExportKind kind)
{
    if (kind == ExportKind::etTXT || kind == ExportKind::etXLS)
        return tableOfGrid(GridFlat);
    // The slips with their lines beneath each.
    ExportTable table = tableOfGrid(Grid);
    // Brings in the rows not yet fetched; the loop below counts with rowCount() and would
    // otherwise miss their lines.
    if (FlatModel->isOpen())
        FlatModel->fetchAll();
    // fields, formats and the titles below are matched by position: index 1 is ADET with the
    // quantity mask, 5 and 6 are the dates. A new column needs an entry at the same place in all
    // three.
    const QStringList fields{QStringLiteral("ILAC_ADI"), QStringLiteral("ADET"),     QStringLiteral("ETKEN"),
                             QStringLiteral("ZARARLI"),  QStringLiteral("SARJNO"),   QStringLiteral("IMAL_TAR"),
                             QStringLiteral("SON_TAR")};
    const QStringList formats{QString(), QString::fromLatin1(platform::text::kQuantityMask), QString(), QString(), QString(),
                              recete_liste::kDate, recete_liste::kDate};
    std::map<int, std::shared_ptr<ExportTable>> lines;
    for (int r = 0; FlatModel->isOpen() && r < FlatModel->rowCount(); ++r) {
        // operator[] adds an empty pointer for a slip met for the first time, and the table is
        // then created. Three lines of slip 12 thus give one table with three rows, even if other
        // slips' lines lie between them.
        auto& t = lines[FlatModel->value(r, QStringLiteral("RECORD_NO")).toInt()];
        if (!t) {
            t = std::make_shared<ExportTable>();
            t->fields = fields;
            t->titles = {QStringLiteral("Adı"), QStringLiteral("Adet"), QStringLiteral("Etken"),
                         QStringLiteral("Zararlı"), QStringLiteral("Şarj No"), QStringLiteral("İmal Tarihi"),
                         QStringLiteral("Son Tarih")};
        }
        QStringList row;
        for (int c = 0; c < fields.size(); ++c)
            row << platform::text::formatDisplay(formats[c], FlatModel->value(r, fields[c]));
        t->rows.push_back(row);
    }
    // details runs parallel to the slips, so a slip without lines needs a nullptr to hold its
    // place. With slips 12, 15 and 18 and no lines for 15, it holds the table of 12, nullptr and
    // the table of 18.
    for (int r = 0; r < Model->rowCount(); ++r) {
        auto it = lines.find(Model->value(r, QStringLiteral("RECORD_NO")).toInt());
        table.details.push_back(it == lines.end() ? nullptr : it->second);
    }
    return table;
}

}  // namespace companions
