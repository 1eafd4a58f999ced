/*
 * Finds places where texts would be ordered without the Turkish collation, by reading C++ and SQL
 * sources as text. The Check constructor turns the C++ into tokens, indexes the functions found in
 * them and widens the list of text column names, which the later steps rely on. For statements(),
 * Parser joins literals into SQL, render() puts marks in place of program expressions, and
 * Impl::values() follows a mark back to the texts it can stand for; kindOf() then judges the order
 * items. programSorts() works on the tokens alone and looks for sort calls and sorting classes.
 * Column types come from readTextColumns(), and report() turns the findings of both into lines.
 */
#include "NameOrderCheck.h"

#include "SourceText.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace nameorder {

namespace scan {

// --- C++ as tokens ---------------------------------------------------------------------------

struct Token {
    // A character in single quotes is filed as a Number, so that neither Parser nor statements()
    // takes it for a piece of SQL.
    enum Kind { Literal, Word, Number, Punct };
    Kind kind;
    QString text;   // a literal's characters, its escapes read
    // The line the token begins on. For a raw string of several lines that is its first, and
    // statements() adds the line breaks before an order to it.
    int line;
};
using Tokens = std::vector<Token>;

bool wordStart(QChar c) { return c.isLetter() || c == u'_'; }
// The "$" is here because the same test serves SQL words, and Firebird's system names such as
// RDB$FIELD_NAME contain it. Private-use characters are neither letters nor digits, so the marks
// of render() never join a word.
bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Takes the character after the backslash. The default branch serves quotes and the backslash
// itself, which stand for themselves.
QChar escaped(QChar c)
{
    switch (c.unicode()) {
    case u'n': return u'\n';
    case u't': return u'\t';
    case u'r': return u'\r';
    case u'0': return QChar(0);
    default: return c;
    }
}

// The tokens of C++ without comments; preprocessor lines left out.
Tokens cppTokens(const QString& s)
{
    // A raw string is recognised by its prefix: the prefix is first read as a word, and the quote
    // directly behind it decides. Any other word before a quote is kept as a token of its own.
    static const QStringList rawPrefixes{QStringLiteral("R"), QStringLiteral("u8R"), QStringLiteral("uR"),
                                         QStringLiteral("UR"), QStringLiteral("LR")};
    static const QStringList prefixes{QStringLiteral("u8"), QStringLiteral("u"), QStringLiteral("U"),
                                      QStringLiteral("L")};
    // These pairs are kept as one token so that a test for ":" finds only a choice, a label or a
    // range-for, and a test for "=" finds only an assignment. ">>" is left out on purpose of the
    // template count in functionsOf(), which needs two separate ">" tokens.
    static const QStringList pairs{QStringLiteral("::"), QStringLiteral("->"), QStringLiteral("+="),
                                   QStringLiteral("=="), QStringLiteral("!="), QStringLiteral("<="),
                                   QStringLiteral(">="), QStringLiteral("&&"), QStringLiteral("||")};
    Tokens out;
    int line = 1;
    bool lineStart = true;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A "#" counts as a directive only when nothing but space stands before it on its line.
        // The loop stops at the line break and leaves it to the main loop, which counts it and
        // sets lineStart again.
        if (c == u'#' && lineStart) {
            while (i < n && s[i] != u'\n') {
                // A backslash at the end of the line continues the directive. The line is counted
                // here, since the main loop never sees this line break.
                if (s[i] == u'\\' && i + 1 < n && s[i + 1] == u'\n')
                    ++line, ++i;
                ++i;
            }
            continue;
        }
        lineStart = false;
        // Kept before the token is read, because a raw string moves `line` on by the breaks in its
        // body.
        const int at = line;
        if (wordStart(c)) {
            qsizetype j = i;
            while (j < n && wordChar(s[j]))
                ++j;
            const QString word = s.mid(i, j - i);
            if (j < n && s[j] == u'"' && rawPrefixes.contains(word)) {
                // The closing mark depends on the delimiter before the bracket. For R"x(a)x" the
                // delimiter is "x", so the search is for )x" and the body is "a"; a quote or
                // bracket inside the body does not end it.
                const qsizetype open = s.indexOf(u'(', j + 1);
                const QString close = u')' + s.mid(j + 1, open - j - 1) + u'"';
                const qsizetype end = open < 0 ? -1 : s.indexOf(close, open);
                const QString body = open < 0 || end < 0 ? QString() : s.mid(open + 1, end - open - 1);
                line += int(body.count(u'\n'));
                out.push_back({Token::Literal, body, at});
                // Without a closing mark the rest of the source counts as the raw string, and
                // reading ends there with an empty literal.
                i = end < 0 ? n : end + close.size();
                continue;
            }
            // The prefix is dropped and the quote is read on the next turn, so u"abc" and "abc"
            // give the same token.
            if (j < n && s[j] == u'"' && prefixes.contains(word)) {
                i = j;
                continue;
            }
            out.push_back({Token::Word, word, at});
            i = j;
            continue;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            // Taking word characters, dots and single quotes keeps 0x1F, 1.5 and 1'000 whole.
            // Without the quote here, the separator would be read as the start of a character
            // literal.
            while (j < n && (wordChar(s[j]) || s[j] == u'.' || s[j] == u'\''))
                ++j;
            out.push_back({Token::Number, s.mid(i, j - i), at});
            i = j;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            QString body;
            qsizetype j = i + 1;
            // The search for the closing quote stops at the line break, so an unpaired quote
            // cannot swallow the code of later lines.
            while (j < n && s[j] != c && s[j] != u'\n') {
                if (s[j] == u'\\' && j + 1 < n) {
                    body += escaped(s[j + 1]);
                    j += 2;
                    continue;
                }
                body += s[j++];
            }
            out.push_back({c == u'"' ? Token::Literal : Token::Number, body, at});
            i = j + 1;
            continue;
        }
        const QString two = s.mid(i, 2);
        if (pairs.contains(two)) {
            out.push_back({Token::Punct, two, at});
            i += 2;
            continue;
        }
        out.push_back({Token::Punct, QString(c), at});
        ++i;
    }
    return out;
}

// An index beyond the end gives false, so callers may look ahead freely. The same holds for i - 1
// at i == 0, which wraps round to the largest size_t; programSorts() depends on this.
bool isPunct(const Tokens& t, size_t i, QStringView p) { return i < t.size() && t[i].kind == Token::Punct && t[i].text == p; }
// With an empty `w` any word will do.
bool isWord(const Tokens& t, size_t i, QStringView w = {})
{
    return i < t.size() && t[i].kind == Token::Word && (w.isEmpty() || t[i].text == w);
}
// "<" and ">" are not counted as brackets, as they may be comparisons. functionsOf() counts them
// itself where it reads parameters.
bool opens(const Token& k) { return k.kind == Token::Punct && (k.text == u"(" || k.text == u"[" || k.text == u"{"); }
bool closes(const Token& k) { return k.kind == Token::Punct && (k.text == u")" || k.text == u"]" || k.text == u"}"); }

// After the bracket that opens at i.
size_t pastGroup(const Tokens& t, size_t i)
{
    // The kinds of bracket are not told apart, just their depth. For "f(a, (b))" with i at the
    // first bracket the result is the index after the last one, so callers subtract 1 to get the
    // closing bracket. A group that is never closed ends at t.size().
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (opens(t[i]))
            ++depth;
        else if (closes(t[i]) && --depth == 0)
            return i + 1;
    }
    return i;
}

// Where the expression that begins at `from` ends: at a ";" or "," outside
// brackets, or at the bracket that closes around it.
size_t expressionEnd(const Tokens& t, size_t from)
{
    // In "return g(b, c) + d;" the comma is passed because it stands at level 1, and the end is
    // the ";". A closing bracket that takes the level below 0 belongs to something around the
    // expression and is not part of it.
    int level = 0;
    size_t end = from;
    for (; end < t.size(); ++end) {
        if (opens(t[end]))
            ++level;
        else if (closes(t[end]) && --level < 0)
            break;
        else if (level == 0 && (isPunct(t, end, u";") || isPunct(t, end, u",")))
            break;
    }
    return end;
}

// The pieces between the commas of the group that opens at i.
std::vector<std::pair<size_t, size_t>> groupElements(const Tokens& t, size_t i)
{
    // The pairs are half-open ranges of token indices. "(a, g(b, c))" gives two, `a` and `g(b,
    // c)`, since the inner comma stands at depth 1.
    std::vector<std::pair<size_t, size_t>> out;
    const size_t end = pastGroup(t, i) - 1;
    size_t start = i + 1;
    int depth = 0;
    for (size_t j = i + 1; j < end; ++j) {
        if (opens(t[j]))
            ++depth;
        else if (closes(t[j]))
            --depth;
        else if (depth == 0 && isPunct(t, j, u",")) {
            out.emplace_back(start, j);
            start = j + 1;
        }
    }
    // An empty group and a trailing comma leave start == end and add no element.
    if (start < end)
        out.emplace_back(start, end);
    return out;
}

// --- a statement's text as the program puts it together -----------------------------------

// Text the program writes out, or an expression of the program whose value
// goes into the text.
struct Piece {
    // Meaningful only while `code` is empty; a piece with code carries an empty text here.
    QString sql;
    Tokens code;   // empty for text
};
using Text = std::vector<Piece>;

// Neighbouring texts are melted into one piece. statements() depends on that when it takes a
// single piece without code for a plain literal.
void append(Text& to, const Text& more)
{
    for (const Piece& p : more) {
        if (p.code.empty() && !to.empty() && to.back().code.empty())
            to.back().sql += p.sql;
        else
            to.push_back(p);
    }
}

