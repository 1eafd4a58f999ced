/*
 * Lists the users, edits one of them at a time and writes him back with his password and rights.
 * UserEditorMode drives the page: pickUser and Btn_EkleClick open the editor in mode 2 or 1,
 * Button1Click checks the entries and hands them to writeUser, and toIdle closes the editor again.
 * Rights flow from the packed form through m_rights to the check boxes, and from a box the user
 * toggles back into m_rights, which is packed again on saving. The list widget and m_users share
 * their row numbers, so enterPage empties and fills both together.
 */
#include "shell/Unit_Kullanicilar.h"

#include "data/Passwords.h"
#include "data/Unit_ZELPData.h"
#include "data/Users.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Seven characters fit the eight that Edit_Sifre accepts. A longer mask would be cut by the box,
// writeUser would no longer find it equal to this text, and an untouched box would count as a new
// password.
const QString TKullanicilarPage::kPasswordMask = QStringLiteral("*******");

namespace {

constexpr int kNameLength = 16;
constexpr int kPasswordLength = 8;
constexpr int kUsersHelp = 2;

const QString kNameTaken = QStringLiteral("Aynı ADLI Kullanıcı Tanımlı ADI kısmını Değiştiriniz ...");
// Told by both saving and deleting when the outcome is neither written nor a refusal with its own
// text.
const QString kUserUnreadable = QStringLiteral("Kullanıcı Okunamıyor ...");
const QString kSaveFailed = QStringLiteral("Kayıt İşleminde Aksama Oldu...");
const QString kDeleteFailed = QStringLiteral("Kullanıcı Silinemiyor ...");
// The leading blank separates the text from the user's name, which Btn_SilClick puts in front of
// it.
const QString kDeleteQuestion = QStringLiteral(" Kullanıcısını Silmek İstediğinizden Emin misiniz ?");

// The rights tabs: a tab, its groups and their check boxes in tab order.
struct RightsGroup {
    // Rows with the same tab text share one page, so the text must match to the letter, blanks
    // included; a differing blank would open a second tab.
    const char* tab;
    const char* inner;   // inner tab of "Listeler" / "Raporlar"; nullptr: none
    const char* group;   // nullptr: the boxes stand without a group
    // Each name serves as the key in m_boxes, as the object name of its box and as the flag name
    // given to m_rights, so it must be spelled as the rights map spells it. A name listed twice
    // would replace the earlier box in m_boxes and leave that one unconnected.
    std::vector<const char*> flags;
};

// The table is built at the first call and kept for the life of the program. Its order is the
// order on screen: a tab appears where its text is first met, and groups and boxes follow one
// another as listed.
const std::vector<RightsGroup>& rightsLayout()
{
    // The three "Banka-Depo-Cari" rows, for example, give one page with three group boxes. The row
    // without an inner tab stands last under "Listeler", so its box lies below the inner tabs;
    // under "Raporlar" it stands first, so its boxes lie above them.
    static const std::vector<RightsGroup> layout = {
        {"Müşteri-EkHesap-Komisyoncu", nullptr, "Müşteri",
         {"MUSTERI_TANIM", "MUSTERI_SIL", "MUSTERI_DETAY", "MUSTERI_SEZON", "MUSTERI_DEG"}},
        {"Müşteri-EkHesap-Komisyoncu", nullptr, "Ek Hesap",
         {"EKHESAP_TANIM", "EKHESAP_SIL", "EKHESAP_SEZON", "EKHESAP_DETAY", "EKHESAP_DEG"}},
        {"Mal - Firma", nullptr, "Mal", {"MAL_TANIM", "MAL_DEG", "MAL_SIL", "MAL_DETAY", "MAL_FIYATLA"}},
        {"Mal - Firma", nullptr, "Firma", {"FIRMA_TANIM", "FIRMA_DEG", "FIRMA_SIL", "FIRMA_DETAY", "FIRMA_EXTRE"}},
        {"Banka-Depo-Cari", nullptr, "Banka",
         {"BANKA_LIST", "BANKA_DETAY", "BANKA_TANIM", "BANKA_DEG", "BANKA_SIL"}},
        {"Banka-Depo-Cari", nullptr, "Cari", {"CARI_TANIM", "CARI_DEG", "CARI_SIL", "CARI_DETAY", "CARI_LISTE"}},
        {"Banka-Depo-Cari", nullptr, "Depo", {"DEPO_TANIM", "DEPO_DEG", "DEPO_SIL", "DEPO_LISTE"}},
        {"Satis-Tahsilat", nullptr, " Satış ",
         {"SATIS_YAP", "SATIS_DUZLET", "SATIS_SIL", "SATIS_TARIH", "SATIS_RISK", "SATIS_VADE_DEG", "SATIS_PESIN"}},
        {"Satis-Tahsilat", nullptr, " Tahsilat ",
         {"TAHSILAT_YAP", "TAHSILAT_DUZLET", "TAHSILAT_SIL", "TAHSILAT_TARIH", "TAHSILAT_VADEFARK",
          "TAHSILAT_ISK_YAP", "TAHSILAT_VF_DUZEN", "TAHSILAT_CK_AL", "TAHSILAT_SN_AL", "TAHSILAT_01"}},
        {"İade - Y.D.İ.", nullptr, " İade ",
         {"IADE_YAP", "IADE_DETAY", "IADE_EKH_LISTE", "IADE_TARIH", "IADE_MAL_LISTE"}},
        {"İade - Y.D.İ.", nullptr, " Yeniden Değerlendirme", {"YENIDEN_DEG", "GENEL_YENIDEN_DEG"}},
        {"Alış  - Satış İşlemleri", nullptr, " Alış Fatura ",
         {"ALIS_R_GIR", "ALIS_R_DEG", "ALIS_R_SIL", "ALIS_R_DETAY", "ALIS_R_LIST"}},
        {"Alış  - Satış İşlemleri", nullptr, " Alış Sipariş ",
         {"ALIS_G_GIR", "ALIS_G_DEG", "ALIS_G_SIL", "ALIS_G_DETAY", "ALIS_G_LIST"}},
        {"Fatura İşlemleri", nullptr, " Satis Faturası ",
         {"SATISF_GIR", "SATISF_DEG", "SATISF_SIL", "SATISF_DETAY", "SATISF_LIST"}},
        {"Fatura İşlemleri", nullptr, " İade Faturası ",
         {"IADEF_GIR", "IADEF_DEG", "IADEF_SIL", "IADEF_DETAY", "IADEF_LIST"}},
        {"Fatura İşlemleri", nullptr, " Kontroller ",
         {"SATISF_TARIH_KONT", "SATISF_MALIYET_VER", "SATISF_STOK_KONT", "SATISF_STOK_GOR", "SATISF_KONT_01"}},
        {"İşlemler", nullptr, " Banka İşlemleri ",
         {"BANKA_ISLEMLERI", "BANKA_CEK_CIRO", "BANKA_CEK_TAHSIL", "BANKA_CEK_IADE", "BANKA_CIRO_CEKLER"}},
        {"İşlemler", nullptr, " Kasa Cari Depo İşlemleri ",
         {"KASA_ISLEMLERI", "KASA_CEK_TAHSIL", "CARI_HAREKET", "DEPO_HAREKET"}},
        {"Çek / Senet (1)", nullptr, " Firma Ödemeleri ",
         {"FIRMA_ODEME_GIR", "FIRMA_ODEME_VADE", "FIRMA_ODEME_DEG", "FIRMA_ODEME_MUH", "FIRMA_ODEME_SIL"}},
        {"Çek / Senet (1)", nullptr, " Ödeme Kapama",
         {"ODEME_KAPAMA_GIR", "ODEME_KAPAMA_DEG", "ODEME_KAPAMA_SIL", "ODEME_KAPAMA_LIST"}},
        {"Çek / Senet (1)", nullptr, " Çek Genel Dökümler ",
         {"ODEME_DOKUM_YIL", "ODEME_DOKUM_AY", "ODEME_DOKUM_YAZ", "ODEME_DOKUM_GUN"}},
        {"Çek / Senet (2)", nullptr, " Çek Senet Listeler ",
         {"ODEME_LISTE_MUST", "ODEME_LISTE_CIRO", "ODEME_LISTE_ODNM", "ODEME_LISTE_VERL", "ODEME_LISTE_YAZ"}},
        {"Çek / Senet (2)", nullptr, " Ciro İşlemleri ",
         {"ODEME_CIRO_BANKA", "ODEME_CIRO_BN_TH", "ODEME_CIRO_FR_IP", "ODEME_CIRO_FIRMA", "ODEME_CIRO_BN_IP"}},
        {" Genel İşlemler ", nullptr, " Genel İşlemler ",
         {"GENEL_YENI_DGR", "GENEL_HIZL_FYT", "GENEL_DEVR_FRM", "GENEL_HIZL_KDV", "GENEL_DEVR_MAL",
          "GENEL_DEVR_MSP"}},
        {"Listeler", "Günlük ", " Genel Listeler ",
         {"GUNLUK_MAL_SATIS", "GUNLUK_KASA_LISTE", "GUNLUK_TAHSILAT_LST", "GUNLUK_KASA_TOPLAM", "GUNLUK_ALINAN_CEK",
          "GUNLUK_FATURA_TOPL", "GUNLUK_MAL_TOPLAM", "GUNLUK_DEPO_FIS", "GUNLUK_IADE_LIST", "GUNLUK_IADE_TOPLAM"}},
        {"Listeler", "Genel", " Müşteri Listesi ",
         {"LISTE_MUSTERI", "LISTE_EK_VADEF", "LISTE_KOMISYON", "LISTE_MAL_FIYAT", "LISTE_MAL_DEVIR", "LISTE_EKHESAP",
          "LISTE_EK_KOMISYONCU", "LISTE_FIRMA", "LISTE_CARI_LIST"}},
        {"Listeler", "Stok - Fatura", " Stok Listesi ",
         {"LISTE_MAL_STOK", "LISTE_FAT_SATIS", "LISTE_FAT_ALISLAR", "LISTE_FAT_SIPARIS", "LISTE_MAL_NET",
          "LISTE_MAL_DEPO", "LISTE_FAT_AL_IADE", "LISTE_FAT_SP_IADE"}},
        {"Listeler", nullptr, nullptr, {"GENEL_ILCE_TAR"}},
        {"Raporlar", nullptr, nullptr, {"RAPOR_GECIKENLER", "RAPOR_VADELI"}},
        {"Raporlar", "Toplamlar", " Toplamlar ",
         {"RAPOR_TOP_MUSTERI", "RAPOR_TOP_EKH", "RAPOR_TOP_FAT", "RAPOR_TOP_KOM", "RAPOR_TOP_MAL", "RAPOR_TOP_CAR"}},
        {"Raporlar", "Genel", " Müşteri Listesi ", {"RAPOR_GNL_KDV", "RAPOR_GNL_MNM", "RAPOR_GNL_MML", "RAPOR_GNL_MDM"}},
        {"Analizler", nullptr, " Analizler ",
         {"ANALIZ_SAT_TAH", "ANALIZ_FIR_ODE", "ANALIZ_MAL_SAT", "ANALIZ_TAHSIL", "ANALIZ_MAL_ALS"}},
        {"AYARLAR", nullptr, " Ayarlar ",
         {"AYAR_BAYI", "AYAR_CARI", "AYAR_MUSTERI", "AYAR_EKHESAP", "AYAR_MAL", "AYAR_FIRMA", "AYAR_KOMIS",
          "AYAR_ISLEM"}},
    };
    return layout;
}

// The caption of a flag's check box, from the rights map.
QString captionOf(const QString& flag)
{
    // The columns are searched one after the other and the first position with this flag gives the
    // caption.
    for (const data::RightColumn& column : data::rightsMap())
        for (const data::RightPosition& p : column.positions)
            if (flag == QLatin1String(p.flag))
                return QString::fromUtf8(p.caption);
    // A flag the map does not hold is shown under its own name, so its box still has a text.
    return flag;
}

// Main users are recognised with blanks at both ends removed, as the list
// shows them.
bool isMainUserName(const QString& name)
{
    // The name is tested as stored and trimmed, so either form is enough. pickUser uses the answer
    // to enable the delete button, and Btn_SilClick asks again before deleting.
    return data::isMainUser(name) || data::isMainUser(name.trimmed());
}

// Shows one error text with a single Ok button. The optional detail carries the database's own
// message next to the page's wording.
void showError(const QString& text, const QString& detail = QString())
{
    platform::ui::Message m;
    m.text = text;
    m.kind = MsgKind::Error;
    m.buttons = unsigned(MsgButton::Ok);
    m.detail = detail;
    platform::ui::showMessage(m);
}

}  // namespace

