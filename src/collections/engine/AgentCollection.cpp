#include "collections/engine/AgentCollection.h"
#include "collections/engine/Redistribution.h"
#include "documents/engine/WriteChecks.h"

#include "data/RecordStamp.h"
#include "data/SaleLineSql.h"
#include "data/Vocabularies.h"
#include "documents/Inputs.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/CarryOverReversal.h"
#include "documents/engine/Postings.h"
#include "documents/engine/PaymentRows.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Money.h"

#include <QHash>

namespace collections {

using data::Check;
using data::Outcome;
using platform::db::Query;
using platform::text::roundCents;
using platform::text::toCents;

const QString kAgentDagitilmamis = QStringLiteral(
    "Komisyoncudan alınan tahsilatın tamamının ek hesaplar üzerine dağıtılması gerekmektedir.!");
const QString kAgentBosAlan = QStringLiteral(
    "Girilmesi gereken alanlardan boş bıraktığınız var,\r\nyada işlem tarihi bugünden büyük veya devir tarihinden "
    "küçük.!");
const QString kAgentYeniTahsilat = QStringLiteral(
    "Yeni Komisyoncudan Tahsilat Kaydedildi.\r\nYeni Komisyoncudan Tahsilat Fiş NO : %s");
const QString kAgentSilSorusu = QStringLiteral("Bu Kayıtı SİLMEK istediğinizden emin misiniz?");
const QString kAgentSilindi = QStringLiteral("Silme İşlemi Başarı ile Tamalandı .");
const QString kAgentCekTahsilEdilmis = QStringLiteral(
    "Çek veya Senetten Tahsilat alınmış,\n\rBu Komisyoncu Tahsilatı İptal Edilemez.!");
const QString kAgentCekCiroEdilmis = QStringLiteral(
    "Çek veya Senet Ciro Edilmiş Durumda,\n\rBu Komisyoncu Tahsilatı İptal Edilemez.!");
const QString kAgentSezonSonu = QStringLiteral(
    "Bu Komisyoncu Tahsilatının Dağıtıldığı Ek Hesaplara SEZON SONU işlemi Yapılmıştır.\n\r"
    "Bu Komisyoncu Tahsilatı İptal Edilemez.!");
const QString kAgentTahsilYok = QStringLiteral(
    "Komsiyoncudan Tahsilata ulaşma işleminde Problem Çıktı\n\r  Kmsync. Tahsilat Record No :%1");
const QString kAgentKomisyoncusuOdemesi = QStringLiteral(" Komisyoncusu Ödemesi");
const QString kAgentTahsilatIptali = QStringLiteral(" Komisyoncu Tahsilat İptali");
const QString kEkHesapBaskaKomisyoncunun =
    QStringLiteral("Bu ek hesap bu komisyoncuya bağlı değil. Kayıt yapılmadı.");

namespace agentcollection {

using platform::db::realDate;
using platform::db::textOrNull;

// Codes of the agent's rows in statement texts.
QString agentCollectionCode() { return data::sql::code(data::EkHesapTahsilatKind::ThroughAgent); }
QString agentKind() { return data::sql::code(data::TahsilatTuru::ThroughAgent); }
QString agentShareCode() { return data::sql::code(data::kTahsilatKalemAgentCode); }

}  // namespace agentcollection

using namespace agentcollection;

// --- reading ---------------------------------------------------------------------

AgentHeader readAgentHeader(platform::db::ReadHandle reader, int agent)
{
    Query q(reader, QStringLiteral("SELECT * FROM PRCDRKOMISYONCUGENELBILGILER(:A)"));
    q.bind(QStringLiteral("A"), agent);
    q.exec();
    AgentHeader h;
    if (q.eof())
        return h;
    h.found = true;
    auto s = [&](const char* c) { return q.asString(QString::fromLatin1(c)); };
    auto d = [&](const char* c) { return q.asDouble(QString::fromLatin1(c)); };
    h.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    h.RECORD_ID = int(q.asInt(QStringLiteral("RECORD_ID")));
    h.ID = s("ID");
    h.ADI = s("ADI");
    h.SOYADI = s("SOYADI");
    h.HALNO = int(q.asInt(QStringLiteral("HALNO")));
    h.GRUP = s("GRUP");
    h.SIRKETADI = s("SIRKETADI");
    h.VERGIDAIRESI = s("VERGIDAIRESI");
    h.VERGINO = s("VERGINO");
    h.ADRES = s("ADRES");
    h.ILCE = s("ILCE");
    h.SEHIR = s("SEHIR");
    h.TELEFON = s("TELEFON");
    h.FAX = s("FAX");
    h.CEPTLFN = s("CEPTLFN");
    h.ADISOYADI = s("ADISOYADI");
    h.EKHESAPADET = int(q.asInt(QStringLiteral("EKHESAPADET")));
    h.SATISFISADET = int(q.asInt(QStringLiteral("SATISFISADET")));
    h.TUMSATISLAR = d("TUMSATISLAR");
    h.MUSTERIDENTAHSILATLAR = d("MUSTERIDENTAHSILATLAR");
    h.KOMISYONCUDANTAHSILATLAR = d("KOMISYONCUDANTAHSILATLAR");
    h.TUMTAHSILATLAR = d("TUMTAHSILATLAR");
    h.BAKIYE = d("BAKIYE");
    h.GECIKEN = d("GECIKEN");
    return h;
}

std::vector<AgentSubAccount> readAgentSubAccounts(platform::db::ReadHandle reader, int agent)
{
    std::vector<AgentSubAccount> rows;
    QHash<int, std::size_t> byEkHesap;
    {
        Query q(reader, QStringLiteral("SELECT * FROM PRCDRKOMISYONCUEKHESAPLARI(:A)"));
        q.bind(QStringLiteral("A"), agent);
        for (q.exec(); !q.eof(); q.next()) {
            AgentSubAccount r;
            auto s = [&](const char* c) { return q.asString(QString::fromLatin1(c)); };
            auto d = [&](const char* c) { return q.asDouble(QString::fromLatin1(c)); };
            r.EkHesapRECORDNO = int(q.asInt(QStringLiteral("EKHESAPRECORDNO")));
            r.EkHesapRECORDCode = int(q.asInt(QStringLiteral("EKHESAPRECORDCODE")));
            r.EkHesapOrtak = s("EKHESAPORTAK");
            r.EkHesapGrup1 = s("EKHESAPGRUP1");
            r.EkHesapGrup2 = s("EKHESAPGRUP2");
            r.MusteriRECORDNO = int(q.asInt(QStringLiteral("MUSTERIRECORDNO")));
            r.MusteriRECORDID = int(q.asInt(QStringLiteral("MUSTERIRECORDID")));
            r.MusteriID = s("MUSTERIID");
            r.MusteriAdi = s("MUSTERIADI");
            r.MusteriSoyadi = s("MUSTERISOYADI");
            r.MusteriUnvan = s("MUSTERIUNVAN");
            r.MusteriTelefon = s("MUSTERITELEFON");
            r.MusteriCepTlfn = s("MUSTERICEPTLFN");
            r.MusteriAdiSoyadi = s("MUSTERIADISOYADI");
            r.TumSatislar = d("TUMSATISLAR");
            r.MusteridenTahsilatlar = d("MUSTERIDENTAHSILATLAR");
            r.KomisyoncudanTahsilatlar = d("KOMISYONCUDANTAHSILATLAR");
            r.TumTahsilatlar = d("TUMTAHSILATLAR");
            r.Bakiye = d("BAKIYE");
            r.Geciken = d("GECIKEN");
            r.YeniBakiye = roundCents(r.Bakiye);
            byEkHesap.insert(r.EkHesapRECORDNO, rows.size());
            rows.push_back(std::move(r));
        }
    }
    // Every open line of the agent's sub-accounts at once: the sub-accounts
    // through NdxEkHesapKomisyoncu, their lines through NdxSatisKalemEkHesap,
    // the goods by key.  "+ 0" and the outer join keep that order: started
    // from the goods, the engine would walk every sale line.
    Query q(reader, QStringLiteral("SELECT K.EKHESAPRECORDNO AS EKH, ") + kCollectionLineColumns + QStringLiteral(
        " FROM EKHESAP E JOIN SATISKALEM K ON K.EKHESAPRECORDNO = E.RECORD_NO + 0 "
        "LEFT JOIN MAL M ON M.RECORD_NO = K.MALRECORDNO "
        "WHERE E.KOMISYONCURECORDNO = :A AND E.RECORD_CODE + 0 > 0 AND K.RECORD_CODE + 0 = %1 AND ")
        .arg(data::sql::code(data::kSatisFisCode))
        + data::sql::lineOpen(QStringLiteral("K"))
        + QStringLiteral(" ORDER BY K.EKHESAPRECORDNO, K.VADETARIHI, K.ISLEMTARIHI, K.RECORD_NO"));
    q.bind(QStringLiteral("A"), agent);
    std::vector<std::vector<CollectionLine>> lines(rows.size());
    for (q.exec(); !q.eof(); q.next()) {
        const auto it = byEkHesap.constFind(int(q.asInt(QStringLiteral("EKH"))));
        if (it != byEkHesap.constEnd())
            lines[*it].push_back(collectionLineOf(q));
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].lines.setLines(std::move(lines[i]));
    return rows;
}

// --- distribution ----------------------------------------------------------------

void AgentCollection::load(AgentHeader header, std::vector<AgentSubAccount> rows)
{
    m_header = std::move(header);
    m_rows = std::move(rows);
    m_picked = false;
    for (int r = 0; r < count(); ++r)
        refresh(r);
}

void AgentCollection::setShare(int r, double share)
{
    m_rows.at(std::size_t(r)).YeniTahsilat = share;
    refresh(r);
}

void AgentCollection::setDiscount(int r, double discount)
{
    m_rows.at(std::size_t(r)).Iskonto = discount;
    refresh(r);
}

PickContext AgentCollection::pickContext(int r, const AgentPickContext& c) const
{
    const AgentSubAccount& row = m_rows.at(std::size_t(r));
    PickContext p;
    p.balance = row.Bakiye;
    // The share with its discount is what the lines may take.
    p.amount = row.YeniTahsilat + row.Iskonto;
    p.applyInterest = c.applyInterest;
    p.options = c.options;
    p.fixedRate = c.fixedRate;
    p.interestDate = c.interestDate;
    return p;
}

SubAccountTotals AgentCollection::subAccountTotals(int r) const
{
    const AgentSubAccount& row = m_rows.at(std::size_t(r));
    const CollectionTotals t = row.lines.totals(pickContext(r, {}));
    return {t.I, t.P, t.U, t.R};
}

void AgentCollection::refresh(int r)
{
    const SubAccountTotals t = subAccountTotals(r);
    AgentSubAccount& row = m_rows.at(std::size_t(r));
    row.HesaplananVadeFarki = t.interest;
    row.YeniBakiye = t.newBalance;
}

AgentTotals AgentCollection::agentTotals(double amount) const
{
    double shares = 0, discounts = 0, interest = 0;
    for (const AgentSubAccount& row : m_rows) {
        shares += row.YeniTahsilat;
        discounts += row.Iskonto;
        interest += row.HesaplananVadeFarki;
    }
    return {roundCents(amount - shares), roundCents(shares), roundCents(m_header.BAKIYE + interest - amount),
            discounts};
}

PickStep AgentCollection::pick(int r, int l, const AgentPickContext& c)
{
    AgentSubAccount& row = m_rows.at(std::size_t(r));
    PickStep outcome = PickStep::Nothing;
    if (row.lines.line(l).Selected) {
        row.lines.release(l);
        outcome = PickStep::Released;
    } else if (toCents(subAccountTotals(r).remaining) > 0) {
        outcome = row.lines.pick(l, pickContext(r, c));
    }
    if (outcome == PickStep::Full || outcome == PickStep::Part)
        m_picked = true;
    refresh(r);
    return outcome;
}

void AgentCollection::distribute(int r, const AgentPickContext& c)
{
    AgentSubAccount& row = m_rows.at(std::size_t(r));
    for (int l = 0; l < row.lines.count(); ++l) {
        if (toCents(subAccountTotals(r).remaining) <= 0)
            break;
        if (!row.lines.line(l).Selected)
            pick(r, l, c);
    }
}

// --- checks ----------------------------------------------------------------------

data::Checks checkSubAccountShare(const AgentCollection& store, int r)
{
    if (r < 0 || r >= store.count())
        return {};
    const AgentSubAccount& row = store.row(r);
    const SubAccountTotals t = store.subAccountTotals(r);
    const double pay = row.YeniTahsilat + row.Iskonto;
    const double covered = row.Bakiye + t.interest;
    const bool consistent = toCents(pay) == toCents(t.paid)
                            || (toCents(covered) == toCents(t.paid) && toCents(covered - pay) <= 0
                                && toCents(pay - t.paid) >= 0);
    if (toCents(pay) < toCents(t.paid))
        return {Check::error(kFazlaDagitilan, kInputAgentShare)};
    if (!consistent && toCents(pay) > toCents(t.paid))
        return {Check::error(kDagitimYapilmamis, kInputAgentShare, 1122)};
    return {};
}

AgentChecks validateAgentCollection(const AgentSlip& slip, const AgentCollection& store, int currentRow,
                                         const QDate& today)
{
    // The current sub-account first, then every other one the user touched:
    // a share left undistributed on a sub-account not open now is caught too.
    std::vector<int> order;
    if (currentRow >= 0 && currentRow < store.count())
        order.push_back(currentRow);
    for (int r = 0; r < store.count(); ++r) {
        const AgentSubAccount& row = store.row(r);
        const bool touched = toCents(row.YeniTahsilat) != 0 || toCents(row.Iskonto) != 0
                             || row.lines.selectedCount() > 0;
        if (r != currentRow && touched)
            order.push_back(r);
    }
    for (int r : order) {
        data::Checks c = checkSubAccountShare(store, r);
        if (!c.empty())
            return {std::move(c), r};
    }
    return {agentSlipChecks(slip, store, today), -1};
}

data::Checks agentSlipChecks(const AgentSlip& slip, const AgentCollection& store, const QDate& today)
{
    double shares = 0;
    for (int r = 0; r < store.count(); ++r)
        shares += store.row(r).YeniTahsilat;
    auto refuse = [](const QString& text, const QString& input, int help) {
        return data::Checks{Check::error(text, input, help)};
    };
    if (toCents(slip.amount) != toCents(shares))
        return refuse(kAgentDagitilmamis, kInputMeblag, 1135);
    const bool cek = slip.kind == CollectionPayment::Cek;
    const bool paper = cek || slip.kind == CollectionPayment::Senet;
    if (!realDate(slip.fisTarihi).isValid() || slip.fisTarihi > today)
        return refuse(kAgentBosAlan, documents::kInputSlipDate, 1134);
    if (toCents(slip.amount) <= 0)
        return refuse(kAgentBosAlan, kInputMeblag, 1134);
    if (cek && slip.evrak.trimmed().isEmpty())
        return refuse(kAgentBosAlan, kInputEvrak, 1134);
    if (paper && !realDate(slip.fisVadesi).isValid())
        return refuse(kAgentBosAlan, documents::kInputDueDate, 1134);
    if (cek && slip.banka.trimmed().isEmpty())
        return refuse(kAgentBosAlan, kInputBanka, 1134);
    return {};
}

// --- writing ---------------------------------------------------------------------

Outcome writeAgentCollection(platform::db::Connection& connection, const AgentSlip& slip,
                             const AgentCollection& store, const CollectionContext& ctx)
{
    // The window's save checks, whoever calls: shares, spread, fields.
    if (!documents::finiteAmount(slip.amount) || toCents(slip.amount) < 0)
        return Outcome::refused(Check::error(documents::kMeblagGecersiz, kInputMeblag));
    for (int r = 0; r < store.count(); ++r)
        if (!documents::finiteAmount(store.row(r).YeniTahsilat) || !documents::finiteAmount(store.row(r).Iskonto))
            return Outcome::refused(Check::error(documents::kMeblagGecersiz, kInputAgentShare));
    // A share or discount below 0 would let the other sub-accounts take more
    // than the agent paid; a picked line's share must be a figure.
    for (int r = 0; r < store.count(); ++r) {
        if (toCents(store.row(r).YeniTahsilat) < 0 || toCents(store.row(r).Iskonto) < 0)
            return Outcome::refused(Check::error(kPayNegatif, kInputAgentShare));
        if (const auto refused = sharesRefusal(store.row(r).lines))
            return Outcome::refused(*refused);
    }
    // No share spread over more than it pays, and the slip as a whole.
    for (int r = 0; r < store.count(); ++r) {
        const SubAccountTotals t = store.subAccountTotals(r);
        if (toCents(store.row(r).YeniTahsilat + store.row(r).Iskonto) < toCents(t.paid))
            return Outcome::refused(Check::error(kFazlaDagitilan, kInputAgentShare));
    }
    if (const auto refused = data::firstRefusal(agentSlipChecks(slip, store, QDate::currentDate())))
        return Outcome::refused(*refused);
    const int agent = store.header().RECORD_NO;
    const bool cash = slip.kind == CollectionPayment::Nakit;
    const bool cek = slip.kind == CollectionPayment::Cek;
    const bool paper = !cash;
    double shares = 0, discounts = 0;
    for (const AgentSubAccount& row : store.rows()) {
        if (toCents(row.YeniTahsilat) > 0) {
            shares += row.YeniTahsilat;
            discounts += row.Iskonto;
        }
    }
    const QVariant vade = paper && realDate(slip.fisVadesi).isValid() ? QVariant(slip.fisVadesi) : QVariant();
    try {
        platform::db::UnitOfWork work(connection);
        // Each sub-account given a share as stored now: its customer's own,
        // served by this agent, not closed at season end.
        Query sub(work, QStringLiteral("SELECT RECORD_CODE, KOMISYONCURECORDNO FROM EKHESAP WHERE RECORD_NO = :E"));
        for (const AgentSubAccount& row : store.rows()) {
            if (toCents(row.YeniTahsilat) <= 0)
                continue;
            if (auto refused = documents::refuseSubAccount(work, row.MusteriRECORDNO, row.EkHesapRECORDNO))
                return Outcome::refused(*refused);
            sub.bind(QStringLiteral("E"), row.EkHesapRECORDNO);
            sub.exec();
            const bool closed = sub.asInt(QStringLiteral("RECORD_CODE")) == data::kEkHesapClosed;
            const bool ours = sub.asInt(QStringLiteral("KOMISYONCURECORDNO")) == agent;
            sub.close();
            if (closed)
                return Outcome::refused(Check::error(kSezonSonuYapilmis));
            if (!ours)
                return Outcome::refused(Check::error(kEkHesapBaskaKomisyoncunun));
        }

        Query head(work, QStringLiteral(
            "INSERT INTO KOMISYONCUTAHSILAT (RECORD_CODE, RECORD_DATETIME, KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, "
            "MEBLAG, ISKONTO, TAHSILATTURU, SUBE, USERADI, SEZONSONUMEBLAG, KASACARIRECORDNO, DAGITILANMEBLAG, "
            "FISVADESI, EVRAK, BANKA, BORCLU, ACIKLAMA, DEVIRKODU) VALUES (%1, CURRENT_TIMESTAMP, :K, :FISTARIHI, "
            ":INSERTDATE, :MEBLAG, :ISKONTO, :TUR, :SUBE, :USERADI, 0, :KASA, :DAGITILAN, :FISVADESI, :EVRAK, "
            ":BANKA, :BORCLU, :ACIKLAMA, %2) RETURNING RECORD_NO")
            .arg(data::sql::code(data::kKomisyoncuTahsilatCode), data::sql::code(data::DevirKodu::Normal)));
        head.bind(QStringLiteral("K"), agent)
            .bind(QStringLiteral("FISTARIHI"), slip.fisTarihi)
            .bind(QStringLiteral("INSERTDATE"), QDate::currentDate())
            .bind(QStringLiteral("MEBLAG"), slip.amount + discounts)
            .bind(QStringLiteral("ISKONTO"), discounts)
            .bind(QStringLiteral("TUR"), int(slip.kind))
            .bind(QStringLiteral("SUBE"), ctx.sube)
            .bind(QStringLiteral("USERADI"), ctx.user)
            .bind(QStringLiteral("KASA"), cash ? ctx.kasaCari : 0)
            .bind(QStringLiteral("DAGITILAN"), shares)
            .bind(QStringLiteral("FISVADESI"), vade)
            .bind(QStringLiteral("EVRAK"), textOrNull(slip.evrak))
            .bind(QStringLiteral("BANKA"), cek ? textOrNull(slip.banka) : QVariant())
            .bind(QStringLiteral("BORCLU"), paper ? textOrNull(slip.borclu) : QVariant())
            .bind(QStringLiteral("ACIKLAMA"), textOrNull(slip.aciklama));
        head.exec();
        const int k = int(head.asInt(QStringLiteral("RECORD_NO")));

        documents::PaymentRow payment;
        payment.kind = int(slip.kind);
        payment.throughAgent = true;
        payment.collectionNo = k;
        payment.musteri = agent;
        payment.fisTarihi = slip.fisTarihi;
        payment.amount = slip.amount;
        payment.kasaCari = ctx.kasaCari;
        payment.vade = slip.fisVadesi;
        payment.evrak = slip.evrak;
        payment.banka = cek ? slip.banka : QString();
        payment.borclu = slip.borclu;
        payment.paperAciklama = slip.aciklama;
        documents::writePaymentRow(work, payment, {ctx.user, ctx.sube});

        Query col(work, QStringLiteral(
            "INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, RECORD_DATETIME, INSERTDATE, SUBE, USERADI, MUSTERIRECORDNO, "
            "EKHESAPRECORDNO, KOMISYONCURECORDNO, KASACARIRECORDNO, TAHSILATTURU, FISTARIHI, MEBLAG, ISKONTO, "
            "DEVIRKODU, FISVADESI, BANKA, BORCLU, EVRAK, DAGITILANMEBLAG, ACIKLAMA) VALUES (%1, CURRENT_TIMESTAMP, "
            ":INSERTDATE, :SUBE, :USERADI, :M, :E, :K, :SLIP, %2, :FISTARIHI, :MEBLAG, :ISKONTO, %3, :FISVADESI, "
            ":BANKA, :BORCLU, :EVRAK, :DAGITILAN, :ACIKLAMA) RETURNING RECORD_NO")
            .arg(agentCollectionCode(), agentKind(), data::sql::code(data::DevirKodu::Normal)));
        Query share(work, QStringLiteral(
            "INSERT INTO TAHSILATKALEM (RECORD_CODE, RECORD_DATETIME, TAHSILATRECORDNO, SATISKALEMRECORDNO, "
            "TAHSILATTARIHI, MEBLAG, VADEFARKI, DEVIRKODU) VALUES (%1, CURRENT_TIMESTAMP, :T, :S, :TARIH, :MEBLAG, "
            ":VF, %2)").arg(agentShareCode(), data::sql::code(data::DevirKodu::Normal)));
        for (const AgentSubAccount& row : store.rows()) {
            if (toCents(row.YeniTahsilat) <= 0)
                continue;
            double distributed = 0;
            for (const CollectionLine& l : row.lines.lines())
                if (l.Selected)
                    distributed += l.TahsilatToplamiNew;
            col.bind(QStringLiteral("INSERTDATE"), QDate::currentDate())
                .bind(QStringLiteral("SUBE"), ctx.sube)
                .bind(QStringLiteral("USERADI"), ctx.user)
                .bind(QStringLiteral("M"), row.MusteriRECORDNO)
                .bind(QStringLiteral("E"), row.EkHesapRECORDNO)
                .bind(QStringLiteral("K"), agent)
                .bind(QStringLiteral("SLIP"), k)
                .bind(QStringLiteral("FISTARIHI"), slip.fisTarihi)
                .bind(QStringLiteral("MEBLAG"), row.YeniTahsilat + row.Iskonto)
                .bind(QStringLiteral("ISKONTO"), row.Iskonto)
                .bind(QStringLiteral("FISVADESI"), vade)
                .bind(QStringLiteral("BANKA"), cek ? textOrNull(slip.banka) : QVariant())
                .bind(QStringLiteral("BORCLU"), paper ? textOrNull(slip.borclu) : QVariant())
                .bind(QStringLiteral("EVRAK"), textOrNull(slip.evrak))
                .bind(QStringLiteral("DAGITILAN"), distributed)
                .bind(QStringLiteral("ACIKLAMA"), store.header().ADISOYADI + kAgentKomisyoncusuOdemesi);
            col.exec();
            const int collection = int(col.asInt(QStringLiteral("RECORD_NO")));

            for (const CollectionLine& l : row.lines.lines()) {
                if (!l.Selected)
                    continue;
                share.bind(QStringLiteral("T"), collection)
                    .bind(QStringLiteral("S"), l.RECORDNO)
                    .bind(QStringLiteral("TARIH"), slip.fisTarihi)
                    .bind(QStringLiteral("MEBLAG"), l.TahsilatToplamiNew)
                    .bind(QStringLiteral("VF"), l.VadeFarkiToplamiNew);
                share.execute();
                // A line changed since loading, or one its share does not fit
                // as stored: the unit rolls back and nothing stays.
                if (auto stopped = bookLineShare(work, l, row.EkHesapRECORDNO, slip.fisTarihi, std::nullopt))
                    return *stopped;
            }
        }
        // The cards it books on, held to the commit: none deleted meanwhile,
        // no sub-account closed by a season end meanwhile.
        std::vector<documents::HeldCard> cards{{documents::Named::Agent, agent}};
        for (const AgentSubAccount& row : store.rows())
            if (toCents(row.YeniTahsilat) > 0)
                cards.insert(cards.end(), {{documents::Named::Customer, row.MusteriRECORDNO},
                                           {documents::Named::SubAccount, row.EkHesapRECORDNO}});
        if (const auto refused = documents::holdCards(work, std::move(cards), Check::error(kSezonSonuYapilmis)))
            return Outcome::refused(*refused);
        work.commit();
        return Outcome::writtenAs(k);
    } catch (const platform::db::DbError& e) {
        return Outcome::failed(e);
    }
}

// --- the saved collection and its cancel ----------------------------------------

SavedAgentCollection readSavedAgentCollection(platform::db::ReadHandle reader, int slip)
{
    Query q(reader, QStringLiteral("SELECT * FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = :S"));
    q.bind(QStringLiteral("S"), slip);
    q.exec();
    SavedAgentCollection s;
    if (q.eof())
        return s;
    s.found = true;
    s.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    s.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    s.KOMISYONCURECORDNO = int(q.asInt(QStringLiteral("KOMISYONCURECORDNO")));
    s.TAHSILATTURU = int(q.asInt(QStringLiteral("TAHSILATTURU")));
    s.DEVIRKODU = int(q.asInt(QStringLiteral("DEVIRKODU")));
    s.FISTARIHI = realDate(q.asDate(QStringLiteral("FISTARIHI")));
    s.FISVADESI = realDate(q.asDate(QStringLiteral("FISVADESI")));
    s.INSERTDATE = realDate(q.asDate(QStringLiteral("INSERTDATE")));
    s.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
    s.ISKONTO = q.asDouble(QStringLiteral("ISKONTO"));
    s.EVRAK = q.asString(QStringLiteral("EVRAK"));
    s.BANKA = q.asString(QStringLiteral("BANKA"));
    s.BORCLU = q.asString(QStringLiteral("BORCLU"));
    s.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
    s.SUBE = q.asString(QStringLiteral("SUBE"));
    s.USERADI = q.asString(QStringLiteral("USERADI"));
    return s;
}

AgentPaper readAgentPaper(platform::db::ReadHandle reader, int slip)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, DURUMU, ODENENMEBLAG FROM CEKSENET WHERE TAHSILATRECORDNO = :S "
                                   "AND RECORD_CODE IN (%1)")
                        .arg(data::sql::codes(data::CekSenetKind::AgentCheque, data::CekSenetKind::AgentNote)));
    q.bind(QStringLiteral("S"), slip);
    q.exec();
    AgentPaper p;
    if (q.eof())
        return p;
    p.found = true;
    p.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    p.DURUMU = int(q.asInt(QStringLiteral("DURUMU")));
    p.ODENENMEBLAG = q.asDouble(QStringLiteral("ODENENMEBLAG"));
    return p;
}

