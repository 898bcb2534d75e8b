#include "platform/registry/registry_file.h"

#include "platform/registry/registry.h"

#include <algorithm>

namespace plat::reg::file {
namespace {

// Length of the well-formed UTF-8 sequence that starts at p, or 0.
int Utf8Length(const unsigned char* p, qsizetype left) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int length = 0;
    std::uint32_t codePoint = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        codePoint = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        codePoint = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        codePoint = c & 0x07u;
    } else {
        return 0;
    }
    if (left < length) return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3Fu);
    }
    if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) return 0;
    if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return 0;
    return length;
}

bool IsUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = Utf8Length(p + i, bytes.size() - i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char kHex[] = "0123456789abcdef";

void AppendHexByte(QByteArray& out, unsigned char b) {
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
}

QByteArray Quote(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char c = p[i];
        switch (c) {
        case '\\': out += "\\\\"; ++i; continue;
        case '"': out += "\\\""; ++i; continue;
        case '\0': out += "\\0"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        default: break;
        }
        const int length = (c < 0x20 || c == 0x7F) ? 0 : Utf8Length(p + i, bytes.size() - i);
        if (length == 0) {
            out += "\\x";
            AppendHexByte(out, c);
            ++i;
        } else {
            out.append(bytes.constData() + i, length);
            i += length;
        }
    }
    out += '"';
    return out;
}

// Reads a quoted text starting at line[pos] == '"'; leaves pos after the
// closing quote.
bool Unquote(const QByteArray& line, qsizetype& pos, QByteArray& out, QString* error) {
    out.clear();
    if (pos >= line.size() || line[pos] != '"') {
        if (error) *error = "a quoted text was expected";
        return false;
    }
    ++pos;
    while (pos < line.size()) {
        const unsigned char c = static_cast<unsigned char>(line[pos]);
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c < 0x20 || c == 0x7F) {
            if (error) *error = "a control character inside quotes";
            return false;
        }
        if (c != '\\') {
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        if (pos + 1 >= line.size()) break;
        const char e = line[pos + 1];
        pos += 2;
        switch (e) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '0': out += '\0'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            const int hi = pos < line.size() ? HexDigit(line[pos]) : -1;
            const int lo = pos + 1 < line.size() ? HexDigit(line[pos + 1]) : -1;
            if (hi < 0 || lo < 0) {
                if (error) *error = "\\x needs two hexadecimal digits";
                return false;
            }
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default:
            if (error) *error = "an unknown escape";
            return false;
        }
    }
    if (error) *error = "an unterminated quoted text";
    return false;
}

bool IsStringType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

const char* StringTypeToken(std::uint32_t type) {
    switch (type) {
    case kRegSz: return "sz";
    case kRegExpandSz: return "expand_sz";
    default: return "multi_sz";
    }
}

bool ParseSection(const QByteArray& line, const QString& rootName, QStringList& path, QString* error) {
    const QString inner = QString::fromUtf8(line.mid(1, line.size() - 2));
    QStringList levels = inner.split('\\');
    if (levels.first().compare(rootName, Qt::CaseInsensitive) != 0) {
        if (error) *error = "a section outside " + rootName;
        return false;
    }
    levels.removeFirst();
    for (const QString& level : levels) {
        if (level.isEmpty() || std::any_of(level.begin(), level.end(), [](QChar c) { return c.unicode() < 0x20; })) {
            if (error) *error = "an empty or invalid key name";
            return false;
        }
    }
    path = levels;
    return true;
}

bool ParseData(const QByteArray& line, qsizetype pos, Value& value, QString* error) {
    const qsizetype colon = line.indexOf(':', pos);
    if (colon < 0) {
        if (error) *error = "a value without a type";
        return false;
    }
    const QByteArray token = line.mid(pos, colon - pos);
    pos = colon + 1;
    if (token == "sz" || token == "expand_sz" || token == "multi_sz") {
        value.type = token == "sz" ? kRegSz : token == "expand_sz" ? kRegExpandSz : kRegMultiSz;
        QByteArray text;
        if (!Unquote(line, pos, text, error)) return false;
        if (pos != line.size()) {
            if (error) *error = "text after the closing quote";
            return false;
        }
        value.data = text + QByteArray(1, '\0');
        return true;
    }
    if (token == "dword") {
        const QByteArray digits = line.mid(pos);
        if (digits.isEmpty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return HexDigit(c) >= 0;
            })) {
            if (error) *error = "a dword needs 1 to 8 hexadecimal digits";
            return false;
        }
        const std::uint32_t number = digits.toUInt(nullptr, 16);
        value.type = kRegDword;
        value.data = QByteArray(4, '\0');
        for (int i = 0; i < 4; ++i) value.data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
        return true;
    }
    if (token.startsWith("hex(") && token.endsWith(')')) {
        const QByteArray typeDigits = token.mid(4, token.size() - 5);
        bool ok = !typeDigits.isEmpty() && typeDigits.size() <= 10 &&
                  std::all_of(typeDigits.begin(), typeDigits.end(), [](char c) { return c >= '0' && c <= '9'; });
        const qulonglong type = ok ? typeDigits.toULongLong(&ok) : 0;
        if (!ok || type > 0xFFFFFFFFull) {
            if (error) *error = "an invalid type number";
            return false;
        }
        value.type = static_cast<std::uint32_t>(type);
        value.data.clear();
        const QByteArray bytes = line.mid(pos);
        if (bytes.isEmpty()) return true;
        const QList<QByteArray> parts = bytes.split(',');
        for (const QByteArray& part : parts) {
            if (part.size() != 2 || HexDigit(part[0]) < 0 || HexDigit(part[1]) < 0) {
                if (error) *error = "hex data needs pairs of hexadecimal digits separated by commas";
                return false;
            }
            value.data += static_cast<char>(HexDigit(part[0]) * 16 + HexDigit(part[1]));
        }
        return true;
    }
    if (error) *error = "an unknown value type";
    return false;
}

