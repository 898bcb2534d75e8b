#pragma once
// The options and the hall of fame as they are kept between runs, below
// HKEY_CURRENT_USER:
//   "Software\Zarnip\<title>"             "Busca", "Tipot", "Som"
//   "Software\Zarnip\<title>\HalldaFama"  "n1".."n10" (names), "p1".."p10" (scores)
// all as texts.

#include "platform/numero.h"

#include <QString>

namespace zembo {

QString ChaveOpcoes();      // "Software\Zarnip\" followed by the product title
QString ChaveHallDaFama();  // the options key followed by "\HalldaFama"

// Reads the ten names and scores, then "Busca", "Tipot" and "Som", into
// module1() (what the table reads when it loads). A stored score is held
// within -32768..32767; a card-back number outside 1..8 gives 5.
void LerConfiguracao();

// Writes "Busca", "Tipot" and "Som" from module1() (the table's close request).
void GravarOpcoes();

// Writes all twenty hall-of-fame values from module1(), "n1", "p1" .. "n10",
// "p10" (the end of a game that set a record).
void GravarHallDaFama();

// The lenient number reading and the rounding the stored texts use.
using plat::ArredondaPar;
using plat::NumeroNoInicio;

}  // namespace zembo
