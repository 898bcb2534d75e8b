#include "platform/registry/earlier_ini.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace plat {
namespace {

int Hex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Without blanks at either end: ASCII ones only, as QSettings trims.
QString Trimmed(const QString& text) {
    const auto blank = [](QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// A key or group name: "\" is the level separator "/", %XX a Latin-1
// character, %UXXXX any other.
QString UnescapedKey(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\\') {
            out += '/';
            continue;
        }
        if (c == '%' && i + 5 < text.size() && text[i + 1] == 'U') {
            int code = 0;
            bool ok = true;
            for (int k = 2; k < 6; ++k) {
                const int h = Hex(text[i + k]);
                ok = ok && h >= 0;
                code = code * 16 + h;
            }
            if (ok) {
                out += QChar(code);
                i += 5;
                continue;
            }
        }
        if (c == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
            out += QChar(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

// A value's text as QSettings wrote it; nullopt for a list.
std::optional<QString> UnescapedValue(const QString& text) {
    QString out;
    bool quoted = false;
    qsizetype keep = 0;  // out's length up to its last character that was not a blank outside quotes
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"') {
            quoted = !quoted;
            keep = out.size();
            continue;
        }
        if (!quoted && c == ',') return std::nullopt;
        if (!quoted && (c == ' ' || c == '\t')) {
            if (!out.isEmpty()) out += c;  // a blank at the start is dropped, at the end below
            continue;
        }
        if (c == '\\' && i + 1 < text.size()) {
            const QChar e = text[++i];
            switch (e.unicode()) {
            case 'a': out += QChar(7); break;
            case 'b': out += QChar(8); break;
            case 'f': out += QChar(12); break;
            case 'n': out += QChar(10); break;
            case 'r': out += QChar(13); break;
            case 't': out += QChar(9); break;
            case 'v': out += QChar(11); break;
            case 'x': {
                int code = 0;
                while (i + 1 < text.size() && Hex(text[i + 1]) >= 0) code = (code * 16 + Hex(text[++i])) & 0xFFFF;
                out += QChar(code);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int code = e.unicode() - '0';
                    while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7') {
                        code = (code * 8 + text[++i].unicode() - '0') & 0xFFFF;
                    }
                    out += QChar(code);
                } else {
                    out += e;  // \\ \" \' \? and any other character stand for themselves
                }
                break;
            }
            keep = out.size();
            continue;
        }
        out += c;
        keep = out.size();
    }
    out.truncate(keep);
    return out;
}

// What QSettings makes of a value's text: "@@" for a leading "@"; a text
// with a zero in it inside "@String(...)"; other "@" values are no text.
QString TextOf(const QString& value) {
    if (!value.startsWith('@')) return value;
    if (value.startsWith("@@")) return value.mid(1);
    if (value.startsWith("@String(") && value.endsWith(')')) return value.mid(8, value.size() - 9);
    if (value.startsWith("@ByteArray(") && value.endsWith(')')) return value.mid(11, value.size() - 12);
    return {};
}

}  // namespace

IniContents ParseIni(const QByteArray& bytes) {
    IniContents ini;
    QString group;
    const QStringList lines = QString::fromUtf8(bytes).split('\n');
    for (const QString& line : lines) {
        const QString t = Trimmed(line);  // a CR of a CR LF end goes too
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) continue;
        if (t.startsWith('[')) {
            if (!t.endsWith(']')) {
                ini.whole = false;
                continue;
            }
            const QString name = t.mid(1, t.size() - 2);
            // "[General]" holds the keys of no group; a group named so is written "[%General]".
            group = name.compare("General", Qt::CaseInsensitive) == 0 ? QString()
                    : name == "%General"                             ? QString("General")
                                                                     : UnescapedKey(name);
            continue;
        }
        const qsizetype eq = t.indexOf('=');
        if (eq <= 0) {
            ini.whole = false;
            continue;
        }
        const QString key = UnescapedKey(Trimmed(t.left(eq)));
        const std::optional<QString> value = UnescapedValue(t.mid(eq + 1));
        const QString full = group.isEmpty() ? key : group + '/' + key;
        const QString text = value ? TextOf(*value) : QString();
        const auto same = std::find_if(ini.values.begin(), ini.values.end(), [&](const IniValue& v) { return v.key == full; });
        if (same != ini.values.end()) ini.values.erase(same);
        ini.values.push_back({full, text});
    }
    return ini;
}

}  // namespace plat