// Builds the widgets, then the connections, then the idle state, and reads no users: that waits
// for showEvent. The order counts, because toIdle switches buttons and reads a check box that must
// exist by then.
TKullanicilarPage::TKullanicilarPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Kullanicilar"));
    // The page can be built without a data module; the buffer then keeps its default values until
    // a user is picked.
    if (data::ZELPData)
        m_rights = data::ZELPData->Options;

    GroupBox_Kullanicilar = new QGroupBox(QStringLiteral(" Kullanıcılar "), this);
    RxDBLookupList1 = new QListWidget(GroupBox_Kullanicilar);
    RxDBLookupList1->setObjectName(QStringLiteral("RxDBLookupList1"));
    Btn_Ekle = new QPushButton(QStringLiteral("Kullanıcı Ekle"), GroupBox_Kullanicilar);
    Btn_Ekle->setObjectName(QStringLiteral("Btn_Ekle"));
    Btn_Sil = new QPushButton(QStringLiteral("Kullanıcı Sil"), GroupBox_Kullanicilar);
    Btn_Sil->setObjectName(QStringLiteral("Btn_Sil"));
    for (QWidget* w : {static_cast<QWidget*>(GroupBox_Kullanicilar), static_cast<QWidget*>(Btn_Ekle),
                       static_cast<QWidget*>(Btn_Sil)})
        platform::ui::setHelpContext(w, kUsersHelp);
    auto* usersLayout = new QVBoxLayout(GroupBox_Kullanicilar);
    usersLayout->addWidget(RxDBLookupList1, 1);
    usersLayout->addWidget(Btn_Ekle);
    usersLayout->addWidget(Btn_Sil);

    GroupBox_Yetkileri = new QGroupBox(QStringLiteral(" Yetkileri "), this);
    GroupBox_Yetkileri->setToolTip(QStringLiteral("Kullanıcı özellikleri otomatik kaydedilmektedir."));
    PageControl1 = new QTabWidget(GroupBox_Yetkileri);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // This tab must be built before buildRightsTabs, which connects every box found in m_boxes,
    // the three of this tab included.
    PageControl1->addTab(buildGeneralTab(), QStringLiteral("Genel Bilgiler"));
    buildRightsTabs();
    Button1 = new QPushButton(QStringLiteral("Kaydet"), GroupBox_Yetkileri);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Inside a dialog a push button is auto-default and could answer an Enter pressed in another
    // box. With this off, Enter reaches the button through eventFilter when it has the focus.
    Button1->setAutoDefault(false);
    auto* rightsLayout = new QVBoxLayout(GroupBox_Yetkileri);
    rightsLayout->addWidget(PageControl1, 1);
    rightsLayout->addWidget(Button1, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox_Kullanicilar);
    layout->addWidget(GroupBox_Yetkileri, 1);

    // A click picks a user, a mere change of the current row does not. enterPage can therefore set
    // the current row to 0 without opening anyone in the editor.
    connect(RxDBLookupList1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { pickUser(RxDBLookupList1->row(item)); });
    connect(Btn_Ekle, &QPushButton::clicked, this, &TKullanicilarPage::Btn_EkleClick);
    connect(Btn_Sil, &QPushButton::clicked, this, &TKullanicilarPage::Btn_SilClick);
    connect(Button1, &QPushButton::clicked, this, &TKullanicilarPage::Button1Click);

    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({Edit_Adi, Edit_Sifre});
    m_keys->watch(RE_Aciklama);
    // Installed after the keys' own filter, so a blank is seen here first.
    for (QWidget* w : {static_cast<QWidget*>(Edit_Adi), static_cast<QWidget*>(Edit_Sifre),
                       static_cast<QWidget*>(RE_Aciklama), static_cast<QWidget*>(Button1)})
        w->installEventFilter(this);

    // Starts with saving, deleting and both entry boxes switched off until a user is picked or
    // added.
    toIdle();
}

