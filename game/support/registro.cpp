#include "game/support/registro.h"

#include "platform/registry/current_user.h"

#include <array>
#include <cstring>
#include <optional>

namespace zembo {
namespace {

using plat::reg::Root;
using plat::reg::Status;

// A read asks for read access only, so a store the player may read but not
// write (a frozen file, a read-only folder, another user's file) still shows
// its values; a write asks for read, write and create-link rights.
constexpr std::uint32_t kAcessoLeitura = plat::reg::kKeyRead;
constexpr std::uint32_t kAcessoGravacao = plat::reg::kKeyRead | plat::reg::kKeyWrite | plat::reg::kKeyCreateLink;
static_assert(kAcessoGravacao == 0x2003F);

constexpr std::uint32_t kTamanhoBuffer = 1024;

QStringList Niveis(const QString& caminho) { return caminho.split('\\', Qt::SkipEmptyParts); }

// The text of a value as the 1024-byte zero-filled buffer holds it: up to the
// first zero byte, or the whole buffer when it holds none. nullopt when it
// does not fit.
std::optional<QString> TextoDoValor(std::uint32_t tipo, const QByteArray& dados) {
    if (dados.size() > static_cast<qsizetype>(kTamanhoBuffer)) return std::nullopt;
    std::array<char, kTamanhoBuffer> buffer{};
    std::memcpy(buffer.data(), dados.constData(), static_cast<size_t>(dados.size()));
    if (tipo == plat::reg::kRegSz) {
        const auto fim = static_cast<qsizetype>(strnlen(buffer.data(), buffer.size()));
        return plat::reg::TextFromUtf8(buffer.data(), fim);
    }
    if (tipo == plat::reg::kRegDword) {
        std::uint32_t numero = 0;
        for (int i = 3; i >= 0; --i) numero = (numero << 8) | static_cast<unsigned char>(buffer[i]);
        return QString::number(numero);
    }
    return QString();
}

// One attempt under raiz; nullopt when the key or value is missing or does
// not fit the buffer. The current user's values are read as the next start
// would read them, the settings store included.
std::optional<QString> LeUmaVez(Root raiz, const QString& caminho, const QString& nomevalor) {
    if (raiz == Root::CurrentUser) {
        const plat::reg::CurrentUser leitura(plat::reg::Purpose::Read);
        const std::optional<plat::reg::file::Value> valor = leitura.Find(Niveis(caminho), nomevalor);
        if (!valor) return std::nullopt;
        return TextoDoValor(valor->type, valor->data);
    }
    plat::reg::Key chave;
    QByteArray dados(kTamanhoBuffer, '\0');
    std::uint32_t tipo = plat::reg::kRegNone;
    std::uint32_t tamanho = kTamanhoBuffer;
    bool lido = plat::reg::OpenKey(raiz, caminho, 0, kAcessoLeitura, chave) == Status::Success;
    if (lido) lido = plat::reg::QueryValue(chave, nomevalor, &tipo, dados.data(), &tamanho) == Status::Success;
    if (chave.IsOpen()) plat::reg::CloseKey(chave);
    if (!lido) return std::nullopt;
    dados.truncate(tamanho);
    return TextoDoValor(tipo, dados);
}

// The text and its terminating zero byte.
QByteArray ComZero(const QString& dados) { return dados.toUtf8() + QByteArray(1, '\0'); }

// Stores the text under a root other than the current user's: the value is
// created with every missing level of its key.
bool GravaNaRaiz(Root raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    plat::reg::Key criada;
    plat::reg::CreateKey(raiz, caminho, criada);  // its result is not needed: the open below tells
    if (criada.IsOpen()) plat::reg::CloseKey(criada);
    plat::reg::Key chave;
    if (plat::reg::OpenKey(raiz, caminho, 0, kAcessoGravacao, chave) != Status::Success) return false;
    const QByteArray bytes = ComZero(dados);
    const Status gravado = plat::reg::SetValue(chave, nomevalor, plat::reg::kRegSz, bytes.constData(),
                                               static_cast<std::uint32_t>(bytes.size()));
    plat::reg::CloseKey(chave);
    return gravado == Status::Success;
}

}  // namespace

QString GetValorReg(Root& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao) {
    const QString omissao = padrao.toLower() == "true" ? QStringLiteral("1") : padrao;
    const plat::reg::CurrentUser leitura(plat::reg::Purpose::Read);  // both attempts read the files once
    std::optional<QString> lido = LeUmaVez(raiz, caminho, nomevalor);
    if (!lido) {
        raiz = Root::CurrentUser;
        lido = LeUmaVez(raiz, caminho, nomevalor);
    }
    // The settings store's values are read with the current user's: a third
    // attempt finds nothing more, and the default stands.
    return lido && !lido->isEmpty() ? *lido : omissao;
}

QString GetValorReg(Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao) {
    return GetValorReg(raiz, caminho, nomevalor, padrao);
}

bool GravaValorReg(Root& raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    plat::reg::CurrentUser save(plat::reg::Purpose::Write);  // its own save, unless one is under way
    // Even when nothing can store it, the save hears of the value, and so
    // tells that it was lost.
    const auto guarda = [&] { return save.Set(Niveis(caminho), nomevalor, plat::reg::kRegSz, ComZero(dados)); };
    bool guardado = false;
    for (int tentativas = 0;;) {
        if (raiz != Root::CurrentUser && GravaNaRaiz(raiz, caminho, nomevalor, dados)) {
            guardado = true;
            break;
        }
        if (raiz == Root::CurrentUser && save.RegistryTakesIt()) {
            guardado = guarda();
            break;
        }
        // Refused: a value that holds the text already is left alone, when
        // what is read can be trusted (the save could store it).
        if (save.CanStore() && GetValorReg(raiz, caminho, nomevalor, "") == dados) break;
        if (++tentativas == 1) {
            raiz = Root::CurrentUser;
            continue;
        }
        // The settings store takes what the registry refuses.
        guardado = guarda();
        break;
    }
    return save.Commit() && guardado;
}

bool GravaValorReg(Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    return GravaValorReg(raiz, caminho, nomevalor, dados);
}

}  // namespace zembo
