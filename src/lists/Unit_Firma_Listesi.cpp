/*
 * Lists the firms of the chosen group on two tabs that are filled in different ways: the card grid
 * by a statement, the balance grid by rows that afterOpen puts in memory. buildTitle then adds up
 * those rows for the balance box, so afterOpen has to have filled them first. A record field on
 * each grid feeds its drill-down, and printForm picks the report by the tab in front.
 */
#include "lists/Unit_Firma_Listesi.h"

#include "data/SqlNames.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/HesapListReads.h"
#include "platform/text/Money.h"
#include "shell/Openers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace firmalistesi {

// Drill-down of the card grid; the number comes from RECORD_NO, which is not among the visible
// columns.
int openFirmaDetay(int firmaRecordNo)
{
    shell::open(shell::OpenerId::ShowFirmaDetay, {firmaRecordNo});
    return 0;
}

// The statement of the firm's own account, for a firm that has movements.
int openMutabakat(int cariRecordNo)
{
    // afterOpen stores 0 for a firm whose debit and credit are both zero in cents, so a drill-down
    // on such a row ends here.
    if (cariRecordNo > 0)
        shell::open(shell::OpenerId::ShowFirmaMutabakat, {cariRecordNo});
    return 0;
}

}  // namespace firmalistesi

QString firmaBakiyeText(double borc, double alacak)
{
    // The sign is dropped because the prefix tells the side: a debit of 100 against a credit of
    // 250 gives the amount 150 with "(A) " before it.
    const QString amount = formatTotal(TotalFormat::Amount, std::abs(borc - alacak));
    // Compared in cents so that rounding residue brings no prefix: 0.3 against 0.1 + 0.2 differs
    // as doubles but is equal here.
    return platform::text::compareCents(borc, alacak) < 0 ? QStringLiteral("(A) ") + amount : amount;
}

TForm_Firma_Listesi::TForm_Firma_Listesi(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_Firma_Listesi"), QStringLiteral("Firmalar Listesi"), Lifecycle::OnDemand,
                 parent)
{
    // The group's caption is a program option; the combo and the GRUP column share it so that both
    // read alike.
    const QString grupTitle = data::ZELPData->ProgramOptions.FIRMAGRUPTITLE;
    GrupSec = addLookupCombo(&Label_Grup, grupTitle, &readFirmGroupNames);
    TabSheet_Genel = addTab(QStringLiteral("Bilgi Listesi"));
    TabSheet_Bakiye = addTab(QStringLiteral("Bakiye Listesi"));
    // Has to be added before the balance grid, since genel() and bakiye() reach the two as grid(0)
    // and grid(1).
    ListGrid& g = addGrid({{.field = "RECORD_ID", .title = "No", .width = 50},
                           {.field = "ID", .title = "Kodu", .width = 70},
                           {.field = "ADI", .title = "Firma Adı", .width = 200},
                           {.field = "ADRES", .title = "Adres", .width = 200},
                           {.field = "ILCE", .title = "İlçe", .width = 90},
                           {.field = "SEHIR", .title = "Şehir", .width = 90},
                           {.field = "TELEFON", .title = "Telefon", .width = 100},
                           {.field = "FAX", .title = "Fax", .width = 100},
                           {.field = "CEPTLFN", .title = "Cep telefonu", .width = 100},
                           {.field = "GRUP", .title = grupTitle, .width = 100}},
                          TabSheet_Genel);
    // The number sorts as it is, while code and name go through turkishOrder because they are
    // text.
    g.sortable = {{"RECORD_ID", {"RECORD_ID"}},
                  {"ID", {data::sql::turkishOrder(QStringLiteral("ID"))}},
                  {"ADI", {data::sql::turkishOrder(QStringLiteral("ADI"))}}};
    g.recordField = QStringLiteral("RECORD_NO");
    g.drillDown = &firmalistesi::openFirmaDetay;
    // The balance is kept in the model but has no column here; it appears in the total box and on
    // paper.
    ListGrid& b = addGrid({{.field = "No", .title = "No", .width = 50},
                           {.field = "Adi", .title = "Adi", .width = 250},
                           {.field = "Borc", .title = "Borc", .width = 120, .displayFormat = ",.##"},
                           {.field = "Alacak", .title = "Alacak", .width = 120, .displayFormat = ",.##"}},
                          TabSheet_Bakiye);
    b.inMemory = true;
    // Not a column either: it holds the current account's number, or 0 to keep the row from
    // opening a statement.
    b.recordField = QStringLiteral("MUTABAKAT_NO");
    b.drillDown = &firmalistesi::openMutabakat;
    Edit_Borc = addTotal(b, QStringLiteral("Genel Toplam :"), QStringLiteral("Borc"), TotalFormat::Amount);
    Edit_Alacak = addTotal(b, QString(), QStringLiteral("Alacak"), TotalFormat::Amount);
    // A plain box, not a column total: the model's Bakiye values are finished texts such as "(A)
    // 150.00" and can't be added up. buildTitle writes it.
    Edit_Bakiye = addTotalBox(b, QString());
    resize(900, 560);
}