// Builds the first tab and registers its three check boxes in m_boxes under their flags. Their
// link to m_rights is made later, in buildRightsTabs.
QWidget* TKullanicilarPage::buildGeneralTab()
{
    // Created without a parent: addTab in the constructor takes the page over.
    auto* tab = new QWidget;
    Edit_Adi = new QLineEdit(tab);
    Edit_Adi->setObjectName(QStringLiteral("Edit_Adi"));
    Edit_Adi->setMaxLength(kNameLength);
    Edit_Sifre = new QLineEdit(tab);
    Edit_Sifre->setObjectName(QStringLiteral("Edit_Sifre"));
    Edit_Sifre->setMaxLength(kPasswordLength);
    Edit_Sifre->setEchoMode(QLineEdit::Password);  // a password is never shown as typed
    RE_Aciklama = new QPlainTextEdit(tab);
    RE_Aciklama->setObjectName(QStringLiteral("RE_Aciklama"));
    GUNLUK_SAY = new QSpinBox(tab);
    GUNLUK_SAY->setObjectName(QStringLiteral("GUNLUK_SAY"));
    // The same limits stand in pickUser, which clamps a stored day count to 1 to 9 before showing
    // it; change both together.
    GUNLUK_SAY->setRange(1, 9);
    GUNLUK_SAY->setValue(1);
    Label_GunSayisi = new QLabel(QStringLiteral("Gün Sayısı :"), tab);
    Label_GunSayisi->setBuddy(GUNLUK_SAY);

    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı :"), tab), 0, 0);
    grid->addWidget(Edit_Adi, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kullanıcı Şifresi :"), tab), 1, 0);
    grid->addWidget(Edit_Sifre, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Açıklama"), tab), 2, 0, Qt::AlignTop);
    grid->addWidget(RE_Aciklama, 2, 1);
    // Rows 0 to 2 hold the name, the password and the description. The three boxes take rows 3, 4
    // and 5, which leaves row at 6 for the day count.
    int row = 3;
    for (const char* flag : {"MESAJ_VER", "GUNLUK_OD", "ZEMINRES"}) {
        auto* box = new QCheckBox(captionOf(QString::fromLatin1(flag)), tab);
        // The daily payments box keeps its form name.
        box->setObjectName(qstrcmp(flag, "GUNLUK_OD") == 0 ? QStringLiteral("GUNLUK_ODEME")
                                                            : QString::fromLatin1(flag));
        // The key stays the flag even where the object name differs, so the daily payments box is
        // found as GUNLUK_OD and not as GUNLUK_ODEME.
        m_boxes.insert(QString::fromLatin1(flag), box);
        grid->addWidget(box, row++, 1);
    }
    auto* days = new QHBoxLayout;
    days->addWidget(Label_GunSayisi);
    days->addWidget(GUNLUK_SAY);
    days->addStretch(1);
    grid->addLayout(days, row, 1);
    // The clicked signal comes from the user and not from setChecked, so code that sets this box
    // must call dayCountRule itself, as showRights does.
    connect(m_boxes.value(QStringLiteral("GUNLUK_OD")), &QCheckBox::clicked, this,
            &TKullanicilarPage::dayCountRule);
    return tab;
}

// Turns the rows of rightsLayout into tabs, inner tabs, groups and boxes. The three local hashes
// remember what earlier rows created, so a later row with the same text adds to it.
void TKullanicilarPage::buildRightsTabs()
{
    QHash<QString, QWidget*> tabs;
    QHash<QString, QTabWidget*> innerTabs;
    QHash<QString, QWidget*> inners;
    // Returns the page of that name, or creates it and adds it to PageControl1 at the first
    // request. A missing key gives a null pointer, which is the sign to create.
    auto tabPage = [&](const QString& name) {
        if (QWidget* t = tabs.value(name))
            return t;
        auto* t = new QWidget;
        // The layout installs itself on the page. The casts of layout() to QVBoxLayout further
        // down rely on every page being given this type here.
        new QVBoxLayout(t);
        PageControl1->addTab(t, name);
        tabs.insert(name, t);
        return t;
    };
    for (const RightsGroup& g : rightsLayout()) {
        const QString tabName = QString::fromUtf8(g.tab);
        QWidget* host = tabPage(tabName);
        if (g.inner) {
            // One outer tab has at most one inner tab widget. The first "Listeler" row creates it,
            // and the next two rows with an inner tab find it here.
            QTabWidget* inner = innerTabs.value(tabName);
            if (!inner) {
                inner = new QTabWidget(host);
                inner->setDocumentMode(true);   // button-style tabs
                inner->setUsesScrollButtons(false);
                static_cast<QVBoxLayout*>(host->layout())->addWidget(inner, 1);
                innerTabs.insert(tabName, inner);
            }
            // The outer name is part of the key because "Genel" occurs under both "Listeler" and
            // "Raporlar". With the inner name alone, the second would land on the page of the
            // first.
            const QString key = tabName + QLatin1Char('/') + QString::fromUtf8(g.inner);
            host = inners.value(key);
            if (!host) {
                host = new QWidget;
                new QVBoxLayout(host);
                inner->addTab(host, QString::fromUtf8(g.inner));
                inners.insert(key, host);
            }
        }
        QWidget* boxParent = host;
        QVBoxLayout* boxLayout = static_cast<QVBoxLayout*>(host->layout());
        if (g.group) {
            // Groups are not looked up by text: each row with a group text gets a box of its own,
            // even if an earlier row used the same text.
            auto* group = new QGroupBox(QString::fromUtf8(g.group), host);
            boxLayout->addWidget(group);
            boxParent = group;
            boxLayout = new QVBoxLayout(group);
        }
        for (const char* flag : g.flags) {
            const QString name = QString::fromLatin1(flag);
            auto* box = new QCheckBox(captionOf(name), boxParent);
            box->setObjectName(name);
            boxLayout->addWidget(box);
            m_boxes.insert(name, box);
        }
    }
    // The stretch is added after all rows are placed. Added earlier, it would lie between the
    // groups and push later ones to the bottom of the page.
    for (QWidget* t : std::as_const(tabs))
        static_cast<QVBoxLayout*>(t->layout())->addStretch(1);
    for (QWidget* t : std::as_const(inners))
        static_cast<QVBoxLayout*>(t->layout())->addStretch(1);
    // Runs once, after both builders have filled m_boxes, so each box gets one connection. A tick
    // changes only the buffer m_rights; the database sees it when the user is saved. The flag is
    // captured by value because the loop variable is gone when the signal comes.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString flag = it.key();
        connect(it.value(), &QCheckBox::toggled, this, [this, flag](bool on) { m_rights.setFlag(flag, on); });
    }
}

// Each showing reads the list again. The user being edited is kept apart in m_pickedName and
// UserEditorMode, which enterPage leaves alone, so a reload does not close the editor.
void TKullanicilarPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    enterPage();
}

