/*
 * Reads and writes the text form of one registry root. Parse walks the bytes line by line: a fixed
 * first line, an optional "@generation" line before any section, "[root\level...]" sections each
 * with at most one "@save" line, and quoted value lines whose data is typed text, a dword or hex
 * bytes. Each damaged line makes the result false and only the first is named in error, while
 * every readable line still lands in out. Serialize writes contents back in the form Parse reads,
 * choosing the shortest spelling each value allows. Keys and values are found without regard to
 * letter case.
 */
#include "platform/registry/registry_file.h"

#include "platform/registry/registry.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace plat::reg::file {
namespace {

// Length of the well-formed UTF-8 sequence that starts at p, or 0.
int Utf8Length(const unsigned char* p, qsizetype left) {
    // Leads 0x80 to 0xC1 and 0xF5 to 0xFF never start a sequence, which also rules out overlong
    // two-byte forms. For example, E2 82 AC gives length 3 (U+20AC).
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
    // Rejects overlong three- and four-byte forms, surrogates and code points beyond U+10FFFF; ED
    // A0 80 would be U+D800 and gives 0.
    if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) return 0;
    if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return 0;
    return length;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lower-case digits: AppendQuoted and Serialize write hex bytes this way, and HexDigit accepts
// either case on reading.
const char kHex[] = "0123456789abcdef";

// Printable ASCII that stands for itself inside quotes.
constexpr auto kPlain = [] {
    // True for bytes 0x20 to 0x7E except backslash and quote; every byte from 0x80 up is false and
    // goes through the UTF-8 test.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = c != '\\' && c != '"';
    return plain;
}();

void AppendHexByte(QByteArray& out, unsigned char b) {
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
}

// Appends bytes as a quoted text; plain runs are copied whole.
void AppendQuoted(QByteArray& out, QByteArrayView bytes) {
    // Well-formed UTF-8 beyond ASCII is kept raw, and every other byte is escaped: as \\, \", \0,
    // \n, \r or \t where one applies, else as \xHH. For example, bytes 41 FF 0A give "A\xff\n".
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype run = 0;  // start of the bytes not yet copied
    qsizetype i = 0;
    const auto flush = [&] {
        if (i > run) out.append(bytes.constData() + run, i - run);
    };
    while (i < size) {
        const unsigned char c = p[i];
        if (kPlain[c]) {
            ++i;
            continue;
        }
        // Control bytes, DEL, backslash and quote skip the UTF-8 test, which would accept them as
        // one-byte sequences.
        const int length = (c < 0x20 || c == 0x7F || c == '\\' || c == '"') ? 0 : Utf8Length(p + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        flush();
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\0': out += "\\0"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\x";
            AppendHexByte(out, c);
            break;
        }
        ++i;
        // The next run starts after the escaped byte.
        run = i;
    }
    flush();
    out += '"';
}

// Appends the Latin-1 character c (0x80..0xFF) in UTF-8.
void AppendLatin1(QByteArray& out, unsigned char c) {
    // For example, 0xE9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// Reads a quoted text starting at line[pos] == '"'; leaves pos after the
// closing quote. Bytes that are not UTF-8 and raw control bytes are taken
// leniently (see the header) and set lenient.
bool Unquote(QByteArrayView line, qsizetype& pos, QByteArray& out, bool& lenient, QString* error) {
    // The escapes read are those AppendQuoted writes. A raw control byte is kept as it is, inside
    // the current run. A byte that is not UTF-8 becomes its Latin-1 character in UTF-8.
    out.clear();
    if (pos >= line.size() || line[pos] != '"') {
        if (error) *error = "a quoted text was expected";
        return false;
    }
    ++pos;
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const qsizetype size = line.size();
    qsizetype run = pos;
    const auto flush = [&] {
        if (pos > run) out.append(line.data() + run, pos - run);
    };
    while (pos < size) {
        const unsigned char c = p[pos];
        if (kPlain[c]) {
            ++pos;
            continue;
        }
        if (c >= 0x80) {
            const int length = Utf8Length(p + pos, size - pos);
            if (length > 0) {
                pos += length;
                continue;
            }
            flush();
            AppendLatin1(out, c);
            lenient = true;
            run = ++pos;
            continue;
        }
        if (c == '"') {
            flush();
            ++pos;
            return true;
        }
        if (c != '\\') {  // a raw control byte
            lenient = true;
            ++pos;
            continue;
        }
        flush();
        // A backslash as the line's last byte ends the loop and gives the unterminated error.
        if (pos + 1 >= size) break;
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
            const int hi = pos < size ? HexDigit(line[pos]) : -1;
            const int lo = pos + 1 < size ? HexDigit(line[pos + 1]) : -1;
            if (hi < 0 || lo < 0) {
                if (error) *error = "\\x needs two hexadecimal digits";
                return false;
            }
            // \x takes exactly two digits, so "\x4142" reads as "A" followed by the characters
            // "42".
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default:
            if (error) *error = "an unknown escape";
            return false;
        }
        run = pos;
    }
    if (error) *error = "an unterminated quoted text";
    return false;
}

bool IsStringType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

// Called only for types IsStringType accepts, so every other type returns multi_sz.
const char* StringTypeToken(std::uint32_t type) {
    switch (type) {
    case kRegSz: return "sz";
    case kRegExpandSz: return "expand_sz";
    default: return "multi_sz";
    }
}

// The bytes in UTF-8, each byte that is not UTF-8 taken as a Latin-1
// character (which sets lenient).
QByteArray RepairedUtf8(QByteArrayView bytes, bool& lenient) {
    // For example, bytes 41 E9 42 become 41 C3 A9 42.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = Utf8Length(p + i, bytes.size() - i);
        if (length > 0) {
            out.append(bytes.data() + i, length);
            i += length;
        } else {
            AppendLatin1(out, p[i]);
            lenient = true;
            ++i;
        }
    }
    return out;
}

