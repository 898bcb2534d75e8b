#pragma once
// The update tests' own folders, with the maker's server a local test
// server, and the texts of the messages they look for.

#include "ambiente.h"
#include "servidor_local.h"

#include "update/utilitarios.h"

#include <QString>

namespace zembo::teste {

inline const QString kUltima = QStringLiteral("Você já está utilizando a versão mais recente do Zembo Velmor");
inline const QString kSemConexao = QStringLiteral("Não foi possível conectar ao servidor");
inline const QString kFalhaDownload = QStringLiteral("Não foi possivel fazer o download da atualização");

class AmbienteComServidor : public AmbienteUpdate {
protected:
    void SetUp() override {
        AmbienteUpdate::SetUp();
        Definir("ZEMBO_UPDATE_SERVER", m_servidor.Base());
    }
    void TearDown() override {
        LinkAtualizacao().clear();
        AmbienteUpdate::TearDown();
    }

    ServidorLocal m_servidor;
};

}  // namespace zembo::teste