bool TKullanicilarPage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the key, so the widget never gets it; whatever is not handled goes
    // on to the base class. The filter sits on the name, password and description boxes and on the
    // save button.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Button1) {
            // "Kaydet" is pressed with the blank (the button's own key) or Enter.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && Button1->isEnabled()) {
                // Goes through click(), so Enter takes the same way into Button1Click as the
                // mouse. While the button is disabled the key is passed on instead.
                Button1->click();
                return true;
            }
        } else if (key->key() == Qt::Key_Space) {
            // A blank is never entered: it moves on, from the description
            // to "Kaydet".  Only pressing "Kaydet" saves: a focus moved there
            // (by a blank, Tab, or a page of the rights hidden under it)
            // writes nothing.
            if (watched == Edit_Adi)
                Edit_Sifre->setFocus(Qt::OtherFocusReason);
            else if (watched == Edit_Sifre)
                RE_Aciklama->setFocus(Qt::OtherFocusReason);
            else if (watched == RE_Aciklama && Button1->isEnabled())
                Button1->setFocus(Qt::OtherFocusReason);
            // The blank is swallowed even when the focus has nowhere to go, as in the description
            // while "Kaydet" is disabled.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Refills m_users and the list widget in step: list row n is m_users[n]. Without a data module, or
// after a failed read, both stay empty and a later click finds nothing to pick.
void TKullanicilarPage::enterPage()
{
    m_users.clear();
    RxDBLookupList1->clear();
    if (data::TZELPData* dm = data::ZELPData) {
        try {
            // A read that throws assigns nothing, so the vector stays empty as cleared above and
            // does not keep old rows.
            m_users = data::readUsers(dm->ReadTransaction());
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
        }
    }
    for (const data::UserRow& row : m_users)
        RxDBLookupList1->addItem(row.name);
    // Marks the first row without picking it. Btn_EkleClick later takes its starting description
    // from this current row.
    if (!m_users.empty())
        RxDBLookupList1->setCurrentRow(0);
}

QString TKullanicilarPage::pickedName() const
{
    return m_pickedName;
}

// Closes the editor: no user is picked, and the name and password are emptied and locked. The
// description, the ticks and m_rights keep what they last held, and a user added next starts from
// them.
void TKullanicilarPage::toIdle()
{
    UserEditorMode = 0;
    m_pickedName.clear();
    // "Kaydet" first, so the focus leaving a disabled box cannot land on it.
    Button1->setEnabled(false);
    Btn_Sil->setEnabled(false);
    Edit_Adi->clear();
    Edit_Sifre->clear();
    Edit_Adi->setEnabled(false);
    Edit_Sifre->setEnabled(false);
    dayCountRule();
}

// Opens a listed user in the editor. It works from the row read by enterPage and does not query
// the database again.
void TKullanicilarPage::pickUser(int row)
{
    // The method is public and takes a plain number, so a row outside m_users, such as -1, is
    // ignored and the editor stays as it was.
    if (row < 0 || row >= int(m_users.size()))
        return;
    // A click has already set this row, but a call from code has not.
    RxDBLookupList1->setCurrentRow(row);
    const data::UserRow& user = m_users[size_t(row)];
    m_pickedName = user.name;
    UserEditorMode = 2;
    // The mask stands for the stored password. While it is unchanged, writeUser passes no new
    // password on.
    Edit_Sifre->setText(kPasswordMask);
    Edit_Adi->setEnabled(false);
    // The button stays enabled for the user who is working; Btn_SilClick stops that case by
    // comparing with CurrentUser.
    Btn_Sil->setEnabled(!isMainUserName(user.name));
    Button1->setEnabled(true);

    // Must come before the day count and showRights, which both read the decoded buffer.
    m_rights = data::DecodeRights(user.rights);
    bool ok = false;
    const int days = m_rights.GUNLUK_SAY.toInt(&ok);
    // The stored text is forced into the range of the spin box: "4" gives 4, "0" gives 1, "15"
    // gives 9, and an empty or non-numeric text gives 1.
    GUNLUK_SAY->setValue(ok ? std::clamp(days, 1, 9) : 1);
    showRights();

    Edit_Sifre->setEnabled(true);
    Edit_Adi->setText(user.name);
    RE_Aciklama->setPlainText(user.description);
}

void TKullanicilarPage::showRights()
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        // Blocks toggled while the boxes are loaded; otherwise each changed box would write into
        // m_rights during the loop that reads from it.
        const QSignalBlocker block(it.value());
        it.value()->setChecked(m_rights.flag(it.key()));
    }
    // Setting the boxes from code does not trigger the rule, so the day count is brought into line
    // here.
    dayCountRule();
}