// Calls that leave the text inside their brackets as it is, so Parser reads through them to the
// literal.
const QSet<QString> kTextWrappers{QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
                                  QStringLiteral("QLatin1StringView"), QStringLiteral("QString"),
                                  QStringLiteral("QStringView"), QStringLiteral("QByteArrayLiteral")};

// Placeholders filled as QString::arg fills them: the lowest first.
Text filled(const Text& text, const std::vector<Text>& args)
{
    // One or two digits, as QString::arg takes them: "%10" is placeholder ten, not placeholder one
    // followed by "0".
    static const QRegularExpression mark(QStringLiteral("%(\\d{1,2})"));
    std::vector<int> numbers;
    for (const Piece& p : text)
        if (p.code.empty())
            for (auto it = mark.globalMatch(p.sql); it.hasNext();)
                numbers.push_back(it.next().captured(1).toInt());
    std::sort(numbers.begin(), numbers.end());
    // Repeated numbers count once. In "%2 %1 %2" the numbers become 1 and 2, so the first argument
    // goes to %1 and the second to both places of %2.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::map<int, const Text*> given;
    // The rank of a number counts, not its value: with "%3 %5" and two arguments, the first fills
    // %3 and the second %5. The map holds pointers into `args`, which outlives it.
    for (size_t k = 0; k < numbers.size() && k < args.size(); ++k)
        given[numbers[k]] = &args[k];
    Text out;
    for (const Piece& p : text) {
        if (!p.code.empty()) {
            out.push_back(p);
            continue;
        }
        qsizetype from = 0;
        for (auto it = mark.globalMatch(p.sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            append(out, {{p.sql.mid(from, m.capturedStart() - from), {}}});
            const auto found = given.find(m.captured(1).toInt());
            // A placeholder with no argument left stays in the text as written. An argument's own
            // text is not searched for placeholders again.
            append(out, found != given.end() ? *found->second : Text{{m.captured(), {}}});
            from = m.capturedEnd();
        }
        append(out, {{p.sql.mid(from), {}}});
    }
    return out;
}

// Reads a text expression of literals, text wrappers, "+" and .arg().
class Parser {
public:
    // Keeps a reference, so the tokens must outlive the parser and must not change while it is
    // used: the indices it returns point into them.
    explicit Parser(const Tokens& t) : t(t) {}

    // Reads terms joined by "+" and leaves i at the first token it could not use. `"A " + x + "
    // B"` gives three pieces: text, code, text. Callers compare i with the end they expect to
    // learn whether the expression was understood whole.
    Text sum(size_t& i)
    {
        Text out;
        while (i < t.size()) {
            const size_t before = i;
            append(out, term(i));
            // A term that consumed nothing stands at a bracket, a comma or the like. Going on from
            // there would loop without end.
            if (i == before || !isPunct(t, i, u"+"))
                break;
            ++i;
        }
        return out;
    }

    // The arguments of the call whose "(" is at i; i ends after its ")".
    std::vector<Text> arguments(size_t& i)
    {
        std::vector<Text> out;
        const size_t end = pastGroup(t, i);
        for (const auto& [from, to] : groupElements(t, i)) {
            // sum() may stop early, as with `"a" == b`, where it reads the literal and then meets
            // "==". The half-read text is then thrown away and the element kept whole as code, for
            // values() to follow.
            size_t j = from;
            out.push_back(sum(j));
            if (j < to)   // more than a text expression: the element whole
                out.back() = Text{{QString(), Tokens(t.begin() + long(from), t.begin() + long(to))}};
        }
        i = end;
        return out;
    }

    // statements() asks here whether a literal was already read as part of a longer text;
    // otherwise the second half of "A" + "B" would be judged again on its own. Literals swallowed
    // by code() are not entered, so they still get their own turn.
    std::set<size_t> textLiterals;   // literal tokens read as statement text

private:
    Text term(size_t& i)
    {
        Text out;
        if (i >= t.size())
            return out;
        if (t[i].kind == Token::Literal) {
            QString s;
            // Literals standing side by side are one literal in C++, so they are joined without a
            // "+".
            while (i < t.size() && t[i].kind == Token::Literal) {
                textLiterals.insert(i);
                s += t[i++].text;
            }
            out.push_back({s, {}});
        } else if (isWord(t, i) && kTextWrappers.contains(t[i].text) && isPunct(t, i + 1, u"(")) {
            const size_t start = i;
            i += 2;
            out = sum(i);
            // A wrapper with more in its brackets than a text, such as QString(p, n), is not a
            // literal in disguise. i goes back to its start and the entire call becomes code.
            if (!isPunct(t, i, u")")) {
                i = start;
                return code(i);
            }
            ++i;
        } else if (isWord(t, i, u"QString") && isPunct(t, i + 1, u"::")
                   && (isWord(t, i + 2, u"fromLatin1") || isWord(t, i + 2, u"fromUtf8")) && isPunct(t, i + 3, u"(")) {
            i += 4;
            out = sum(i);
            if (isPunct(t, i, u")"))
                ++i;
        } else if (isPunct(t, i, u"(")) {
            // j reads ahead while i stays at the bracket, so that code() can still take the
            // expression from its beginning when the inside is not a pure text.
            size_t j = i + 1;
            out = sum(j);
            if (!isPunct(t, j, u")"))
                return code(i);
            i = j + 1;
        } else {
            return code(i);
        }
        std::vector<Text> args;
        // Walks the chain of method calls after a text. The arguments of the .arg() calls are
        // gathered across the chain and filled in together: "%1 %2" with .arg(a).arg(b) gives %1 =
        // a and %2 = b. Other methods are stepped over and leave the text unchanged.
        while (isPunct(t, i, u".") && isWord(t, i + 1) && isPunct(t, i + 2, u"(")) {
            const bool arg = t[i + 1].text == u"arg";
            i += 2;
            std::vector<Text> more = arguments(i);
            if (arg)
                args.insert(args.end(), more.begin(), more.end());
        }
        return args.empty() ? out : filled(out, args);
    }

    // An expression of the program from i, up to a "+", "," or ";" or the
    // bracket that closes around it.
    Text code(size_t& i)
    {
        // The stop characters count only outside brackets, so `f(a + b)` stays one expression.
        // When i already stands at a stop the result is empty and i does not move, which is what
        // ends sum().
        const size_t start = i;
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (opens(t[i])) {
                ++depth;
            } else if (closes(t[i])) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && t[i].kind == Token::Punct
                       && (t[i].text == u"+" || t[i].text == u"," || t[i].text == u";" || t[i].text == u"+="
                           || t[i].text == u"=")) {
                break;
            }
        }
        if (i == start)
            return {};
        return {{QString(), Tokens(t.begin() + long(start), t.begin() + long(i))}};
    }

    const Tokens& t;
};

// A text with its expressions as marks (one private-use character each).
struct Rendered {
    // The mark kFirstMark + k in `sql` stands for code[k]. Whoever builds a Rendered by hand, as
    // statements() does for the list orders, must keep to this numbering.
    QString sql;
    std::vector<Tokens> code;
};

// The first character of Unicode's private use area. The marks run from U+E000 to U+EFFF, and
// kUnknown, at U+F8FE, lies outside them, so an unknown value is never looked up as an expression.
constexpr char16_t kFirstMark = 0xE000;
bool isMark(QChar c) { return c.unicode() >= kFirstMark && c.unicode() < kFirstMark + 0x1000; }

// "SELECT A FROM T ORDER BY " + col becomes one text ending in U+E000, with code[0] holding `col`.
// The SQL readers can then work on the statement as if it were complete.
Rendered render(const Text& text)
{
    Rendered r;
    for (const Piece& p : text) {
        if (p.code.empty()) {
            r.sql += p.sql;
        } else {
            r.sql += QChar(char16_t(kFirstMark + r.code.size()));
            r.code.push_back(p.code);
        }
    }
    return r;
}

// --- SQL --------------------------------------------------------------------------------------

const QString kUnknown = QStringLiteral("\uF8FE");
// An item that carries the collation itself, so kindOf() recognises it wherever it ends up in an
// order.
const QString kTurkish = QStringLiteral("X COLLATE PXW_TURK");

// Tests for a whole word at i, in any case. A neighbouring letter, digit, "_" or "$" rules it out,
// so FROM is not found in FROM_DATE.
bool wordAt(const QString& sql, qsizetype i, QStringView word)
{
    return sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 && (i == 0 || !wordChar(sql[i - 1]))
           && (i + word.size() >= sql.size() || !wordChar(sql[i + word.size()]));
}