std::optional<Check> agentCancelRefusal(platform::db::ReadHandle reader, const SavedAgentCollection& s)
{
    const bool paper = s.TAHSILATTURU == data::code(data::TahsilatTuru::Cheque)
                       || s.TAHSILATTURU == data::code(data::TahsilatTuru::Note);
    if (paper) {
        const AgentPaper p = readAgentPaper(reader, s.RECORD_NO);
        // A paper cashed (in full or in part) or endorsed has moved on: its
        // cashing or endorsement would be left without its paper.
        // The state speaks first: an endorsement counts the paper as paid.
        if (p.found && p.DURUMU == data::code(data::CekSenetDurum::Endorsed))
            return Check::error(kAgentCekCiroEdilmis);
        if (p.found && (p.DURUMU == data::code(data::CekSenetDurum::Collected) || toCents(p.ODENENMEBLAG) > 0))
            return Check::error(kAgentCekTahsilEdilmis);
    }
    // NdxEkHesapTahsilatKasaCari
    Query q(reader, QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE KASACARIRECORDNO = :S AND "
                                   "TAHSILATTURU = %1 AND RECORD_CODE + 0 = %2")
                        .arg(agentKind(), data::sql::code(data::EkHesapTahsilatKind::ThroughAgentSeasonClosed)));
    q.bind(QStringLiteral("S"), s.RECORD_NO);
    if (q.scalar().toInt() > 0)
        return Check::error(kAgentSezonSonu);
    return std::nullopt;
}

