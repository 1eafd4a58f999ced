// The main window's action list, menu, tool bar and drop-down button.  The
// commands' actions are made from the opener table; the menu, the tool bar
// and the drop-down lay out items that run them.
#include "data/Unit_ZELPData.h"
#include "shell/GridReset.h"
#include "shell/Ozel.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

// A menu item that runs an action: its own caption, the action's key shown
// beside it after a tab.  The key stays the action's alone, which the main
// window answers wherever its focus is: an item holding the same key would
// make it ambiguous while the menu bar has the focus (after a menu was left
// with Esc), and neither would run.
QAction* addItem(QMenu* menu, const QString& caption, QAction* action, const char* name = nullptr)
{
    const QKeySequence keys = action->shortcut();
    QAction* item = menu->addAction(keys.isEmpty() ? caption
                                                   : caption + u'\t' + keys.toString(QKeySequence::NativeText));
    if (name)
        item->setObjectName(QString::fromLatin1(name));
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

// A menu item bound to a handler of the main window.
QAction* addItem(QMenu* menu, const QString& caption, TMainForm* form, void (TMainForm::*handler)(),
                 const char* name = nullptr)
{
    QAction* item = menu->addAction(caption);
    if (name)
        item->setObjectName(QString::fromLatin1(name));
    QObject::connect(item, &QAction::triggered, form, handler);
    return item;
}

QMenu* addSubmenu(QMenu* menu, const QString& caption, const char* name = nullptr)
{
    QMenu* sub = menu->addMenu(caption);
    if (name)
        sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

void addHiddenSeparator(QMenu* menu) { menu->addSeparator()->setVisible(false); }

}  // namespace

void TMainForm::buildActions()
{
    ActionList_Main = new QObject(this);
    ActionList_Main->setObjectName(QStringLiteral("ActionList_Main"));
    const auto act = [this](const QString& name, const QString& caption, const QKeySequence& shortcut = {}) {
        auto* action = new QAction(caption, ActionList_Main);
        action->setObjectName(name);
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(action);   // the main window answers the shortcut
        return action;
    };

    // Every command of the opener table: its action runs its row.
    m_commands.assign(std::size_t(OpenerId::Count), nullptr);
    for (const OpenerRow& row : openerTable()) {
        if (!row.isCommand())
            continue;
        QAction* action = act(row.name, row.text, row.keys);
        connect(action, &QAction::triggered, this, [this, id = row.id] { open(id); });
        m_commands[std::size_t(row.id)] = action;
    }

    // The shell's own.
    Action_Options = act(QStringLiteral("Action_Options"), QStringLiteral("Program Ayarları"),
                         QKeySequence(Qt::CTRL | Qt::Key_O));
    Action_Kullanici = act(QStringLiteral("Action_Kullanici"), QStringLiteral("Kullanıcı Değiştir"),
                           QKeySequence(Qt::CTRL | Qt::Key_F12));
    connect(Action_Options, &QAction::triggered, this, &TMainForm::Action_OptionsExecute);
    connect(Action_Kullanici, &QAction::triggered, this, &TMainForm::Action_KullaniciExecute);
    Act_OZEL_1 = act(QStringLiteral("Act_OZEL_1"), ozelDesignCaption(1));
    Act_OZEL_2 = act(QStringLiteral("Act_OZEL_2"), ozelDesignCaption(2));
    Act_OZEL_3 = act(QStringLiteral("Act_OZEL_3"), ozelDesignCaption(3));
    Act_OZEL_4 = act(QStringLiteral("Act_OZEL_4"), ozelDesignCaption(4));
    Act_OZEL_5 = act(QStringLiteral("Act_OZEL_5"), ozelDesignCaption(5));
    connect(Act_OZEL_1, &QAction::triggered, this, &TMainForm::c);
    connect(Act_OZEL_2, &QAction::triggered, this, &TMainForm::Act_OZEL_2Execute);
    connect(Act_OZEL_3, &QAction::triggered, this, &TMainForm::Act_OZEL_3Execute);
    connect(Act_OZEL_4, &QAction::triggered, this, &TMainForm::Act_OZEL_4Execute);
    connect(Act_OZEL_5, &QAction::triggered, this, &TMainForm::Act_OZEL_5Execute);

    // Actions with no handler: they do nothing, and only the all-warehouses
    // stock list has an item, hidden and disabled.
    act(QStringLiteral("Action_Depolar_Stok_Listesi"), QStringLiteral("Depolar Stok Listesi"));
    act(QStringLiteral("Action_STCariGenelGiderKaydi"), QStringLiteral("Genel Gider Kaydı"));
    act(QStringLiteral("Action_IrsaliyeliSatis"), QStringLiteral("İrsaliyeli Satış"));
    act(QStringLiteral("Action_AlisIrsaliyedenFatura"), QStringLiteral("İrsaliyeden Fatura"));
    act(QStringLiteral("Action_AlisIrsaliyesi"), QStringLiteral("Alış İrsaliye"));
}

QAction* TMainForm::command(OpenerId id) const
{
    return std::size_t(id) < m_commands.size() ? m_commands[std::size_t(id)] : nullptr;
}

void TMainForm::buildMenu()
{
    using enum OpenerId;
    // An item running the command of the opener table.
    const auto item = [this](QMenu* menu, const QString& caption, OpenerId id, const char* name = nullptr) {
        return addItem(menu, caption, command(id), name);
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    m_menuRows = {bar};

    QMenu* bilgi = bar->addMenu(QStringLiteral("&1 Bilgi Girişleri"));
    item(bilgi, QStringLiteral("&1 Müşteri Tanıtımı"), Action_MusteriNIOEOD);
    item(bilgi, QStringLiteral("&2 Komisyoncu Tanıtımı"), Action_KomisyoncuNIOEOD);
    item(bilgi, QStringLiteral("&3 Mal Tanıtımı"), Action_MalNIOEOD);
    item(bilgi, QStringLiteral("&4 Firma Tanıtımı"), Action_FirmaNIOEOD);
    item(bilgi, QStringLiteral("&5 Cari Tanıtımı"), Action_CariNIOEOD);
    item(bilgi, QStringLiteral("&6 Banka Tanıtımı"), Action_BankaNIOEOD);
    item(bilgi, QStringLiteral("&7 Depo Tanıtımı"), Action_DepoNIOEOD);
    bilgi->addSeparator();
    item(bilgi, QStringLiteral("Ş&ehirler - Sil"), Action_Sehirler);
    item(bilgi, QStringLiteral("İ&lçe Sil"), Action_Ilceler);

    QMenu* satis = bar->addMenu(QStringLiteral("&2 Satış Tahsilat"));
    item(satis, QStringLiteral("&1 Satış"), Action_Satis);
    item(satis, QStringLiteral("&2 Tahsilat"), Action_Tahsilat);
    item(satis, QStringLiteral("&3 Yeniden Değerlendirme"), Action_YenidenDegerlendirme);
    item(satis, QStringLiteral("&4 İade"), Action_Iade);
    satis->addSeparator();
    item(satis, QStringLiteral("&5 Peşin Satış"), Action_PesinSatis);
    satis->addSeparator();
    item(satis, QStringLiteral("&6 Komisyoncudan Tahsilat"), Action_KomisyoncudanTahsilat);
    satis->addSeparator();
    QMenu* kasa = addSubmenu(satis, QStringLiteral("&8 Kasa İşlemleri"));
    item(kasa, QStringLiteral("&1 Kasa İşlem"), Action_STKasaIslem);
    item(kasa, QStringLiteral("&2 Elden Cek/Senet Tahsili"), Action_STKasaEldenSenetTahsili);
    item(kasa, QStringLiteral("&3 Banka İşlemleri"), Action_BankaIslemleri);
    item(kasa, QStringLiteral("&4 Banka POST İşlemleri"), BankalarPostTahsilatiClick, "BankalarPostTahsilati1");
    QMenu* cari = addSubmenu(satis, QStringLiteral("&9 Cari İşlemler"));
    item(cari, QStringLiteral("&1 Cari Hareket Girişi"), Action_STCariHareketGirisi);
    item(satis, QStringLiteral("&A Depo Hareketleri"), Action_STDepoHareketleri);

    QMenu* fatura = bar->addMenu(QStringLiteral("&3 Fatura İşlemleri"));
    item(fatura, QStringLiteral("&1 Alış Faturası"), Action_AlisFaturasi);
    item(fatura, QStringLiteral("&2 İade Faturası"), Action_FaturaliIade);
    item(fatura, QStringLiteral("&3 Alis Sipariş"), Action_AlisGFatura);
    item(fatura, QStringLiteral("&4 Sipariş İade"), Action_AlisIade);
    item(fatura, QStringLiteral("&5 Alış Sipariş Listesi"), Action_AlisFaturaGListesi);
    item(fatura, QStringLiteral("&6 Sipariş İade Listesi"), Action_SiparisIadeListesi);
    item(fatura, QStringLiteral("&7 Satış Fatura Listesi"), Action_SatisFaturaListesi);

    QMenu* cek = bar->addMenu(QStringLiteral("&4 Çek / Senet"));
    item(cek, QStringLiteral("&1 Çek/Senet Tahsili"), Action_CekSenetTahsil);
    item(cek, QStringLiteral("&2 Müşteri Çek / Senet Listesi"), Action_CekSenetListesi);
    item(cek, QStringLiteral("&3 Firma Ödeme İşlemleri"), Action_CSFirmaOdeme);
    item(cek, QStringLiteral("&4 Verilen Çekler Listesi"), Action_CSVerilenCeklerListesi);
    item(cek, QStringLiteral("&5 Ödenmiş Çek Ve Senetler"), Action_OdenmisCekSenetler);
    item(cek, QStringLiteral("&6 Yıllık Odeme Dökümü"), Action_YillikOdemeler);
    item(cek, QStringLiteral("&7 Firma Ödeme Analiz"), Action_FirmaODemeAnaliz);
    cek->addSeparator();
    item(cek, QStringLiteral("&8 Çek / Senet Ciro"), Action_CekSenetCiro);
    item(cek, QStringLiteral("&9 Ciro Edilmiş Çek Senetler"), Action_CiroluCekSenetler);
    cek->addSeparator();
    item(cek, QStringLiteral("&A Banak Çek Ciro"), Action_BankaCekVerme);
    item(cek, QStringLiteral("&B Bankada Cirolu Çekler"), Action_BankadaCiroluCekler);
    item(cek, QStringLiteral("&C Banka Çek İade"), Action_BankaCekIade);
    item(cek, QStringLiteral("&D Banka Çek Tahsili"), Action_BankaCiroCekTahsil);

    QMenu* genel = bar->addMenu(QStringLiteral("&5 Genel İşlemler"));
    item(genel, QStringLiteral("&1 Genel Yeniden Değerlendirme"), Action_GenelYenidenDegerlendirme);
    QMenu* hizli = addSubmenu(genel, QStringLiteral("&2 Hızlı İşlemleri"));
    item(hizli, QStringLiteral("&1 Hızlı Fiyat Tanıtımı"), Action_HizliFiyatTanitimi);
    item(hizli, QStringLiteral("&2 Kdv Tanımları"), Action_KdvTanimlari);
    genel->addSeparator();
    QMenu* devir = addSubmenu(genel, QStringLiteral("&3 Devir Girişleri"));
    item(devir, QStringLiteral("&1 Mal Devir İşlemleri"), Action_MalDevir);
    item(devir, QStringLiteral("&1 Mal Sipariş Devir"), Action_MalsiparisDevir);
    item(devir, QStringLiteral("&2 Firma Devir Girişleri"), Action_FirmaDevir);
    devir->addSeparator();
    QAction* cekDevir = item(devir, QStringLiteral("&4 Müşteri Çek Devir"), Action_MusteriCekDevir);
    cekDevir->setVisible(false);
    cekDevir->setEnabled(false);

    QMenu* listeler = bar->addMenu(QStringLiteral("&6 Listeler"));
    QMenu* gunluk = addSubmenu(listeler, QStringLiteral("&1 Günlük Listeler"));
    QMenu* malSatis = addSubmenu(gunluk, QStringLiteral("&1 Mal Satışları"));
    item(malSatis, QStringLiteral("&1 Günlük Mal Satışları"), Action_GunlukMalSatislari);
    item(malSatis, QStringLiteral("&2 Günlük Mal Satış Toplamları"), Action_GunlukMalSatisToplamlari);
    malSatis->addSeparator();
    item(malSatis, QStringLiteral("&3 - Günlük Depo Fişleri"), Action_GunlukDepoFisi);
    malSatis->addSeparator();
    item(malSatis, QStringLiteral("&4 - Günlük İadeler Listesi"), Action_GunlukIadeListesi);
    item(malSatis, QStringLiteral("&5 - Günlük Mal İade Toplamları"), Action_GunlukIadeToplamlari);
    malSatis->addSeparator();
    item(malSatis, QStringLiteral("&6 - Günlük Mal Alışları"), Act_GunlukMalAlislariR);
    gunluk->addSeparator();
    QMenu* kasaHareket = addSubmenu(gunluk, QStringLiteral("&2 Kasa Hareketleri"));
    item(kasaHareket, QStringLiteral("&1 Günlük Kasa Listesi"), Action_GunlukKasaListesi);
    item(kasaHareket, QStringLiteral("&2 Günlük Kasa Toplamı"), Action_GunlukKasaToplami);
    kasaHareket->addSeparator();
    item(kasaHareket, QStringLiteral("&3 Günlük Tahsilat Listesi"), Action_GunlukTahsilatListesi);
    kasaHareket->addSeparator();
    item(kasaHareket, QStringLiteral("&4 Alınan Çekler / Senetler"), Action_AlinanCeklerSenetler);
    gunluk->addSeparator();
    item(gunluk, QStringLiteral("&3 Mal Fatura Toplamları"), N3FaturaToplamlar1Click, "N3FaturaToplamlar1");
    item(gunluk, QStringLiteral("&4 Yazar Kasa Çıkışlar"), Act_YazarkasaCikis);
    listeler->addSeparator();
    QMenu* genelListe = addSubmenu(listeler, QStringLiteral("&2 Genel Listeler"));
    item(genelListe, QStringLiteral("&1 Müşteri Listesi"), Action_MusteriListesi);
    item(genelListe, QStringLiteral("&2 Ek Hesap Listesi"), Action_EkHesapListesi);
    item(genelListe, QStringLiteral("&3 Ekhesap Komisyoncu Listesi"), Action_EkHesapKmsyncListesi);
    item(genelListe, QStringLiteral("&4 EkHesap Vade Farklı Liste"), Action_EkHesapVadeliListe);
    genelListe->addSeparator();
    item(genelListe, QStringLiteral("&5 Komisyoncu Listesi"), Action_KomisyoncuListesi);
    item(genelListe, QStringLiteral("&6 Mal Fiyat Listesi"), Action_MalFiyatListesi);
    item(genelListe, QStringLiteral("&7 Mal Devirler Listesi"), Action_MalDevirlerListesi);
    item(genelListe, QStringLiteral("&8 Firma Listesi"), Action_FirmaListesi);
    item(genelListe, QStringLiteral("&9 Cari Listesi"), Action_CariListesi);
    listeler->addSeparator();
    QMenu* stok = addSubmenu(listeler, QStringLiteral("&3 Stok Listeleri"));
    item(stok, QStringLiteral("&1 Mal Stok Listesi"), Action_MalStokListesi);
    item(stok, QStringLiteral("&2 Net Stok Listesi"), Action_Net_Stok_Listesi);
    item(stok, QStringLiteral("&3 Depo Stok Listesi"), Action_Depo_Stok_Listesi);
    QAction* depolar = addItem(stok, QStringLiteral("&4 Depolar Stok Listesi"),
                               findChild<QAction*>(QStringLiteral("Action_Depolar_Stok_Listesi")));
    depolar->setVisible(false);
    depolar->setEnabled(false);
    stok->addSeparator();
    item(stok, QStringLiteral("&4 Mal Kritik Stok Listesi"), Act_Mal_Kritik_Stoklistesi);
    listeler->addSeparator();
    QMenu* bitki = addSubmenu(listeler, QStringLiteral("&4 Bitki Koruma Listeleri"));
    item(bitki, QStringLiteral("&1 İlçe Tarım Listesi"), Action_IlceTarimListesi);
    addHiddenSeparator(bitki);
    item(bitki, QStringLiteral("&2 İlaç Satış Kayıt Kartı"), MalsatlarListesi1Click, "MalsatlarListesi1");
    bitki->addSeparator();
    item(bitki, QStringLiteral("&2 Mal Şarjlı Alış-Satış Listesi"), N5MalAlSatListesi1Click, "N5MalAlSatListesi1");
    addHiddenSeparator(bitki);
    item(bitki, QStringLiteral("&5 Mal Aktif Madde Listesi"), N4MalSarzListesi1Click, "N4MalSarzListesi1");
    bitki->addSeparator();
    item(bitki, QStringLiteral("&3 Reçte Listesi"), Act_Recete_listesi);
    listeler->addSeparator();
    QMenu* faturaListe = addSubmenu(listeler, QStringLiteral("&5 Fatura Listeleri"));
    item(faturaListe, QStringLiteral("&1 Aliş Fatura Listesi"), Action_AlisFaturaListesi);
    item(faturaListe, QStringLiteral("&2 Alış İadeler Litesi"), Action_AlisIadeListesi);
    listeler->addSeparator();
    item(listeler, QStringLiteral("&6 Reçte Listesi"), Act_Recete_listesi);

    QMenu* raporlar = bar->addMenu(QStringLiteral("&7 Raporlar"));
    item(raporlar, QStringLiteral("&1 Genel Gecikenler"), Action_GenelGecikenler);
    item(raporlar, QStringLiteral("&2 Vadeli Satışlar Listesi"), Action_VadeliSatislar);
    raporlar->addSeparator();
    QMenu* toplamlar = addSubmenu(raporlar, QStringLiteral("&3 Toplamlar"));
    item(toplamlar, QStringLiteral("&1 Müşteri Grup Toplamları"), Action_MusteriGrupToplamlari);
    item(toplamlar, QStringLiteral("&2 Ek Hesap Grup Toplamları"), Action_EkHesapGrupToplamlari);
    toplamlar->addSeparator();
    item(toplamlar, QStringLiteral("&3 Komisyoncu Grup Toplamları"), Action_KomisyoncuGrupToplamlari);
    toplamlar->addSeparator();
    item(toplamlar, QStringLiteral("&4 Mal Grup Toplamları"), Action_MalGrupToplamlari);
    item(toplamlar, QStringLiteral("&5 Mal Fatura Toplamları"), N3FaturaToplamlar1Click, "N5MalFaturaToplamlar1");
    toplamlar->addSeparator();
    item(toplamlar, QStringLiteral("&6 Cari Grup Toplamalrı"), Action_CariGrupToplamlari);
    raporlar->addSeparator();
    QMenu* genelRapor = addSubmenu(raporlar, QStringLiteral("&4 Genel Raporlar"));
    item(genelRapor, QStringLiteral("&1 Kdv Raporu"), Action_KdvRaporu);
    genelRapor->addSeparator();
    item(genelRapor, QStringLiteral("&2 Mal Maliyet Listesi"), ActionMalMaliyetListesi);
    item(genelRapor, QStringLiteral("&3 Mal Dönemlik Maliyet"), Action_Donemsel_Maliyet);
    item(genelRapor, QStringLiteral("&4 Net Mal Maliyet"), Action_MalStokMaliyet);

    QMenu* analiz = bar->addMenu(QStringLiteral("&8 Analizler"));
    item(analiz, QStringLiteral("&1 Satış - Tahsilat Analizi"), Action_SatisTahsilatAnalizi);
    analiz->addSeparator();
    item(analiz, QStringLiteral("&2 Mal Satış Analizi"), Action_MalSatisAnalizi);
    item(analiz, QStringLiteral("&3 Tahsilat Toplamları"), Action_TahsilatToplamlari);
    analiz->addSeparator();
    item(analiz, QStringLiteral("&4 Mal Alış Analizi"), Action_AlisAnalizi);
    analiz->addSeparator();
    QMenu* kar = addSubmenu(analiz, QStringLiteral("&5 Satiş Kar Analizleri"));
    item(kar, QStringLiteral("&1 Tarih Satış Kar Analizi"), TarihSatKarAnalizi1Click, "TarihSatKarAnalizi1");
    item(kar, QStringLiteral("&2 Mal Satış Kar Analizi"), N2MalSatKarAnalizi1Click, "N2MalSatKarAnalizi1");
    item(kar, QStringLiteral("&3 Müşteri Satış Kar Analizi"), N3MteriSatKarAnalizi1Click, "N3MteriSatKarAnalizi1");

    QMenu* ayarlar = bar->addMenu(QStringLiteral("A&yarlar"));
    ProgramAyarlar1 = addItem(ayarlar, QStringLiteral("&1 Program Ayarları"), Action_Options, "ProgramAyarlar1");
    item(ayarlar, QStringLiteral("Yazici"), Yazici1Click, "Yazici1");
    ayarlar->addSeparator();
    BayiTanm1 = item(ayarlar, QStringLiteral("Bayi Tanımı"), BayiTanm1Click, "BayiTanm1");
    ayarlar->addSeparator();
    // "AKTAR" opens nothing and is not shown.
    QAction* aktar = ayarlar->addAction(QStringLiteral("AKTAR"));
    aktar->setObjectName(QStringLiteral("AKTAR1"));
    aktar->setVisible(false);
    addHiddenSeparator(ayarlar);
    QMenu* musteriGrup = addSubmenu(ayarlar, QStringLiteral("Müşteri Grupları"), "MteriGruplar2");
    MteriGruplar2 = musteriGrup->menuAction();
    item(musteriGrup, QStringLiteral("Grup - &1 Düzenle"), Action_MusteriGrup1);
    MusteriGrup2Dzenle1 = item(musteriGrup, QStringLiteral("Grup - &2 Düzenle"), Action_MusteriGrup2,
                               "MusteriGrup2Dzenle1");
    MusteriGrup3Dzenle1 = item(musteriGrup, QStringLiteral("Grup - &3 Düzenle"), Action_MusteriGrup3,
                               "MusteriGrup3Dzenle1");
    QMenu* ekHesapGrup = addSubmenu(ayarlar, QStringLiteral("EkHesap Grupları"), "EkHesapGruplar2");
    EkHesapGruplar2 = ekHesapGrup->menuAction();
    item(ekHesapGrup, QStringLiteral("Grup - &1 Düzenle"), Action_EkHesapGrup1);
    EkHesapGrup2Dzenle1 = item(ekHesapGrup, QStringLiteral("Grup - &2 Düzenle"), Action_EkHesapGrup2,
                               "EkHesapGrup2Dzenle1");
    EkHesapGrup3Dzenle1 = item(ekHesapGrup, QStringLiteral("Grup - &3 Düzenle"), Action_EkHesapGrup3,
                               "EkHesapGrup3Dzenle1");
    QMenu* malGrup = addSubmenu(ayarlar, QStringLiteral("Mal Grupları"), "MalGruplar2");
    MalGruplar2 = malGrup->menuAction();
    item(malGrup, QStringLiteral("Grup - &1 Düzenle"), Action_MalGrup1);
    MalGrup2Dzenle1 = item(malGrup, QStringLiteral("Grup - &2 Düzenle"), Action_MalGrup2, "MalGrup2Dzenle1");
    QMenu* cariGrup = addSubmenu(ayarlar, QStringLiteral("CariGrupları"), "CariGruplar2");
    CariGruplar2 = cariGrup->menuAction();
    item(cariGrup, QStringLiteral("Grup - &1 Düzenle"), Action_CariGrup1);
    CariGrup2Dzenle1 = item(cariGrup, QStringLiteral("Grup - &2 Düzenle"), Action_CariGrup2, "CariGrup2Dzenle1");
    FirmaGruplar1 = item(ayarlar, QStringLiteral("&Firma Grup Düzenle"), Action_FirmaGrup, "FirmaGruplar1");
    KomisyoncuGrupDzenle1 = item(ayarlar, QStringLiteral("&Komisyoncu Grup Düzenle"), Action_KomisyoncuGrup,
                                 "KomisyoncuGrupDzenle1");
    ayarlar->addSeparator();
    lemSaylar2 = item(ayarlar, QStringLiteral("&2 İşlem Sayıları"), lemSaylar1Click, "lemSaylar2");
    ayarlar->addSeparator();
    addItem(ayarlar, QStringLiteral("Grid Sıfırla"), this, &TMainForm::GridSfrla1Click, "GridSfrla1");

    QMenu* yardim = bar->addMenu(QStringLiteral("Yardım"));
    yardim->addAction(QStringLiteral("Yardım"))->setObjectName(QStringLiteral("Yardm2"));
    yardim->addSeparator();
    Hakknda1 = item(yardim, QStringLiteral("Hakkında"), Hakknda1Click, "Hakknda1");
    yardim->addSeparator();

    MainMenu1Ozel = bar->addMenu(QStringLiteral("Özel"));
    for (QAction* ozel : {Act_OZEL_1, Act_OZEL_2, Act_OZEL_3, Act_OZEL_4, Act_OZEL_5})
        MainMenu1Ozel->addAction(ozel);

    QMenu* cikis = bar->addMenu(QStringLiteral("&0 Çıkış"));
    addItem(cikis, QStringLiteral("Kullanıcı Değiştir"), Action_Kullanici);
    cikis->addSeparator();
    addItem(cikis, QStringLiteral("Çıkış"), this, &TMainForm::RxSpeedButton_CikisClick, "Cikis1");
}

QList<QAction*> TMainForm::menuTitles() const
{
    QList<QAction*> titles;
    for (const QMenuBar* row : m_menuRows)
        titles += row->actions();
    return titles;
}

void TMainForm::wrapMenuTitles(int width)
{
    // Measured laid out in one row as long as they need.
    QMenuBar* bar = menuBar();
    bar->resize(1 << 16, bar->sizeHint().height());
    const QList<QAction*> titles = bar->actions();
    if (titles.isEmpty())
        return;
    std::vector<QRect> at;
    for (QAction* title : titles)
        at.push_back(bar->actionGeometry(title));
    // The margins of a row: before its first title, and as much after its last.
    const int margins = 2 * at.front().left();
    QMenuBar* row = bar;
    int rowStart = at.front().left();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (at[size_t(i)].right() + 1 - rowStart + margins > width && !row->actions().isEmpty()
            && row->actions().constFirst() != titles[i]) {
            row = new QMenuBar(centralWidget());
            row->setObjectName(QStringLiteral("MainMenu%1").arg(m_menuRows.size() + 1));
            m_client->insertWidget(int(m_menuRows.size()) - 1, row);
            m_menuRows.push_back(row);
            rowStart = at[size_t(i)].left();
        }
        if (row != bar) {
            bar->removeAction(titles[i]);
            row->addAction(titles[i]);
        }
    }
}

void TMainForm::buildToolBar()
{
    // Below the menu: the rows its titles wrap into, then the tool bar.
    auto* client = new QWidget(this);
    m_client = new QVBoxLayout(client);
    m_client->setContentsMargins(0, 0, 0, 0);
    m_client->setSpacing(0);
    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("Panel1"));
    Panel1 = panel;
    m_client->addWidget(panel);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);

    ToolBar1 = new QToolBar(panel);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(32, 32));
    const std::pair<OpenerId, QStyle::StandardPixmap> buttons[] = {
        {OpenerId::Action_MusteriNIOEOD, QStyle::SP_FileDialogContentsView},
        {OpenerId::Action_MalNIOEOD, QStyle::SP_FileDialogDetailedView},
        {OpenerId::Action_PesinSatis, QStyle::SP_DialogYesButton},
        {OpenerId::Action_Satis, QStyle::SP_FileIcon},
        {OpenerId::Action_Tahsilat, QStyle::SP_DialogSaveButton},
        {OpenerId::Action_Iade, QStyle::SP_ArrowBack},
        {OpenerId::Action_YenidenDegerlendirme, QStyle::SP_BrowserReload},
        {OpenerId::Action_STKasaIslem, QStyle::SP_DriveHDIcon},
        {OpenerId::Action_AlisFaturasi, QStyle::SP_FileDialogNewFolder},
    };
    const QString hints[] = {
        QStringLiteral("Müşteri Tanıtım"), QStringLiteral("Ürün Tanıtım"),      QStringLiteral("Peşin Satış"),
        QStringLiteral("Satış İşlemi"),    QStringLiteral("Müşteri Tahsilat"),  QStringLiteral("İade işlemi"),
        QStringLiteral("Yeniden Değerlendirme"), QStringLiteral("Kasa İşlemleri"), QStringLiteral("Alış Fatura"),
    };
    int n = 0;
    for (const auto& [id, glyph] : buttons) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(n + 1));
        button->setIcon(style()->standardIcon(glyph));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(hints[n]);
        connect(button, &QToolButton::clicked, command(id), &QAction::trigger);
        ToolBar1->addWidget(button);
        ++n;
    }
    layout->addWidget(ToolBar1);
    layout->addStretch();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addItem(PopupMenu1, QStringLiteral("İlçe Tarım Listesi 1"), command(OpenerId::leTarmListesi11Click),
            "leTarmListesi11");
    addItem(PopupMenu1, QStringLiteral("İlçe Tarım Listesi 2"), this, &TMainForm::leTarmListesi21Click,
            "leTarmListesi21");
    PopupMenu1->addSeparator();
    addItem(PopupMenu1, QStringLiteral("Reçte Listesi"), command(OpenerId::Act_Recete_listesi));
    addItem(PopupMenu1, QStringLiteral("Net Stok Listesi"), command(OpenerId::Action_Net_Stok_Listesi));

    IlceTarimButton = new QToolButton(panel);
    IlceTarimButton->setObjectName(QStringLiteral("IlceTarimButton"));
    IlceTarimButton->setText(QStringLiteral("İlçe Tarım Listesi"));
    IlceTarimButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    IlceTarimButton->setPopupMode(QToolButton::InstantPopup);
    IlceTarimButton->setMenu(PopupMenu1);
    layout->addWidget(IlceTarimButton);

    setCentralWidget(client);
}

// --- Grid Sıfırla ------------------------------------------------------------

void TMainForm::GridSfrla1Click() { ResetGridLayouts(m_folders.working); }

}  // namespace shell
