#pragma once
// Numbers read from stored or received texts, leniently, as the original
// toolkit's conversion read them; shared by the stored options and the
// update check.

#include <QString>

namespace plat {

// The number at the start of a text: blanks are skipped, reading stops at the
// first character that cannot continue a decimal number (a sign, digits, one
// decimal point, an exponent with digits), and a text without a number reads
// as 0. Beyond the range of a double it reads as an infinity.
double NumeroNoInicio(const QString& texto);

// The nearest whole number, a half going to the even neighbour.
double ArredondaPar(double valor);

}  // namespace plat
