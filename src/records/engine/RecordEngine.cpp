#include "records/engine/RecordEngine.h"
#include "records/engine/StampedUpdate.h"
#include "data/Vocabularies.h"

#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"

namespace records {

using data::Check;
using data::Outcome;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::db::UnitOfWork;
using platform::text::Format;

const QString kSilmeHatasiMesaji = QStringLiteral("SİLME İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");

namespace {

constexpr int kHelpNumber = 1109;
constexpr int kHelpCode = 1110;
const QString kNumber = QStringLiteral("RECORD_ID");
const QString kCode = QStringLiteral("ID");

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A write that did not take: the save- or deletion-failed message.
Outcome failedWith(const QString& text)
{
    return Outcome::failed(Check::error(text, {}, data::kKayitHatasiHelp));
}

}  // namespace

NumberAndCode NumberAndCode::named(const QString& noun)
{
    NumberAndCode n;
    n.numberTakenText = QStringLiteral("Aynı numarada iki %1 tanıtamazsınız.!").arg(noun);
    n.codeTakenText = QStringLiteral("Aynı kodda iki %1 tanıtamazsınız.!").arg(noun);
    n.numberChangeText = QStringLiteral("Aynı numarada iki %1 tanıtamaz yada numarayı boş bırakamazsınız.!").arg(noun);
    n.codeChangeText = QStringLiteral("Aynı kodda iki %1 tanıtamaz yada kodu boş bırakamazsınız.!").arg(noun);
    return n;
}

bool anyRows(ReadHandle tr, const QStringList& statements, const QString& param, int key)
{
    for (const QString& statement : statements) {
        Query q(tr, statement);
        q.bind(param, key);
        if (q.scalar().toInt() > 0)
            return true;
    }
    return false;
}

bool anyRows(ReadHandle tr, const char* const* statements, size_t count, const QString& param, int key)
{
    QStringList texts;
    for (size_t i = 0; i < count; ++i)
        texts << QString::fromLatin1(statements[i]);
    return anyRows(tr, texts, param, key);
}

RecordEngine::RecordEngine(RecordBooks books, QString table, QStringList numberingKeys)
    : m_store(books, std::move(table), std::move(numberingKeys))
{
}

RecordEngine::~RecordEngine() = default;

std::optional<Check> RecordEngine::deleteRefusal(ReadHandle, int)
{
    return std::nullopt;
}

QString RecordEngine::missingColumn(const RecordValues& row, std::initializer_list<const char*> columns)
{
    for (const char* c : columns) {
        const QString column = QString::fromLatin1(c);
        if (textOf(row.value(column)).isEmpty())
            return column;
    }
    return {};
}

Numbered RecordEngine::numberNew(int n, RecordValues& values, Check& refusal)
{
    if (m_numbering) {
        const QString typedNo = textOf(values.value(kNumber));
        if (typedNo.isEmpty()) {
            // The number is the database's unique key: a taken one is
            // skipped here or met as a duplicate on the write.
            values.insert(kNumber, n);
        } else if (m_store.valueExists(kNumber, typedNo) > 0) {
            refusal = Check::error(m_numbering->numberTakenText, kNumber, kHelpNumber);
            return Numbered::Refused;
        }
        if (m_numbering->code) {
            const QString typedCode = textOf(values.value(kCode));
            if (typedCode.isEmpty()) {
                // A numbered code may have been typed by hand for another
                // row: it is checked like a typed one, and a taken one
                // gives the next number.
                const QString code = Format(QStringLiteral("%.8u"), {n});
                if (m_store.valueExists(kCode, code) > 0)
                    return Numbered::Skip;
                values.insert(kCode, code);
            } else if (m_store.valueExists(kCode, typedCode) > 0) {
                refusal = Check::error(m_numbering->codeTakenText, kCode, kHelpCode);
                return Numbered::Refused;
            }
        }
    }
    return checkNew(n, values, refusal);
}

std::optional<Check> RecordEngine::uniqueKeyRefusal(const platform::db::DbError& error) const
{
    if (!error.isDuplicateKey())
        return std::nullopt;
    const QString text = error.message();
    for (const auto& [key, check] : m_uniqueKeyTexts)
        if (text.contains(u'"' + key + u'"'))
            return check;
    // A number or code changed to one another user's save took meanwhile.
    if (m_numbering) {
        const QString table = m_store.table();
        if (text.contains(QStringLiteral("\"UQ_%1_RECORD_ID\"").arg(table)))
            return Check::error(m_numbering->numberChangeText, kNumber, kHelpNumber);
        if (m_numbering->code && text.contains(QStringLiteral("\"UQ_%1_ID\"").arg(table)))
            return Check::error(m_numbering->codeChangeText, kCode, kHelpCode);
    }
    return std::nullopt;
}

Outcome RecordEngine::insert(RecordValues values, RecordValues* written)
{
    try {
        return insertChecked(std::move(values), written);
    } catch (const platform::db::DbError& e) {
        if (auto refusal = uniqueKeyRefusal(e))
            return Outcome::refused(*refusal);
        throw;
    }
}

Outcome RecordEngine::insertChecked(RecordValues values, RecordValues* written)
{
    completeInsert(values);
    if (m_owned)
        if (auto r = m_owned->checkWidth())
            return Outcome::refused(*r);
    UnitOfWork work(m_store.connection());
    if (auto r = checkRow(work, {}, values))
        return Outcome::refused(*r);
    Check refusal;
    const int rec = m_store.insertNumbered(
        work, values, [this](int n, RecordValues& v, Check& r) { return numberNew(n, v, r); }, refusal);
    if (rec == 0)
        return Outcome::refused(refusal);
    values.insert(QStringLiteral("RECORD_NO"), rec);
    if (!writeWith(work, rec, values, {}))
        return failedWith(data::kKayitHatasiMesaji);
    if (m_owned)
        if (auto r = m_owned->create(work, rec, values))
            return Outcome::refused(*r);
    if (auto r = documents::holdCards(work, namedCards(values)))
        return Outcome::refused(*r);
    work.commit();
    if (written)
        *written = values;
    return Outcome::writtenAs(rec);
}

std::optional<Check> RecordEngine::checkNumberAndCode(const RecordValues& stored, const RecordValues& now) const
{
    if (!m_numbering)
        return {};
    const QString number = textOf(now.value(kNumber));
    if (number != textOf(stored.value(kNumber)) && m_store.valueExists(kNumber, number) != 0)
        return Check::error(m_numbering->numberChangeText, kNumber, kHelpNumber);
    if (m_numbering->code) {
        const QString code = textOf(now.value(kCode));
        if (code != textOf(stored.value(kCode)) && m_store.valueExists(kCode, code) != 0)
            return Check::error(m_numbering->codeChangeText, kCode, kHelpCode);
    }
    return {};
}

Outcome RecordEngine::update(const RecordValues& stored, RecordValues now, const RecordValues& before,
                             RecordValues* written)
{
    try {
        return updateChecked(stored, std::move(now), before, written);
    } catch (const platform::db::DbError& e) {
        if (auto refusal = uniqueKeyRefusal(e))
            return Outcome::refused(*refusal);
        throw;
    }
}

Outcome RecordEngine::updateChecked(const RecordValues& stored, RecordValues now, const RecordValues& before,
                                    RecordValues* written)
{
    const int rec = stored.value(QStringLiteral("RECORD_NO")).toInt();
    RecordValues shown = before;
    completeUpdate(now);
    if (auto r = checkNumberAndCode(stored, now))
        return Outcome::refused(*r);
    if (auto r = checkChanged(stored, now))
        return Outcome::refused(*r);
    const RecordValues changed = RowStore::changedColumns(now, shown);
    UnitOfWork work(m_store.connection());
    // The row, the cards it names and the accounts it names again, held
    // first in the order every document holds its cards: a document on the
    // same cards waits for this save or this save for it, never each for
    // the other.
    {
        RecordValues meant = stored;
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            meant.insert(it.key(), it.value());
        std::vector<documents::HeldCard> cards = namedCards(meant);
        if (m_owned && m_owned->madeHere())
            for (const int account : m_owned->accountsOf(work, rec))
                cards.emplace_back(documents::Named::Account, account);
        if (const auto own = documents::namedKindOf(m_store.table())) {
            if (auto r = documents::holdCardsWithRow(work, std::move(cards), {*own, rec}))
                return Outcome::refused(*r);
        } else if (auto r = documents::holdCards(work, std::move(cards))) {
            return Outcome::refused(*r);
        }
    }
    if (auto m = m_store.staleness(work, stored, &changed))
        return data::changedOutcome(m);
    // The row as it is to be stored: as stored now, with the changes over it.
    const RecordValues storedNow = m_store.read(work, rec);
    RecordValues row = storedNow;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        row.insert(it.key(), it.value());
    if (!storedNow.isEmpty())
        if (auto r = checkRow(work, storedNow, row))
            return Outcome::refused(*r);
    if (m_store.update(work, rec, changed) == 0)
        return failedWith(data::kKayitHatasiMesaji);
    if (!writeWith(work, rec, now, stored))
        return failedWith(data::kKayitHatasiMesaji);
    if (m_owned && !m_owned->rename(work, rec, now))
        return failedWith(data::kKayitHatasiMesaji);
    if (auto r = documents::holdCards(work, namedCards(row)))
        return Outcome::refused(*r);
    work.commit();
    if (written)
        *written = now;
    return Outcome::writtenAs(rec);
}

Outcome RecordEngine::remove(const RecordValues& stored)
{
    const int rec = stored.value(QStringLiteral("RECORD_NO")).toInt();
    UnitOfWork work(m_store.connection());
    if (auto m = m_store.staleness(work, stored))
        return data::changedOutcome(m);
    // What was booked since the pick keeps the row too.
    if (auto refusal = deleteRefusal(work, rec))
        return Outcome::refused(*refusal);
    if (m_owned && !m_owned->remove(work, rec))
        return failedWith(kSilmeHatasiMesaji);
    m_store.remove(work, rec);
    work.commit();
    return Outcome::writtenAs(rec);
}

}  // namespace records
