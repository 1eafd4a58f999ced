#pragma once
// A table of bad inputs for one write function: each case spoils a copy of
// a good input, and the write must refuse it with a message and leave the
// books as they were (every table's rows and the balances, read before and
// after); the good input itself is then written.
#include "Books.h"

#include "data/Outcome.h"

#include <gtest/gtest.h>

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

}  // namespace books
