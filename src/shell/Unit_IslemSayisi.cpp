#include "shell/Unit_IslemSayisi.h"

#include "data/Backup.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

using platform::db::DbError;
using platform::db::Query;

namespace {

const QString kOwnerPasswordPrompt = QStringLiteral("Veritabanı sunucusu yöneticisinin (SYSDBA) şifresi :");
constexpr int kStatusRest = 13027792;  // $00C6CAD0
constexpr int kStatusWorking = 0x00FFFF;  // yellow

void paint(QLineEdit* box, int windowsColour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, platform::ui::fromWindowsColor(windowsColour));
    box->setPalette(p);
}

}  // namespace

const std::vector<CountPage>& countPages()
{
    static const std::vector<CountPage> pages{
        {QStringLiteral("Bilgi Girişleri"),
         {"MUSTERI", "MSTRGRUP1", "MSTRGRUP2", "MSTRGRUP3", "EKHESAP", "EKHESAPGRUP1", "EKHESAPGRUP2",
          "EKHESAPGRUP3", "MAL", "MALGRUP1", "MALGRUP2", "DEPO", "KOMISYONCU", "KMSYNCGRUP", "CARI", "CARIGRUP1",
          "CARIGRUP2", "FIRMA", "FIRMAGRUP", "BANKA", "SEHIRLER", "ILCELER"}},
        {QStringLiteral("Satış - Tahsilat İşlemleri"),
         {"SATISFIS", "SATISKALEM", "IADEFIS", "IADEKALEM", "DEPOFIS", "DEPOISLEM", "KOMISYONCUTAHSILAT",
          "EKHESAPTAHSILAT", "TAHSILATKALEM", "CEKSENET", "CARIISLEM"}},
        {QStringLiteral("Depo - Fatura İşlemleri"),
         {"ALISFATURA", "ALISKALEM", "ALISSATISKALEM", "ALISGFATURA", "ALISGKALEM", "SATISFATURA",
          "SATISFATURAKALEM"}},
    };
    return pages;
}

