#pragma once
// TForm_SezonSonuIslemi: "Ek Hesap Sezon Sonu İşlemi".  The season end of
// one sub-account: its customer, its settings and "Hesap Özeti"; "Sezon
// Sonu İşlemi" closes it (collections::closeSeason, one unit of work), optionally
// opening its successor.  The collection, revaluation and return windows
// open for the same sub-account are closed when it is shown.
#include "collections/engine/SeasonEnd.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace collections {

class TForm_SezonSonuIslemi : public QWidget {
    Q_OBJECT
public:
    explicit TForm_SezonSonuIslemi(QWidget* parent = nullptr);

    // Set by the opener.
    int SubAccountNo = 0;
    QString Caller;   // "Tahsilat", "Satis", "YenidenDegerlendirme" or "Iade"

    QLabel *Label_No, *Label_Kodu, *Label_Adi, *Label_Soyadi, *Label_Telefon, *Label_Cep, *Label_Adres,
        *Label_Ilce, *Label_Sehir;
    QLabel *Label_Ortak, *Label_Kmsync, *Label_EkAdres, *Label_EkSehir;
    QLabel *Label_Grup1Title, *Label_Grup1, *Label_Grup2Title, *Label_Grup2, *Label_Grup3Title, *Label_Grup3;
    QLabel *Label_Satis, *Label_ETahsilat, *Label_KTahsilat, *Label_TTahsilat, *Label_Bakiye;
    QCheckBox* CheckBox_YeniEkHesap;
    QPushButton* BitBtn_SezonSonu;
    QPushButton* BitBtn_Cik;
    QToolButton* Button_Listeler;
    QAction* Action_SatilanMallar;
    QAction* Action_TahsilatListesi;
    QAction* Action_FislerListesi;
    QAction* Action_Cik;

    const SeasonFigures& figures() const { return m_figures; }

    // "Sezon Sonu İşlemi".
    void SezonSonuClick();

    // The windows of the sub-account that the closing makes stale: the
    // collection (TForm_Tahsilat), the revaluation and the return windows,
    // found among the top-level windows by class or object name and
    // matched by their SubAccountNo property.
    static void closeSubAccountWindows(int ekHesap, const QWidget* except);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();

    SeasonFigures m_figures;
    QDateTime m_stamp;
    bool m_started = false;
};

QWidget* makeSezonSonuIslemi(const QVariantList& args);

}  // namespace collections
