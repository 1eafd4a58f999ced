#pragma once
// A table of bad inputs for one write function: each case spoils a copy of
// a good input, and the write must refuse it with a message and leave the
// books as they were (every table's rows and the balances, read before and
// after); the good input itself is then written.
#include "Books.h"

#include "data/Outcome.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <vector>

namespace books {

template <class Input>
struct BadInput {
    const char* name;
    std::function<void(Input&)> spoil;
};

template <class Input>
void expectRefusedThenWritten(TestDatabase& db, const Input& good, const std::vector<BadInput<Input>>& cases,
                              const std::function<data::Outcome(const Input&)>& write)
{
    for (const BadInput<Input>& c : cases) {
        SCOPED_TRACE(c.name);
        Input input = good;
        c.spoil(input);
        const BooksState before = booksState(db);
        const data::Outcome out = write(input);
        EXPECT_EQ(out.status, data::Outcome::Status::Refused) << "not refused: " << c.name;
        EXPECT_TRUE(out.check && !out.check->text.isEmpty()) << "refused without a message: " << c.name;
        EXPECT_EQ(booksState(db), before) << "stored: " << c.name;
    }
    const BooksState before = booksState(db);
    const data::Outcome out = write(good);
    EXPECT_TRUE(out.written()) << (out.check ? out.check->text.toStdString() : std::string())
                               << (out.error ? out.error->message().toStdString() : std::string());
    EXPECT_NE(booksState(db), before);
}

// A bad input with the text that refuses it.
template <class Input>
struct ToldInput {
    const char* name;
    std::function<void(Input&)> spoil;
    QString text;
};

// Each case, spoiling an input made afresh for it (so that a case another
// code stored leaves the next one as it was meant), is stopped, refused or
// as changed by someone else, with its text among what the write told or
// as its check, and the books are as they were.
template <class Input>
void expectToldAndUnstored(TestDatabase& db, const std::function<Input()>& fresh,
                           const std::vector<ToldInput<Input>>& cases,
                           const std::function<data::Outcome(const Input&)>& write)
{
    for (const ToldInput<Input>& c : cases) {
        SCOPED_TRACE(c.name);
        Input input = fresh();
        c.spoil(input);
        const BooksState before = booksState(db);
        const data::Outcome out = write(input);
        EXPECT_TRUE(out.status == data::Outcome::Status::Refused || out.status == data::Outcome::Status::Changed)
            << "not refused: " << c.name;
        QStringList texts;
        for (const data::Check& t : out.told)
            texts << t.text;
        if (out.check)
            texts << out.check->text;
        EXPECT_TRUE(texts.contains(c.text)) << c.name << ": " << texts.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(booksState(db), before) << "stored: " << c.name;
    }
}

}  // namespace books
