/*
 * Keeps the program's title in one place, changeable at run time.
 */
#include "platform/app_info.h"

namespace plat {
namespace {
QString g_title = "Zembo Velmor";
}

QString AppTitle() { return g_title; }
void SetAppTitle(const QString& title) { g_title = title; }

}  // namespace plat