// The day count can be changed only while the daily payments box is ticked. The box is used
// without a null check, so buildGeneralTab must have run before any call.
void TKullanicilarPage::dayCountRule()
{
    const bool on = m_boxes.value(QStringLiteral("GUNLUK_OD"))->isChecked();
    // Disabling keeps the number in the box, and writeUser still passes it on.
    GUNLUK_SAY->setEnabled(on);
    Label_GunSayisi->setEnabled(on);
}

// Opens the editor for a new user with empty name and password. m_rights and the ticks are not
// reset, so he starts with the rights last held there.
void TKullanicilarPage::Btn_EkleClick()
{
    Edit_Adi->setEnabled(true);
    Edit_Sifre->setEnabled(true);
    Edit_Adi->clear();
    Edit_Sifre->clear();
    // The description of the current row serves as the starting text. After a fresh load that is
    // the first user's; with an empty list the row is -1 and the old text stays.
    const int row = RxDBLookupList1->currentRow();
    if (row >= 0 && row < int(m_users.size()))
        RE_Aciklama->setPlainText(m_users[size_t(row)].description);
    Btn_Sil->setEnabled(false);
    Button1->setEnabled(true);
    UserEditorMode = 1;
    // With no name picked, Btn_SilClick has nothing to delete while a user is being added.
    m_pickedName.clear();
    // Works because the box was enabled above: a disabled widget does not take the focus.
    Edit_Adi->setFocus();
}

