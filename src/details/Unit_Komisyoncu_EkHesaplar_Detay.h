#pragma once
// TForm_Komisyoncu_EkHesaplar_Detay: every active sub-account of one agent
// with its sale lines and collections, as fixed-width text in two
// arrangements (details/engine/KomisyoncuEkHesaplar.h), with the agent's totals.
// Shows the sub-account detail on a double click, prints the page on screen
// through its print form ("Yazdır": left button prints, right previews) and
// exports its grid.  Made on demand by ShowKomisyoncuEkHesaplarDetay; frees
// itself on close.
#include "details/engine/KomisyoncuEkHesaplar.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QCheckBox;
class QGroupBox;
class QLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace platform::report {
class PrintTarget;
}
namespace platform::ui {
class DataGrid;
class QueryModel;
}

namespace details {

class TForm_Komisyoncu_EkHesaplar_Detay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_EkHesaplar_Detay(QWidget* parent = nullptr);
    ~TForm_Komisyoncu_EkHesaplar_Detay() override;

    // The agent's RECORD_NO, set by the opener before the show.
    int RecordNo = 0;

    // The agent.
    QLabel* StaticText1;    // RECORD_ID
    QLabel* StaticText3;    // ID
    QLabel* StaticText4;    // name
    QLabel* StaticText15;   // HALNO
    QLabel* StaticText14;   // TELEFON
    QLabel* StaticText16;   // SIRKETADI

    QTabWidget* PageControl1;
    platform::ui::DataGrid* RxDBGrid1;
    platform::ui::DataGrid* RxDBGrid2;
    // YAZI, DEGER, TUR.
    platform::ui::QueryModel* RxMemoryDataKLM;
    // MUSTERI, ORTAK, YAZI, DEGER, TUR.
    platform::ui::QueryModel* RxMemoryDataDetay;
    QMenu* PopupMenu1;
    QAction* Excel1;
    QCheckBox* CheckBox1;   // "Ödenmemiş Olan Satışları Listele"

    // The agent's totals.
    QLabel* StaticText11;   // sales
    QLabel* StaticText12;   // balance
    QLabel* StaticText13;   // overdue
    QLabel* StaticText8;    // desk collections
    QLabel* StaticText9;    // agent collections
    QLabel* StaticText10;   // all collections
    QLabel* ST_MSayi;
    QLabel* ST_EkHesapSayisi;

    QAction* Action_Cik;    // Esc
    QPushButton* BitBtn_Yazdir;
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Cik;

    // The last build.
    const AgentSubAccountsText& text() const { return m_text; }

    // 1 prints the page on screen on the printer, 2 previews it.
    void Yazici(int kind);

    // Where jobs and previews go (none: the system's printer and preview).
    void setPrintTarget(platform::report::PrintTarget* target) { m_target = target; }

public slots:
    void FormShow();
    void Excel1Click();
    void Action_CikExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's parts, made by the constructor.
    QLayout* makeHeader();
    void makePages();
    QGroupBox* makeTotalsBox();
    QLayout* makeCountsAndButtons();

    void gridDoubleClicked(platform::ui::DataGrid* grid);

    AgentSubAccountsText m_text;
    QString m_agentName;
    QString m_agentPhone;
    platform::report::PrintTarget* m_target = nullptr;
};

// The factory of ShowKomisyoncuEkHesaplarDetay: the agent's RECORD_NO.
QWidget* makeKomisyoncuEkHesaplarDetay(const QVariantList& args);

}  // namespace details
