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
// within -32768..32767; a card-back number outside 1..8 gives 5. The options
// read become module1().opcoesGuardadas.
void LerConfiguracao();

// Each save below is one save of the current user's values
// (plat::reg::CurrentUser): one replacement of one stored file, made under the
// lock of its writers after reading it afresh, so a kill leaves the old or the
// new values, never a mix, and what another game saved meanwhile is kept. Each
// returns true only when the next start will show what it saved (the game goes
// on either way).

// Stores the options this copy changed since it read or last stored them
// (module1().opcoesGuardadas), with the others as stored now: when the
// player changes an option, and when the table closes. True at once when
// nothing changed.
bool GravarOpcoes();

// Saves a new record (the end of a game that set one); module1() holds the
// hall with the record entered (InsereRecorde). The hall of fame as stored
// now, records that other games saved since this one read it included, is
// merged with it: the entries of module1() that the store lacks enter first,
// then the record, each at the first rank whose score is lower (a tie goes
// below), the ranks below moving down and the last one dropping out. All
// twenty values are written; module1() then holds that hall, and recposicao
// the record's rank, or 0 when ten better results were stored meanwhile. When
// the store refuses the write, module1() still holds the merged hall.
bool GravarRecorde(const QString& nome, int pontuacao);

// The lenient number reading and the rounding the stored texts use.
using plat::ArredondaPar;
using plat::NumeroNoInicio;

}  // namespace zembo