QByteArray TrimBlanks(const QByteArray& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
    while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
    return line.mid(begin, end - begin);
}

}  // namespace

bool SamePath(const QStringList& a, const QStringList& b) {
    return a.size() == b.size() && IsPrefixPath(a, b);
}

bool IsPrefixPath(const QStringList& prefix, const QStringList& path) {
    if (prefix.size() > path.size()) return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (prefix[i].compare(path[i], Qt::CaseInsensitive) != 0) return false;
    }
    return true;
}

Value* Key::FindValue(const QString& name) {
    for (Value& v : values) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) return &v;
    }
    return nullptr;
}

const Value* Key::FindValue(const QString& name) const { return const_cast<Key*>(this)->FindValue(name); }

Key* Contents::FindKey(const QStringList& path) {
    for (Key& k : keys) {
        if (SamePath(k.path, path)) return &k;
    }
    return nullptr;
}

const Key* Contents::FindKey(const QStringList& path) const { return const_cast<Contents*>(this)->FindKey(path); }

Key& Contents::EnsureKey(const QStringList& path) {
    if (!FindKey({})) keys.insert(keys.begin(), Key{});
    for (qsizetype i = 1; i <= path.size(); ++i) {
        const QStringList level = path.mid(0, i);
        if (!FindKey(level)) keys.push_back(Key{level, {}});
    }
    return *FindKey(path);
}

bool Parse(const QByteArray& bytes, const QString& rootName, Contents& out, QString* error) {
    out = Contents{};
    if (bytes.isEmpty()) return true;
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);  // an editor's byte-order mark
    if (!IsUtf8(text)) {
        if (error) *error = "the file is not UTF-8";
        return false;
    }
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || TrimBlanks(lines.first()) != kFirstLine) {
        if (error) *error = QString("the first line is not \"%1\"").arg(kFirstLine);
        return false;
    }
    Key* current = nullptr;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QByteArray line = TrimBlanks(lines[n]);
        QString why;
        const auto fail = [&](const QString& reason) {
            if (error) *error = QString("line %1: %2").arg(n + 1).arg(reason);
            return false;
        };
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']') || line.size() < 2) return fail("a section without its closing bracket");
            QStringList path;
            if (!ParseSection(line, rootName, path, &why)) return fail(why);
            current = &out.EnsureKey(path);
            continue;
        }
        if (!line.startsWith('"')) return fail("neither a section nor a value");
        if (!current) return fail("a value before the first section");
        qsizetype pos = 0;
        QByteArray name;
        if (!Unquote(line, pos, name, &why)) return fail(why);
        if (pos >= line.size() || line[pos] != '=') return fail("'=' expected after the value name");
        Value value;
        value.name = QString::fromUtf8(name);
        if (!ParseData(line, pos + 1, value, &why)) return fail(why);
        if (current->FindValue(value.name)) return fail("the value \"" + value.name + "\" appears twice");
        current->values.push_back(value);  // current stays valid: keys only grow at the next section
    }
    return true;
}

QByteArray Serialize(const Contents& contents, const QString& rootName) {
    QByteArray out = kFirstLine;
    out += "\n; " + rootName.toUtf8() + " of the Zarnip programs. Types: sz, expand_sz and multi_sz hold\n";
    out += "; UTF-8 text (final zero implied), dword:hex, hex(type):bytes.\n";
    for (const Key& key : contents.keys) {
        if (key.path.isEmpty() && key.values.empty()) continue;
        out += "\n[" + rootName.toUtf8();
        for (const QString& level : key.path) out += "\\" + level.toUtf8();
        out += "]\n";
        for (const Value& value : key.values) {
            out += Quote(value.name.toUtf8());
            out += '=';
            if (IsStringType(value.type) && !value.data.isEmpty() && value.data.endsWith('\0')) {
                out += StringTypeToken(value.type);
                out += ':';
                out += Quote(value.data.chopped(1));
            } else if (value.type == kRegDword && value.data.size() == 4) {
                std::uint32_t number = 0;
                for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
                out += "dword:" + QByteArray::number(number, 16).rightJustified(8, '0');
            } else {
                out += "hex(" + QByteArray::number(value.type) + "):";
                for (qsizetype i = 0; i < value.data.size(); ++i) {
                    if (i > 0) out += ',';
                    AppendHexByte(out, static_cast<unsigned char>(value.data[i]));
                }
            }
            out += '\n';
        }
    }
    return out;
}

}  // namespace plat::reg::file
