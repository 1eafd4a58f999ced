/*
 * Shows a two-button window and fetches the new program when the first button is clicked. The
 * click handler tells the program folder, passes the settings read from it to downloadProgram with
 * a target in the working folder, reports the outcome and closes the window, so one window serves
 * one attempt.
 */
#include "service/Unit_Down.h"

#include "platform/ui/Messages.h"
#include "service/engine/Download.h"
#include "service/ServiceFolders.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>

namespace service::down {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// CustomizeWindowHint drops the default title bar buttons and only the title is asked back, so
// BitBtn_Cikis is the visible way out.
TForm1::TForm1(QString programFolder, QString workingFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_programFolder(std::move(programFolder)),
      m_workingFolder(std::move(workingFolder))
{
    setWindowTitle(QStringLiteral("E_VORN(M) İŞLETME PROGRAMI UPDATE"));
    BitBtn_Indir = new QPushButton(QStringLiteral("E_VORN programini indir"), this);
    BitBtn_Indir->setObjectName(QStringLiteral("BitBtn_Indir"));
    BitBtn_Cikis = new QPushButton(QStringLiteral("Cikis"), this);
    BitBtn_Cikis->setObjectName(QStringLiteral("BitBtn_Cikis"));
    connect(BitBtn_Indir, &QPushButton::clicked, this, &TForm1::BitBtn_IndirClick);
    connect(BitBtn_Cikis, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BitBtn_Indir);
    layout->addWidget(BitBtn_Cikis);
}

void TForm1::BitBtn_IndirClick()
{
    tell(this, QDir::toNativeSeparators(m_programFolder), MsgKind::Custom, {}, kDownTitle);
    const data::Outcome result = downloadProgram(readDownloadSettings(m_programFolder),
                                                 QDir(m_workingFolder).filePath(downloadTargetName()));
    // An outcome that is not written must carry a check: its text becomes the box's detail.
    if (result.written())
        platform::ui::messageDlg(QStringLiteral("Program yukleme islemini tamamlandi"), MsgKind::Error,
                                 unsigned(MsgButton::Ok));
    else
        tell(this, QStringLiteral("Program yukleme isleminde aksama olustu.\n\r Tekrar deneyiniz."), MsgKind::Error,
             result.check->text);
    close();
}

}  // namespace service::down