bool ParseSection(QByteArrayView line, const QString& rootName, QStringList& path, bool& lenient, QString* error) {
    // The line still holds both brackets. Splitting on every "\" makes a doubled or trailing "\"
    // an empty level, which fails below.
    const QByteArray inner = RepairedUtf8(line.sliced(1, line.size() - 2), lenient);
    QStringList levels = TextFromUtf8(inner.constData(), inner.size()).split('\\');
    // The first level must be the root's name in any letter case. For example,
    // "[HKEY_CURRENT_USER\Software]" gives the path {"Software"}, and "[HKEY_CURRENT_USER]" gives
    // the empty path of the root key.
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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsHexDigits(QByteArrayView digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; });
}

bool ParseData(QByteArrayView line, qsizetype pos, Value& value, bool& lenient, QString* error) {
    // pos is just past the '='; the type token runs up to the first ':' after it.
    const qsizetype colon = line.indexOf(':', pos);
    if (colon < 0) {
        if (error) *error = "a value without a type";
        return false;
    }
    const QByteArrayView token = line.sliced(pos, colon - pos);
    pos = colon + 1;
    if (token == "sz" || token == "expand_sz" || token == "multi_sz") {
        value.type = token == "sz" ? kRegSz : token == "expand_sz" ? kRegExpandSz : kRegMultiSz;
        if (!Unquote(line, pos, value.data, lenient, error)) return false;
        if (pos != line.size()) {
            if (error) *error = "text after the closing quote";
            return false;
        }
        // Every text read gets a terminating zero, which the file leaves implied; Serialize drops
        // it again.
        value.data += '\0';
        return true;
    }
    if (token == "dword") {
        const QByteArrayView digits = line.sliced(pos);
        if (digits.isEmpty() || digits.size() > 8 || !IsHexDigits(digits)) {
            if (error) *error = "a dword needs 1 to 8 hexadecimal digits";
            return false;
        }
        const std::uint32_t number = digits.toUInt(nullptr, 16);
        value.type = kRegDword;
        value.data = QByteArray(4, '\0');
        // Stored little-endian: "dword:1a2b" gives the bytes 2B 1A 00 00.
        for (int i = 0; i < 4; ++i) value.data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
        return true;
    }
    if (token.startsWith("hex(") && token.endsWith(')')) {
        const QByteArrayView typeDigits = token.sliced(4, token.size() - 5);
        // The type inside "hex(...)" is decimal, up to 10 digits, with values above 0xFFFFFFFF
        // rejected below.
        bool ok = !typeDigits.isEmpty() && typeDigits.size() <= 10 &&
                  std::all_of(typeDigits.begin(), typeDigits.end(), [](char c) { return c >= '0' && c <= '9'; });
        const qulonglong type = ok ? typeDigits.toULongLong(&ok) : 0;
        if (!ok || type > 0xFFFFFFFFull) {
            if (error) *error = "an invalid type number";
            return false;
        }
        value.type = static_cast<std::uint32_t>(type);
        value.data.clear();
        const QByteArrayView bytes = line.sliced(pos);
        // "hex(n):" with nothing after it is an empty value of type n.
        if (bytes.isEmpty()) return true;
        // n bytes take 3n−1 characters ("01,02" is 5), so any other remainder cannot be pairs with
        // commas.
        if (bytes.size() % 3 != 2) {
            if (error) *error = "hex data needs pairs of hexadecimal digits separated by commas";
            return false;
        }
        value.data.reserve(bytes.size() / 3 + 1);
        for (qsizetype i = 0; i < bytes.size(); i += 3) {
            const int hi = HexDigit(bytes[i]);
            const int lo = HexDigit(bytes[i + 1]);
            if (hi < 0 || lo < 0 || (i + 2 < bytes.size() && bytes[i + 2] != ',')) {
                if (error) *error = "hex data needs pairs of hexadecimal digits separated by commas";
                return false;
            }
            value.data += static_cast<char>(hi * 16 + lo);
        }
        return true;
    }
    if (error) *error = "an unknown value type";
    return false;
}

