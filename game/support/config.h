#pragma once
// The options and the hall of fame as they are kept between runs, below
// HKEY_CURRENT_USER:
//   "Software\Zarnip\<title>"             "Busca", "Tipot", "Som"
//   "Software\Zarnip\<title>\HalldaFama"  "n1".."n10" (names), "p1".."p10" (scores)
// all as texts.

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

// The number at the start of a stored text: blanks are skipped, reading stops
// at the first character that cannot continue a decimal number (a sign,
// digits, one decimal point, an exponent after E or D), and a text without a
// number reads as 0. A number beyond a double reads as an infinity (or 0 when
// it is too small).
double NumeroNoInicio(const QString& texto);

// The nearest whole number, a half going to the even neighbour.
double ArredondaPar(double valor);

}  // namespace zembo