QString agentDistributionSql()
{
    using K = data::EkHesapTahsilatKind;
    // NdxEkHesapTahsilatKasaCari, then the customer and sub-account by key
    // ("+ 0" keeps the collections first).
    return QStringLiteral(
        "SELECT E.RECORD_NO, E.RECORD_CODE, M.RECORD_ID AS MUSTERI_NO, M.ADI || ' ' || M.SOYADI AS F_1, EK.ORTAK, "
        "E.MEBLAG - E.ISKONTO AS F_3, E.ISKONTO, E.MEBLAG - E.DAGITILANMEBLAG AS F_2, "
        "CASE E.RECORD_CODE WHEN %1 THEN 'Komisyoncudan Ayrılmış' WHEN %2 THEN 'Komisyoncu Tahsilat' "
        "WHEN %3 THEN 'Komisyoncudan Ayrılmış (Sezon Sonu)' WHEN %4 THEN 'Komisyoncu Tahsilat (Sezon Sonu)' "
        "ELSE E.ACIKLAMA END AS ACIKLAMA "
        "FROM EKHESAPTAHSILAT E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO + 0 "
        "JOIN EKHESAP EK ON EK.RECORD_NO = E.EKHESAPRECORDNO + 0 "
        "WHERE E.KASACARIRECORDNO = :SLIP AND E.TAHSILATTURU = %5 ORDER BY M.RECORD_ID, E.EKHESAPRECORDNO")
        .arg(data::sql::code(K::Desk), data::sql::code(K::ThroughAgent), data::sql::code(K::DeskSeasonClosed),
             data::sql::code(K::ThroughAgentSeasonClosed), agentKind());
}

