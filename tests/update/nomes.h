#pragma once
// Parameterised cases carry their own name (letters, digits and "_"), so a
// case reads the same in every listing and stays put when the table grows.
// The name is also how a case prints, so no listing shows it as bytes.

#include <QString>

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace zembo::teste {

template <typename Caso>
concept ComNome = requires(const Caso& caso) {
    { caso.nome } -> std::convertible_to<std::string>;
};

struct PeloNome {
    template <ComNome Caso>
    std::string operator()(const ::testing::TestParamInfo<Caso>& info) const {
        return info.param.nome;
    }
};

template <ComNome Caso>
void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nome;
}

}  // namespace zembo::teste

// A text prints as its UTF-8, so a failure shows words, not bytes (lists of
// texts too, element by element).
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}