constexpr char kGenerationWord[] = "@generation";
constexpr char kSaveWord[] = "@save";
// "?" stands for a number that could not be read, both for the generation and for a save, so
// writing it back keeps it unreadable.
constexpr char kUnknownSave[] = "?";

bool AllDigits(QByteArrayView digits) {
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text after the word of an "@word value" line, or nullopt when the line
// is another word's ("@savepoint").
std::optional<QByteArrayView> AfterWord(QByteArrayView line, QByteArrayView word) {
    // The word must end the line or be followed by a blank. "@save" alone gives an empty text,
    // which ParseSaveNumber rejects as unreadable.
    if (!line.startsWith(word)) return std::nullopt;
    const QByteArrayView rest = line.sliced(word.size());
    if (!rest.isEmpty() && !IsBlank(rest[0])) return std::nullopt;
    return rest.trimmed();
}

// "@generation N", N in decimal.
bool ParseGeneration(QByteArrayView digits, std::uint64_t& generation) {
    if (!AllDigits(digits)) return false;
    bool ok = false;
    // Digits that overflow 64 bits give false, which Parse marks as an unreadable generation.
    generation = digits.toULongLong(&ok);  // false beyond 64 bits
    return ok;
}

// "@save N" with at most kSaveNumberDigits digits, or "@save ?". False when
// it cannot be read (number is then unreadable).
bool ParseSaveNumber(QByteArrayView text, SaveNumber& number) {
    number = {};
    // "?" is accepted as a known unreadable number, so it is not reported as damage.
    if (text == kUnknownSave) {
        number.unreadable = true;
        return true;
    }
    // More digits than kSaveNumberDigits count as unreadable rather than being read.
    if (!AllDigits(text) || text.size() > kSaveNumberDigits) {
        number.unreadable = true;
        return false;
    }
    number.value = text.toULongLong();
    return true;
}

// The line without blanks at either end; NUL bytes there go too, and set
// lenient.
QByteArrayView TrimLine(QByteArrayView line, bool& lenient) {
    // Only spaces and tabs are blanks here; NextLine has already removed CR and LF.
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && (IsBlank(line[begin]) || line[begin] == '\0')) {
        if (line[begin] == '\0') lenient = true;
        ++begin;
    }
    while (end > begin && (IsBlank(line[end - 1]) || line[end - 1] == '\0')) {
        if (line[end - 1] == '\0') lenient = true;
        --end;
    }
    return line.sliced(begin, end - begin);
}

