/*
 * A list window of one grid that pairs purchase and sale details: the constructor fixes the
 * columns, colours and buttons, and buildStatements hands the grid its query when the base window
 * loads.
 */
#include "reports/Unit_IlceTarimListesi.h"

#include "platform/text/NumberFormat.h"
#include "reports/engine/BatchLists.h"

namespace reports {

using platform::ui::GridColumn;

QPointer<TForm_IlceTarimListesi> Form_IlceTarimListesi;

TForm_IlceTarimListesi::TForm_IlceTarimListesi()
    : ListWindow(QStringLiteral("TForm_IlceTarimListesi"), QStringLiteral("İlçe Tarım Listesi"), Lifecycle::OnDemand)
{
    // The colours group the columns by origin: mal for the goods and quantity, alis for the
    // purchase side, satis for the sale side.
    const QColor mal(240, 202, 166), alis(192, 220, 192), satis(Qt::green);
    const QString tarih = QStringLiteral("dd.mm.yyyy");
    // Two columns are titled "Tarihi": FATURATARIHI1 sits in the purchase group and FATURATARIHI
    // in the sale group, so the names must not be swapped; the colour tells them apart on screen.
    lists::ListGrid& g = addGrid({{.field = "ADI", .title = "Mal Adı", .width = 150, .color = mal},
                                  {.field = "FATURANO", .title = "Alış Fatura ", .width = 70, .color = alis},
                                  {.field = "FATURATARIHI1", .title = "Tarihi", .width = 75, .displayFormat = tarih,
                                   .color = alis},
                                  {.field = "SARZNUMARASI", .title = "Şarz No", .width = 80, .color = alis},
                                  {.field = "IMALTARIHI", .title = "İmal Tarihi", .width = 75,
                                   .displayFormat = tarih, .color = alis},
                                  {.field = "SONKULLANMATARIHI", .title = "S.Kul. Tarihi", .width = 75,
                                   .displayFormat = tarih, .color = alis},
                                  {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask,
                                   .color = mal},
                                  {.field = "MUSTERIADI", .title = "Müştari Adı", .width = 160, .color = satis},
                                  {.field = "FATURASERINO", .title = "Satiş Fatura", .width = 80, .color = satis},
                                  {.field = "FATURATARIHI", .title = "Tarihi", .width = 75, .displayFormat = tarih,
                                   .color = satis}});
    g.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No export here: the grid has no pop-up menu.
    g.grid->setContextMenuPolicy(Qt::NoContextMenu);
    // "Çık" closes; "Yardim" and "Yazici" do nothing.
    Btn_Cikis->setText(QStringLiteral("Çık"));
    Btn_Yardim->setText(QStringLiteral("Yardim"));
    Btn_Yazdir->setText(QStringLiteral("Yazici"));
    // Without arguments disconnect() drops everything connected to the button's signals, including
    // what the base constructor wired, so it has to run after that constructor.
    Btn_Yardim->disconnect();
    resize(1000, 520);
}

// The statement takes no filter values, so a reload differs only when the data has changed.
void TForm_IlceTarimListesi::buildStatements() { grid().statement = saleLinkStatement(); }

QWidget* makeIlceTarimListesi(const QVariantList&)
{
    auto* w = new TForm_IlceTarimListesi;
    // The global is a QPointer: it turns null by itself when the window is destroyed.
    Form_IlceTarimListesi = w;
    return w;
}

}  // namespace reports