// The items of the order that begins at `from` (after "ORDER BY").
QStringList orderItems(const QString& sql, qsizetype from)
{
    // Words that can follow an order and so end it: "A.NAME ROWS 10" gives the item "A.NAME". They
    // are looked for outside brackets, so a select inside an item does not cut it off.
    static const QStringList stops{QStringLiteral("ROWS"),  QStringLiteral("INTO"),   QStringLiteral("PLAN"),
                                   QStringLiteral("FOR"),   QStringLiteral("WITH"),   QStringLiteral("DO"),
                                   QStringLiteral("UNION"), QStringLiteral("FETCH"),  QStringLiteral("OFFSET"),
                                   QStringLiteral("WHERE"), QStringLiteral("GROUP"),  QStringLiteral("FROM"),
                                   QStringLiteral("SELECT"), QStringLiteral("BEGIN"), QStringLiteral("END"),
                                   QStringLiteral("THEN"),  QStringLiteral("ELSE"),   QStringLiteral("WHEN")};
    QStringList items;
    int depth = 0;
    qsizetype start = from;
    qsizetype i = from;
    for (; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // A closing bracket without an opening one belongs to the select or window the order
            // stands in.
            if (depth == 0)
                break;
            --depth;
        } else if (c == u'\'') {
            // A quoted text is passed in one step, so commas, brackets and stop words within it do
            // not count.
            const qsizetype end = sql.indexOf(u'\'', i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (depth == 0 && c == u';') {
            break;
        } else if (depth == 0 && c == u',') {
            items << sql.mid(start, i - start);
            start = i + 1;
        } else if (depth == 0 && wordStart(c) && (i == 0 || !wordChar(sql[i - 1]))) {
            // Tested only at the start of a word, which spares the comparisons in the middle of
            // one.
            if (std::any_of(stops.begin(), stops.end(), [&](const QString& w) { return wordAt(sql, i, w); }))
                break;
        }
    }
    // The last item has no comma behind it; i stands where the order ended.
    items << sql.mid(start, i - start);
    QStringList out;
    static const QRegularExpression direction(
        QStringLiteral("\\s+(ASC|DESC|ASCENDING|DESCENDING|NULLS\\s+FIRST|NULLS\\s+LAST)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (QString item : items) {
        item = item.trimmed();
        // Repeated because the endings can be stacked: "NAME DESC NULLS LAST" first loses NULLS
        // LAST, then DESC.
        while (item.contains(direction))
            item.remove(direction);
        // Blank items are left out, so an order that turns out empty yields no finding.
        if (!item.isEmpty())
            out << item;
    }
    return out;
}

struct SelectItem {
    QString expr;
    // Names are compared in upper case throughout, since SQL names without quotes do not depend on
    // case.
    QString alias;   // upper case
};

// Words that may end an expression and must not be taken for an alias written without AS, like the
// END of a CASE or the NULL of "IS NULL".
bool isKeyword(const QString& w)
{
    static const QSet<QString> words{QStringLiteral("END"),  QStringLiteral("ELSE"),     QStringLiteral("THEN"),
                                     QStringLiteral("AND"),  QStringLiteral("OR"),       QStringLiteral("NULL"),
                                     QStringLiteral("DESC"), QStringLiteral("ASC"),      QStringLiteral("PXW_TURK"),
                                     QStringLiteral("FROM"), QStringLiteral("DISTINCT"), QStringLiteral("COLLATE")};
    return words.contains(w.toUpper());
}

// The forms are tried from the clearest to the vaguest. "C.NAME AS TITLE" gives C.NAME named
// TITLE, "UPPER(X) T" gives UPPER(X) named T, and "C.NAME" alone is named NAME. "A || B" fits none
// of them, as a "|" stands before the last word, and gets no alias.
SelectItem selectItem(QString s)
{
    s = s.trimmed();
    static const QRegularExpression as(QStringLiteral("^(.*\\S)\\s+AS\\s+([A-Za-z_][\\w$]*)$"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression bare(QStringLiteral("^(.*[\\w\\)'])\\s+([A-Za-z_][\\w$]*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression collate(QStringLiteral("\\bCOLLATE$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral("^(?:[A-Za-z_][\\w$]*\\.)?([A-Za-z_][\\w$]*)$"));
    if (const auto m = as.match(s); m.hasMatch())
        return {m.captured(1), m.captured(2).toUpper()};
    // The word after COLLATE is the name of a collation, not an alias, so that reading is refused
    // here.
    if (const auto m = bare.match(s); m.hasMatch() && !isKeyword(m.captured(2)) && !m.captured(1).contains(collate))
        return {m.captured(1), m.captured(2).toUpper()};
    if (const auto m = column.match(s); m.hasMatch())
        return {s, m.captured(1).toUpper()};
    return {s, QString()};
}

// The select at `select` ("SELECT ..."): its list, up to its FROM or `limit`,
// and where its FROM begins (-1 without one).
std::vector<SelectItem> selectListAt(const QString& sql, qsizetype select, qsizetype limit, qsizetype* from = nullptr)
{
    qsizetype i = select + 6;
    static const QRegularExpression lead(QStringLiteral("^\\s*(?:DISTINCT\\b|ALL\\b|FIRST\\s+\\S+|SKIP\\s+\\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The words before the list can follow one another, as in "FIRST 10 SKIP 5 DISTINCT", so they
    // are taken off until none is left.
    for (QRegularExpressionMatch m; (m = lead.match(QStringView(sql).sliced(i))).hasMatch();)
        i += m.capturedEnd();
    std::vector<SelectItem> items;
    qsizetype start = i;
    int depth = 0;
    // Set before the walk, so the caller reads -1 whichever way the loop ends without a FROM.
    if (from)
        *from = -1;
    for (; i < limit; ++i) {
        const QChar c = sql[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // This closes the bracket the select itself stands in, so its list is over.
            if (--depth < 0)
                break;
        } else if (depth == 0 && c == u',') {
            items.push_back(selectItem(sql.mid(start, i - start)));
            start = i + 1;
        } else if (depth == 0 && wordAt(sql, i, u"FROM")) {
            if (from)
                *from = i;
            break;
        }
    }
    // The last item has no comma after it. Because it is added in any case, the result has at
    // least one entry, and an empty list in a Context means that no SELECT was found.
    items.push_back(selectItem(sql.mid(start, i - start)));
    return items;
}

// Where the select that `at` stands in begins (its "SELECT"), -1 for none.
qsizetype selectBefore(const QString& sql, qsizetype at)
{
    // Walking backwards, a ")" opens a depth and a "(" closes it, so selects in brackets are
    // stepped over: in "SELECT A, (SELECT B FROM T) FROM U" the outer one is found. In a union the
    // nearest select is the last one.
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = sql[i];
        if (c == u')') {
            ++depth;
        } else if (c == u'(') {
            // An unmatched "(" means that `at` stands inside brackets that hold no SELECT before
            // it.
            if (depth == 0)
                return -1;
            --depth;
        } else if (depth == 0 && wordAt(sql, i, u"SELECT")) {
            return i;
        }
    }
    return -1;
}

// The select list of the select whose order begins at `at`.
std::vector<SelectItem> selectListBefore(const QString& sql, qsizetype at)
{
    const qsizetype select = selectBefore(sql, at);
    return select < 0 ? std::vector<SelectItem>{} : selectListAt(sql, select, at);
}

// What a statement tells of the names its order uses: its select list, the
// relations its aliases stand for, and the names it gives expressions.
struct Context {
    // The order's numbers and names are looked up here first. Empty when no select stands before
    // the order, which statements() uses as its sign to try the text before.
    std::vector<SelectItem> select;
    std::map<QString, QString> relations;          // alias -> relation; empty for a select in brackets
    std::map<QString, QStringList> localAliases;   // a name -> the expressions named so
};

// Looks only at the text before `at`. The relations are read from the FROM on and outside
// brackets, so those of an inner select do not mix with those of the outer one.
Context contextBefore(const QString& sql, qsizetype at)
{
    Context c;
    const qsizetype select = selectBefore(sql, at);
    if (select < 0)
        return c;
    qsizetype from = -1;
    c.select = selectListAt(sql, select, at, &from);
    static const QRegularExpression space(QStringLiteral("^\\s*"));
    const auto skipSpace = [&](qsizetype i) {
        while (i < at && sql[i].isSpace())
            ++i;
        return i;
    };
    const auto wordFrom = [&](qsizetype i) {
        qsizetype j = i;
        while (j < at && wordChar(sql[j]))
            ++j;
        return sql.mid(i, j - i).toUpper();
    };
    // Gives the position after the matching bracket, or `at` when it is not closed before the
    // order.
    const auto pastBrackets = [&](qsizetype i) {
        int depth = 0;
        for (; i < at; ++i) {
            if (sql[i] == u'(')
                ++depth;
            else if (sql[i] == u')' && --depth == 0)
                return i + 1;
        }
        return i;
    };
    // "SELECT * FROM (SELECT ...)": the inner select's list.
    if (from >= 0 && c.select.size() == 1 && c.select.front().expr.trimmed() == u"*") {
        // With a bare "*" the columns come from the select in brackets, so an order by number has
        // to be counted in that inner list.
        const qsizetype open = skipSpace(from + 4);
        if (open < at && sql[open] == u'(') {
            const qsizetype inner = sql.indexOf(QRegularExpression(QStringLiteral("\\bSELECT\\b"),
                                                                   QRegularExpression::CaseInsensitiveOption),
                                                open);
            if (inner > 0 && inner < at)
                c.select = selectListAt(sql, inner, at);
        }
    }
    // Words that may stand directly behind a relation without being its alias, as WHERE does in
    // "FROM T WHERE".
    static const QSet<QString> notAliases{
        QStringLiteral("ON"),    QStringLiteral("WHERE"), QStringLiteral("JOIN"),  QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("INNER"), QStringLiteral("OUTER"), QStringLiteral("FULL"),
        QStringLiteral("CROSS"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("PLAN"),
        QStringLiteral("UNION"), QStringLiteral("HAVING"), QStringLiteral("ROWS"), QStringLiteral("INTO"),
        QStringLiteral("NATURAL")};
    // The relations after FROM, JOIN and the commas between them.
    if (from >= 0) {
        int depth = 0;
        for (qsizetype i = from; i < at; ++i) {
            const QChar ch = sql[i];
            if (ch == u'(') {
                ++depth;
                continue;
            }
            if (ch == u')') {
                --depth;
                continue;
            }
            if (depth != 0 || !(wordAt(sql, i, u"FROM") || wordAt(sql, i, u"JOIN") || ch == u','))
                continue;
            // FROM and JOIN are both four characters long; a comma is one.
            qsizetype j = skipSpace(i + (ch == u',' ? 1 : 4));
            QString relation;
            if (j < at && sql[j] == u'(') {
                // A select in brackets has no relation name. `relation` stays empty, and kindOf()
                // takes that as the sign to look among the local names.
                j = pastBrackets(j);
            } else {
                relation = wordFrom(j);
                if (relation.isEmpty())
                    continue;
                j = skipSpace(j + relation.size());
                // A procedure in FROM may have arguments, and its alias comes after them.
                if (j < at && sql[j] == u'(')
                    j = pastBrackets(j);
                // A relation can also be named in full before a column, so it is entered under its
                // own name too. "FROM T A LEFT JOIN U" gives T and A for T, and U for U; LEFT is
                // refused as an alias.
                c.relations[relation] = relation;
            }
            j = skipSpace(j);
            QString alias = wordFrom(j);
            if (alias == u"AS")
                alias = wordFrom(skipSpace(j + 2));
            if (!alias.isEmpty() && !notAliases.contains(alias))
                c.relations[alias] = relation;
            // Steps back by one because the loop adds one. The word or comma at j is then looked
            // at again, so the next relation is not missed.
            i = j - 1;
        }
    }
    // The names the statement gives its expressions, in brackets too.
    static const QRegularExpression as(QStringLiteral("\\bAS\\s+([A-Za-z_][\\w$]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (auto it = as.globalMatch(sql.mid(select, at - select)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toUpper();
        // The match counts from `select`, hence the sum. Reading the list up to just behind the
        // name makes its own item the last one. For "CAST(X AS CHAR)" selectBefore() meets the
        // bracket of the CAST and gives nothing, so a type is not taken for a name.
        for (const SelectItem& s : selectListBefore(sql, select + m.capturedEnd()))
            if (s.alias == name)
                c.localAliases[name] << s.expr;
    }
    return c;
}

// checkItems() reports Text and Unknown; NotText and Turkish pass without a finding.
enum class Kind { NotText, Text, Turkish, Unknown };

const QRegularExpression kTurkishCollation(QStringLiteral("\\bCOLLATE\\s+PXW_TURK\\b"),
                                           QRegularExpression::CaseInsensitiveOption);

// Judges one order item or one expression of a select list. `depth` counts how many names were
// followed to get here; 0 means the item comes from the order itself, which changes what a bare
// number means.
Kind kindOf(const QString& item, const Context& context, const TextColumns& columns, int depth = 0)
{
    QString expr = item.trimmed();
    // This comes before the test for unknown parts: with the collation given, it does not matter
    // what the rest of the item is.
    if (expr.contains(kTurkishCollation))
        return Kind::Turkish;
    // The depth limit ends names that are defined through one another.
    if (expr.contains(kUnknown) || std::any_of(expr.begin(), expr.end(), isMark) || depth > 6)
        return Kind::Unknown;
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    // Quoted texts are emptied so that the words and signs in them are not taken for columns or
    // arithmetic below.
    expr.replace(quoted, QStringLiteral("''"));
    Context inner = context;   // the select list names this select's items only
    // Without this, an alias used in its own expression, such as "UPPER(NAME) AS NAME", would be
    // looked up in the same list again.
    inner.select.clear();
    static const QRegularExpression ordinal(QStringLiteral("^\\d+$"));
    if (expr.contains(ordinal)) {
        // In the order, 2 means the second item of the select list; inside a select list it is
        // just a number.
        if (depth > 0)   // a number in a select list
            return Kind::NotText;
        const int n = expr.toInt();
        // Ordinals count from 1. With the list ID, NAME an order by 2 goes on with NAME, while 0,
        // 3 or a missing list gives Unknown.
        return n >= 1 && size_t(n) <= context.select.size()
                   ? kindOf(context.select[size_t(n - 1)].expr, inner, columns, depth + 1)
                   : Kind::Unknown;
    }
    // Functions whose result is a number even when they are given a text, so the column names in
    // their brackets must not decide. MIN and MAX are absent because their result has the type of
    // their argument.
    static const QRegularExpression numeric(
        QStringLiteral("^(COUNT|SUM|AVG|CHAR_LENGTH|CHARACTER_LENGTH|OCTET_LENGTH|BIT_LENGTH|POSITION|EXTRACT|ABS|"
                       "ROUND|TRUNC|DATEDIFF|SIGN|MOD|CEIL|CEILING|FLOOR)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (expr.contains(numeric))
        return Kind::NotText;
    static const QRegularExpression cast(QStringLiteral("^CAST\\s*\\(.*\\bAS\\s+(\\w+)[^)]*\\)$"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = cast.match(expr); m.hasMatch()) {
        const QString type = m.captured(1).toUpper();
        // CAST(CODE AS INTEGER) sorts as a number whatever CODE is. A cast to a text type goes on
        // to the names inside it.
        if (type != u"VARCHAR" && type != u"CHAR")
            return Kind::NotText;
    }
    // Sums and differences are numbers; texts are joined with "||".
    static const QRegularExpression arithmetic(QStringLiteral("[-+*/]"));
    if (expr.contains(arithmetic) && !expr.contains(QStringLiteral("||")))
        return Kind::NotText;
    // An alias and the relation's own name both lead to the same relation, so the distinct
    // relations are counted: "FROM T A" has two entries but one relation.
    const auto realRelations = [&] {
        QSet<QString> r;
        for (const auto& [alias, relation] : context.relations)
            if (!relation.isEmpty())
                r.insert(relation);
        return r;
    };
    // A name may be given to several expressions in different selects; one text among them is
    // enough for Text. An expression that is just the name again is passed over, as it would lead
    // back here. The name must be present in localAliases.
    const auto byLocalName = [&](const QString& name) {
        Kind k = Kind::NotText;
        for (const QString& e : context.localAliases.at(name))
            if (e.trimmed().compare(name, Qt::CaseInsensitive) != 0
                && kindOf(e, inner, columns, depth + 1) == Kind::Text)
                k = Kind::Text;
        return k;
    };
    // Finds columns with an optional qualifier. The look-ahead rejects a word followed by "(", so
    // UPPER(NAME) yields only NAME. SQL words such as CASE match as well, but without a column of
    // that name they come out as no text.
    static const QRegularExpression name(
        QStringLiteral("(?<![\\w$.])(?:([A-Za-z_][\\w$]*)\\.)?([A-Za-z_][\\w$]*)(?![\\w$]*\\s*\\()"));
    for (auto it = name.globalMatch(expr); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString qualifier = m.captured(1).toUpper();
        const QString column = m.captured(2).toUpper();
        Kind k = Kind::NotText;
        bool decided = false;
        // The nearest meaning of a name is tried first: the select list, then the relation it
        // belongs to, then names given in inner selects, and last the names known across the
        // database. `decided` keeps a later step from overruling an earlier one.
        if (qualifier.isEmpty())
            for (const SelectItem& s : context.select)
                if (s.alias == column && s.expr.trimmed() != m.captured()) {
                    k = kindOf(s.expr, inner, columns, depth + 1);
                    decided = true;
                    break;
                }
        QString relation;
        if (!decided && !qualifier.isEmpty() && context.relations.count(qualifier)) {
            relation = context.relations.at(qualifier);
            if (relation.isEmpty() && context.localAliases.count(column)) {
                k = byLocalName(column);
                decided = true;
            }
        } else if (!decided && qualifier.isEmpty() && realRelations().size() == 1) {
            // With a single relation in the statement, an unqualified name can be looked up there
            // without doubt.
            relation = *realRelations().begin();
        }
        if (!decided && !relation.isEmpty() && columns.relations.count(relation)) {
            const auto& known = columns.relations.at(relation);
            if (known.count(column)) {
                // The type the database gives for this very relation outweighs the general list of
                // names.
                k = known.at(column) ? Kind::Text : Kind::NotText;
                decided = true;
            }
        }
        if (!decided && context.localAliases.count(column)) {
            k = byLocalName(column);
            decided = true;
        }
        if (!decided)
            k = columns.names.contains(column) ? Kind::Text : Kind::NotText;
        // The first text or unknown name settles the item: COALESCE(ID, NAME) is Text because of
        // NAME, although ID is not.
        if (k == Kind::Text || k == Kind::Unknown)
            return k;
    }
    return Kind::NotText;
}

// --- the program's functions and variables ---------------------------------------------------

struct Function {
    // The index of the file in Impl::cpp. The positions below are token indices in that file, so
    // its tokens must not change afterwards.
    size_t file;
    QString name;
    size_t paramsAt;   // "("
    size_t bodyFrom;   // after "{"
    size_t bodyTo;     // at "}"
    // One entry for each parameter, in order, so that argumentValues() can use the index to pick
    // the matching argument of a call.
    QStringList params;
};

// Words that can stand before a bracket and a "{" without naming a function.
const QSet<QString> kNotFunctions{QStringLiteral("if"),     QStringLiteral("for"),    QStringLiteral("while"),
                                  QStringLiteral("switch"), QStringLiteral("catch"),  QStringLiteral("return"),
                                  QStringLiteral("sizeof"), QStringLiteral("decltype"), QStringLiteral("alignof"),
                                  QStringLiteral("static_assert"), QStringLiteral("Q_OBJECT")};

struct CppFile {
    SourceFile source;
    Tokens tokens;
    std::vector<Function> functions;
};

// Recognises definitions by their shape: a word with a bracket behind it, something like a type,
// qualifier or specifier before it, and a "{" after the parameters. The walk goes on inside a
// found body, so functions of a class defined there are found too.
std::vector<Function> functionsOf(const Tokens& t, size_t file)
{
    std::vector<Function> out;
    static const QSet<QString> trailing{QStringLiteral("const"), QStringLiteral("noexcept"), QStringLiteral("override"),
                                        QStringLiteral("final"), QStringLiteral("mutable")};
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!isWord(t, i) || !isPunct(t, i + 1, u"(") || kNotFunctions.contains(t[i].text))
            continue;
        const Token& before = t[i - 1];
        const bool typed = before.kind == Token::Word || (before.kind == Token::Punct
                                                          && (before.text == u"::" || before.text == u"*"
                                                              || before.text == u"&" || before.text == u">"
                                                              || before.text == u"~"));
        // A word before the name usually is a type, but after these the bracket belongs to a call
        // or an expression.
        if (!typed || (before.kind == Token::Word && (before.text == u"return" || before.text == u"new"
                                                      || before.text == u"else" || before.text == u"case")))
            continue;
        size_t j = pastGroup(t, i + 1);
        while (isWord(t, j) && trailing.contains(t[j].text))
            ++j;
        if (isPunct(t, j, u"->"))
            while (j < t.size() && !isPunct(t, j, u"{") && !isPunct(t, j, u";"))
                ++j;
        if (isPunct(t, j, u":") && !isPunct(t, j, u"::")) {
            // a constructor's initialisers: up to the body
            int depth = 0;
            for (++j; j < t.size(); ++j) {
                // A "{" after a ")" or "}" begins the body, whereas one after a name initialises a
                // member: in ": a(1), b{2} {" the first brace follows `b` and is passed, the
                // second follows "}" and ends the search.
                if (isPunct(t, j, u"{") && depth == 0 && (isPunct(t, j - 1, u")") || isPunct(t, j - 1, u"}")))
                    break;
                if (opens(t[j]))
                    ++depth;
                else if (closes(t[j]))
                    --depth;
            }
        }
        // Declarations and calls have something else here, mostly a ";".
        if (!isPunct(t, j, u"{"))
            continue;
        Function f{file, t[i].text, i + 1, j + 1, pastGroup(t, j) - 1, {}};
        // The parameters' names: the last word before a comma outside
        // brackets and templates, or before a default value.
        int depth = 0;
        bool defaulted = false;
        QString last;
        const size_t close = pastGroup(t, i + 1) - 1;
        // For "(const QString& name, int depth = 0)" the names are `name` and `depth`: the last
        // word before the comma, and the last before the "=". "<" counts as a bracket here, so the
        // comma in std::map<A, B> does not split a parameter.
        for (size_t k = i + 2; k <= close; ++k) {
            const bool end = k == close || (depth == 0 && isPunct(t, k, u","));
            if (end) {
                // "()" adds one empty name, which matches no variable.
                f.params << last;
                last.clear();
                defaulted = false;
                continue;
            }
            if (opens(t[k]) || isPunct(t, k, u"<"))
                ++depth;
            else if (closes(t[k]) || isPunct(t, k, u">"))
                --depth;
            else if (depth == 0 && isPunct(t, k, u"="))
                defaulted = true;
            else if (depth == 0 && !defaulted && isWord(t, k))
                last = t[k].text;
        }
        out.push_back(f);
    }
    return out;
}

}  // namespace scan

using namespace scan;

struct Check::Impl {
    TextColumns columns;
    std::vector<CppFile> cpp;
    std::vector<SourceFile> sql;
    // Points to the entries in cpp[].functions, so neither vector may change once this is filled.
    // Functions of the same name in several files or classes share a key.
    std::multimap<QString, const Function*> functions;

    // The values an expression of file `file` can give to a statement's
    // text: texts, kTurkish for the helper, kUnknown where it cannot be
    // followed.
    QStringList values(const Tokens& code, size_t file, int depth) const;
    // These methods call one another to follow a name back to its texts. `depth` grows with the
    // steps, and values() gives up beyond 8, which ends recursive functions and variables defined
    // through themselves.
    QStringList expand(const Text& text, size_t file, int depth) const;
    QStringList variable(const QString& name, size_t file, int line, int depth) const;
    QStringList callValues(const QString& name, size_t file, int depth) const;
    QStringList memberValues(const QString& name, int depth) const;
    QStringList argumentValues(const Function& f, int index, int depth) const;
    void checkItems(const QStringList& items, Context context, const Rendered* r, size_t file,
                    const QString& where, std::vector<Finding>& out) const;
    // Whether token i of the file lies in the function klass::name.
    bool inFunction(size_t file, size_t i, const QString& klass, const QString& name) const
    {
        // Before the "(" at paramsAt stand the name, "::" and the class, hence the offsets 2 and 3
        // and the test that paramsAt is at least 3.
        const Tokens& t = cpp[file].tokens;
        for (const Function& f : cpp[file].functions)
            if (f.name == name && f.paramsAt <= i && i <= f.bodyTo && f.paramsAt >= 3
                && isPunct(t, f.paramsAt - 2, u"::") && isWord(t, f.paramsAt - 3, klass))
                return true;
        return false;
    }
    // Where the token stands in its file, for the report.
    QString where(size_t file, int line) const { return cpp[file].source.path + u':' + QString::number(line); }
};

namespace {

// Keeps the first 32 different values. expand() and checkItems() combine choices by multiplying
// them, so two expressions of ten values each would already give a hundred texts.
QStringList unique(QStringList l)
{
    l.removeDuplicates();
    if (l.size() > 32)
        l = l.mid(0, 32);
    return l;
}

}  // namespace

QStringList Check::Impl::expand(const Text& text, size_t file, int depth) const
{
    // Starts with one empty text, as the loop extends what is there and an empty list would stay
    // empty. The pieces "A", {x, y}, "B" give AxB and AyB.
    QStringList out{QString()};
    for (const Piece& p : text) {
        const QStringList choices = p.code.empty() ? QStringList{p.sql} : values(p.code, file, depth + 1);
        QStringList next;
        for (const QString& head : out)
            for (const QString& c : choices)
                next << head + c;
        out = unique(next);
    }
    return out;
}

QStringList Check::Impl::values(const Tokens& code, size_t file, int depth) const
{
    // Reports the value as unknown instead of leaving it out, so that an order which cannot be
    // followed is still seen.
    if (depth > 8 || code.empty())
        return {kUnknown};
    if (code.size() == 1 && code.front().kind == Token::Number)
        return {code.front().text};
    // The helper anywhere in the expression is enough; its arguments are not read.
    for (const Token& k : code)
        if (k.kind == Token::Word && k.text == u"turkishOrder")
            return {kTurkish};
    // A choice: each side.
    int level = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        if (opens(code[i]))
            ++level;
        else if (closes(code[i]))
            --level;
        else if (level == 0 && isPunct(code, i, u"?")) {
            // The first ":" outside brackets after the "?" parts the two sides; "::" is a token of
            // its own and cannot be mistaken for it. A further choice on the right side is split
            // when values() reads that side.
            int inner = 0;
            for (size_t j = i + 1; j < code.size(); ++j) {
                if (opens(code[j]))
                    ++inner;
                else if (closes(code[j]))
                    --inner;
                else if (inner == 0 && isPunct(code, j, u":"))
                    return unique(values(Tokens(code.begin() + long(i + 1), code.begin() + long(j)), file, depth + 1)
                                  + values(Tokens(code.begin() + long(j + 1), code.end()), file, depth + 1));
            }
            return {kUnknown};
        }
    }
    // A text expression of its own.
    {
        Parser p(code);
        size_t i = 0;
        const Text text = p.sum(i);
        const bool whole = i == code.size();
        // True when the parser merely hands the same expression back as one piece of code.
        // expand() would then call values() with it again and get no further, so the forms below
        // are tried instead.
        const bool same = text.size() == 1 && !text.front().code.empty() && text.front().code.size() == code.size();
        if (whole && !same && !text.empty())
            return expand(text, file, depth);
    }
    // Numbers written out.
    if ((isWord(code, 0, u"QString") && isPunct(code, 1, u"::") && isWord(code, 2, u"number"))
        || (isWord(code, 0, u"static_cast") && isPunct(code, 1, u"<")
            && (isWord(code, 2, u"int") || isWord(code, 2, u"double") || isWord(code, 2, u"qint64"))))
        return {QStringLiteral("0")};
    // std::move(x), a member this->x, x.toUpper() and the like: x.
    size_t first = 0;
    // Strips "std", "::", "move", "(" in front and the ")" at the end, and goes on with what was
    // moved.
    if (isWord(code, 0, u"std") && isPunct(code, 1, u"::") && isWord(code, 2, u"move") && isPunct(code, 3, u"("))
        return values(Tokens(code.begin() + 4, code.end() - 1), file, depth + 1);
    if (isWord(code, 0, u"this") && isPunct(code, 1, u"->"))
        first = 2;
    // A call: what the function returns.  Qualified names by their last part.
    size_t k = first;
    // Passes over the qualifiers, so A::B::f is looked up as f; functions are indexed by their
    // last name only.
    while (isWord(code, k) && isPunct(code, k + 1, u"::"))
        k += 2;
    if (isWord(code, k) && isPunct(code, k + 1, u"(") && pastGroup(code, k + 1) == code.size()) {
        // A function object of the file (a lambda) before the functions of
        // that name.
        if (k == first) {
            const QStringList local = variable(code[k].text, file, code[k].line, depth);
            // Nothing found under that name as a variable, so the functions of that name are
            // asked. A qualified name goes straight to them.
            if (local != QStringList{kUnknown})
                return local;
        }
        return callValues(code[k].text, file, depth);
    }
    if (isWord(code, k) && k + 1 == code.size())
        return variable(code[k].text, file, code[k].line, depth);
    // A member of another object: what is given to it anywhere.
    if (isWord(code, k) && (isPunct(code, k + 1, u".") || isPunct(code, k + 1, u"->")) && isWord(code, k + 2)
        && k + 3 == code.size())
        return memberValues(code[k + 2].text, depth);
    // A method called on a variable counts as the variable's own value; which method it is plays
    // no part.
    if (isWord(code, k) && isPunct(code, k + 1, u".") && isWord(code, k + 2) && isPunct(code, k + 3, u"(")
        && pastGroup(code, k + 3) == code.size())
        return variable(code[k].text, file, code[k].line, depth);
    return {kUnknown};
}

QStringList Check::Impl::callValues(const QString& name, size_t file, int depth) const
{
    QStringList out;
    // A function of the file itself before those of the same name elsewhere.
    std::vector<const Function*> called;
    const auto [from, to] = functions.equal_range(name);
    for (auto it = from; it != to; ++it)
        if (it->second->file == file)
            called.push_back(it->second);
    // Only when the file has no function of that name are those of other files taken, and then all
    // of them, since their classes are not told apart.
    if (called.empty())
        for (auto it = from; it != to; ++it)
            called.push_back(it->second);
    for (const Function* each : called) {
        const Function& f = *each;
        const Tokens& t = cpp[f.file].tokens;
        for (size_t i = f.bodyFrom; i < f.bodyTo; ++i) {
            if (!isWord(t, i, u"return"))
                continue;
            // The returned expression is followed in the file of the function, where its constants
            // and variables live, not in that of the caller.
            out << values(Tokens(t.begin() + long(i + 1), t.begin() + long(expressionEnd(t, i + 1))), f.file, depth + 1);
        }
    }
    return out.isEmpty() ? QStringList{kUnknown} : unique(out);
}

// The values given to a member: ".name = ..." and "->name = ..." anywhere.
QStringList Check::Impl::memberValues(const QString& name, int depth) const
{
    // Matches by the member's name alone, whatever type the object has. Members of the same name
    // in different types therefore add their values together.
    QStringList out;
    for (size_t file = 0; file < cpp.size(); ++file) {
        const Tokens& t = cpp[file].tokens;
        for (size_t i = 1; i + 2 < t.size(); ++i) {
            if (!isWord(t, i, name) || !(isPunct(t, i - 1, u".") || isPunct(t, i - 1, u"->")) || !isPunct(t, i + 1, u"="))
                continue;
            out << values(Tokens(t.begin() + long(i + 2), t.begin() + long(expressionEnd(t, i + 2))), file, depth + 1);
        }
    }
    return out.isEmpty() ? QStringList{kUnknown} : unique(out);
}

// A variable: its definitions in the file (X = ..., X{...}, X(...) in a
// constructor's initialisers, the literals a range-for takes it from), or
// the arguments its function's callers give for it.
QStringList Check::Impl::variable(const QString& name, size_t file, int line, int depth) const
{
    const Tokens& t = cpp[file].tokens;
    // The function the name is used in: its definitions there and those
    // outside every function (the file's constants).
    const Function* within = nullptr;
    // Functions can lie within one another, so the one that begins last among those around the
    // line is the innermost.
    for (const Function& f : cpp[file].functions)
        if (line > 0 && t[f.paramsAt].line <= line && line <= t[f.bodyTo].line
            && (!within || f.paramsAt > within->paramsAt))
            within = &f;
    // Definitions in other functions are local to them and would bring in values of an unrelated
    // variable with the same name.
    const auto inScope = [&](size_t i) {
        if (!within)
            return true;
        if (within->paramsAt <= i && i <= within->bodyTo)
            return true;
        return std::none_of(cpp[file].functions.begin(), cpp[file].functions.end(),
                            [&](const Function& f) { return f.paramsAt <= i && i <= f.bodyTo; });
    };
    QStringList out;
    QStringList loop;   // a range-for's values: the nearest loop before the use
    int loopLine = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        // A name after "." or "->" is a member of some object, which memberValues() deals with.
        if (!isWord(t, i, name) || (i > 0 && (isPunct(t, i - 1, u".") || isPunct(t, i - 1, u"->"))) || !inScope(i))
            continue;
        if (isPunct(t, i + 1, u"=")) {
            out << values(Tokens(t.begin() + long(i + 2), t.begin() + long(expressionEnd(t, i + 2))), file, depth + 1);
        } else if (isPunct(t, i + 1, u"{") && i > 0 && (isWord(t, i - 1) || isPunct(t, i - 1, u">"))) {
            // "Type X{...}": the word or ">" before the name shows that the brace initialises it.
            const size_t end = pastGroup(t, i + 1) - 1;
            out << values(Tokens(t.begin() + long(i + 2), t.begin() + long(end)), file, depth + 1);
        } else if (isPunct(t, i + 1, u":") && isPunct(t, i + 2, u"{")) {
            // A loop that begins after the use cannot have given the value.
            if (line > 0 && t[i].line > line)
                continue;
            // A later loop replaces the values of an earlier one, so in the end those of the
            // nearest loop before the use remain. Each element of its braces is followed on its
            // own.
            if (t[i].line >= loopLine) {
                loop.clear();
                loopLine = t[i].line;
                for (const auto& [from, to] : groupElements(t, i + 2))
                    loop << values(Tokens(t.begin() + long(from), t.begin() + long(to)), file, depth + 1);
            }
        } else if (isPunct(t, i + 1, u"(") && i > 0 && (isPunct(t, i - 1, u":") || isPunct(t, i - 1, u","))
                   && name.startsWith(u"m_")) {
            // Only names beginning with "m_" are read this way; for others, ", x(" could just as
            // well be a call in an argument list.
            const size_t end = pastGroup(t, i + 1) - 1;
            out << values(Tokens(t.begin() + long(i + 2), t.begin() + long(end)), file, depth + 1);
        }
    }
    out << loop;
    // A parameter: what the callers give.
    for (const Function& f : cpp[file].functions) {
        const int index = int(f.params.indexOf(name));
        // Inside a known function only its own parameters count, not a parameter of the same name
        // elsewhere in the file.
        if (index >= 0 && (!within || &f == within))
            out << argumentValues(f, index, depth + 1);
    }
    return out.isEmpty() ? QStringList{kUnknown} : unique(out);
}

QStringList Check::Impl::argumentValues(const Function& f, int index, int depth) const
{
    QStringList out;
    for (size_t file = 0; file < cpp.size(); ++file) {
        const Tokens& t = cpp[file].tokens;
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            // Skips the function's own definition, whose brackets hold parameters and not
            // arguments.
            if (!isWord(t, i, f.name) || !isPunct(t, i + 1, u"(") || (file == f.file && i + 1 == f.paramsAt))
                continue;
            // A declaration ("Type name(...);") gives nothing.
            if (i > 0 && isWord(t, i - 1) && t[i - 1].text != u"return" && t[i - 1].text != u"else"
                && t[i - 1].text != u"case" && t[i - 1].text != u"throw")
                continue;
            // Definitions of the same name in another class or file are not calls either. They are
            // told by their bracket being the paramsAt of a function.
            bool definition = false;
            for (const Function& g : cpp[file].functions)
                definition = definition || g.paramsAt == i + 1;
            if (definition)
                continue;
            const auto elements = groupElements(t, i + 1);
            // A call with fewer arguments leaves this one to its default and adds nothing. The
            // argument is followed in the file of the call, not in that of the function.
            if (size_t(index) < elements.size())
                out << values(Tokens(t.begin() + long(elements[size_t(index)].first),
                                     t.begin() + long(elements[size_t(index)].second)),
                              file, depth + 1);
        }
    }
    return out.isEmpty() ? QStringList{kUnknown} : out;
}

// Takes the context by value because the marks in its select list are replaced here. `r` is null
// for statements of the database, which hold no marks; `file` is then not used.
void Check::Impl::checkItems(const QStringList& items, Context context, const Rendered* r, size_t file,
                             const QString& where, std::vector<Finding>& out) const
{
    // What the program puts into the select list: the value it follows to
    // (numbers and codes where it cannot be followed).
    if (r)
        for (SelectItem& s : context.select)
            for (auto at = std::find_if(s.expr.begin(), s.expr.end(), isMark); at != s.expr.end();
                 at = std::find_if(s.expr.begin(), s.expr.end(), isMark)) {
                // A copy, since replacing text below makes the iterator invalid. Each turn removes
                // this mark wherever it stands in the item, and the loop then searches afresh.
                const QChar c = *at;
                const size_t k = size_t(c.unicode() - kFirstMark);
                QStringList vals = k < r->code.size() ? values(r->code[k], file, 0) : QStringList{};
                vals.removeAll(kUnknown);
                // A number put into a name ("GRUP%1") makes one of a family
                // of columns.
                const bool inName = at != s.expr.begin() && wordChar(*(at - 1));
                QString chosen = vals.isEmpty() ? (inName ? QStringLiteral("1") : QStringLiteral("0")) : vals.front();
                // A value that makes the item a text is preferred over the others, so that an
                // order which sorts texts in just one of its cases is still found.
                for (const QString& v : vals) {
                    QString e = s.expr;
                    e.replace(c, v);
                    if (kindOf(e, {}, columns) == Kind::Text)
                        chosen = v;
                }
                s.expr.replace(c, chosen);
            }
    for (const QString& item : items) {
        QStringList choices{item};
        if (r) {
            // Each expression of the item by each value it can have.
            for (QChar c : item) {
                if (!isMark(c))
                    continue;
                const size_t k = size_t(c.unicode() - kFirstMark);
                // Unknown values are kept here, unlike in the select list above: an item of the
                // order that cannot be followed has to be reported.
                const QStringList vals = k < r->code.size() ? values(r->code[k], file, 0) : QStringList{kUnknown};
                QStringList next;
                for (const QString& choice : choices)
                    for (const QString& v : vals) {
                        QString s = choice;
                        next << s.replace(c, v);
                    }
                // For an item with two marks the choices multiply: two values for each give four
                // items to judge, before unique() limits them.
                choices = unique(next);
            }
        }
        for (const QString& choice : choices) {
            // An order given from an expression may be several items.
            for (const QString& one : choice == item ? QStringList{item} : orderItems(choice, 0)) {
                const Kind kind = kindOf(one, context, columns);
                QString shown = item;
                // Marks are private characters that would be unreadable in the report, so they are
                // shown as an ellipsis.
                for (QChar& c : shown)
                    if (isMark(c))
                        c = u'…';
                if (kind == Kind::Text)
                    out.push_back({where, QStringLiteral("orders by the text \"%1\" (%2) outside the Turkish order")
                                              .arg(one.simplified(), shown.simplified())});
                else if (kind == Kind::Unknown)
                    out.push_back({where, QStringLiteral("orders by \"%1\", which cannot be followed to a column")
                                              .arg(shown.simplified())});
            }
        }
    }
}

// The order of the steps matters: the files are all in place before pointers to their functions
// are taken, and both are needed before names are judged.
Check::Check(TextColumns columns, std::vector<SourceFile> cppFiles, std::vector<SourceFile> sqlFiles)
    : m(std::make_shared<Impl>())
{
    m->columns = std::move(columns);
    m->sql = std::move(sqlFiles);
    for (SourceFile& f : cppFiles) {
        CppFile c{f, cppTokens(testsupport::withoutComments(f.text, true)), {}};
        // The size before the push is the index the file is about to get.
        c.functions = functionsOf(c.tokens, m->cpp.size());
        m->cpp.push_back(std::move(c));
    }
    for (const CppFile& c : m->cpp)
        for (const Function& f : c.functions)
            m->functions.emplace(f.name, &f);
    // The names a select gives to a text column are text columns too.
    static const QRegularExpression as(QStringLiteral("\\bAS\\s+([A-Za-z_][\\w$]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList texts;
    for (const SourceFile& f : m->sql)
        texts << testsupport::withoutComments(f.text, false);
    // Single literals are enough here, as only the names given with AS are wanted, not whole
    // statements.
    for (const CppFile& c : m->cpp)
        for (const Token& k : c.tokens)
            if (k.kind == Token::Literal && k.text.contains(as))
                texts << k.text;
    // A name given only to texts (not one given to numbers elsewhere too,
    // as F_1 is) counts as a text column wherever no statement says more.
    std::map<QString, std::pair<bool, bool>> given;   // name -> (to a text, to something else)
    for (int round = 0; round < 2; ++round)
        for (const QString& text : texts)
            for (auto it = as.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const QString name = match.captured(1).toUpper();
                // The added " FROM" keeps capturedEnd() + 1 within the text when the name is the
                // last thing in it.
                for (const SelectItem& s : selectListBefore(text + QStringLiteral(" FROM"), match.capturedEnd() + 1))
                    if (s.alias == name && s.expr.trimmed().compare(name, Qt::CaseInsensitive) != 0) {
                        // Judged without a context, so by the general names alone. Turkish and
                        // Unknown count on the side of the texts, which leans towards reporting an
                        // order rather than missing it.
                        const bool text = kindOf(s.expr, {}, m->columns) != Kind::NotText;
                        (text ? given[name].first : given[name].second) = true;
                    }
            }
    for (const auto& [name, kinds] : given) {
        bool column = false;
        for (const auto& [relation, cols] : m->columns.relations)
            column = column || cols.count(name);
        // A name that is also a real column somewhere is left as readTextColumns() settled it.
        if (kinds.first && !kinds.second && !column)
            m->columns.names.insert(name);
    }
}

std::vector<Finding> Check::statements() const
{
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    std::vector<Finding> out;
    // The statements of the program.
    for (size_t file = 0; file < m->cpp.size(); ++file) {
        const Tokens& t = m->cpp[file].tokens;
        // One parser serves the entire file, so that textLiterals remembers what earlier turns
        // have read.
        Parser parser(t);
        QString before;   // the text of the statements before, for an order by number
        for (size_t i = 0; i < t.size(); ++i) {
            const bool literal = t[i].kind == Token::Literal && !parser.textLiterals.count(i);
            // A wrapper has to be the starting point itself; beginning at the literal inside would
            // stop at the ")" and lose the .arg() and "+" that follow.
            const bool wrapped = isWord(t, i) && kTextWrappers.contains(t[i].text) && isPunct(t, i + 1, u"(")
                                 && i + 2 < t.size() && t[i + 2].kind == Token::Literal
                                 && !parser.textLiterals.count(i + 2);
            if (!literal && !wrapped)
                continue;
            // A separate index: i goes on token by token, so literals inside the program
            // expressions of this text are still reached.
            size_t j = i;
            const Rendered r = render(parser.sum(j));
            // The list orders' own line: their columns are checked where
            // they are given (below).
            if (m->inFunction(file, i, QStringLiteral("SortOrder"), QStringLiteral("line")))
                continue;
            for (auto it = orderBy.globalMatch(r.sql); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                Context context = contextBefore(r.sql, match.capturedStart());
                // The order may be in a text of its own, added to a statement begun earlier. The
                // texts before it are then put in front to find the select, which an order by
                // number needs.
                if (context.select.empty()) {
                    const QString joined = before + r.sql.left(match.capturedStart());
                    context = contextBefore(joined, joined.size());
                }
                // In a raw string the order can stand lines below the token's beginning, so the
                // breaks before it are added.
                const int line = t[i].line + int(r.sql.left(match.capturedStart()).count(u'\n'));
                m->checkItems(orderItems(r.sql, match.capturedEnd()), context, &r, file, m->where(file, line), out);
            }
            // Only the last 4000 characters are kept, which bounds the work of searching
            // backwards.
            before = (before + u' ' + r.sql).right(4000);
        }
        // The orders of the lists: ListStatement::orderBy({{...}}), SortOrder
        // x{{...}}, a grid's sortable = {{field, {...}}} and sortable[f] = {...}.
        std::vector<size_t> lists;   // "{" of a list of order columns
        for (size_t i = 0; i + 2 < t.size(); ++i) {
            if ((isWord(t, i, u"orderBy") || isWord(t, i, u"sourceOrder")) && isPunct(t, i + 1, u"(")
                && isPunct(t, i + 2, u"{") && isPunct(t, i + 3, u"{"))
                lists.push_back(i + 3);
            if (isWord(t, i, u"SortOrder")) {
                size_t j = i + 1;
                // The variable's name is optional: both SortOrder x{{...}} and SortOrder{{...}}
                // lead to the inner brace.
                if (isWord(t, j))
                    ++j;
                if ((isPunct(t, j, u"{") || isPunct(t, j, u"(")) && isPunct(t, j + 1, u"{"))
                    lists.push_back(j + 1);
            }
            if (isWord(t, i, u"sortable") && isPunct(t, i + 1, u"=") && isPunct(t, i + 2, u"{")) {
                // Two levels down: the outer elements are pairs of a field and its order, and
                // within a pair the element that begins with "{" is the list.
                for (const auto& [from, to] : groupElements(t, i + 2))
                    if (isPunct(t, from, u"{"))
                        for (const auto& [f2, t2] : groupElements(t, from))
                            if (isPunct(t, f2, u"{"))
                                lists.push_back(f2);
            }
            if (isWord(t, i, u"sortable") && isPunct(t, i + 1, u"[")) {
                const size_t j = pastGroup(t, i + 1);
                if (isPunct(t, j, u"=") && isPunct(t, j + 1, u"{"))
                    lists.push_back(j + 1);
            }
        }
        // An order given to a field: ".orderBy = ...".
        for (size_t i = 1; i + 2 < t.size(); ++i) {
            if (!isWord(t, i, u"orderBy") || !isPunct(t, i - 1, u".") || !isPunct(t, i + 1, u"="))
                continue;
            size_t j = i + 2;
            const Rendered r = render(parser.sum(j));
            // There is no statement around this order, so its context is empty: names are judged
            // by the general list, and an order by number comes out as Unknown.
            m->checkItems(orderItems(r.sql, 0), {}, &r, file, m->where(file, t[i].line), out);
        }
        for (size_t at : lists) {
            QStringList items;
            Rendered r;
            for (const auto& [from, to] : groupElements(t, at)) {
                size_t j = from;
                const Text one = parser.sum(j);
                // A plain text can be judged as it is. Anything else gets a mark, numbered as
                // render() does it, and checkItems() follows it to its values.
                if (j == to && one.size() == 1 && one.front().code.empty()) {
                    items << one.front().sql;
                } else {
                    items << QString(QChar(char16_t(kFirstMark + r.code.size())));
                    r.code.emplace_back(t.begin() + long(from), t.begin() + long(to));
                }
            }
            m->checkItems(items, {}, &r, file, m->where(file, t[at].line), out);
        }
    }
    // The statements of the database.
    for (const SourceFile& f : m->sql) {
        const QString sql = testsupport::withoutComments(f.text, false);
        std::vector<bool> quoted(size_t(sql.size()) + 1, false);
        bool in = false;
        for (qsizetype i = 0; i < sql.size(); ++i) {
            if (sql[i] == u'\'')
                in = !in;
            // Entry i + 1 tells whether the text is inside quotes after character i. A doubled
            // quote switches twice and so leaves the state as it was.
            quoted[size_t(i) + 1] = in;
        }
        for (auto it = orderBy.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString where = f.path + u':' + QString::number(sql.left(match.capturedStart()).count(u'\n') + 1);
            // The entry after the first letter of ORDER: false for a statement written directly in
            // the SQL, true for one held in a quoted text.
            if (!quoted[size_t(match.capturedStart()) + 1]) {
                m->checkItems(orderItems(sql, match.capturedEnd()), contextBefore(sql, match.capturedStart()), nullptr,
                              0, where, out);
                continue;
            }
            // An order inside a statement the procedure puts together: the
            // rest of its text, then each text the expression after it can
            // add.
            const qsizetype close = sql.indexOf(u'\'', match.capturedEnd());
            const QString rest = sql.mid(match.capturedEnd(), close - match.capturedEnd()).replace(QStringLiteral("''"), QStringLiteral("'"));
            const qsizetype statementStart = sql.lastIndexOf(QStringLiteral("EXECUTE STATEMENT"), match.capturedStart());
            static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
            QString context;
            // The literals from the last EXECUTE STATEMENT up to this one are joined into one
            // text, with doubled quotes read as single ones, so that contextBefore() finds the
            // select list.
            for (auto l = literal.globalMatch(sql.mid(statementStart, close + 1 - statementStart)); l.hasNext();)
                context += l.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
            const Context statement = contextBefore(context, context.size());
            qsizetype end = close + 1;
            // Looks for the end of the expression that follows the literal: a ";" or a ")" it did
            // not open, both outside quotes.
            for (int depth = 0; end < sql.size(); ++end) {
                if (sql[end] == u'\'') {
                    end = sql.indexOf(u'\'', end + 1);
                    while (end + 1 < sql.size() && sql[end + 1] == u'\'')
                        end = sql.indexOf(u'\'', end + 2);
                    if (end < 0)
                        break;
                } else if (sql[end] == u'(') {
                    ++depth;
                } else if (sql[end] == u')' && --depth < 0) {
                    break;
                } else if (sql[end] == u';') {
                    break;
                }
            }
            QStringList alternatives;
            // Each literal in the rest of the expression is one possible ending. For 'ORDER BY '
            // || IIF(X = 1, 'NAME', 'CODE') the orders " NAME" and " CODE" are judged separately.
            for (auto l = literal.globalMatch(sql.mid(close + 1, end - close - 1)); l.hasNext();)
                alternatives << rest + l.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
            // With no further literal the order is whatever the text itself holds after ORDER BY.
            if (alternatives.isEmpty())
                alternatives << rest;
            for (const QString& a : alternatives)
                m->checkItems(orderItems(a, 0), statement, nullptr, 0, where, out);
        }
    }
    return out;
}

std::vector<Finding> Check::programSorts() const
{
    std::vector<Finding> out;
    // Words that suggest a comparison deals with texts. It is a guess by name; the types of the
    // operands are not worked out.
    static const QSet<QString> texty{QStringLiteral("QString"), QStringLiteral("QVariant"), QStringLiteral("toString"),
                                     QStringLiteral("QByteArray"), QStringLiteral("memcmp"), QStringLiteral("strcmp"),
                                     QStringLiteral("localeAwareCompare"), QStringLiteral("QCollator"),
                                     QStringLiteral("QStringList"), QStringLiteral("toCp1254")};
    // Classes and functions that bring their own order of texts. They are accepted in a file that
    // uses compareTurkish anywhere.
    static const QSet<QString> foreign{QStringLiteral("QSortFilterProxyModel"), QStringLiteral("QCollator"),
                                       QStringLiteral("localeAwareCompare"), QStringLiteral("sortItems")};
    for (size_t file = 0; file < m->cpp.size(); ++file) {
        const Tokens& t = m->cpp[file].tokens;
        bool usesHelper = false;
        for (const Token& k : t)
            usesHelper = usesHelper || (k.kind == Token::Word && k.text == u"compareTurkish");
        // Whether tokens compare texts other than through the helper: the
        // comparison and the functions it calls, one step down.
        const auto comparesTexts = [&](size_t from, size_t to) {
            bool text = false;
            bool helper = false;
            const auto look = [&](const Tokens& in, size_t a, size_t b) {
                for (size_t k = a; k < b; ++k) {
                    if (in[k].kind != Token::Word)
                        continue;
                    helper = helper || in[k].text == u"compareTurkish";
                    text = text || texty.contains(in[k].text);
                }
            };
            look(t, from, to);
            // A comparison often just calls a function, so the bodies of the functions it names
            // are searched too, but not those they call in turn. Methods of an object are left
            // out, as their class is not known.
            for (size_t k = from; k + 1 < to; ++k)
                if (isWord(t, k) && isPunct(t, k + 1, u"(") && !isPunct(t, k - 1, u".") && !isPunct(t, k - 1, u"->")) {
                    const auto [a, b] = m->functions.equal_range(t[k].text);
                    for (auto it = a; it != b; ++it)
                        look(m->cpp[it->second->file].tokens, it->second->bodyFrom, it->second->bodyTo);
                }
            // One use of the helper is enough to accept the comparison, whatever else it mentions.
            return text && !helper;
        };
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            const QString& w = t[i].text;
            if (t[i].kind != Token::Word)
                continue;
            const QString where = m->where(file, t[i].line);
            const bool stdSort = (w == u"sort" || w == u"stable_sort" || w == u"partial_sort")
                                 && isPunct(t, i - 1, u"::") && isPunct(t, i + 1, u"(");
            if (stdSort) {
                // std::ranges::sort has "::" before its name as well, so it got through the test
                // above and is told apart by the word before that.
                const bool ranges = isWord(t, i - 2, u"ranges");
                const auto args = groupElements(t, i + 1);
                // The number of arguments at which the last one is a comparison: sort(b, e, cmp)
                // has 3, partial_sort(b, m, e, cmp) has 4, and ranges::sort(r, cmp) has 2.
                const size_t withComparison = ranges ? 2 : (w == u"partial_sort" ? 4 : 3);
                if (args.size() >= withComparison) {
                    if (comparesTexts(args.back().first, args.back().second))
                        out.push_back({where, QStringLiteral("sorts texts without compareTurkish")});
                } else if (!args.empty() && isWord(t, args.front().first)) {
                    // Without a comparison: the elements' own order, which for
                    // texts is that of their codes.
                    const QString container = t[args.front().first].text;
                    // For sort(names.begin(), names.end()) the container is `names`. The file is
                    // searched for a declaration as QStringList or as a template ending in
                    // QString>; several declarations give the same finding, which report() lists
                    // once.
                    for (size_t k = 0; k + 1 < t.size(); ++k)
                        if (isWord(t, k + 1, container)
                            && ((isWord(t, k, u"QStringList")) || (isPunct(t, k, u">") && isWord(t, k - 1, u"QString"))))
                            out.push_back({where, QStringLiteral("sorts texts by their codes")});
                }
            } else if (w == u"sort" && (isPunct(t, i - 1, u".") || isPunct(t, i - 1, u"->")) && isPunct(t, i + 1, u"(")) {
                // Reported for any object, since its type is not looked up.
                out.push_back({where, QStringLiteral("sorts a list by its own order, texts by their codes")});
            } else if (foreign.contains(w) && !usesHelper) {
                out.push_back({where, QStringLiteral("%1 orders texts by other rules than Turkish").arg(w)});
            } else if (w == u"setSortingEnabled" && isWord(t, i + 2, u"true")) {
                // The token after the bracket must be `true`; switching the sorting off is no
                // finding.
                out.push_back({where, QStringLiteral("a view that sorts texts by their codes")});
            }
        }
    }
    return out;
}

TextColumns readTextColumns(platform::db::Connection& connection)
{
    using namespace platform::db;
    Transaction reader(connection, TransactionParams::reader());
    // The columns of tables and views and the results of procedures; CHAR
    // (14) and VARCHAR (37) are texts.
    Query q(reader, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE "
                                   "FROM RDB$RELATION_FIELDS RF "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                   "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 "
                                   "UNION ALL SELECT TRIM(PP.RDB$PROCEDURE_NAME), TRIM(PP.RDB$PARAMETER_NAME), "
                                   "F.RDB$FIELD_TYPE FROM RDB$PROCEDURE_PARAMETERS PP "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = PP.RDB$FIELD_SOURCE "
                                   "WHERE PP.RDB$PARAMETER_TYPE = 1 AND COALESCE(PP.RDB$SYSTEM_FLAG, 0) = 0"));
    TextColumns columns;
    std::map<QString, int> votes;   // relations that have the name as text less those that have it otherwise
    for (q.exec(); !q.eof(); q.next()) {
        const QString relation = q.value(0).toString().toUpper();
        const QString column = q.value(1).toString().toUpper();
        const int type = q.value(2).toInt();
        // The result is stored for relations of both kinds, text or not, so kindOf() can tell a
        // known number column from an unknown name.
        const bool text = type == 14 || type == 37;
        columns.relations[relation][column] = text;
        votes[column] += text ? 1 : -1;
    }
    // A name that is text in three relations and a number in one has a vote of 2 and counts as
    // text; a tie gives 0 and does not. These names serve where the relation cannot be determined.
    for (const auto& [column, vote] : votes)
        if (vote > 0)
            columns.names.insert(column);
    return columns;
}

namespace {

std::vector<SourceFile> filesUnder(const QString& root, const QString& folder, const QStringList& patterns)
{
    std::vector<SourceFile> out;
    QDirIterator it(QDir(root).filePath(folder), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.push_back({QDir(root).relativeFilePath(path), testsupport::readSourceFile(path)});
    }
    // QDirIterator promises no order, so sorting by path keeps the findings in the same order from
    // run to run.
    std::sort(out.begin(), out.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return out;
}

}  // namespace

std::vector<SourceFile> cppSources(const QString& root)
{
    return filesUnder(root, QStringLiteral("src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
}

std::vector<SourceFile> sqlSources(const QString& root)
{
    return filesUnder(root, QStringLiteral("db"), {QStringLiteral("*.sql")});
}

QString report(const std::vector<Finding>& findings)
{
    QStringList lines;
    for (const Finding& f : findings)
        lines << f.where + QStringLiteral(": ") + f.what;
    // One place can yield the same finding several times, through different values of an
    // expression or several declarations of a container. No findings at all give an empty text.
    lines.removeDuplicates();
    return lines.join(u'\n');
}

}  // namespace nameorder