// Sets the card grid alone. afterOpen passes the same group text to the balance read, which keeps
// both tabs on one group.
void TForm_Firma_Listesi::buildStatements()
{
    genel().statement = firmCardsStatement(GrupSec->currentText());
}

void TForm_Firma_Listesi::afterOpen()
{
    std::vector<std::vector<QVariant>> rows;
    for (const FirmBalance& f : readFirmBalances(data::ZELPData->ReadTransaction(), GrupSec->currentText())) {
        // A firm without movements opens no statement.
        const bool moved = platform::text::toCents(f.borc) != 0 || platform::text::toCents(f.alacak) != 0;
        // The values follow the order of the names given to setRows below; a field added to one
        // must be added at the same place in the other.
        rows.push_back({f.recordNo, f.no, f.adi, f.borc, f.alacak, firmaBakiyeText(f.borc, f.alacak),
                        moved ? f.cariNo : 0});
    }
    bakiye().model->setRows({QStringLiteral("Rec_No"), QStringLiteral("No"), QStringLiteral("Adi"),
                             QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiye"),
                             QStringLiteral("MUTABAKAT_NO")},
                            std::move(rows));
}

// Also fills the balance box, from the sums and not from the firms' balances. Firms with 100
// against 250 and 80 against 0 give 180 against 250, shown as 70 with "(A) " before it.
QString TForm_Firma_Listesi::buildTitle()
{
    double borc = 0;
    double alacak = 0;
    for (int row = 0; row < bakiye().model->rowCount(); ++row) {
        borc += bakiye().model->value(row, QStringLiteral("Borc")).toDouble();
        alacak += bakiye().model->value(row, QStringLiteral("Alacak")).toDouble();
    }
    Edit_Bakiye->setText(firmaBakiyeText(borc, alacak));
    // The name of a chosen group goes into the title with a comma after it; a choice that isHepsi
    // accepts adds nothing.
    const QString names = isHepsi(GrupSec->currentText()) ? QString() : GrupSec->currentText() + u',';
    return groupTitle(names, QStringLiteral("Firmaların Listesi "));
}

std::optional<ListReport> TForm_Firma_Listesi::printForm()
{
    ListReport r;
    r.jobTitle = windowTitle();
    r.title = title();
    // The tab in front decides the report. The title and job title are set before this, as both
    // reports carry them.
    if (tabs->currentWidget() == TabSheet_Genel) {
        r.heading = QStringLiteral("FİRMA ADRES LİSTESİ");
        r.font.pointSize = 8;
        r.columns = {{"No", "RECORD_ID", 12, Align::Right},
                     {.title = "Kodu", .field = "ID", .width = 18, .codeLength = data::kKodLength},
                     {.title = "FİRMA ADI", .field = "ADI", .width = 44, .wordLength = data::kNameWordLength},
                     {"Adres", "ADRES", 50},
                     {"İlçe", "ILCE", 20},
                     {"Şehir", "SEHIR", 20},
                     {.title = "Telefon", .field = "TELEFON", .width = 24, .codeLength = data::kTelefonLength},
                     {.title = "Cep", .field = "CEPTLFN", .width = 24, .codeLength = data::kTelefonLength}};
        return r;
    }
    r.heading = QStringLiteral("FİRMA BAKİYE LİSTESİ");
    // Bakiye has no mask because its values are already written as text, prefix included.
    r.columns = {{"No", "No", 12, Align::Right},
                 {.title = "FİRMA ADI", .field = "Adi", .width = 60, .wordLength = data::kNameWordLength},
                 {"Borç", "Borc", 28, Align::Right, ",0.00"},
                 {"Alacak", "Alacak", 28, Align::Right, ",0.00"},
                 {"Bakiye", "Bakiye", 30, Align::Right}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // Taken from the boxes, so the printed totals match the window's.
    r.totals = {{"Borc", Edit_Borc->text()}, {"Alacak", Edit_Alacak->text()}, {"Bakiye", Edit_Bakiye->text()}};
    return r;
}

// Takes no arguments from the list; the window is made without a parent and handed to the caller.
QWidget* makeFirmaListesi(const QVariantList&)
{
    return new TForm_Firma_Listesi;
}

}  // namespace lists
