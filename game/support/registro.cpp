#include "game/support/registro.h"

#include "platform/app_info.h"
#include "platform/registry/registry_file.h"

#include <algorithm>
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
using Buffer = std::array<char, kTamanhoBuffer>;

// The text of a value read into the zero-filled buffer: up to the first zero
// byte, or the whole buffer when it holds none.
QString TextoDoBuffer(const Buffer& buffer, std::uint32_t tipo) {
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

// A text of the settings store read as the registry would give it back:
// stored with its zero byte into the same buffer.
QString TextoComoDoRegistro(const QString& texto) {
    const QByteArray bytes = texto.toUtf8();
    if (bytes.size() + 1 > static_cast<qsizetype>(kTamanhoBuffer)) return {};  // too long: read as missing
    Buffer buffer{};
    std::memcpy(buffer.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    return TextoDoBuffer(buffer, plat::reg::kRegSz);
}

bool MesmoCaminho(const QString& a, const QString& b) {
    return plat::reg::file::SamePath(a.split('\\', Qt::SkipEmptyParts), b.split('\\', Qt::SkipEmptyParts));
}

bool MesmoNome(const plat::Setting& s, const QString& caminho, const QString& nome) {
    return MesmoCaminho(s.section, caminho) && s.key.compare(nome, Qt::CaseInsensitive) == 0;
}

// Whether the texts hold one under the same key and name as s.
bool Contem(const std::vector<plat::Setting>& textos, const plat::Setting& s) {
    return std::any_of(textos.begin(), textos.end(), [&](const plat::Setting& t) { return MesmoNome(t, s.section, s.key); });
}

bool NoRegistro(const QString& caminho, const QString& nome) {
    plat::reg::Key chave;
    if (plat::reg::OpenKey(Root::CurrentUser, caminho, 0, kAcessoLeitura, chave) != Status::Success) return false;
    std::uint32_t tamanho = 0;
    const bool existe = plat::reg::QueryValue(chave, nome, nullptr, nullptr, &tamanho) == Status::Success;
    plat::reg::CloseKey(chave);
    return existe;
}

// Of the store as an earlier version kept it, the texts that stand over the
// registry's: all of them when it was written after the registry's file,
// else those the registry does not hold (as that version read them).
std::vector<plat::Setting> AntigoQueVale(const plat::LegacySettings& antigo) {
    std::vector<plat::Setting> vale;
    if (!antigo.modified.isValid()) return vale;
    const QDateTime registro = plat::reg::RootModified(Root::CurrentUser);
    const bool maisNovo = !registro.isValid() || antigo.modified > registro;
    for (const plat::Setting& s : antigo.settings) {
        if (maisNovo || !NoRegistro(s.section, s.key)) vale.push_back(s);
    }
    return vale;
}

}  // namespace

struct LoteReg::Estado {
    Uso uso = Uso::Leitura;
    Estado* anterior = nullptr;
    plat::LegacySettings antigo;            // the earlier version's store, as read at the start
    std::vector<plat::Setting> antigoVale;  // what of it stands over the registry
    std::vector<plat::Setting> gravados;    // texts the registry took in this save
};

namespace {

// The innermost LoteReg of this thread that is not joined to another.
thread_local LoteReg::Estado* t_lote = nullptr;

LoteReg::Estado* SaveAtiva() { return t_lote && t_lote->uso == LoteReg::Uso::Gravacao ? t_lote : nullptr; }

// What a save put aside because the registry could not take it (newer than
// the registry's copy), if anything.
std::optional<QString> Reserva(const QString& caminho, const QString& nome) {
    if (std::optional<QString> guardado = plat::FindSetting(plat::AppTitle(), caminho, nome)) return guardado;
    std::vector<plat::Setting> agora;
    const std::vector<plat::Setting>* vale = t_lote ? &t_lote->antigoVale : nullptr;
    if (!vale) {
        agora = AntigoQueVale(plat::ReadLegacySettings(plat::AppTitle()));
        vale = &agora;
    }
    const auto achado = std::find_if(vale->begin(), vale->end(),
                                     [&](const plat::Setting& s) { return MesmoNome(s, caminho, nome); });
    if (achado == vale->end()) return std::nullopt;
    return achado->value;
}

// The two registry attempts; nullopt when both fail.
std::optional<QString> LeRegistro(Root& raiz, const QString& caminho, const QString& nomevalor) {
    for (int tentativas = 0;;) {
        plat::reg::Key chave;
        Buffer buffer{};
        std::uint32_t tipo = plat::reg::kRegNone;
        std::uint32_t tamanho = kTamanhoBuffer;
        bool lido = plat::reg::OpenKey(raiz, caminho, 0, kAcessoLeitura, chave) == Status::Success;
        if (lido) lido = plat::reg::QueryValue(chave, nomevalor, &tipo, buffer.data(), &tamanho) == Status::Success;
        if (chave.IsOpen()) plat::reg::CloseKey(chave);
        if (lido) return TextoDoBuffer(buffer, tipo);
        if (++tentativas == 2) return std::nullopt;
        raiz = Root::CurrentUser;
    }
}

// Stores the text in the registry under the root; the value is created with
// every missing level of its key.
bool GravaNoRegistro(Root raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    plat::reg::Key criada;
    plat::reg::CreateKey(raiz, caminho, criada);  // its result is not needed: the open below tells
    if (criada.IsOpen()) plat::reg::CloseKey(criada);
    plat::reg::Key chave;
    if (plat::reg::OpenKey(raiz, caminho, 0, kAcessoGravacao, chave) != Status::Success) return false;
    // The text and its terminating zero byte.
    const QByteArray bytes = dados.toUtf8();
    const Status gravado = plat::reg::SetValue(chave, nomevalor, plat::reg::kRegSz, bytes.constData(),
                                               static_cast<std::uint32_t>(bytes.size() + 1));
    plat::reg::CloseKey(chave);
    return gravado == Status::Success;
}

// The writing routine's steps, inside the save that keeps what they store.
bool GravaNaSave(LoteReg::Estado& save, Root& raiz, const QString& caminho, const QString& nomevalor,
                 const QString& dados) {
    for (int tentativas = 0;;) {
        if (GravaNoRegistro(raiz, caminho, nomevalor, dados)) {
            save.gravados.push_back({caminho, nomevalor, dados});
            return true;
        }
        if (GetValorReg(raiz, caminho, nomevalor, "") == dados) return false;
        if (++tentativas == 1) {
            raiz = Root::CurrentUser;
            continue;
        }
        if (!plat::SaveSetting(plat::AppTitle(), caminho, nomevalor, dados)) return false;
        return plat::GetSetting(plat::AppTitle(), caminho, nomevalor, "") == dados;
    }
}

}  // namespace

QString GetValorReg(Root& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao) {
    const QString omissao = padrao.toLower() == "true" ? QStringLiteral("1") : padrao;
    const std::optional<QString> reserva = Reserva(caminho, nomevalor);
    const std::optional<QString> lido = LeRegistro(raiz, caminho, nomevalor);
    QString texto;
    if (reserva) {
        texto = TextoComoDoRegistro(*reserva);
    } else if (lido) {
        texto = *lido;
    }
    return texto.isEmpty() ? omissao : texto;
}

QString GetValorReg(Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao) {
    return GetValorReg(raiz, caminho, nomevalor, padrao);
}

bool GravaValorReg(Root& raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    LoteReg save(LoteReg::Uso::Gravacao);  // its own save, unless one is under way
    const bool guardado = GravaNaSave(*SaveAtiva(), raiz, caminho, nomevalor, dados);
    return save.Conclui() && guardado;
}

bool GravaValorReg(Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& dados) {
    return GravaValorReg(raiz, caminho, nomevalor, dados);
}

namespace {

plat::reg::Transaction::Purpose Proposito(LoteReg::Uso uso) {
    return uso == LoteReg::Uso::Gravacao ? plat::reg::Transaction::Purpose::Write
                                         : plat::reg::Transaction::Purpose::Read;
}

plat::SettingsBatch::Purpose PropositoAjustes(LoteReg::Uso uso) {
    return uso == LoteReg::Uso::Gravacao ? plat::SettingsBatch::Purpose::Write : plat::SettingsBatch::Purpose::Read;
}

bool Junta(LoteReg::Uso uso) {
    // Everything joins a save under way, and a reading joins a reading.
    return SaveAtiva() || (t_lote && uso == LoteReg::Uso::Leitura);
}

}  // namespace

LoteReg::LoteReg(Uso uso)
    : registro_(Root::CurrentUser, Proposito(uso)), ajustes_(plat::AppTitle(), PropositoAjustes(uso)) {
    if (Junta(uso)) return;
    estado_ = std::make_unique<Estado>();
    estado_->uso = uso;
    estado_->anterior = t_lote;
    estado_->antigo = plat::ReadLegacySettings(plat::AppTitle());
    estado_->antigoVale = AntigoQueVale(estado_->antigo);
    t_lote = estado_.get();
}

LoteReg::~LoteReg() {
    Conclui();
    if (estado_) t_lote = estado_->anterior;
}

bool LoteReg::Conclui() {
    if (!estado_ || estado_->uso != Uso::Gravacao) return true;
    Estado& e = *estado_;
    const QString app = plat::AppTitle();
    const std::vector<plat::Setting> gravados = std::move(e.gravados);
    e.gravados.clear();
    if (gravados.empty() && !ajustes_.Pending()) return true;

    const auto gravadoAgora = [&](const plat::Setting& s) { return Contem(gravados, s); };
    // What was put aside before: the store, and what of the earlier
    // version's store it does not hold.
    std::vector<plat::Setting> reserva = plat::AllSettings(app);
    std::vector<plat::Setting> doAntigo;
    for (const plat::Setting& s : e.antigoVale) {
        if (!Contem(reserva, s)) doAntigo.push_back(s);
    }
    reserva.insert(reserva.end(), doAntigo.begin(), doAntigo.end());
    // Once its texts are kept elsewhere, the earlier version's store goes.
    const auto aposentaAntigo = [&] {
        e.antigoVale.clear();
        if (e.antigo.modified.isValid() && plat::RetireLegacySettings(app, e.antigo)) e.antigo = {};
    };
    // Puts the texts into the store's copy; false when it refuses one.
    const auto guardaNaReserva = [&](const std::vector<plat::Setting>& textos) {
        bool todos = true;
        for (const plat::Setting& t : textos) todos = plat::SaveSetting(app, t.section, t.key, t.value) && todos;
        return todos;
    };

    bool tomados = true;  // the store's copy took every text given to it
    if (!gravados.empty()) {
        // The registry takes back what was put aside; this save's texts are
        // newer. A save cut short before the store is emptied shows the texts
        // it had before, as any save cut short does.
        std::size_t dobrados = 0;
        for (const plat::Setting& s : reserva) {
            if (gravadoAgora(s) || GravaNoRegistro(Root::CurrentUser, s.section, s.key, s.value)) ++dobrados;
        }
        if (registro_.Commit() == Status::Success) {
            if (dobrados == reserva.size()) aposentaAntigo();
            if (reserva.empty()) return true;
            // The store keeps only what the registry could not take.
            if (dobrados == reserva.size()) {
                plat::ClearSettings(app);
            } else {
                for (const plat::Setting& g : gravados) plat::DeleteSetting(app, g.section, g.key);
            }
            // Left in the store, a text of this save would hide the registry's newer one.
            return ajustes_.Commit() || std::none_of(reserva.begin(), reserva.end(), gravadoAgora);
        }
        // The registry could not replace its file: the texts go where it
        // puts what it refuses.
        tomados = guardaNaReserva(gravados);
    }
    const bool antigoTomado = guardaNaReserva(doAntigo);
    const bool guardado = ajustes_.Commit();
    if (guardado && antigoTomado) aposentaAntigo();
    return guardado && tomados;
}

}  // namespace zembo