// The next line of text from pos, without its end (LF, CR LF or CR); moves
// pos past it. False at the end of the text.
bool NextLine(QByteArrayView text, qsizetype& pos, QByteArrayView& line) {
    // The line ends at the first CR or LF, and a lone CR ends it too. For example, "a\r\rb" gives
    // "a", "", "b", and "a\r\nb" gives "a", "b".
    if (pos >= text.size()) return false;
    const char* p = text.data();
    const void* lf = std::memchr(p + pos, '\n', static_cast<size_t>(text.size() - pos));
    qsizetype end = lf ? static_cast<const char*>(lf) - p : text.size();
    if (const void* cr = std::memchr(p + pos, '\r', static_cast<size_t>(end - pos))) end = static_cast<const char*>(cr) - p;
    line = text.sliced(pos, end - pos);
    pos = end;
    if (pos < text.size() && p[pos] == '\r') ++pos;
    // An LF is taken only at the line's end or right after the CR just taken, so no two ends are
    // consumed for one line.
    if (pos < text.size() && p[pos] == '\n' && (pos == end || p[pos - 1] == '\r')) ++pos;
    return true;
}

// Looks keys and values up by name while a file is read, so that a file of
// many values reads in time proportional to its size.
class ParseIndex {
public:
    // out must outlive the index and gain keys and values only through it while it is used, since
    // both hashes store indexes into out.keys and their value lists.
    explicit ParseIndex(Contents& out) : out_(out) {}

    // The key and every missing level above it, in the order EnsureKey adds them.
    std::size_t EnsureKey(const QStringList& path) {
        // The root key, with the empty path, takes index 0, as in Contents::EnsureKey; an empty
        // path returns 0. For example, {"A","B"} on empty contents adds the root, {"A"} and
        // {"A","B"}, and returns 2.
        if (out_.keys.empty()) Add({});
        std::size_t index = 0;
        for (qsizetype i = 1; i <= path.size(); ++i) {
            const QStringList level = path.mid(0, i);
            const auto found = keys_.constFind(Folded(level));
            index = found != keys_.constEnd() ? *found : Add(level);
        }
        return index;
    }

    // Adds the value to the key; a name already there takes the new value.
    // False when it was there.
    bool Put(std::size_t key, Value&& value) {
        // Add keeps values_ one-to-one with out.keys, so values_[key] exists for every index
        // handed out.
        auto& names = values_[key];
        std::vector<Value>& values = out_.keys[key].values;
        const QString folded = value.name.toCaseFolded();
        const auto found = names.constFind(folded);
        if (found != names.constEnd()) {
            // The later value, name included, replaces the earlier one in its place.
            values[*found] = std::move(value);
            return false;
        }
        names.insert(folded, values.size());
        values.push_back(std::move(value));
        return true;
    }

private:
    static QString Folded(const QStringList& path) { return path.join('\\').toCaseFolded(); }

    std::size_t Add(const QStringList& path) {
        out_.keys.push_back(Key{path, {}, {}});
        values_.emplace_back();
        keys_.insert(Folded(path), out_.keys.size() - 1);
        return out_.keys.size() - 1;
    }

    Contents& out_;
    QHash<QString, std::size_t> keys_;
    std::vector<QHash<QString, std::size_t>> values_;
};

}  // namespace

bool SamePath(const QStringList& a, const QStringList& b) {
    return a.size() == b.size() && IsPrefixPath(a, b);
}

// Levels compare without letter case, and an empty prefix matches every path.
bool IsPrefixPath(const QStringList& prefix, const QStringList& path) {
    if (prefix.size() > path.size()) return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (prefix[i].compare(path[i], Qt::CaseInsensitive) != 0) return false;
    }
    return true;
}

// Linear scan; the first match wins.
const Value* FindValue(const std::vector<Value>& values, const QString& name) {
    for (const Value& v : values) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) return &v;
    }
    return nullptr;
}

