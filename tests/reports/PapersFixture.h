#pragma once
// The fixture of the received papers' windows: a dealer's name for the
// print forms, the customer Ali Yılmaz, and the print and preview routes
// reset after each test.
#include "Books.h"
#include "DataModuleFixture.h"

#include "lists/frame/ListWindow.h"

#include <QStringList>

class PapersFixture : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        ali = books::customer(db, {{"RECORD_ID", 31}, {"ADI", "Ali"}, {"SOYADI", "Yılmaz"}});
    }

    void TearDown() override
    {
        lists::ListWindow::setPrintTarget(nullptr);
        lists::ListWindow::setPreviewHandler(nullptr);
        DataModuleTest::TearDown();
    }

    // A field of every row of a grid, as text.
    static QStringList column(lists::ListGrid& g, const char* field)
    {
        g.model->fetchAll();
        QStringList out;
        for (int row = 0; row < g.model->rowCount(); ++row)
            out << g.model->value(row, QString::fromLatin1(field)).toString();
        return out;
    }

    int ali = 0;
};
