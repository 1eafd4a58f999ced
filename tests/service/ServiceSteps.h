#pragma once
// Steps the service programs' tests share: answering their file dialogs as a
// user does.
#include "ModalSteps.h"
#include "TestSupport.h"

#include <QFileDialog>
#include <QClipboard>
#include <QGuiApplication>

#include <QPushButton>


#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace servicetest {

// The next file dialog gets the path pasted into its name input (Ctrl+V,
// as a user pastes a path) and Enter.
inline void typeIntoNextFileDialog(const QString& path)
{
    testsupport::onNextModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the modal window is no file dialog";
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QGuiApplication::clipboard()->setText(path);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// The next file dialog is left with Esc.
inline void cancelNextFileDialog()
{
    testsupport::onNextModal([](QWidget* modal) {
        ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
}

}  // namespace servicetest