void PutValue(std::vector<Value>& values, const Value& value) {
    // The stored value keeps its name's letter case and its position; only type and data change.
    if (Value* existing = const_cast<Value*>(FindValue(values, value.name))) {
        existing->type = value.type;
        existing->data = value.data;
    } else {
        values.push_back(value);
    }
}

Value* Key::FindValue(const QString& name) { return const_cast<Value*>(file::FindValue(values, name)); }

const Value* Key::FindValue(const QString& name) const { return file::FindValue(values, name); }

// Linear scan over all keys.
Key* Contents::FindKey(const QStringList& path) {
    for (Key& k : keys) {
        if (SamePath(k.path, path)) return &k;
    }
    return nullptr;
}

const Key* Contents::FindKey(const QStringList& path) const { return const_cast<Contents*>(this)->FindKey(path); }

// A missing root key goes to the front, and missing levels are appended from the top down. For
// example, {"A","B"} on contents holding only the root appends {"A"} and then {"A","B"}. The
// returned reference stays valid only until keys next grows.
Key& Contents::EnsureKey(const QStringList& path) {
    if (!FindKey({})) keys.insert(keys.begin(), Key{});
    for (qsizetype i = 1; i <= path.size(); ++i) {
        const QStringList level = path.mid(0, i);
        if (!FindKey(level)) keys.push_back(Key{level, {}, {}});
    }
    return *FindKey(path);
}

bool Parse(const QByteArray& bytes, const QString& rootName, Contents& out, QString* error) {
    out = Contents{};
    if (error) error->clear();
    bool whole = true;
    // Only the first damaged line's number and reason reach error; later ones just keep whole
    // false.
    const auto damage = [&](qsizetype lineNumber, const QString& reason) {
        if (whole && error) *error = QString("line %1: %2").arg(lineNumber).arg(reason);
        whole = false;
    };
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);  // an editor's byte-order mark
    ParseIndex index(out);
    constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);
    // After an unreadable section, current is kNoKey, so its save line and values are reported as
    // damage rather than attached to the key before it.
    std::size_t current = kNoKey;  // the key of the section being read
    // Resized whenever sections add keys, so every key index has an entry.
    std::vector<bool> numbered;    // by key: a save number was read for it
    bool seenSection = false;
    qsizetype pos = 0;
    QByteArrayView raw;
    for (qsizetype n = 1; NextLine(text, pos, raw); ++n) {
        bool lenient = false;
        const QByteArrayView line = TrimLine(raw, lenient);
        // A wrong first line is damage and is then read as an ordinary line.
        if (n == 1) {
            if (lenient) damage(n, "NUL bytes around the line");
            if (line == kFirstLine) continue;
            damage(n, QString("the first line is not \"%1\"").arg(kFirstLine));
        }
        QString why;
        if (const auto digits = AfterWord(line, kGenerationWord)) {
            // A generation after a section is damage and its number is ignored; "@generation ?" is
            // unreadable but not damage.
            if (seenSection) {
                damage(n, "a generation line after a section");
            } else if (*digits == kUnknownSave) {
                out.generationUnreadable = true;
            } else if (!ParseGeneration(*digits, out.generation)) {
                out.generationUnreadable = true;
                damage(n, "a generation line that cannot be read");
            }
            continue;
        }
        if (const auto text = AfterWord(line, kSaveWord)) {
            if (current == kNoKey) {
                damage(n, "a save number outside a readable section");
            } else if (numbered[current]) {
                // Two numbers for one key: neither can be trusted.
                out.keys[current].save = SaveNumber{0, true};
                damage(n, "a second save number for the key");
            } else {
                numbered[current] = true;
                if (!ParseSaveNumber(*text, out.keys[current].save)) damage(n, "a save number that cannot be read");
            }
            continue;
        }
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            // A blank or comment line is still damage when it holds NUL bytes or bytes that are
            // not UTF-8.
            if (!lenient) RepairedUtf8(line, lenient);
            if (lenient) damage(n, "NUL bytes or bytes that are not UTF-8");
            continue;
        }
        if (line.startsWith('[')) {
            seenSection = true;
            QStringList path;
            if (!line.endsWith(']') || line.size() < 2) {
                damage(n, "a section without its closing bracket");
                current = kNoKey;
            } else if (!ParseSection(line, rootName, path, lenient, &why)) {
                damage(n, why);
                current = kNoKey;
            } else {
                // A section that appears again reopens the same key, so its values merge, and its
                // numbered flag stays set, so a second "@save" is damage.
                current = index.EnsureKey(path);
                numbered.resize(out.keys.size(), false);
                if (lenient) damage(n, "NUL bytes or bytes that are not UTF-8");
            }
            continue;
        }
        if (!line.startsWith('"')) {
            damage(n, "neither a section nor a value");
            continue;
        }
        // The name's closing quote must be followed directly by '='; no blanks are allowed around
        // it.
        qsizetype at = 0;
        QByteArray name;
        Value value;
        if (!Unquote(line, at, name, lenient, &why)) {
            damage(n, why);
        } else if (at >= line.size() || line[at] != '=') {
            damage(n, "'=' expected after the value name");
        } else if (!ParseData(line, at + 1, value, lenient, &why)) {
            damage(n, why);
        } else if (current == kNoKey) {
            damage(n, "a value outside a readable section");
        } else {
            value.name = TextFromUtf8(name.constData(), name.size());
            const QString shown = value.name;
            // A repeated name keeps the later value, as Put replaces it.
            if (!index.Put(current, std::move(value))) damage(n, "the value \"" + shown + "\" appears twice");
            // The value is kept even when bytes had to be taken leniently.
            if (lenient) damage(n, "NUL bytes, raw control bytes or bytes that are not UTF-8");
        }
    }
    return whole;
}

