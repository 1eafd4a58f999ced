#pragma once
// What the slip print tests share: a PDF target that keeps the reports it
// printed, layout files written from their lines, the tag check of a
// shipped layout.
#include "platform/report/Painter.h"
#include "platform/report/SlipLayout.h"
#include "platform/text/Cp1254.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace slipprint {

// A PDF target that also keeps what it was handed.
class KeepingPdf : public platform::report::PdfTarget {
public:
    using PdfTarget::PdfTarget;
    bool printJob(const platform::report::RenderedReport& report,
                  const platform::report::JobSettings& settings) override
    {
        reports.push_back(report);
        return PdfTarget::printJob(report, settings);
    }
    std::vector<platform::report::RenderedReport> reports;
};

// A layout of the given lines (CRLF, CP1254).
inline QByteArray layoutFile(const QStringList& lines)
{
    return platform::text::toCp1254(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Checks that the table names each tag once and that every tag item of the
// layout file (an "@" line whose columns 18-49 are no literal) is one of them.
inline void expectKnownTags(const QByteArray& layout, const platform::report::SlipTagTable& tags)
{
    std::set<QString> known;
    for (const auto& tag : tags)
        known.insert(tag.name);
    EXPECT_EQ(known.size(), tags.size());
    for (const QByteArray& raw : layout.split('\n')) {
        const QString line = platform::text::fromCp1254(raw.endsWith('\r') ? raw.chopped(1) : raw);
        if (line.startsWith(u'@') && line.size() > 17 && line[17] != u'"') {
            EXPECT_EQ(known.count(line.mid(17, 32)), 1u) << line.toStdString();
        }
    }
}

}  // namespace slipprint