// Checks the entries, writes the user and closes the editor. If a check or the write fails, the
// mode and the entries stay, so the user can correct them and press again.
void TKullanicilarPage::Button1Click()
{
    if (m_saving || !Button1->isEnabled() || UserEditorMode == 0)
        return;
    data::TZELPData* dm = data::ZELPData;
    if (!dm)
        return;
    // Stops a second save from starting while a message of this one is still open. Every return
    // below has to reset it, or saving would stay blocked until the page is rebuilt.
    m_saving = true;
    const QString name = Edit_Adi->text();
    // Shows the reason, moves the focus to the box concerned and frees m_saving. It returns
    // nothing, so the callers can write return refuse(...) and leave in one step.
    auto refuse = [this](const QString& text, QWidget* focus) {
        platform::ui::messageDlg(text, MsgKind::Information, unsigned(MsgButton::Ok));
        focus->setFocus();
        m_saving = false;
    };
    if (UserEditorMode == 1) {
        bool taken = false;
        try {
            // Asked only when adding, since a picked user's name box is locked. A name added
            // elsewhere after this answer is caught in writeUser as a duplicate key.
            taken = dm->ValueExists(QStringLiteral("ZELPUSERRIGHTS"), QStringLiteral("ADI"), name) > 0;
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
            m_saving = false;
            return;
        }
        if (taken)
            return refuse(kNameTaken, Edit_Adi);
    }
    if (name.isEmpty())
        return refuse(data::kKullaniciAdiBos, Edit_Adi);
    // The mask counts as an entry, so a picked user passes with his box untouched but not with it
    // emptied.
    if (Edit_Sifre->text().isEmpty())
        return refuse(data::kSifreBos, Edit_Sifre);

    if (writeUser()) {
        try {
            // This brings the data module's shared table up to date, which the login window reads;
            // the page's own list comes from enterPage. The user is already written here, so a
            // failure is told but does not undo the save.
            dm->RefreshTables({&dm->IBTable_ZELPUserRights});
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
        }
        enterPage();
        toIdle();
    }
    m_saving = false;
}

