#pragma once
// The source tree as the checks of its texts read it: a file's text, and
// code without its comments.
#include <QString>

namespace testsupport {

// A file's text (UTF-8); empty when it cannot be read.
QString readSourceFile(const QString& path);

// Code without its comments: "//" (C++) or "--" (SQL) to the end of the
// line and /* ... */ (its line breaks kept, so lines keep their numbers);
// literals stay.  C++ has "..." and '...' with escapes and raw strings
// R"delim(...)delim"; SQL has '...' alone, '' inside it.
QString withoutComments(const QString& text, bool cpp);

}  // namespace testsupport
