#include "game/support/module1.h"

namespace zembo {

Module1& module1() {
    static Module1 globals;
    return globals;
}

}  // namespace zembo
