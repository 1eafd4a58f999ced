#pragma once
// TForm_MST_EKH_KOM: the account statement of a customer, a sub-account or a
// commission agent.  On show it reads PROC_MEK_DOKUM for the one owner named,
// in date order, walks the rows into an in-memory table with the running
// balance, and prints it through TForm_MST_EKH_KMSQR ("Yazdır": left button
// prints, right button previews).  A new window for every call of the opener.
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QPushButton;

namespace platform::report {
class PrintTarget;
struct RenderedReport;
}
namespace platform::ui {
class DataGrid;
class QueryModel;
}

namespace records {

struct AccountStatement;

class TForm_MST_EKH_KOM : public QWidget {
    Q_OBJECT
public:
    explicit TForm_MST_EKH_KOM(QWidget* parent = nullptr);
    ~TForm_MST_EKH_KOM() override;

    // The owner, set by the opener before Show; 0: not this kind of owner.
    // With all three 0 the statement stays empty.
    int MusteriRN = 0;
    int EkHesapRN = 0;
    int KomisyoncuRN = 0;

    platform::ui::DataGrid* RxDBGrid1;
    platform::ui::QueryModel* MEMDOKUM;
    QMenu* PopupMenu1;
    QAction* Excel1;
    QAction* Action_Cik;   // Esc
    QPushButton* BitBtn_Cik;
    QPushButton* BitBtn_Yazdir;

    // The sums and the balance of the last walk, and the print headings.
    double SatisToplam = 0;
    double TahsilatToplam = 0;
    double Bakiye = 0;
    QString Baslik1;
    QString Baslik2;

    // 1 prints on the printer, 2 previews.
    void PrintHesapDokumu(int kind);

    // Where printed jobs go (none: the system's printer) and what shows the
    // preview (none: the print preview dialog); tests replace both.
    void setPrintTarget(platform::report::PrintTarget* target) { m_target = target; }
    void setPreviewer(std::function<void(const platform::report::RenderedReport&)> previewer)
    {
        m_previewer = std::move(previewer);
    }

public slots:
    void FormShow();
    void Excel1Click();
    void Action_CikExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStatement(const AccountStatement& statement);
    platform::report::PrintTarget* m_target = nullptr;
    std::function<void(const platform::report::RenderedReport&)> m_previewer;
};

// The newest statement window.
extern QPointer<TForm_MST_EKH_KOM> Form_MST_EKH_KOM;

// The factory of ShowMstEkhKom: customer, sub-account, agent.
QWidget* makeMstEkhKom(const QVariantList& args);

}  // namespace records
