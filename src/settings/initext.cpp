/*
 * Reads and writes the INI text that QSettings uses. parse() first splits the text by its section
 * headers (nextLine, sectionPrefix) and merges sections that are named more than once.
 * parseSection() then turns each line into a name through unescapedKey() and a value through
 * unescapedValue() and toVariant() or listToVariant(). write() groups the keys by their first name
 * and emits them through escapeKey() and valueText(), whose toText() and escapeText() undo those
 * readers. withoutKeys() walks the same lines to cut out chosen keys and keeps every other byte.
 * Text after a UTF-8 byte-order mark is decoded as UTF-8; any other text is read as Latin-1.
 */
#include "initext.h"

#include <QDataStream>
#include <QDateTime>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTextCodec>

namespace IniText {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

bool isEnd(char c)
{
    return c == '\n' || c == '\r';
}

// A logical line: its first byte, its length, and the position of its first unquoted '=' (-1 when
// it has none); start and equals index the whole text, not the line.
struct Line
{
    int start = 0;
    int length = 0;
    int equals = -1;
};

// One logical line from `pos` on: a quoted part may span line ends, a
// backslash keeps the character after it (a line end included), and a line
// that starts with ";" is a comment. False at the end of the text.
bool nextLine(const QByteArray &text, int &pos, Line *line)
{
    const int size = text.size();
    bool quoted = false;
    line->equals = -1;
    int start = pos;
    // Leading spaces and line ends are passed over, so blank lines never make a Line.
    while (start < size && isSpace(text.at(start)))
        ++start;
    int i = start;
    while (i < size) {
        if (!isSpecial(text.at(i))) {
            ++i;
            continue;
        }
        const char c = text.at(i++);
        // Only the first unquoted '=' splits the name from the value; later ones belong to the
        // value, so "a=b=c" gives the name "a" and the value "b=c".
        if (c == '=') {
            if (!quoted && line->equals < 0)
                line->equals = i - 1;
        } else if (isEnd(c)) {
            // A line end right at the start is passed over. Elsewhere an unquoted line end ends
            // the line and is left at pos for the next call, while a quoted one stays in the line.
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // The escaped character is taken whatever it is, and a CR LF or LF CR pair after the
            // backslash is taken as one, so the logical line goes on past it.
            if (i < size) {
                const char next = text.at(i++);
                if (i < size) {
                    const char after = text.at(i);
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (i == start + 1) { // a comment
            while (i < size && !isEnd(text.at(i)))
                ++i;
            while (i < size && isSpace(text.at(i)))
                ++i;
            start = i;
        } else if (!quoted) {
            --i;
            break;
        }
    }
    pos = i;
    line->start = start;
    line->length = i - start;
    // False once only spaces, line ends and comments remain.
    return line->length > 0;
}

// A section or key name: "\" stands for "/", "%XX" and "%UXXXX" for a character.
QString unescapedKey(const QByteArray &text, int from, int to)
{
    QString key;
    int i = from;
    while (i < to) {
        const char c = text.at(i);
        if (c == '\\') {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        // A '%' that is the last byte is kept as written.
        if (c != '%' || i == to - 1) {
            key += QLatin1Char(c);
            ++i;
            continue;
        }
        // Two hex digits follow '%' and four follow '%U', so "a%20b" reads as "a b"; when the
        // digits are too few or not hex, the '%' is kept and reading goes on with the next byte.
        const bool wide = text.at(i + 1) == 'U';
        const int digits = wide ? 4 : 2;
        const int first = i + 1 + (wide ? 1 : 0);
        bool ok = first + digits <= to;
        const int code = ok ? text.mid(first, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(ushort(code));
        i = first + digits;
    }
    return key;
}

// Drops trailing spaces and tabs, but none at or after index limit, so characters made by an
// escape or by quotes are never chopped: "ab  " becomes "ab" with limit 0 and "ab " with limit 3.
void chopSpaces(QString &text, int limit)
{
    int n = text.size() - 1;
    while (n >= limit && (text.at(n) == QLatin1Char(' ') || text.at(n) == QLatin1Char('\t')))
        text.truncate(n--);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value: quotes keep spaces and commas, backslash escapes as in C, and an
// unquoted comma makes a list. True when it is a list (in *list).
bool unescapedValue(const QByteArray &text, int from, int to, QTextCodec *codec, QString *value,
                    QStringList *list)
{
    // Each pair maps the letter after a backslash to the character it stands for.
    static const char escapes[][2]
            = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
               {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    bool isList = false;
    bool inQuotes = false;
    bool valueQuoted = false;
    int i = from;
    const auto skipSpaces = [&] {
        while (i < to && (text.at(i) == ' ' || text.at(i) == '\t'))
            ++i;
    };
    skipSpaces();
    // chopLimit is the value's length after the last escape or closing quote; trailing spaces are
    // chopped only beyond it.
    int chopLimit = value->size();
    bool chopAtEnd = true;
    while (i < to) {
        const char c = text.at(i);
        if (c == '\\') {
            ++i;
            // A backslash that ends the text adds nothing, and nothing is chopped after it.
            if (i >= to) {
                chopAtEnd = false;
                break;
            }
            const char e = text.at(i++);
            bool simple = false;
            for (const auto &pair : escapes) {
                if (e == pair[0]) {
                    *value += QLatin1Char(pair[1]);
                    simple = true;
                    break;
                }
            }
            // Other escapes: "\x" with a hex digit and "\0" to "\7" start a number, and an escaped
            // line end joins the next line (a CR LF or LF CR pair is taken whole). Any other
            // character, and an "\x" without a hex digit, is dropped together with its backslash.
            if (!simple) {
                int radix = 0;
                uint code = 0;
                if (e == 'x') {
                    if (i >= to) {
                        chopAtEnd = false;
                        break;
                    }
                    if (hexDigit(text.at(i)) >= 0)
                        radix = 16;
                } else if (e >= '0' && e <= '7') {
                    radix = 8;
                    code = uint(e - '0');
                } else if (isEnd(e) && i < to) {
                    const char after = text.at(i);
                    if (isEnd(after) && after != e)
                        ++i;
                }
                // Digits are taken while they fit the radix, and the code is cut to 16 bits:
                // "\101" reads as 'A' (1*64 + 0*8 + 1 = 65), as does "\x41".
                if (radix) {
                    for (;;) {
                        const int d = i < to ? hexDigit(text.at(i)) : -1;
                        if (d < 0 || d >= radix)
                            break;
                        code = code * uint(radix) + uint(d);
                        ++i;
                    }
                    *value += QChar(ushort(code & 0xffff));
                    if (i >= to) {
                        chopAtEnd = false;
                        break;
                    }
                }
            }
            chopLimit = value->size();
        } else if (c == '"') {
            ++i;
            // A value that holds any quotes is never chopped, either at its end or before a comma.
            valueQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = value->size();
            }
        } else if (c == ',' && !inQuotes) {
            // Unquoted items lose their trailing spaces before the comma, and the spaces after it
            // are skipped, so "a , b" gives the list "a", "b".
            if (!valueQuoted)
                chopSpaces(*value, chopLimit);
            if (!isList) {
                isList = true;
                list->clear();
            }
            list->append(*value);
            value->clear();
            valueQuoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            // A plain run goes up to the next backslash, quote or comma; it is decoded with the
            // codec when one is given, else as Latin-1. Its trailing spaces may still be chopped
            // later.
            int j = i + 1;
            while (j < to && text.at(j) != '\\' && text.at(j) != '"' && text.at(j) != ',')
                ++j;
            if (codec)
                *value += codec->toUnicode(text.constData() + i, j - i);
            else
                *value += QString::fromLatin1(text.constData() + i, j - i);
            i = j;
        }
    }
    // The last item is appended only after the end-of-value chop, so the list holds every item,
    // each trimmed alike.
    if (chopAtEnd && !valueQuoted)
        chopSpaces(*value, chopLimit);
    if (isList)
        list->append(*value);
    return isList;
}

// Splits the text after the '(' at index open on single spaces; the ')' appends the last item, so
// "@Size(3 4)" with open 5 gives "3" and "4".
QStringList splitArgs(const QString &text, int open)
{
    QStringList args;
    QString item;
    for (int i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(')')) {
            args.append(item);
        } else if (c == QLatin1Char(' ')) {
            args.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    return args;
}

// Turns each character of the text into one Latin-1 byte and streams a QVariant out of those
// bytes, undoing toText(); the version must match the one toText() wrote with.
QVariant streamed(const QString &text, int offset, QDataStream::Version version)
{
    QByteArray bytes = text.midRef(offset).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(version);
    QVariant value;
    stream >> value;
    return value;
}

// Text without a leading '@' is its own value, and a known "@Type(...)" form gives that type. "@@"
// stands for text that starts with a single '@'. Any other '@' text, or a form whose arguments do
// not fit, stays as written.
QVariant toVariant(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.midRef(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        if (text.startsWith(QLatin1String("@Variant(")))
            return streamed(text, 9, QDataStream::Qt_4_0);
        if (text.startsWith(QLatin1String("@DateTime(")))
            return streamed(text, 10, QDataStream::Qt_5_6);
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = splitArgs(text, 5);
            if (a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList a = splitArgs(text, 5);
            if (a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList a = splitArgs(text, 6);
            if (a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

// While every item is plain or an escaped "@@" text, the result is a string list with one '@'
// taken off each "@@" item. As soon as one item starts with a single '@', every item of the
// original list goes through toVariant() and a variant list is returned instead.
QVariant listToVariant(const QStringList &list)
{
    QStringList texts = list;
    for (QString &text : texts) {
        if (!text.startsWith(QLatin1Char('@')))
            continue;
        if (text.size() >= 2 && text.at(1) == QLatin1Char('@')) {
            text.remove(0, 1);
            continue;
        }
        QVariantList values;
        for (const QString &each : list)
            values.append(toVariant(each));
        return values;
    }
    return texts;
}

// The keys of one section's lines; false on a line that is neither a key nor a comment.
bool parseSection(const QString &section, const QByteArray &body, QTextCodec *codec,
                  QVariantMap *keys)
{
    bool ok = true;
    int pos = 0;
    Line line;
    while (nextLine(body, pos, &line)) {
        // A line without '=' adds no key, whether it is an error or not.
        if (line.equals < 0) {
            if (body.at(line.start) != ';')
                ok = false;
            continue;
        }
        // Spaces before the '=' are trimmed from the name; those after it are skipped by
        // unescapedValue().
        int keyEnd = line.equals;
        while (keyEnd > line.start && (body.at(keyEnd - 1) == ' ' || body.at(keyEnd - 1) == '\t'))
            --keyEnd;
        const QString key = section + unescapedKey(body, line.start, keyEnd);
        QString value;
        QStringList list;
        const bool isList = unescapedValue(body, line.equals + 1, line.start + line.length, codec,
                                           &value, &list);
        // A later line with the same name replaces the earlier value.
        keys->insert(key, isList ? listToVariant(list) : toVariant(value));
    }
    return ok;
}

const char kHex[] = "0123456789ABCDEF";

// Writes a name that unescapedKey() reads back. '/' becomes '\'; letters, digits, '_', '-' and '.'
// stay as they are; other characters up to 0xFF become "%XX", and the rest "%U" with four
// upper-case hex digits. For example, "a b" becomes "a%20b".
void escapeKey(const QString &key, QByteArray &out)
{
    for (const QChar qc : key) {
        uint c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                   || c == '_' || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xff) {
            out += '%';
            out += kHex[c / 16];
            out += kHex[c % 16];
        } else {
            out += "%U";
            char digits[4];
            for (int i = 3; i >= 0; --i, c >>= 4)
                digits[i] = kHex[c % 16];
            out.append(digits, 4);
        }
    }
}

// Writes value text with C-style escapes. It wraps the text in quotes when it holds ';', ',' or
// '=', or when its written form starts or ends with a space, so that unescapedValue() neither
// splits nor chops it.
void escapeText(const QString &text, QByteArray &out)
{
    const int start = out.size();
    bool quotes = false;
    bool hexBefore = false; // a digit after a \x or \0 escape is escaped too
    for (const QChar qc : text) {
        const uint c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            quotes = true;
        // Without this, a zero character followed by "1" would be read back as one octal escape
        // with code 1; it is written "\0\x31" instead.
        if (hexBefore
            && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        hexBefore = false;
        switch (c) {
        case '\0':
            out += "\\0";
            hexBefore = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            // Control characters, and anything from 0x7F up, are written as "\x" and lowercase hex
            // of no fixed width, so U+00E9 becomes "\xe9".
            if (c <= 0x1f || c >= 0x7f) {
                out += "\\x" + QByteArray::number(c, 16);
                hexBefore = true;
            } else {
                out += char(c);
            }
        }
    }
    if (quotes || (start < out.size() && (out.at(start) == ' ' || out.endsWith(' ')))) {
        out.insert(start, '"');
        out += '"';
    }
}

// Gives a value's text before escaping. An invalid value becomes "@Invalid()", and bytes become
// "@ByteArray(...)" with one character per byte. Rects, sizes and points get their own forms.
// Every type not listed is streamed into "@Variant(...)", or into "@DateTime(...)" for a
// date-time.
QString toText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QString::fromLatin1(bytes.constData(), bytes.size())
                + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QKeySequence: {
        QString text = value.toString();
        // Text that holds a zero character is wrapped in "@String(...)", and text that starts with
        // '@' gets a second '@', so that toVariant() does not take it for a typed form.
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: {
        const bool dateTime = value.userType() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            // These are the stream versions that streamed() reads with.
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(")
                + QString::fromLatin1(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    }
}

// What a section's header puts before its keys' names: nothing for the
// general section, else its name and "/". A header that is not closed sets
// *ok to false.
QString sectionPrefix(const QByteArray &text, const Line &line, bool *ok)
{
    // The name ends at the line's first ']'; without one, the rest of the line is the name, so
    // "[a" gives "a/" and sets *ok to false.
    const int closing = text.indexOf(']', line.start);
    QByteArray name;
    if (closing < 0 || closing >= line.start + line.length) {
        *ok = false;
        name = text.mid(line.start + 1, line.length - 1);
    } else {
        name = text.mid(line.start + 1, closing - line.start - 1);
    }
    name = name.trimmed();
    // Compared whole: a zero byte in a name does not end it.
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    // A "%general" header, in any case, is a section of that name in its own spelling rather than
    // the general section, so "[%GENERAL]" gives "GENERAL/".
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.constData() + 1) + QLatin1Char('/');
    // Other names are unescaped as keys, so "[a\b]" gives "a/b/".
    return unescapedKey(name, 0, name.size()) + QLatin1Char('/');
}

// Skips a UTF-8 byte-order mark; parse() decodes text as UTF-8 only when the mark is there.
int bodyStart(const QByteArray &text)
{
    return text.startsWith("\xef\xbb\xbf") ? 3 : 0;
}

} // namespace

QByteArray withoutKeys(const QByteArray &text, const std::function<bool(const QString &key)> &drop)
{
    QByteArray out;
    QString section;
    bool ok = true;
    int pos = bodyStart(text);
    int kept = 0; // the text before it is judged
    Line line;
    while (nextLine(text, pos, &line)) {
        // A header line changes the prefix of the keys after it and is always kept.
        if (text.at(line.start) == '[') {
            section = sectionPrefix(text, line, &ok);
            continue;
        }
        // A line without '=' is judged by its whole text as a name.
        int keyEnd = line.equals < 0 ? line.start + line.length : line.equals;
        while (keyEnd > line.start && (text.at(keyEnd - 1) == ' ' || text.at(keyEnd - 1) == '\t'))
            --keyEnd;
        // Kept lines are not copied here: they stay in the span from kept on, which is copied when
        // a later line is dropped, or at the end.
        if (!drop(normalisedKey(section + unescapedKey(text, line.start, keyEnd))))
            continue;
        // For "a=1\nb=2\nc=3\n" with "b" dropped, out gets "a=1\n" here, kept moves past "b=2\n",
        // and the final append adds "c=3\n".
        out += text.mid(kept, line.start - kept);
        // The rest of the line goes too (a comment after the value), and its end.
        kept = line.start + line.length;
        while (kept < text.size() && !isEnd(text.at(kept)))
            ++kept;
        if (text.mid(kept, 2) == "\r\n")
            kept += 2;
        else if (kept < text.size())
            ++kept;
        // Moving pos past the dropped line's tail keeps a comment after its value from being read
        // again.
        pos = qMax(pos, kept);
    }
    return out + text.mid(kept);
}

bool parse(const QByteArray &text, QVariantMap *keys)
{
    // keys is emptied first, so only this text's keys are returned.
    keys->clear();
    const int pos0 = bodyStart(text);
    QTextCodec *codec = pos0 > 0 ? QTextCodec::codecForName("UTF-8") : nullptr;
    int pos = pos0;
    // The lines of a section named twice are read as one section, the
    // sections in name order: a key named twice takes the last value.
    QMap<QString, QByteArray> sections;
    // Lines before the first header belong to the general section, whose prefix is empty.
    QString section;
    int sectionStart = pos;
    bool ok = true;
    // close() files the text from sectionStart (just after the current header) up to end under the
    // current section. It joins that text to any earlier body of the same name with a line end, so
    // that their lines stay apart.
    const auto close = [&](int end) {
        QByteArray &body = sections[section];
        if (!body.isEmpty())
            body += '\n';
        body += text.mid(sectionStart, end - sectionStart);
    };
    Line line;
    // This pass only splits the text at headers; the other lines are read later by parseSection().
    while (nextLine(text, pos, &line)) {
        if (text.at(line.start) != '[')
            continue;
        close(line.start);
        section = sectionPrefix(text, line, &ok);
        sectionStart = pos;
    }
    close(text.size());
    // Sections are parsed in name order, so where two sections reach the same key the later name
    // wins: "b/c" in the general section and "c" under "[b]" both give "b/c", and the "[b]" value
    // is kept. Every section is parsed even after one fails.
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        ok = parseSection(it.key(), it.value(), codec, keys) && ok;
    return ok;
}

// Empty parts are dropped, so "//a//b/" becomes "a/b".
QString normalisedKey(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// A string list, or a variant list of any length but one, is written as its items joined by ", ",
// and an empty one as "@Invalid()". A one-item variant list goes to toText() whole and is
// streamed, since a single plain item would read back as a lone value.
QByteArray valueText(const QVariant &value)
{
    QByteArray out;
    const int type = value.userType();
    if (type == QMetaType::QStringList
        || (type == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList list = value.toList();
        if (list.isEmpty())
            out += "@Invalid()";
        for (int i = 0; i < list.size(); ++i) {
            if (i)
                out += ", ";
            escapeText(toText(list.at(i)), out);
        }
    } else {
        escapeText(toText(value), out);
    }
    return out;
}

QByteArray write(const QVariantMap &keys)
{
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        // The first '/' splits a key into section and name: "a/b/c" goes under "[a]" as "b\c",
        // since escapeKey() writes the other slashes as backslashes. A key without a slash goes
        // under "[General]".
        const int slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    // The empty section name sorts first, so "[General]" comes first; an empty line parts each
    // section from the one before it.
    for (auto s = sections.cbegin(); s != sections.cend(); ++s) {
        if (!out.isEmpty())
            out += '\n';
        if (s.key().isEmpty()) {
            out += "[General]";
        } else {
            QByteArray name;
            escapeKey(s.key(), name);
            // "[General]" holds the keys without a section: a section of that
            // name is marked, in its own spelling.
            if (qstricmp(name.constData(), "general") == 0)
                name.prepend('%');
            out += '[' + name + ']';
        }
        out += '\n';
        for (auto k = s.value().cbegin(); k != s.value().cend(); ++k) {
            escapeKey(k.key(), out);
            out += '=';
            out += valueText(k.value());
            out += '\n';
        }
    }
    return out;
}

} // namespace IniText