QString countStatement(const QString& table)
{
    if (table.compare(QStringLiteral("SEHIRLER"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Select Count(Adi) From Sehirler");
    if (table.compare(QStringLiteral("ILCELER"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Select Count(Adi) From Ilceler");
    return QStringLiteral("Select Count(Record_No) From ") + table;
}

const std::vector<IndexGroup>& indexGroups()
{
    static const std::vector<IndexGroup> groups{
        {"Bilgi", QStringLiteral("Bilgi Dosyaları"), "ST_Bilgi",
         {
          "NdxMusteriAdi", "NdxMusteriGrup1", "NdxMusteriGrup2", "NdxMusteriGrup3", "NdxMusteriId",
          "NdxMusteriRecordCode", "NdxMusteriRecordDateTime", "NdxMusteriRecordId", "NdxMusteriRecordNo",
          "NdxMusteriSoyadi", "NdxMusteriUnvan", "NdxMstrGrup1Adi", "NdxMstrGrup2Adi", "NdxMstrGrup3Adi",
          "NdxEkHesapGrup1", "NdxEkHesapGrup2", "NdxEkHesapGrup3", "NdxEkHesapKomisyoncu", "NdxEkHesapMusteri",
          "NdxEkHesapRecordCode", "NdxEkHesapRecordDateTime", "NdxEkHesapRecordNo", "NdxEkHesapGrup1Adi",
          "NdxEkHesapGrup2Adi", "NdxEkHesapGrup3Adi", "NdxKomisyoncuAdi", "NdxKomisyoncuGrup",
          "NdxKomisyoncuHalNo", "NdxKomisyoncuId", "NdxKomisyoncuRecordCode", "NdxKomisyoncuRecordDateTime",
          "NdxKomisyoncuRecordId", "NdxKomisyoncuRecordNo", "NdxKomisyoncuSoyadi", "NdxKmsyncGrupAdi",
          "NdxBankaAdi", "NdxBankaId", "NdxBankaRecordCode", "NdxBankaRecordDateTime", "NdxBankaRecordId",
          "NdxBankaRecordNo", "NdxCariAdi", "NdxCariGrup1", "NdxCariGrup2", "NdxCariId", "NdxCariRecordCode",
          "NdxCariRecordDateTime", "NdxCariRecordNo", "NdxCariRecordId", "NdxCariReferans", "NdxCariGrup1Adi",
          "NdxCariGrup2Adi", "NdxFirmaAdi", "NdxFirmaGrup", "NdxFirmaId", "NdxFirmaRecordCode",
          "NdxFirmaRecordDateTime", "NdxFirmaRecordId", "NdxFirmaRecordNo", "NdxFirmaGrupAdi", "NdxMalAdi",
          "NdxMalBarkod", "NdxMalFirmaRecordNo", "NdxMalGrup1", "NdxMalGrup2", "NdxMalId", "NdxMalRecordCode",
          "NdxMalRecordDateTime", "NdxMalRecordId", "NdxMalRecordNo", "NdxMalGrup1Adi", "NdxMalGrup2Adi",
          "NdxMalBirimlerAdi", "NdxDepoAdi", "NdxDepoId", "NdxDepoRecordCode", "NdxDepoRecordDateTime",
          "NdxDepoRecordId", "NdxDepoRecordNo", "NdxSehirlerAdi", "NdxIlcelerAdi",
         }},
        {"Satislar", QStringLiteral("Satış Dosyaları"), "ST_Satislar",
         {
          "NdxSatisFisEkHesap", "NdxSatisFisInsertDate", "NdxSatisFisKomisyoncu", "NdxSatisFisMusteri",
          "NdxSatisFisRecordCode", "NdxSatisFisRecordDateTime", "NdxSatisFisRecordNo", "NdxSatisFisTarih",
          "NdxSatisFisVade", "NdxSatisKalemDepo", "NdxSatisKalemEkHesap", "NdxSatisKalemIslemTarihi",
          "NdxSatisKalemKomisyoncu", "NdxSatisKalemMal", "NdxSatisKalemMusteri", "NdxSatisKalemRecordCode",
          "NdxSatisKalemRecordDateTime", "NdxSatisKalemRecordNo", "NdxSatisKalemSatisFis",
          "NdxSatisKalemVadeTarihi", "NdxDepoIslemDepo", "NdxDepoIslemMal", "NdxDepoIslemRecordCode",
          "NdxDepoIslemRecordDateTime", "NdxDepoIslemRecordNo", "NdxDepoIslemReferans", "NdxDepoIslemTarih",
         }},
        {"Tahsilat", QStringLiteral("Tahsilat Dosyaları"), "ST_Tahsilat",
         {
          "NdxEkHesapTahsilatEkHesap", "NdxEkHesapTahsilatFisTarihi", "NdxEkHesapTahsilatInsertDate",
          "NdxEkHesapTahsilatKasaCari", "NdxEkHesapTahsilatKomisyoncu", "NdxEkHesapTahsilatMusteri",
          "NdxEkHesapTahsilatRecordCode", "NdxEkHesapTahsilatRecordDTTM", "NdxEkHesapTahsilatRecordNo",
          "NdxTahsilatKalemRecordCode", "NdxTahsilatKalemRecordDateTime", "NdxTahsilatKalemRecordNo",
          "NdxTahsilatKalemSatisKalem", "NdxTahsilatKalemTahsilat", "NdxKomisyoncuTahsilatFisTarihi",
          "NdxKomisyoncuTahsilatInsertDate", "NdxKomisyoncuTahsilatKasaCari", "NdxKomisyoncuTahsilatKomisyoncu",
          "NdxKomisyoncuTahsilatRecordCode", "NdxKomisyoncuTahsilatRecordDTTM", "NdxKomisyoncuTahsilatRecordNo",
          "NdxCariIslemAlacakli", "NdxCariIslemBorclu", "NdxCariIslemInsertDate", "NdxCariIslemIslemTarihi",
          "NdxCariIslemRecordCode", "NdxCariIslemRecordDateTime", "NdxCariIslemRecordNo", "NdxCariIslemReferans1",
          "NdxCekSenetRecordCode", "NdxCekSenetRecordDateTime", "NdxCekSenetRecordNo", "NdxCekSenetTahsilat",
          "NdxCekSenetVadesi",
         }},
        {"Iade", QStringLiteral("İade Islemi"), "ST_Iade",
         {
          "NdxIadeFisEkHesap", "NdxIadeFisFisTarihi", "NdxIadeFisInsertDate", "NdxIadeFisMusteri",
          "NdxIadeFisRecordCode", "NdxIadeFisRecordDateTime", "NdxIadeFisRecordNo", "NdxIadeKalemDepo",
          "NdxIadeKalemEkHesap", "NdxIadeKalemIadeFis", "NdxIadeKalemIslemTarihi", "NdxIadeKalemMal",
          "NdxIadeKalemMusteri", "NdxIadeKalemRecordCode", "NdxIadeKalemRecordDateTime", "NdxIadeKalemRecordNo",
          "NdxIadeKalemSatisKalem",
         }},
        {"AlisFatura", QStringLiteral("Aliş Dosyaları"), "ST_AlisFatura",
         {
          "NdxAlisFaturaFirma", "NdxAlisFaturaNo", "NdxAlisFaturaRecordCode", "NdxAlisFaturaRecordDateTime",
          "NdxAlisFaturaRecordNo", "NdxAlisFaturaTarih", "NdxAlisKalemAlisFatura", "NdxAlisKalemFaturaTarihi",
          "NdxAlisKalemFirma", "NdxAlisKalemImalTarihi", "NdxAlisKalemRecordNo", "NdxAlisKalemMal",
          "NdxAlisKalemSarzNumarasi", "NdxAlisKalemSonKullanmaTarihi", "NdxAlisGFaturaFirma", "NdxAlisGFaturaNo",
          "NdxAlisGFaturaRecordCode", "NdxAlisGFaturaRecordDateTime", "NdxAlisGFaturaRecordNo",
          "NdxAlisGFaturaTarih", "NdxAlisGKalemAlisFatura", "NdxAlisGKalemDepo", "NdxAlisGKalemFaturaTarihi",
          "NdxAlisGKalemFirma", "NdxAlisGKalemMal", "NdxAlisGKalemRecordNo",
         }},
        {"SatisFatura", QStringLiteral("Satış Faturası"), "ST_SatisFatura",
         {
          "NdxSatisFaturaMsuteri", "NdxSatisFaturaRecordCode", "NdxSatisFaturaRecordDateTime",
          "NdxSatisFaturaRecordNo", "NdxSatisFaturaSeriNo", "NdxSatisFaturaTarih", "NdxSatisFaturaKalemFatRecNo",
          "NdxSatisFaturaKalemFaturaTarihi", "NdxSatisFaturaKalemMal", "NdxSatisFaturaKalemMusteri",
          "NdxSatisFaturaKalemRecordNo", "NdxSatisFaturaKalemSatisFatura", "NdxAlisSatisKalemAlisKlmRec",
          "NdxAlisSatisKalemFaturaTarihi", "NdxAlisSatisKalemMal", "NdxAlisSatisKalemRecordNo",
          "NdxAlisSatisKalemSarzNo", "NdxAlisSatisKalemSatisKlmRec",
         }},
        {"DepoIslem", QStringLiteral("Depo Islemleri"), "ST_DepoIslem",
         {
          "NdxDepoFisCikanDepoRecordNo", "NdxDepoFisFisNo", "NdxDepoFisGirenDepoRecordNo", "NdxDepoFisRecordCode",
          "NdxDepoFisRecordDateTime", "NdxDepoFisRecordNo", "NdxDepoFisTarih",
         }},
    };
    return groups;
}

TForm_IslemSayisi::TForm_IslemSayisi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_IslemSayisi"));
    setWindowTitle(QStringLiteral("İşlem Sayıları"));
    setAttribute(Qt::WA_DeleteOnClose);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const CountPage& page : countPages()) {
        auto* sheet = new QWidget;
        auto* grid = new QGridLayout(sheet);
        int i = 0;
        for (const char* table : page.tables) {
            auto* box = new QLineEdit(sheet);
            box->setObjectName(QStringLiteral("Edit_") + QLatin1String(table));
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignRight);
            const int row = i % 11;
            const int col = (i / 11) * 2;
            grid->addWidget(new QLabel(QLatin1String(table) + QStringLiteral(" :"), sheet), row, col);
            grid->addWidget(box, row, col + 1);
            m_countBoxes.emplace_back(QLatin1String(table), box);
            ++i;
        }
        grid->setRowStretch(11, 1);
        PageControl1->addTab(sheet, page.title);
    }

    auto* indexSheet = new QWidget;
    auto* indexGrid = new QGridLayout(indexSheet);
    int row = 0;
    for (const IndexGroup& g : indexGroups()) {
        auto* check = new QCheckBox(g.caption, indexSheet);
        check->setObjectName(QLatin1String(g.checkName));
        check->setChecked(true);
        auto* status = new QLineEdit(indexSheet);
        status->setObjectName(QLatin1String(g.statusName));
        status->setReadOnly(true);
        status->setFocusPolicy(Qt::NoFocus);
        paint(status, kStatusRest);
        indexGrid->addWidget(check, row, 0);
        indexGrid->addWidget(status, row, 1);
        groupChecks.push_back(check);
        groupStatus.push_back(status);
        ++row;
    }
    Bt_Islem = new QPushButton(QStringLiteral("İşlemi Gerçekleştir"), indexSheet);
    Bt_Islem->setObjectName(QStringLiteral("Bt_Islem"));
    Bt_Islem->setAutoDefault(false);
    indexGrid->addWidget(Bt_Islem, row, 1);
    indexGrid->setColumnStretch(1, 1);
    PageControl1->addTab(indexSheet, QStringLiteral("Indexler"));

    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    BitBtn_Cik->setAutoDefault(false);
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), QKeySequence(Qt::Key_Escape));
    connect(Action_Cik, &QAction::triggered, this, &QDialog::reject);
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);
    connect(Bt_Islem, &QPushButton::clicked, this, [this] { rebuildIndexes(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm_IslemSayisi::countPage);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_Cik);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
}

void TForm_IslemSayisi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    countPage(PageControl1->currentIndex());
}