QByteArray Serialize(const Contents& contents, const QString& rootName) {
    // Only a size hint for reserve; the output may be longer.
    qsizetype estimate = 256;
    for (const Key& key : contents.keys) {
        estimate += 64 * (key.path.size() + 1);
        for (const Value& value : key.values) estimate += 32 + value.name.size() * 3 + value.data.size() * 3 / 2;
    }
    QByteArray out;
    out.reserve(estimate);
    out += kFirstLine;
    // A readable generation of 0 writes no line, which Parse reads back as 0.
    if (contents.generationUnreadable) {
        out += "\n" + QByteArray(kGenerationWord) + " " + kUnknownSave;
    } else if (contents.generation > 0) {
        out += "\n" + QByteArray(kGenerationWord) + " " + QByteArray::number(contents.generation);
    }
    out += "\n; " + rootName.toUtf8() + " of the Zarnip programs. Types: sz, expand_sz and multi_sz hold\n";
    out += "; UTF-8 text (final zero implied), dword:hex, hex(type):bytes.\n";
    for (const Key& key : contents.keys) {
        // Only an empty root key is left out; an empty key below the root is still written, so it
        // keeps existing.
        if (key.path.isEmpty() && key.values.empty() && key.save == SaveNumber{}) continue;
        out += "\n[" + rootName.toUtf8();
        for (const QString& level : key.path) out += "\\" + level.toUtf8();
        out += "]\n";
        if (key.save.unreadable) {
            out += QByteArray(kSaveWord) + " " + kUnknownSave + "\n";
        } else if (key.save.value > 0) {
            out += QByteArray(kSaveWord) + " " + QByteArray::number(key.save.value) + "\n";
        }
        for (const Value& value : key.values) {
            AppendQuoted(out, value.name.toUtf8());
            out += '=';
            // A string type is written as text only when its data ends with a zero; any other
            // string data, an empty value for example, falls to hex(type) so that its bytes are
            // kept.
            if (IsStringType(value.type) && !value.data.isEmpty() && value.data.endsWith('\0')) {
                out += StringTypeToken(value.type);
                out += ':';
                AppendQuoted(out, QByteArrayView(value.data).chopped(1));
            } else if (value.type == kRegDword && value.data.size() == 4) {
                std::uint32_t number = 0;
                for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
                out += "dword:" + QByteArray::number(number, 16).rightJustified(8, '0');
            } else {
                // Empty data writes "hex(n):" with nothing after it, which Parse reads back as
                // empty.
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