// Packs the rights and adds or changes the user, telling the user of any failure itself. The
// caller needs only the result and must not show a second message.
bool TKullanicilarPage::writeUser()
{
    data::TZELPData* dm = data::ZELPData;
    const bool adding = UserEditorMode == 1;
    const QString name = adding ? Edit_Adi->text() : pickedName();
    // The day count is read from the spin box, because changes made there are not carried into
    // m_rights.
    const data::PackedRights packed = data::EncodeRights(m_rights, GUNLUK_SAY->value(), name, adding);
    // The mask keeps a picked user's stored password.
    const bool newPassword = adding || Edit_Sifre->text() != kPasswordMask;

    // Edit_Sifre's text is not part of the row: it goes as a separate argument, and for a picked
    // user with the mask unchanged the argument is empty.
    const data::UserRow user{name, RE_Aciklama->toPlainText(), packed};
    try {
        const data::Outcome written =
            adding ? data::addUser(dm->IBDatabase_ZELP, user, Edit_Sifre->text())
                   : data::changeUser(dm->IBDatabase_ZELP, user,
                                      newPassword ? std::optional<QString>(Edit_Sifre->text()) : std::nullopt);
        // A refusal is an ordinary result and not an exception, and its text is shown as
        // information. The check pointer is tested first because the text is read through it.
        if (written.status == data::Outcome::Status::Refused && written.check) {
            platform::ui::messageDlg(written.check->text, MsgKind::Information, unsigned(MsgButton::Ok));
            return false;
        }
        if (!written.written()) {
            // The picked user went away meanwhile.
            showError(kUserUnreadable);
            return false;
        }
        return true;
    } catch (const DbError& e) {
        // A value refused is told as the window's failure, its words
        // beneath: the password is stored as its hash, not as typed.
        if (platform::ui::hasOwnMessage(e) && !e.isValueRefused())
            platform::ui::showDbError(e);
        else if (adding && e.isDuplicateKey())
            // Another user added the name since the check.
            platform::ui::messageDlg(kNameTaken, MsgKind::Information, unsigned(MsgButton::Ok));
        else
            showError(kSaveFailed, e.message());
        // Whichever message was shown, false keeps Button1Click from reloading and clearing the
        // entries.
        return false;
    }
}