AgentDistributionTotals readAgentDistributionTotals(platform::db::ReadHandle reader, int slip)
{
    Query q(reader, QStringLiteral("SELECT COALESCE(SUM(IIF(RECORD_CODE = %1, MEBLAG, 0)), 0) AS T, "
                                   "COALESCE(SUM(IIF(RECORD_CODE = %1, 0, MEBLAG)), 0) AS S FROM EKHESAPTAHSILAT "
                                   "WHERE KASACARIRECORDNO = :SLIP AND TAHSILATTURU = %2")
                        .arg(agentCollectionCode(), agentKind()));
    q.bind(QStringLiteral("SLIP"), slip);
    q.exec();
    return {q.asDouble(QStringLiteral("T")), q.asDouble(QStringLiteral("S"))};
}

namespace agentcollection {

const QString kAgentSlipLine = QStringLiteral("\n\r  Kmsync. Tahsilat Record No :");

Outcome agentRefused(const QString& text) { return Outcome::refused(Check::error(text)); }

}  // namespace agentcollection

Outcome cancelAgentCollection(platform::db::Connection& connection, int slipNo, const CollectionContext& ctx)
{
    try {
        platform::db::UnitOfWork work(connection);
        const QString slipText = QString::number(slipNo);
        // The slip and its paper are held first: an endorsement or cashing
        // of the paper waits for the cancel or finds the paper gone, and the
        // cancel sees the paper's state as it is now.
        {
            Query lock(work, QStringLiteral("SELECT RECORD_NO FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = :S WITH LOCK"));
            lock.bind(QStringLiteral("S"), slipNo);
            lock.exec();
            if (lock.eof())
                return agentRefused(kAgentTahsilYok.arg(slipText));
            lock.close();
            Query papers(work, QStringLiteral("SELECT RECORD_NO FROM CEKSENET WHERE TAHSILATRECORDNO = :S AND "
                                              "RECORD_CODE IN (%1) WITH LOCK")
                                   .arg(data::sql::codes(data::CekSenetKind::AgentCheque, data::CekSenetKind::AgentNote)));
            papers.bind(QStringLiteral("S"), slipNo);
            for (papers.exec(); !papers.eof(); papers.next()) {
            }
        }
        const SavedAgentCollection s = readSavedAgentCollection(work, slipNo);
        if (!s.found)
            return agentRefused(kAgentTahsilYok.arg(slipText));
        if (const auto refusal = agentCancelRefusal(work, s))
            return Outcome::refused(*refusal);

        // Every share of the slip's sub-account collections at once
        // (NdxEkHesapTahsilatKasaCari, then NdxTahsilatKalemTahsilat; "+ 0"
        // keeps that order).
        struct Share {
            int collection, share, line;
            double meblag, vadeFarki;
        };
        std::vector<Share> shares;
        std::vector<int> collections;
        // The cards the cancel books on, held to its commit: the agent, the
        // customers and sub-accounts his slip was spread over, the cash box.
        std::vector<documents::HeldCard> cards{{documents::Named::Agent, s.KOMISYONCURECORDNO}};
        {
            Query c(work, QStringLiteral("SELECT RECORD_NO, MUSTERIRECORDNO, EKHESAPRECORDNO FROM EKHESAPTAHSILAT "
                                         "WHERE KASACARIRECORDNO = :S AND TAHSILATTURU = %1 AND RECORD_CODE + 0 = %2 "
                                         "ORDER BY RECORD_NO")
                              .arg(agentKind(), agentCollectionCode()));
            c.bind(QStringLiteral("S"), slipNo);
            for (c.exec(); !c.eof(); c.next()) {
                collections.push_back(int(c.asInt(QStringLiteral("RECORD_NO"))));
                cards.insert(cards.end(), {{documents::Named::Customer, int(c.asInt(QStringLiteral("MUSTERIRECORDNO")))},
                                           {documents::Named::SubAccount, int(c.asInt(QStringLiteral("EKHESAPRECORDNO")))}});
            }
            Query q(work, QStringLiteral(
                "SELECT T.RECORD_NO, T.TAHSILATRECORDNO, T.SATISKALEMRECORDNO, T.MEBLAG, T.VADEFARKI "
                "FROM EKHESAPTAHSILAT E JOIN TAHSILATKALEM T ON T.TAHSILATRECORDNO = E.RECORD_NO + 0 "
                "WHERE E.KASACARIRECORDNO = :S AND E.TAHSILATTURU = %1 AND E.RECORD_CODE + 0 = %2 "
                "AND T.RECORD_CODE + 0 = %3 ORDER BY E.RECORD_NO, T.RECORD_NO")
                .arg(agentKind(), agentCollectionCode(), agentShareCode()));
            q.bind(QStringLiteral("S"), slipNo);
            for (q.exec(); !q.eof(); q.next())
                shares.push_back({int(q.asInt(QStringLiteral("TAHSILATRECORDNO"))),
                                  int(q.asInt(QStringLiteral("RECORD_NO"))),
                                  int(q.asInt(QStringLiteral("SATISKALEMRECORDNO"))),
                                  q.asDouble(QStringLiteral("MEBLAG")), q.asDouble(QStringLiteral("VADEFARKI"))});
        }

        Query line(work, QStringLiteral("SELECT VADEFARKITOPLAMI, VADEFARKITARIHI, TOPLAM, TAHSILATTOPLAMI "
                                        "FROM SATISKALEM WHERE RECORD_NO = :R WITH LOCK"));
        Query update(work, QStringLiteral("UPDATE SATISKALEM SET VADEFARKITOPLAMI = :VF, VADEFARKITARIHI = :VT, "
                                          "TOPLAM = :TOPLAM, TAHSILATTOPLAMI = TAHSILATTOPLAMI - :M "
                                          "WHERE RECORD_NO = :R"));
        for (const Share& sh : shares) {
            line.bind(QStringLiteral("R"), sh.line);
            line.exec();
            if (line.eof())
                return agentRefused(QStringLiteral("SatisKaleme ulaşma işleminde Problem Çıktı") + kAgentSlipLine + slipText
                                   + QStringLiteral("\n\r  EkHesap Tahsilat Record No :%1").arg(sh.collection)
                                   + QStringLiteral("\n\r  Tahsilat Kalem   Record No :%1").arg(sh.share)
                                   + QStringLiteral("\n\r  Satis Kalem      Record No :%1").arg(sh.line));
            double vft = line.asDouble(QStringLiteral("VADEFARKITOPLAMI"));
            QVariant vt = line.value(QStringLiteral("VADEFARKITARIHI"));
            double toplam = line.asDouble(QStringLiteral("TOPLAM"));
            if (toCents(sh.vadeFarki) > 0) {
                vft -= sh.vadeFarki;
                toplam -= sh.vadeFarki;
                // Back to no interest: no interest date either, empty as it
                // was before any interest.
                if (toCents(vft) == 0) {
                    vft = 0;
                    vt = QVariant();
                }
            }
            line.close();
            update.bind(QStringLiteral("VF"), vft)
                .bind(QStringLiteral("VT"), vt)
                .bind(QStringLiteral("TOPLAM"), toplam)
                .bind(QStringLiteral("M"), sh.meblag)
                .bind(QStringLiteral("R"), sh.line);
            update.execute();
        }

        Query dropShares(work, QStringLiteral("DELETE FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = :E AND "
                                              "RECORD_CODE = %1").arg(agentShareCode()));
        Query dropCollection(work, QStringLiteral("DELETE FROM EKHESAPTAHSILAT WHERE RECORD_NO = :E"));
        for (int c : collections) {
            dropShares.bind(QStringLiteral("E"), c);
            dropShares.execute();
            dropCollection.bind(QStringLiteral("E"), c);
            dropCollection.execute();
        }

        if (s.TAHSILATTURU == data::code(data::TahsilatTuru::Cash)) {
            // The slip's cash movement: one of this period is deleted; when
            // the slip or the movement was carried over, the movement (if
            // any) stays and a counter-entry credits the cash box back, so
            // the cash box moves once either way.  The counter-entry names
            // the movement it takes out and the slip it cancels, so that
            // both rows are known as undone and fixed from then on.
            Query cash(work, QStringLiteral("SELECT FIRST 1 RECORD_NO, DEVIRKODU FROM CARIISLEM WHERE "
                                            "REFERANS1RECORDNO = :S AND RECORD_CODE = %1 ORDER BY RECORD_NO")
                                 .arg(data::sql::code(data::CariIslemKind::AgentCashCollection)));
            cash.bind(QStringLiteral("S"), slipNo);
            cash.exec();
            const int movement = cash.eof() ? 0 : int(cash.asInt(QStringLiteral("RECORD_NO")));
            const bool carried =
                s.DEVIRKODU != data::code(data::DevirKodu::Normal)
                || (movement > 0 && cash.asInt(QStringLiteral("DEVIRKODU")) == data::code(data::DevirKodu::CarriedOver));
            cash.close();
            if (carried) {
                cards.emplace_back(documents::Named::Account, ctx.kasaCari);
                // A movement taken out before is not taken out twice.
                if (const auto refused = documents::refuseMovementChange(work, movement))
                    return agentRefused(*refused);
                documents::CariPosting rev;
                rev.code = data::CariIslemKind::FreeEntry;
                rev.alacakli = ctx.kasaCari;
                rev.ref1 = movement;
                rev.ref2 = slipNo;
                rev.iptalKodu = data::IptalKodu::CounterEntry;
                rev.meblag = s.MEBLAG - s.ISKONTO;
                rev.islemTarihi = QDate::currentDate();
                rev.evrak = slipText;
                rev.aciklama = kAgentTahsilatIptali;
                documents::postCariIslem(work, rev, {ctx.user, ctx.sube, QDate::currentDate()});
            } else {
                const auto refused = movement == 0 ? std::optional<QString>(documents::kHareketYok)
                                                   : documents::deleteCariIslem(work, movement);
                if (refused && documents::fixedMovementRefusal(*refused))
                    return agentRefused(*refused);
                if (refused)
                    return agentRefused(QStringLiteral("Cari İşleme ULAŞMA işleminde Problem Çıktı") + kAgentSlipLine
                                       + slipText + QStringLiteral("\n\r  Cari Islem       Record No :%1").arg(movement));
            }
        } else if (s.TAHSILATTURU == data::code(data::TahsilatTuru::Cheque)
                   || s.TAHSILATTURU == data::code(data::TahsilatTuru::Note)) {
            // Held above and still in hand with nothing cashed (the refusal
            // above tells otherwise).
            Query cs(work, QStringLiteral("DELETE FROM CEKSENET WHERE TAHSILATRECORDNO = :S AND RECORD_CODE IN (%1) "
                                          "AND DURUMU = %2 AND KURUS(ODENENMEBLAG) = 0")
                               .arg(data::sql::codes(data::CekSenetKind::AgentCheque, data::CekSenetKind::AgentNote),
                                    data::sql::code(data::CekSenetDurum::InHand)));
            cs.bind(QStringLiteral("S"), slipNo);
            if (cs.execute() == 0)
                return agentRefused(QStringLiteral("Cek Senet ULAŞMA işleminde Problem Çıktı") + kAgentSlipLine + slipText
                                   + QStringLiteral("\n\r  Cek Senet        Record No :0"));
        }

        Query head(work, QStringLiteral("DELETE FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = :S"));
        head.bind(QStringLiteral("S"), slipNo);
        head.execute();
        if (const auto refused = documents::holdCards(work, std::move(cards)))
            return Outcome::refused(*refused);
        work.commit();
        return Outcome::writtenAs(slipNo);
    } catch (const platform::db::DbError& e) {
        return Outcome::failed(e);
    }
}

}  // namespace collections
