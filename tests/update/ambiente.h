#pragma once
// Every update test runs in folders of its own: the registry, the documents
// and cache folders and "TEMP" point into a fresh temporary folder, and the
// maker's server is a local test server (or nothing at all).

#include "common/shown_boxes.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "update/dl.h"
#include "common/scoped_env.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace zembo::teste {

class AmbienteUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_raiz.isValid());
        Criar("config");
        Criar("etc");
        Criar("Documentos");
        Criar("cache");
        Criar("tmp");
        Definir("XDG_CONFIG_HOME", Pasta("config"));
        Definir("XDG_CONFIG_DIRS", Pasta("etc"));
        Definir("XDG_DOCUMENTS_DIR", Pasta("Documentos"));
        Definir("XDG_CACHE_HOME", Pasta("cache"));
        Definir("TEMP", Pasta("tmp"));
        // Nothing reaches the real network: an address no one answers.
        Definir("ZEMBO_UPDATE_SERVER", QStringLiteral("http://127.0.0.1:9"));
        zembo::testing::ClearShownBoxes();
        plat::SetMsgBoxScript([](const plat::MsgBoxRequest&) { return plat::MsgAnswer::Ok; });
        plat::SetShellOpenHook([this](const QString& alvo) {
            m_abertos << alvo;
            return true;
        });
    }

    void TearDown() override {
        plat::SetMsgBoxScript(nullptr);
        plat::SetShellOpenHook(nullptr);
        zembo::testing::ClearShownBoxes();
        m_ambiente.Restore();
    }

    QString Pasta(const QString& nome) const { return m_raiz.path() + u'/' + nome; }
    void Criar(const QString& nome) { ASSERT_TRUE(QDir().mkpath(Pasta(nome))); }

    void Definir(const char* nome, const QString& valor) { m_ambiente.Set(nome, valor); }
    void Remover(const char* nome) { m_ambiente.Unset(nome); }

    static void Escrever(const QString& caminho, const QByteArray& dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    static QByteArray Ler(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    // Files the process holds open in a folder, named or not (a file being
    // written may have no name until it is complete).
    static int AbertosEm(const QString& pasta) {
        int n = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget().startsWith(pasta + u'/')) ++n;
        return n;
    }

    // Names in a folder, hidden ones too.
    QStringList Arquivos(const QString& nome) const {
        return QDir(Pasta(nome)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // Texts of the message boxes shown so far.
    static QStringList Mensagens() {
        QStringList textos;
        for (const auto& caixa : zembo::testing::ShownBoxes()) textos << caixa.request.text;
        return textos;
    }

    QTemporaryDir m_raiz;
    QStringList m_abertos;  // what the desktop was asked to open

private:
    zembo::testing::ScopedEnv m_ambiente;
};

// A test of a bound must not hang when the bound is broken: past limite
// bytes the download is stopped (by parar, or by the downloader itself), and
// the test then sees it cancelled.
inline void PararAlemDe(DL& dl, qint64 limite, std::function<void()> parar = {}) {
    QObject::connect(&dl, &DL::Progress, &dl, [&dl, limite, parar](qint64 lidos, qint64, const QString&) {
        if (lidos <= limite) return;
        if (parar) parar();
        else dl.Interromper();
    });
}

}  // namespace zembo::teste
