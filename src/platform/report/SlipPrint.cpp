#include "platform/report/SlipPrint.h"

#include "platform/ui/Messages.h"

#include <QFile>

namespace platform::report {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

SlipPrint::SlipPrint() = default;
SlipPrint::~SlipPrint() = default;

PrintTarget& SlipPrint::target()
{
    if (m_target)
        return *m_target;
    if (!m_printers)
        m_printers = std::make_unique<PrinterTarget>();
    return *m_printers;
}

void SlipPrint::showError(const QString& text, const QString& detail)
{
    m_lastError = text;
    platform::ui::Message m;
    m.text = text;
    m.detail = detail;
    m.kind = MsgKind::Error;
    platform::ui::showMessage(m, m_parent);
}

bool SlipPrint::print(int documentNumber)
{
    m_lastError.clear();
    if (documentNumber > 0)
        m_documentNumber = documentNumber;
    const SlipPrintSettings s = settings();
    const QString onOff = s.upperCaseSwitch ? yaziciYaz().toUpper() : yaziciYaz();
    if (printingOff(onOff, s.offSpellings))
        return false;

    const PrintPlan plan = planPrint(readPrinterSection(s.printerIniPath, s.section));
    if (!plan.error.isEmpty()) {
        showError(plan.error);
        return true;
    }

    closeSlipQueries();
    m_form = makeSlipForm(s.boldTitle);
    m_form.title = s.title;
    m_form.detailSource = s.detailSource;
    RowSources sources;
    openSlipQueries(sources);

    QFile file(s.layoutPath);
    if (!file.exists()) {
        platform::ui::Message m;
        m.text = s.missingLayoutMessage;
        m.kind = MsgKind::Error;
        m.buttons = MsgButton::Ok | MsgButton::Help;
        m.helpContext = s.missingLayoutHelp;
        platform::ui::showMessage(m, m_parent);
    } else {
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (const auto error = applySlipLayout(bytes, tags(), m_form, QDateTime::currentDateTime(), s.bandFontSizes,
                                                    s.detailFontSize, s.fontNames)) {
            closeSlipQueries();
            showError(*error);
            return true;
        }
    }

    JobSettings job;
    job.title = s.title;
    // The kind as the document read tells it (an invoice of either kind).
    if (const QString kind = settings().kind; !kind.isEmpty())
        job.fileName = kind + QLatin1Char(' ') + QString::number(m_documentNumber);
    switch (plan.question) {
    case PrintPlan::Question::Ask:
        if (!target().askSettings(job, m_parent)) {
            closeSlipQueries();
            return true;
        }
        break;
    case PrintPlan::Question::Stored:
        if (s.storedPrinter) {
            job.printerIndex = plan.printerIndex;
            job.orientation = plan.orientation;
        }
        job.copies = plan.copies;
        break;
    case PrintPlan::Question::Default:
        break;
    }

    const int copies = job.copies;
    job.copies = 1;
    m_form.page.orientation = job.orientation;
    const RenderedReport report = render(m_form, sources);
    if (s.preview) {
        // After the dialog the preview prints where it chose, unasked.
        for (int i = 0; i < (s.previewEachCopy ? copies : 1); ++i) {
            if (plan.question == PrintPlan::Question::Ask)
                target().previewChosen(report, job, m_parent);
            else
                target().preview(report, m_parent);
        }
        closeSlipQueries();
        return true;
    }
    job.copies = copies;
    if (!printCopies(target(), report, job, m_parent))
        m_lastError = target().lastError();
    closeSlipQueries();
    return true;
}

}  // namespace platform::report
