#include "game/support/registro.h"

#include "platform/app_info.h"
#include "platform/registry/app_settings.h"

#include <array>
#include <cstring>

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

// The text of a value read into the zero-filled buffer: up to the first zero
// byte, or the whole buffer when it holds none.
QString TextoDoBuffer(const std::array<char, kTamanhoBuffer>& buffer, std::uint32_t tipo) {
    if (tipo == plat::reg::kRegSz) {
        const auto fim = static_cast<qsizetype>(strnlen(buffer.data(), buffer.size()));
        return plat::reg::TextFromUtf8(buffer.data(), fim);
    }
    if (tipo == plat::reg::kRegDword) {
        std::uint32_t numero = 0;
        for (int i = 3; i >= 0; --i) numero = (numero << 8) | static_cast<unsigned char>(buffer[i]);
        return QString::number(numero);
    }
    return {};
}

}  // namespace

QString GetValorReg(Root& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao) {
    const QString omissao = padrao.toLower() == "true" ? QStringLiteral("1") : padrao;
    int tentativas = 0;
    for (;;) {
        plat::reg::Key chave;
        std::array<char, kTamanhoBuffer> buffer{};
        std::uint32_t tipo = plat::reg::kRegNone;
        std::uint32_t tamanho = kTamanhoBuffer;
        bool lido = plat::reg::OpenKey(raiz, caminho, 0, kAcessoLeitura, chave) == Status::Success;
        if (lido) lido = plat::reg::QueryValue(chave, nomevalor, &tipo, buffer.data(), &tamanho) == Status::Success;
        if (!lido) {
            if (chave.IsOpen()) plat::reg::CloseKey(chave);
            ++tentativas;
            if (tentativas == 1) {
                raiz = Root::CurrentUser;
                continue;
            }
            return plat::GetSetting(plat::AppTitle(), caminho, nomevalor, omissao);
        }
        const QString texto = TextoDoBuffer(buffer, tipo);
        plat::reg::CloseKey(chave);
        return texto.isEmpty() ? omissao : texto;
    }
}

QString GetValorReg(Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao) {
    return GetValorReg(raiz, caminho, nomevalor, padrao);
}

bool GravaValorReg(Root& raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    const QByteArray bytes = dados.toUtf8();
    int tentativas = 0;
    for (;;) {
        plat::reg::Key criada;
        plat::reg::CreateKey(raiz, caminho, criada);  // its result is not needed: the open below tells
        if (criada.IsOpen()) plat::reg::CloseKey(criada);

        plat::reg::Key chave;
        if (plat::reg::OpenKey(raiz, caminho, 0, kAcessoGravacao, chave) == Status::Success) {
            // The text and its terminating zero byte.
            const Status gravado = plat::reg::SetValue(chave, nomevalor, plat::reg::kRegSz, bytes.constData(),
                                                       static_cast<std::uint32_t>(bytes.size() + 1));
            plat::reg::CloseKey(chave);
            if (gravado == Status::Success) return true;
        }
        if (GetValorReg(raiz, caminho, nomevalor, "") == dados) return false;
        ++tentativas;
        if (tentativas == 1) {
            raiz = Root::CurrentUser;
            continue;
        }
        if (!plat::SaveSetting(plat::AppTitle(), caminho, nomevalor, dados)) return false;
        return plat::GetSetting(plat::AppTitle(), caminho, nomevalor, "") == dados;
    }
}

bool GravaValorReg(Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    return GravaValorReg(raiz, caminho, nomevalor, dados);
}

LoteReg::LoteReg(Uso uso)
    : registro_(Root::CurrentUser,
                uso == Uso::Gravacao ? plat::reg::Transaction::Purpose::Write : plat::reg::Transaction::Purpose::Read),
      ajustes_(plat::AppTitle()) {}

LoteReg::~LoteReg() { Conclui(); }

void LoteReg::Conclui() {
    registro_.Commit();
    ajustes_.Commit();
}

}  // namespace zembo