void TKullanicilarPage::Btn_SilClick()
{
    // The name is copied before the question is asked, so the user named in the question is the
    // one deleted. It is empty when idle or adding, which skips the deletion.
    const QString name = pickedName();
    data::TZELPData* dm = data::ZELPData;
    // The main users are never deleted, nor the user who is working.
    if (dm && !name.isEmpty() && !isMainUserName(name) && name != data::CurrentUser
        && platform::ui::messageDlg(name + kDeleteQuestion, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
               == MsgButton::Yes) {
        // Keeps the deletion apart from the refresh that follows, so a failed refresh is not told
        // as a failed deletion.
        bool deleted = false;
        try {
            const data::Outcome out = data::deleteUser(dm->IBDatabase_ZELP, name);
            if (out.written())
                deleted = true;
            else if (out.status == data::Outcome::Status::Refused && out.check)
                showError(out.check->text);
            else
                showError(kUserUnreadable);
        } catch (const DbError& e) {
            if (platform::ui::hasOwnMessage(e))
                platform::ui::showDbError(e);
            else
                showError(kDeleteFailed, e.message());
        }
        if (deleted) {
            try {
                dm->RefreshTables({&dm->IBTable_ZELPUserRights});
            } catch (const DbError& e) {
                platform::ui::showDbError(e);
            }
        }
    }
    // Runs on every path, also after a "No" or a refusal: the list is read again and the editor
    // closes, dropping unsaved entries.
    enterPage();
    toIdle();
}

}  // namespace shell