QLineEdit* TForm_IslemSayisi::countBox(const QString& table) const
{
    for (const auto& [name, box] : m_countBoxes)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

void TForm_IslemSayisi::countPage(int page)
{
    if (page < 0 || page >= int(countPages().size()) || !data::ZELPData)
        return;
    try {
        for (const char* table : countPages()[size_t(page)].tables) {
            Query q(data::ZELPData->ReadTransaction(), countStatement(QLatin1String(table)));
            countBox(QLatin1String(table))->setText(QString::number(q.scalar().toLongLong()));
        }
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_IslemSayisi::setStatus(int group, const QString& text, bool working)
{
    groupStatus[size_t(group)]->setText(text);
    paint(groupStatus[size_t(group)], working ? kStatusWorking : kStatusRest);
    // The box shows each index as it is rebuilt.
    groupStatus[size_t(group)]->repaint();
}

bool TForm_IslemSayisi::rebuildIndexes()
{
    if (!data::ZELPData)
        return false;
    try {
        // The programs' user has data rights only: the structure is the
        // owner's, so the rebuild runs on a connection of the owner's.
        const data::TAppSettings& settings = data::ZELPData->AppSettings;
        QString password = settings.AdminPassword;
        if (password.isEmpty() && !platform::db::isLocalDatabase(settings.Name)) {
            bool given = false;
            password = QInputDialog::getText(this, windowTitle(), kOwnerPasswordPrompt, QLineEdit::Password,
                                             QString(), &given);
            if (!given)
                return false;
        }
        platform::db::ConnectionParams owner = data::ZELPData->IBDatabase_ZELP.params();
        owner.user = data::kBackupUser;
        owner.password = password;
        owner.role.clear();
        platform::db::Connection ownerConnection(owner);
        platform::db::UnitOfWork work(ownerConnection);
        const auto& groups = indexGroups();
        for (size_t g = 0; g < groups.size(); ++g) {
            if (!groupChecks[g]->isChecked()) {
                groupStatus[g]->clear();
                continue;
            }
            for (const char* index : groups[g].indexes) {
                const QString name = QLatin1String(index);
                setStatus(int(g), name, true);
                for (const char* state : {"InActive", "Active"}) {
                    try {
                        Query q(work, QStringLiteral("alter Index ") + name + QLatin1Char(' ') + QLatin1String(state));
                        q.execute();
                    } catch (const DbError&) {
                        platform::ui::showInfo(name + QStringLiteral(" (") + QLatin1String(state)
                                               + QStringLiteral(") Problem Cıktı"));
                        return false;  // the unit rolls back
                    }
                }
            }
            setStatus(int(g), QStringLiteral("TAMAM"), false);
        }
        work.commit();
        return true;
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return false;
    }
}

}  // namespace shell
