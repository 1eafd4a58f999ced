#include "shell/Unit_URUN_RUHSAT.h"

#include "platform/db/UnitOfWork.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "shell/RecordDialog.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

using platform::db::DbError;
using platform::db::Query;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

QPointer<TFRM_URUN_RUHSAT> FRM_URUN_RUHSAT;

namespace {

constexpr int kIcerikLength = 100;      // MAL_RUHSAT.ICERIK
constexpr int kAktifMaddeLength = 40;   // MAL_RUHSAT.AKTIF_MADDE_ADI

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

}  // namespace

std::optional<UrunRuhsatGoods> readUrunRuhsat(platform::db::Transaction& reader, int malRecordNo)
{
    Query q(reader, QStringLiteral("SELECT ADI, BARKOD, GRUP1, AMBALAJI, RUHSAT_FIRMASI, RUHSAT_NUMARASI, "
                                   "RUHSAT_TARIHI, ETKILIMADDE, FORMULASYON, RECORD_DATETIME FROM MAL "
                                   "WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), malRecordNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    UrunRuhsatGoods g;
    g.ADI = q.asString(QStringLiteral("ADI"));
    g.BARKOD = q.asString(QStringLiteral("BARKOD"));
    g.GRUP1 = q.asString(QStringLiteral("GRUP1"));
    g.AMBALAJI = q.asString(QStringLiteral("AMBALAJI"));
    g.ruhsat.RUHSAT_FIRMASI = q.asString(QStringLiteral("RUHSAT_FIRMASI"));
    g.ruhsat.RUHSAT_NUMARASI = q.asString(QStringLiteral("RUHSAT_NUMARASI"));
    if (!q.isNull(QStringLiteral("RUHSAT_TARIHI")))
        g.ruhsat.RUHSAT_TARIHI = q.asDate(QStringLiteral("RUHSAT_TARIHI"));
    g.ruhsat.ETKILIMADDE = q.asString(QStringLiteral("ETKILIMADDE"));
    g.ruhsat.FORMULASYON = q.asString(QStringLiteral("FORMULASYON"));
    g.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    return g;
}

std::optional<data::UserMessage> writeUrunRuhsat(data::TZELPData& dm, int malRecordNo, const QDateTime& stamp,
                                                 const UrunRuhsat& v)
{
    platform::db::UnitOfWork work(dm.IBDatabase_ZELP);
    if (const auto m = data::recordChangedMessage(dm.CheckRecordChanged(QStringLiteral("MAL"), malRecordNo, stamp,
                                                                        &work.transaction())))
        return m;

    Query goods(work, QStringLiteral("UPDATE MAL SET RUHSAT_FIRMASI = :F, RUHSAT_NUMARASI = :N, RUHSAT_TARIHI = :T, "
                                     "ETKILIMADDE = :E, FORMULASYON = :FO WHERE RECORD_NO = :R"));
    goods.bind(QStringLiteral("F"), textOrNull(v.RUHSAT_FIRMASI))
        .bind(QStringLiteral("N"), textOrNull(v.RUHSAT_NUMARASI))
        .bind(QStringLiteral("T"), dateOrNull(v.RUHSAT_TARIHI))
        .bind(QStringLiteral("E"), textOrNull(v.ETKILIMADDE))
        .bind(QStringLiteral("FO"), textOrNull(v.FORMULASYON))
        .bind(QStringLiteral("R"), malRecordNo);
    goods.execute();

    auto bindRuhsat = [&](Query& q) {
        q.bind(QStringLiteral("R"), malRecordNo)
            .bind(QStringLiteral("T"), dateOrNull(v.RUHSAT_TARIHI))
            .bind(QStringLiteral("F"), textOrNull(v.RUHSAT_FIRMASI))
            .bind(QStringLiteral("N"), textOrNull(v.RUHSAT_NUMARASI))
            .bind(QStringLiteral("I"), textOrNull(v.ETKILIMADDE.left(kIcerikLength)))
            .bind(QStringLiteral("A"), textOrNull(v.ETKILIMADDE.left(kAktifMaddeLength)))
            .bind(QStringLiteral("FO"), textOrNull(v.FORMULASYON));
    };
    Query update(work, QStringLiteral("UPDATE MAL_RUHSAT SET RUHSAT_TARIHI = :T, RUHSAT_FIRMASI = :F, "
                                      "RUHSAT_NUMARASI = :N, ICERIK = :I, AKTIF_MADDE_ADI = :A, FORMULASYONU = :FO "
                                      "WHERE MAL_RECORD_NO = :R"));
    bindRuhsat(update);
    if (update.execute() == 0) {
        Query insert(work, QStringLiteral("INSERT INTO MAL_RUHSAT (MAL_RECORD_NO, RUHSAT_TARIHI, RUHSAT_FIRMASI, "
                                          "RUHSAT_NUMARASI, ICERIK, AKTIF_MADDE_ADI, FORMULASYONU) "
                                          "VALUES (:R, :T, :F, :N, :I, :A, :FO)"));
        bindRuhsat(insert);
        insert.execute();
    }
    work.commit();
    return std::nullopt;
}

TFRM_URUN_RUHSAT::TFRM_URUN_RUHSAT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRM_URUN_RUHSAT"));
    setWindowTitle(QStringLiteral("Ürün Ruhsat Bilgileri"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };
    DBText_ADI = label("DBText_ADI");
    DBText_BARKOD = label("DBText_BARKOD");
    DBText_GRUP1 = label("DBText_GRUP1");
    DBText_AMBALAJI = label("DBText_AMBALAJI");
    DBEdit_RUHSAT_FIRMASI = edit("DBEdit_RUHSAT_FIRMASI", 48);
    DBEdit_RUHSAT_NUMARASI = edit("DBEdit_RUHSAT_NUMARASI", 30);
    DBDateEdit_RUHSAT_TARIHI = emptyableDateEdit(this, "DBDateEdit_RUHSAT_TARIHI");
    DBEdit_ETKILIMADDE = edit("DBEdit_ETKILIMADDE", 150);
    DBEdit_FORMULASYON = edit("DBEdit_FORMULASYON", 24);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("İlaç Adı :"), DBText_ADI);
    form->addRow(QStringLiteral("Barkod :"), DBText_BARKOD);
    form->addRow(QStringLiteral("Grup :"), DBText_GRUP1);
    form->addRow(QStringLiteral("Ambalajı :"), DBText_AMBALAJI);
    form->addRow(QStringLiteral("Ürün Sahibi Firma :"), DBEdit_RUHSAT_FIRMASI);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(DBEdit_RUHSAT_NUMARASI, 1);
    numberRow->addWidget(DBDateEdit_RUHSAT_TARIHI);
    form->addRow(QStringLiteral("Ruhsat No ve Tarihi :"), numberRow);
    form->addRow(QStringLiteral("Aktif Madde Adı ve Miktar :"), DBEdit_ETKILIMADDE);
    form->addRow(QStringLiteral("Formülasyonu :"), DBEdit_FORMULASYON);

    const KayitCikis buttons = layOutRecordDialog(this, form);
    BitBtn_Kayit = buttons.kayit;
    BitBtn_Cikis = buttons.cikis;
    connect(BitBtn_Kayit, &QPushButton::clicked, this, &TFRM_URUN_RUHSAT::BitBtn_KayitClick);
}

TFRM_URUN_RUHSAT::~TFRM_URUN_RUHSAT()
{
    if (FRM_URUN_RUHSAT == this)
        FRM_URUN_RUHSAT = nullptr;
}

void TFRM_URUN_RUHSAT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_stamp.reset();
    std::optional<UrunRuhsatGoods> g;
    if (data::ZELPData) {
        try {
            g = readUrunRuhsat(data::ZELPData->ReadTransaction(), RecordNo);
        } catch (const DbError& e) {
            platform::ui::showDbError(e);
        }
    }
    // A goods row not found: nothing to edit, nothing to save.
    BitBtn_Kayit->setEnabled(g.has_value());
    if (!g)
        return;
    m_stamp = g->stamp;
    DBText_ADI->setText(g->ADI);
    DBText_BARKOD->setText(g->BARKOD);
    DBText_GRUP1->setText(g->GRUP1);
    DBText_AMBALAJI->setText(g->AMBALAJI);
    DBEdit_RUHSAT_FIRMASI->setText(g->ruhsat.RUHSAT_FIRMASI);
    DBEdit_RUHSAT_NUMARASI->setText(g->ruhsat.RUHSAT_NUMARASI);
    DBDateEdit_RUHSAT_TARIHI->setDate(g->ruhsat.RUHSAT_TARIHI.isValid() ? g->ruhsat.RUHSAT_TARIHI : kEmptyDate);
    DBEdit_ETKILIMADDE->setText(g->ruhsat.ETKILIMADDE);
    DBEdit_FORMULASYON->setText(g->ruhsat.FORMULASYON);
}

void TFRM_URUN_RUHSAT::BitBtn_KayitClick()
{
    if (!data::ZELPData || !m_stamp)
        return;
    UrunRuhsat v;
    v.RUHSAT_FIRMASI = DBEdit_RUHSAT_FIRMASI->text();
    v.RUHSAT_NUMARASI = DBEdit_RUHSAT_NUMARASI->text();
    if (DBDateEdit_RUHSAT_TARIHI->date() > kEmptyDate)
        v.RUHSAT_TARIHI = DBDateEdit_RUHSAT_TARIHI->date();
    v.ETKILIMADDE = DBEdit_ETKILIMADDE->text();
    v.FORMULASYON = DBEdit_FORMULASYON->text();
    try {
        if (const auto refused = writeUrunRuhsat(*data::ZELPData, RecordNo, *m_stamp, v)) {
            platform::ui::messageDlg(refused->text, MsgKind::Error, MsgButton::Ok | MsgButton::Help, refused->help);
            return;
        }
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    platform::ui::showInfo(QStringLiteral("Kayıt İşlemi Yapılmıştır."));
    accept();
}

}  // namespace shell
